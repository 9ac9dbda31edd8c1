#include "calculator/zonescore.h"

#include "toolkit/numtext.h"

namespace sky::calc {

using namespace toolkit;

int16_t zoneOffset(int16_t zone, bool daylight) {
    // Pacific 8, Mountain 7, Central 6, Eastern 5; an hour less in summer.
    return static_cast<int16_t>(9 - zone - (daylight ? 1 : 0));
}

int16_t zoneClockHours(int16_t utcHour, int16_t userZone, bool daylight) {
    return static_cast<int16_t>((utcHour - zoneOffset(userZone, daylight) + 24) % 24);
}

ZoneTimes zoneTimes(int16_t hours, int16_t minutes, int16_t seconds, int16_t userZone, bool daylight) {
    ZoneTimes t;
    t.zuluHour = static_cast<int16_t>(hours + zoneOffset(userZone, daylight));
    t.zuluText = CLOCKTEXT(t.zuluHour > 24 ? t.zuluHour - 24 : t.zuluHour, minutes, seconds);
    for (int16_t zone = PACIFIC; zone <= EASTERN; ++zone) {
        int v = t.zuluHour - zoneOffset(zone, daylight);
        if (v < 1) v += 24;
        if (v > 24) v -= 24;
        const char* suffix = v < 12 || v == 24 ? " AM" : " PM";
        if (v > 12) v -= 12;
        t.zoneTexts[static_cast<size_t>(zone - 1)] = CLOCKTEXT(v, minutes, seconds) + suffix;
    }
    return t;
}

}  // namespace sky::calc
