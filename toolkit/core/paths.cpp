#include "toolkit/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sky::toolkit {

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool FILEEXISTS(const std::string& name) {
    if (name.empty()) return false;
    std::string path = hostPath(name);
    // A directory is not a readable file; a pipe or device must not block.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string hostPath(const std::string& name) {
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || ::access(path.c_str(), F_OK) == 0) return path;
    // Walk the components, matching each case-insensitively where the exact
    // name does not exist.
    std::string out;
    size_t i = 0;
    if (path[0] == '/') {
        out.push_back('/');
        i = 1;
    }
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(i, slash - i);
        std::string candidate = out + part;
        if (!part.empty() && ::access(candidate.c_str(), F_OK) != 0) {
            DIR* dir = ::opendir(out.empty() ? "." : out.c_str());
            if (dir) {
                while (dirent* e = ::readdir(dir)) {
                    if (::strcasecmp(e->d_name, part.c_str()) == 0) {
                        candidate = out + e->d_name;
                        break;
                    }
                }
                ::closedir(dir);
            }
        }
        out = candidate;
        if (slash == path.size()) break;
        out += '/';
        i = slash + 1;
    }
    return out;
}

}  // namespace sky::toolkit
