// Running the skyutil binary beside the test binary, in a directory, with
// its exit status and both outputs.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "test_airport_fixture.h"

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

}  // namespace sky::fixture
