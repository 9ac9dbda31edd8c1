// skyutil: sets up working directories and looks after the data files of
// the flight planner and the flight calculator. The commands are in
// tools/commands.cpp.
#include <string>
#include <vector>

#include "tools/commands.h"

int main(int argc, char** argv) { return sky::util::runSkyutil(std::vector<std::string>(argv + 1, argv + argc)); }
