#include "tools/exactsun.h"

#include <cmath>
#include <optional>

namespace sky::util {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double radiansPerDegree = PI / 180;

// The Julian day of 00:00 UTC of a Gregorian date.
double julianDay(int year, int month, int day) {
    if (month <= 2) {
        --year;
        month += 12;
    }
    const int a = year / 100, b = 2 - a + a / 4;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

// The sun's apparent centre above the standard horizon (degrees; below 0
// while the upper limb is under it) at a Julian day (UT), at latitude
// `lat` and east longitude `lon`. The sun's apparent position to about
// 0.01 degree (Meeus, Astronomical Algorithms, chapter 25), the apparent
// sidereal time (chapter 12).
double aboveHorizon(double jd, double lat, double lon) {
    const double d = jd - 2451545.0, t = d / 36525;
    const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * radiansPerDegree;
    const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                     (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
    const double omega = (125.04 - 1934.136 * t) * radiansPerDegree;
    const double lambda = (l0 + c - 0.00569 - 0.00478 * std::sin(omega)) * radiansPerDegree;
    const double eps0 = 23.0 + (26.0 + (21.448 - 46.815 * t) / 60) / 60;
    const double eps = (eps0 + 0.00256 * std::cos(omega)) * radiansPerDegree;
    const double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda));
    const double dec = std::asin(std::sin(eps) * std::sin(lambda));
    // Nutation in longitude (degrees), its main terms, for the apparent time.
    const double nutation = -0.004778 * std::sin(omega) - 0.000367 * std::sin(2 * l0 * radiansPerDegree);
    const double sidereal = 280.46061837 + 360.98564736629 * d + 0.000387933 * t * t + nutation * std::cos(eps);
    const double hourAngle = (sidereal + lon) * radiansPerDegree - ra;
    const double alt = std::asin(std::sin(lat * radiansPerDegree) * std::sin(dec) +
                                 std::cos(lat * radiansPerDegree) * std::cos(dec) * std::cos(hourAngle));
    return alt / radiansPerDegree - standardHorizon;
}

}  // namespace

ExactSun exactSunTimes(double lat, double lonEast, int year, int month, int day, int zoneHours) {
    const double utcMidnight = julianDay(year, month, day);
    const double start = utcMidnight + zoneHours / 24.0;  // the local day's start

    // The sun's height through the local day in steps of 10 minutes; each
    // crossing of the horizon narrowed down to half a second.
    constexpr int steps = 144;
    constexpr double step = 1.0 / steps;
    std::optional<double> rise, set;
    bool everUp = false;
    double before = aboveHorizon(start, lat, lonEast);
    for (int i = 1; i <= steps; ++i) {
        const double t1 = start + i * step;
        const double after = aboveHorizon(t1, lat, lonEast);
        everUp = everUp || before > 0 || after > 0;
        const bool rising = before <= 0 && after > 0, setting = before > 0 && after <= 0;
        if ((rising && !rise) || (setting && !set)) {
            double lo = t1 - step, hi = t1;
            while (hi - lo > 0.5 / 86400) {
                const double mid = (lo + hi) / 2;
                ((aboveHorizon(mid, lat, lonEast) > 0) == rising ? hi : lo) = mid;
            }
            (rising ? rise : set) = (lo + hi) / 2;
        }
        before = after;
    }
    ExactSun sun;
    if (!rise && !set) {
        sun.kind = everUp ? ExactSun::Kind::polarDay : ExactSun::Kind::polarNight;
        return sun;
    }
    if (!rise) sun.kind = ExactSun::Kind::setsOnly;
    if (!set) sun.kind = ExactSun::Kind::risesOnly;
    auto minutes = [&](double jd) { return static_cast<int>(std::floor((jd - utcMidnight) * 1440 + 0.5)); };
    if (rise) sun.riseUtc = minutes(*rise);
    if (set) sun.setUtc = minutes(*set);
    return sun;
}

}  // namespace sky::util
