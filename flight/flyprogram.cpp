#include "flight/flyprogram.h"

#include <cstdio>
#include <cstring>

#include "flight/options.h"

namespace sky::flight {

int skyflyMain(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(USAGE, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("skyfly %s\n", SKY_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        }
    }
    return 2;
}

}  // namespace sky::flight
