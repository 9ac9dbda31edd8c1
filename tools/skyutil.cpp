#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::puts("usage: skyutil COMMAND ...");
        return 0;
    }
    std::fputs("skyutil: no command given (see --help)\n", stderr);
    return 2;
}
