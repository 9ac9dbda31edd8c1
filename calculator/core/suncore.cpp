#include "calculator/suncore.h"

#include <cmath>
#include <string>

#include "navigation/mapcoords.h"
#include "toolkit/numtext.h"
#include "toolkit/stripblk.h"

namespace sky::calc {

using namespace toolkit;

namespace {

constexpr double RADIANSPERWEEK = 0.1208304;
constexpr double DEGREESPERRADIAN = 57.2958;
constexpr double DEGREESPERHOUR = 15;
constexpr double MINUTESPERHOUR = 60;
constexpr double RISESETCORRECTION = 0.04;

double sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Arc tangent of q / sqrt(1 - q * q), in degrees.
double arcDegrees(double q) { return DEGREESPERRADIAN * std::atan(q / std::sqrt(1 - q * q)); }

}  // namespace

int16_t WHOLEDEGREES(double v) {
    const double minutes = ROUND16((std::fabs(v) - std::fabs(std::trunc(v))) * 100 / 60);
    return ROUND16((std::trunc(std::fabs(v)) + minutes) * sign(v));
}

int16_t DAYOFYEAR(int month, int day, const std::array<int16_t, 13>& monthDays) {
    int total = day;
    for (int m = 1; m < month && m <= 12; ++m) total += monthDays[static_cast<size_t>(m)];
    return static_cast<int16_t>(total);
}

SunDay SUNCALC(float lat, float lon, int16_t dayOfYear) {
    SunDay s;
    s.latDeg = WHOLEDEGREES(lat);
    if (s.latDeg < 0) s.latDeg = static_cast<int16_t>(s.latDeg + 180);
    s.lonDeg = WHOLEDEGREES(lon);
    if (s.lonDeg < 0) s.lonDeg = static_cast<int16_t>(s.lonDeg + 360);
    s.zoneMeridian = std::trunc(s.lonDeg / DEGREESPERHOUR) * DEGREESPERHOUR;
    s.lonOffset = (s.lonDeg - s.zoneMeridian) / DEGREESPERHOUR;
    s.zoneHours = TRUNC16(s.lonDeg / DEGREESPERHOUR);

    s.dayOfYear = dayOfYear;
    s.weekOfYear = ROUND16(dayOfYear / 7.0);
    const int w = s.weekOfYear;
    const double a = w * RADIANSPERWEEK;
    const double a2 = (w * 2) * RADIANSPERWEEK;
    const double a3 = (w * 3) * RADIANSPERWEEK;
    const double a4 = (w * 4) * RADIANSPERWEEK;
    s.declination = 0.456 - 22.195 * std::cos(a) - 0.43 * std::cos(a2) - 0.156 * std::cos(a3) +
                    3.83 * std::sin(a) + (0.06 * std::sin(a2) - 0.082 * std::sin(a3));
    s.equationOfTime = 0.51 * std::cos(a) - 3.197 * std::cos(a2) - 0.106 * std::cos(a3) -
                       0.15 * std::cos(a4) - 7.317 * std::sin(a) - 9.471 * std::sin(a2) -
                       0.391 * std::sin(a3) + 0.008;

    s.x = std::sin(s.declination / DEGREESPERRADIAN) / std::cos(s.latDeg / DEGREESPERRADIAN);
    s.risesAndSets = s.x < 1 && s.x > -1;
    if (!s.risesAndSets) return s;
    s.sunAzimuth = 90 - arcDegrees(s.x);
    s.y = std::sin(s.sunAzimuth / DEGREESPERRADIAN) / std::cos(s.declination / DEGREESPERRADIAN);
    s.hourAngle = s.y >= 1 ? 6 : arcDegrees(s.y) / DEGREESPERHOUR;
    s.riseBase = s.declination < 0 ? 12 - s.hourAngle : s.hourAngle;
    const double shift = s.lonOffset - s.equationOfTime / MINUTESPERHOUR;
    s.sunrise = s.riseBase + (shift - RISESETCORRECTION);
    s.sunset = (12 - s.riseBase) + shift + RISESETCORRECTION;
    return s;
}

namespace {

// Two digits with a leading zero for 0-9; other values as they are.
std::string twoDigits(int n) { return (n >= 0 && n <= 9 ? "0" : "") + NumBare(static_cast<int16_t>(n)); }

}  // namespace

TimeTexts TIMEPAIR(double t, bool sunset, int zoneHours) {
    int hh = FLOOR16(t);
    int mm = FLOOR16(60 * (t - hh) + 0.5);
    if (mm >= 60) {
        hh += 1;
        mm -= 60;
    }
    if (mm <= 0) mm = 1;
    int g = hh + zoneHours + (sunset ? 12 : 0);
    if (g + mm / 60.0 > 24) g -= 24;
    return {twoDigits(hh), twoDigits(mm), twoDigits(g)};
}

namespace {

// The first five characters of a number text without its leading blank.
std::string degreesText(float v) { return NumBare(v).substr(0, 5); }

}  // namespace

std::string SUNDATELINE(const CalendarDate& d) {
    const size_t weekday = d.weekday >= 1 && d.weekday <= 8 ? static_cast<size_t>(d.weekday) : 8;
    const size_t month = d.month >= 1 && d.month <= 12 ? static_cast<size_t>(d.month) : 0;
    return " " + std::string(DAYNAMES[weekday]) + " , " + std::string(MONTHNAMES[month]) + NumText(d.day) +
           "  " + std::to_string(1900 + d.yearsSince1900);
}

std::optional<nav::LatLon> SUNPOSITION(const airports::AirportRecord& a) {
    if (!nav::HASMAPCOORDS(a.airportName, a.north, a.east)) return std::nullopt;
    return nav::MAPTOLATLON(static_cast<float>(NumValue(STRIPBLK(a.north))),
                            static_cast<float>(NumValue(STRIPBLK(a.east))));
}

SunScreen SUNSCREEN(const nav::LatLon& pos, int16_t dayOfYear) {
    SunScreen s;
    s.latText = degreesText(pos.lat);
    s.lonText = degreesText(pos.lon);
    s.day = SUNCALC(pos.lat, pos.lon, dayOfYear);
    if (s.day.risesAndSets) {
        s.rise = TIMEPAIR(s.day.sunrise, false, s.day.zoneHours);
        s.set = TIMEPAIR(s.day.sunset, true, s.day.zoneHours);
    }
    return s;
}

}  // namespace sky::calc
