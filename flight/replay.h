// A recording to play back: NMEA or XGPS lines, each led by its receive
// time in Unix seconds (the layout of the timed logs), or NMEA alone, where
// each RMC sentence starts the next second. Pure.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky::flight {

struct ReplayLine {
    double at = 0;                    // seconds from the recording's first line
    std::optional<double> received;   // its receive time (Unix seconds), when the recording gives it
    std::string text;
};

// The largest recording played.
constexpr std::size_t maxReplayBytes = std::size_t{64} << 20;

// The lines of a recording, in order; a receive time that goes back is
// played at once after the line before.
std::vector<ReplayLine> readReplay(std::string_view bytes);

}  // namespace sky::flight
