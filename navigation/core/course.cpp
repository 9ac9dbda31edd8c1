#include "navigation/course.h"

#include <array>
#include <cmath>

#include "navigation/single.h"
#include "toolkit/errors.h"
#include "toolkit/numtext.h"

namespace sky::nav {

namespace {

constexpr float earthRadius = 3443.931f;  // nautical miles
constexpr float kmPerMile = 1.852f;

struct PointEntry {
    const char* name;
    int row, col;
};

constexpr std::array<PointEntry, 16> points{{
    {"N", 4, 40},   {"NNE", 5, 50},  {"NE", 8, 56},  {"ENE", 11, 58},
    {"E", 14, 64},  {"ESE", 17, 58}, {"SE", 20, 57}, {"SSE", 22, 49},
    {"S", 23, 39},  {"SSW", 22, 30}, {"SW", 20, 22}, {"WSW", 17, 16},
    {"W", 14, 14},  {"WNW", 11, 17}, {"NW", 8, 20},  {"NNW", 5, 26},
}};

float stored(double x) {
    float v = toSingle(x);
    if (!std::isfinite(v)) raise(err::overflow);
    return v;
}

}  // namespace

Course COURSEDIST(float lat1, float lon1, float lat2, float lon2) {
    const double pi = singlePi;
    float dy = stored((static_cast<double>(lat2) - lat1) * earthRadius * pi / 180.0f);
    // Longitudes more than half a turn apart are joined the short way round.
    double dlon = static_cast<double>(lon2) - lon1;
    if (std::fabs(dlon) > 180) dlon = std::remainder(dlon, 360.0);
    float dx = stored(std::cos((static_cast<double>(lat1) + lat2) * 0.5f * pi / 180.0f) * dlon *
                      earthRadius * pi / 180.0f);
    Course c;
    c.distance = stored(std::floor(std::sqrt(static_cast<double>(dy) * dy + static_cast<double>(dx) * dx)));
    double heading;
    if (dy == 0) {
        heading = dx > 0 ? 270 : 90;
    } else {
        double a = std::atan(-static_cast<double>(dx) / dy) * 180.0f / pi;
        heading = dy > 0 ? (dx > 0 ? a + 360.0f : a) : a + 180.0f;
    }
    c.heading = toolkit::round16(heading);
    return c;
}

CompassPoint COMPASSPOINT(int heading) {
    // Whole turns either way name the same point, so any heading has one.
    int index = static_cast<int>(std::floor((heading + 11.25) / 22.5)) % 16;
    if (index < 0) index += 16;
    const PointEntry& p = points[static_cast<size_t>(index)];
    return {index, p.name, p.row, p.col};
}

CourseTexts courseTexts(const Course& course) {
    using toolkit::NumBare;
    CourseTexts t;
    t.headingText = NumBare(course.heading) + "\xF8";
    t.headingLabel = COMPASSPOINT(course.heading).name + " " + t.headingText;
    t.distanceText = NumBare(course.distance);
    // The single-precision factor is a little below 1.852: 250 NM gives 462.
    t.kmText = NumBare(toSingle(std::floor(static_cast<double>(course.distance) * kmPerMile)));
    return t;
}

}  // namespace sky::nav
