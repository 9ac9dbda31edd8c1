// Sunrise and sunset for a position on a day of the year: whole degrees,
// zone, declination and equation of time by week of the year, azimuth and
// hour angle, and the texts the screen shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "airports/airportfile.h"
#include "calculator/calendarcore.h"
#include "navigation/mapcoords.h"

namespace sky::calc {

// A position in whole degrees, the fraction of a degree read as minutes:
// 41.98 gives 43, 40.25 gives 40, -12.20 gives -12.
int16_t wholeDegreesOf(double v);

// Day of the year from a table of month lengths (index 1-12).
int16_t dayOfYearFor(int month, int day, const std::array<int16_t, 13>& monthDays);

// Every value of one day's computation. Times are hours on a 12-hour
// clock: sunrise after midnight, sunset after noon.
struct SunDay {
    int16_t latDeg = 0;        // negative whole latitude plus 180
    int16_t lonDeg = 0;        // negative whole longitude plus 360
    double zoneMeridian = 0;   // degrees
    int16_t zoneHours = 0;     // added to get Greenwich time
    double lonOffset = 0;      // hours
    int16_t dayOfYear = 0;
    int16_t weekOfYear = 0;
    double declination = 0;     // degrees
    double equationOfTime = 0;  // minutes
    double x = 0;
    bool risesAndSets = false;  // false: the sun neither rises nor sets
    double sunAzimuth = 0;      // degrees from north
    double y = 0;
    double hourAngle = 0;       // hours
    double riseBase = 0;
    double sunrise = 0;
    double sunset = 0;
};
SunDay sunCalc(float lat, float lon, int16_t dayOfYear);

// A time as its hours and minutes texts and the Greenwich hours text.
struct TimeTexts {
    std::string hours, minutes, gmtHours;
};
TimeTexts TIMEPAIR(double t, bool sunset, int zoneHours);

// The latitude and longitude of an airport as the sunrise feature takes
// them; none without a name or positive map coordinates.
std::optional<nav::LatLon> sunPosition(const airports::AirportRecord& a);

// The sunrise screen's date line: " MONDAY , JUNE 21  1993".
std::string sunDateLine(const CalendarDate& date);

// What the sunrise screen shows for a position on a day of the year: the
// latitude and longitude texts and, when the sun rises and sets, the two
// times.
struct SunScreen {
    std::string latText, lonText;
    SunDay day;
    TimeTexts rise, set;
};
SunScreen sunScreen(const nav::LatLon& pos, int16_t dayOfYear);

}  // namespace sky::calc
