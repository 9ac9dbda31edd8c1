// The wind triangle: heading to fly and ground speed for a true course.
#pragma once

#include <cstdint>

namespace sky::nav {

struct WindResult {
    int16_t heading = 0;
    int16_t groundSpeed = 0;
};

// Course and wind FROM bearing in degrees, true air speed and wind speed.
// Raises error 6 when a result does not fit in 16 bits.
WindResult WINDTRIANGLE(int16_t course, int16_t tas, int16_t windFrom, int16_t windSpeed);

}  // namespace sky::nav
