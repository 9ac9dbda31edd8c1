// Zulu time and the local times of the four continental United States
// zones.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace sky::calc {

// Zones as the user names them.
enum Zone : int16_t { PACIFIC = 1, MOUNTAIN = 2, CENTRAL = 3, EASTERN = 4 };

// Hours to add to the zone's local time to get Zulu time.
int16_t zoneOffset(int16_t zone, bool daylight);

// The clock hours of the user's zone (0-23) at a UTC hour: UTC less the
// zone's offset, so that zoneTimes gives the true Zulu hour.
int16_t zoneClockHours(int16_t utcHour, int16_t userZone, bool daylight);

struct ZoneTimes {
    int16_t zuluHour;                   // clock hours + the user zone's offset, 4-31
    std::string zuluText;               // hh:mm:ss, hours 1-24
    std::array<std::string, 4> zoneTexts;  // Pacific to Eastern: "hh:mm:ss AM"
};

// The times shown for a clock reading of the user's zone.
ZoneTimes zoneTimes(int16_t hours, int16_t minutes, int16_t seconds, int16_t userZone, bool daylight);

}  // namespace sky::calc
