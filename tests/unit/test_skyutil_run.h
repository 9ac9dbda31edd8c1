// Running skyutil in a directory, with its exit status and both outputs:
// in this process (skyutilHere, the commands linked into the tests), or as
// the binary beside the test binary (skyutil), which the build makes
// before the tests.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "test_airport_fixture.h"
#include "tools/commands.h"

namespace sky::fixture {

inline std::string skyutilPath() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string self(buf, n > 0 ? static_cast<size_t>(n) : 0);
    return self.substr(0, self.rfind('/')) + "/../skyutil";
}

struct Outcome {
    int status;
    std::string out, err;
};

// Outcome skyutil with shell-safe arguments in a directory (or in its
// subdirectory `sub`).
inline Outcome skyutil(const std::string& args, const TempDir& where, const std::string& sub = ".") {
    std::string cmd = "cd '" + where.path() + "/" + sub + "' && '" + skyutilPath() + "' " + args +
                      " >'" + where.file("out.txt") + "' 2>'" + where.file("err.txt") + "'";
    int raw = std::system(cmd.c_str());
    Outcome r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, where.read("out.txt"), where.read("err.txt")};
    ::unlink(where.file("out.txt").c_str());
    ::unlink(where.file("err.txt").c_str());
    return r;
}

// The words of such arguments: blanks part them, '...' quotes.
inline std::vector<std::string> shellWords(const std::string& args) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : args) {
        if (quoted) {
            if (c == '\'') quoted = false;
            else word += c;
        } else if (c == '\'') {
            quoted = inWord = true;
        } else if (c == ' ') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

// The same in this process: the working directory and the two outputs
// are the command's for the run, and given back after it.
inline Outcome skyutilHere(const std::string& args, const TempDir& where, const std::string& sub = ".") {
    struct Saved {
        int cwd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int out = ::dup(STDOUT_FILENO), err = ::dup(STDERR_FILENO);
        ~Saved() {
            std::fflush(stdout);
            std::fflush(stderr);
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
            std::clearerr(stdout);
            if (::fchdir(cwd) != 0) std::perror("fchdir");
            for (int fd : {cwd, out, err}) ::close(fd);
        }
    };
    const std::string outFile = where.file("out.txt"), errFile = where.file("err.txt");
    std::cout.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    int status = -1;
    {
        Saved saved;
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::close(out);
        ::close(err);
        if (::chdir((where.path() + "/" + sub).c_str()) == 0) status = util::runSkyutil(shellWords(args));
        std::cout.flush();
    }
    Outcome r{status, where.read("out.txt"), where.read("err.txt")};
    ::unlink(outFile.c_str());
    ::unlink(errFile.c_str());
    return r;
}

}  // namespace sky::fixture
