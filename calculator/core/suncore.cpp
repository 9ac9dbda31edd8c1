#include "calculator/suncore.h"

#include <cmath>
#include <string>

#include "navigation/mapcoords.h"
#include "toolkit/numtext.h"
#include "toolkit/stripblk.h"

namespace sky::calc {

using namespace toolkit;

namespace {

constexpr double radiansPerWeek = 0.1208304;
constexpr double degreesPerRadian = 57.2958;
constexpr double degreesPerHour = 15;
constexpr double minutesPerHour = 60;
constexpr double riseSetCorrection = 0.04;

double sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// Arc tangent of q / sqrt(1 - q * q), in degrees.
double arcDegrees(double q) { return degreesPerRadian * std::atan(q / std::sqrt(1 - q * q)); }

}  // namespace

int16_t wholeDegreesOf(double v) {
    const double minutes = round16((std::fabs(v) - std::fabs(std::trunc(v))) * 100 / 60);
    return round16((std::trunc(std::fabs(v)) + minutes) * sign(v));
}

int16_t dayOfYearFor(int month, int day, const std::array<int16_t, 13>& monthDays) {
    int total = day;
    for (int m = 1; m < month && m <= 12; ++m) total += monthDays[static_cast<size_t>(m)];
    return static_cast<int16_t>(total);
}

SunDay sunCalc(float lat, float lon, int16_t dayOfYear) {
    SunDay s;
    s.latDeg = wholeDegreesOf(lat);
    if (s.latDeg < 0) s.latDeg = static_cast<int16_t>(s.latDeg + 180);
    s.lonDeg = wholeDegreesOf(lon);
    if (s.lonDeg < 0) s.lonDeg = static_cast<int16_t>(s.lonDeg + 360);
    s.zoneMeridian = std::trunc(s.lonDeg / degreesPerHour) * degreesPerHour;
    s.lonOffset = (s.lonDeg - s.zoneMeridian) / degreesPerHour;
    s.zoneHours = trunc16(s.lonDeg / degreesPerHour);

    s.dayOfYear = dayOfYear;
    s.weekOfYear = round16(dayOfYear / 7.0);
    const int w = s.weekOfYear;
    const double a = w * radiansPerWeek;
    const double a2 = (w * 2) * radiansPerWeek;
    const double a3 = (w * 3) * radiansPerWeek;
    const double a4 = (w * 4) * radiansPerWeek;
    s.declination = 0.456 - 22.195 * std::cos(a) - 0.43 * std::cos(a2) - 0.156 * std::cos(a3) +
                    3.83 * std::sin(a) + (0.06 * std::sin(a2) - 0.082 * std::sin(a3));
    s.equationOfTime = 0.51 * std::cos(a) - 3.197 * std::cos(a2) - 0.106 * std::cos(a3) -
                       0.15 * std::cos(a4) - 7.317 * std::sin(a) - 9.471 * std::sin(a2) -
                       0.391 * std::sin(a3) + 0.008;

    s.x = std::sin(s.declination / degreesPerRadian) / std::cos(s.latDeg / degreesPerRadian);
    s.risesAndSets = s.x < 1 && s.x > -1;
    if (!s.risesAndSets) return s;
    s.sunAzimuth = 90 - arcDegrees(s.x);
    s.y = std::sin(s.sunAzimuth / degreesPerRadian) / std::cos(s.declination / degreesPerRadian);
    s.hourAngle = s.y >= 1 ? 6 : arcDegrees(s.y) / degreesPerHour;
    s.riseBase = s.declination < 0 ? 12 - s.hourAngle : s.hourAngle;
    const double shift = s.lonOffset - s.equationOfTime / minutesPerHour;
    s.sunrise = s.riseBase + (shift - riseSetCorrection);
    s.sunset = (12 - s.riseBase) + shift + riseSetCorrection;
    return s;
}

namespace {

// Two digits with a leading zero for 0-9; other values as they are.
std::string twoDigits(int n) { return (n >= 0 && n <= 9 ? "0" : "") + NumBare(static_cast<int16_t>(n)); }

}  // namespace

TimeTexts TIMEPAIR(double t, bool sunset, int zoneHours) {
    int hh = floor16(t);
    int mm = floor16(60 * (t - hh) + 0.5);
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

std::string sunDateLine(const CalendarDate& d) {
    const size_t weekday = d.weekday >= 1 && d.weekday <= 8 ? static_cast<size_t>(d.weekday) : 8;
    const size_t month = d.month >= 1 && d.month <= 12 ? static_cast<size_t>(d.month) : 0;
    return " " + std::string(DAYNAMES[weekday]) + " , " + std::string(MONTHNAMES[month]) + NumText(d.day) +
           "  " + std::to_string(1900 + d.yearsSince1900);
}

std::optional<nav::LatLon> sunPosition(const airports::AirportRecord& a) {
    if (!nav::hasMapCoords(a.airportName, a.north, a.east)) return std::nullopt;
    return nav::MAPTOLATLON(static_cast<float>(NumValue(STRIPBLK(a.north))),
                            static_cast<float>(NumValue(STRIPBLK(a.east))));
}

SunScreen sunScreen(const nav::LatLon& pos, int16_t dayOfYear) {
    SunScreen s;
    s.latText = degreesText(pos.lat);
    s.lonText = degreesText(pos.lon);
    s.day = sunCalc(pos.lat, pos.lon, dayOfYear);
    if (s.day.risesAndSets) {
        s.rise = TIMEPAIR(s.day.sunrise, false, s.day.zoneHours);
        s.set = TIMEPAIR(s.day.sunset, true, s.day.zoneHours);
    }
    return s;
}

}  // namespace sky::calc
