// skyfly's one screen: the leg, the aircraft's figures, the leg log with
// its actual times, the feed and what it refused. Drawn whole into the
// grid after each change; the terminal is sent only the cells that changed.
#pragma once

#include <string>

#include "flight/follow.h"

namespace sky::flight {

struct FlightScreen {
    const FollowState& state;
    const FlightRoute& route;
    std::string planName;  // UTF-8, the file's name
    std::string listening;  // "UDP 127.0.0.1:49002", "gpsd localhost:2947", "replay FILE"
    long foreign = 0;       // datagrams from another sender than --from
    std::string message;    // the bottom line's news ("" for the keys' help)
    bool stored = false;    // the actuals are in the plan file
};

void drawFlight(const FlightScreen& s);

}  // namespace sky::flight
