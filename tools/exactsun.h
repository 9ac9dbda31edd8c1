// Sunrise and sunset as they are: the sun's upper limb on the horizon at
// the standard refraction, its centre standardHorizon degrees high (34'
// of refraction and 16' of semidiameter below the horizon), as almanacs
// give them.
#pragma once

namespace sky::util {

constexpr double standardHorizon = -0.8333;

struct ExactSun {
    // risesOnly, setsOnly: a day at the edge of a polar day or night.
    enum class Kind { risesAndSets, risesOnly, setsOnly, polarDay, polarNight } kind = Kind::risesAndSets;
    // Minutes after 00:00 UTC of the date asked for (below 0 or past 1440
    // when the moment falls on another UTC date), to the nearest minute;
    // those of the local day.
    int riseUtc = 0, setUtc = 0;
};

// The sunrise and sunset of a local day at a position in degrees (north
// and east positive); the local day is the date in a zone `zoneHours`
// behind UTC (added to local time to give UTC).
ExactSun exactSunTimes(double lat, double lonEast, int year, int month, int day, int zoneHours);

}  // namespace sky::util
