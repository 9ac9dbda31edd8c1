// The two programs' command line: --help and --version are answered on
// standard output without taking the terminal; any other argument is
// ignored, as the suite starts the programs without any.
#pragma once

#include <cstdio>
#include <cstring>
#include <optional>

namespace sky::programs {

// What --help says of one program.
struct ProgramText {
    const char* name;     // skypln
    const char* about;    // what it does, a paragraph of lines
    const char* leaving;  // the menu item that ends it normally
};

// The exit status when an argument was answered (1 when the answer could
// not be written), nothing when the program is to run.
inline std::optional<int> answerArgs(int argc, char** argv, const ProgramText& text) {
    for (int i = 1; i < argc; ++i) {
        const bool asksHelp = std::strcmp(argv[i], "--help") == 0;
        if (!asksHelp && std::strcmp(argv[i], "--version") != 0) continue;
        if (asksHelp) {
            std::printf("usage: %s [--help | --version]\n\n%s\n"
                        "It runs in a working directory that holds PARM.OVL (the pilot's name, the\n"
                        "colours and the data directories). skyutil init DIR makes one:\n\n"
                        "  skyutil init ~/flying && cd ~/flying && %s\n\n"
                        "Exit status: 0 left through %s, 1 no PARM.OVL here or a terminal that\n"
                        "cannot be used, 2 an error shown on the \"Undetected Error\" screen.\n"
                        "See %s(1).\n",
                        text.name, text.about, text.name, text.leaving, text.name);
        } else {
            std::printf("%s %s\n", text.name, SKY_VERSION);
        }
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    return std::nullopt;
}

}  // namespace sky::programs
