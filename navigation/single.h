// Storing a double into single precision the IEEE way: values beyond the
// single range become infinities instead of undefined conversions.
#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

namespace sky::nav {

inline float toSingle(double x) {
    // At or above FLT_MAX plus half a unit in the last place rounds to infinity.
    constexpr double limit = 0x1.ffffffp127;
    constexpr float inf = std::numeric_limits<float>::infinity();
    if (std::fabs(x) >= limit) return x > 0 ? inf : -inf;
    return static_cast<float>(x);
}

// Pi as the arc tangent of 1 times 4, kept in single precision.
inline const float singlePi = static_cast<float>(std::atan(1.0) * 4);

}  // namespace sky::nav
