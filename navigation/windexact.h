// The wind triangle solved exactly: the heading that holds a true course
// in a wind, and the ground speed along it.
#pragma once

#include <optional>

namespace sky::nav {

struct ExactWind {
    double heading = 0;      // degrees true, 0 to under 360
    double correction = 0;   // heading less course, -90 to 90 (right positive)
    double groundSpeed = 0;  // knots, above 0
};

// Course and the bearing the wind blows FROM in degrees, true air speed
// and wind speed in knots. None when the aircraft cannot hold the course:
// a crosswind above the true air speed, or no ground speed left.
std::optional<ExactWind> windExact(double course, double tas, double windFrom, double windSpeed);

}  // namespace sky::nav
