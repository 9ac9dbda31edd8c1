#include "navigation/windexact.h"

#include <cmath>

namespace sky::nav {

std::optional<ExactWind> windExact(double course, double tas, double windFrom, double windSpeed) {
    constexpr double radian = 3.14159265358979323846 / 180;
    const double angle = (windFrom - course) * radian;
    // The wind across the course (from the right positive) and along it
    // (a headwind positive).
    const double across = windSpeed * std::sin(angle);
    const double along = windSpeed * std::cos(angle);
    if (!(tas > 0) || std::fabs(across) > tas) return std::nullopt;
    const double correction = std::asin(across / tas);
    const double groundSpeed = tas * std::cos(correction) - along;
    if (!(groundSpeed > 0)) return std::nullopt;
    ExactWind w;
    w.correction = correction / radian;
    w.heading = std::fmod(std::fmod(course + w.correction, 360) + 360, 360);
    if (w.heading >= 360) w.heading = 0;
    w.groundSpeed = groundSpeed;
    return w;
}

}  // namespace sky::nav
