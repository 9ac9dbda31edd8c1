// One position report of a feed (a UDP sentence or line, gpsd, a replay),
// as its reader gives it: values the source did not give stay empty.
#pragma once

#include <optional>

namespace sky::flight {

struct Fix {
    double lat = 0, lon = 0;             // degrees, north and east positive
    std::optional<double> utc;           // Unix seconds (UTC), when the source dates it
    std::optional<double> timeOfDay;     // seconds after UTC midnight, when only the time is told
    std::optional<double> groundSpeedKt;
    std::optional<double> trackTrue;     // degrees 0 to 360
    std::optional<double> altitudeFt;    // above mean sea level
    std::optional<double> variationEast; // magnetic variation, when the source tells it
};

}  // namespace sky::flight
