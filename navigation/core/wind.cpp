#include "navigation/wind.h"

#include <cmath>
#include <cstdlib>

#include "toolkit/numtext.h"

namespace sky::nav {

WindResult WINDTRIANGLE(int16_t course, int16_t tas, int16_t windFrom, int16_t windSpeed) {
    using toolkit::round16;
    constexpr double pi = 3.1415927;
    const double c = course, t = tas, s = windSpeed;
    // Whole-number difference: wraps as 16-bit arithmetic does.
    const auto angle = static_cast<int16_t>(static_cast<uint16_t>(windFrom - course));
    const double a = angle * pi / 180;

    const int16_t gx = round16(t * std::cos(0.0) + std::fabs(s * std::cos(a)));
    const int16_t iy = round16(t * std::sin(0.0) + s * std::sin(a));
    double q;
    if (std::abs(gx) < 1e-8) {
        q = std::atan(iy * 1e8);  // gx is 0 here, so its sign factor is 1
    } else {
        q = std::atan(static_cast<double>(iy) / gx);
    }
    double qd = q * 180 / pi;
    if (gx < 0) qd += 180;
    if (qd < 0) qd += 360;

    const double r = t * std::cos(qd * pi / 180) - s * std::cos(std::abs(angle) * pi / 180);
    qd = std::floor(qd * 10 + 0.5) / 10;

    WindResult w;
    w.groundSpeed = round16(std::floor(r * 100 + 0.5) / 100);
    double p = c + qd;
    if (p > 360) p -= 360;
    w.heading = round16(p);
    return w;
}

}  // namespace sky::nav
