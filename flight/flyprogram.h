// skyfly's run: the command line, the feed (a UDP socket, gpsd or a
// replay) and the loop that feeds the follower and tells what happened,
// on the screen or as event lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "flight/flightplan.h"

namespace sky::flight {

struct FlyOptions {
    std::string listenAddress = "127.0.0.1";
    int listenPort = 49002;
    std::optional<std::string> from;  // the one sender taken
    bool gpsd = false;
    std::string gpsdHost = "localhost", gpsdPort = "2947";
    std::string replay;
    double rate = 1;
    std::string track;
    bool log = false, json = false;
    std::string plan;
};

// The options, or the exit status when the command line was answered
// (--help, --version: 0) or wrong (2, told on stderr).
struct ParsedArgs {
    std::optional<FlyOptions> options;
    int status = 0;
};
ParsedArgs parseFlyArgs(const std::vector<std::string>& args);

// The follower's run until the pilot ends it (screen) or the feed has
// nothing more to say (a replay played, an arrival in the log). screen:
// drawn on the toolkit's grid, keys read; otherwise event lines on
// standard output. The feed's socket is opened by the caller (openFeed).
// Returns the exit status.
int followFlight(const FlyOptions& options, FlightPlanFile& file, bool screen);

// The host part of a sender ("127.0.0.1:5500", "[::1]:5500").
std::string senderHost(const std::string& sender);

}  // namespace sky::flight
