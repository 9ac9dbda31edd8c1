// skyutil's commands: one table gives both the dispatch and --help.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sky::util {

struct Command {
    // The first word of the command line that picks the command.
    std::string_view name;
    // Its lines of --help as they are shown: each form ("  name ARGS"),
    // what it does, and the notes under it.
    std::string_view usage;
    // The heading of the part of --help that the command opens, without
    // its colon ("Sun (DIR as for airports)"); empty for a command listed
    // in the part of the one before it.
    std::string_view summary;
    // Runs the words after the name; throws Failure for a usage error or
    // a failure, returns the exit status otherwise.
    int (*run)(const std::vector<std::string>& argv);
};

// The commands in the order --help lists them.
std::span<const Command> commands();

// The --help text, made from the table.
std::string helpText();

// A whole command line (the words after "skyutil"), as the program runs
// it: the output on stdout, messages on stderr; returns the exit status.
int runSkyutil(const std::vector<std::string>& args);

}  // namespace sky::util
