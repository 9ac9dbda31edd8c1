#include <gtest/gtest.h>

#include <string>

#include "calculator/zones.h"

using namespace sky::calc;

namespace {

TEST(Zones, Offsets) {
    struct Case {
        int16_t zone;
        int16_t standard, daylight;
    } cases[] = {{PACIFIC, 8, 7}, {MOUNTAIN, 7, 6}, {CENTRAL, 6, 5}, {EASTERN, 5, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(zoneOffset(c.zone, false), c.standard);
        EXPECT_EQ(zoneOffset(c.zone, true), c.daylight);
    }
}

TEST(Zones, WorkedTimes) {
    struct Case {
        int16_t hours, minutes, seconds, userZone;
        bool daylight;
        int16_t zuluHour;
        const char* zulu;
        const char *pacific, *mountain, *central, *eastern;
    } cases[] = {
        {14, 5, 9, EASTERN, false, 19, "19:05:09", "11:05:09 AM", "12:05:09 PM", "01:05:09 PM", "02:05:09 PM"},
        {22, 30, 0, PACIFIC, true, 29, "05:30:00", "10:30:00 PM", "11:30:00 PM", "12:30:00 AM", "01:30:00 AM"},
        {1, 15, 0, EASTERN, false, 6, "06:15:00", "10:15:00 PM", "11:15:00 PM", "12:15:00 AM", "01:15:00 AM"},
        {19, 0, 0, EASTERN, false, 24, "24:00:00", "04:00:00 PM", "05:00:00 PM", "06:00:00 PM", "07:00:00 PM"},
        // The user's own zone at midnight and at noon.
        {0, 0, 0, CENTRAL, false, 6, "06:00:00", "10:00:00 PM", "11:00:00 PM", "12:00:00 AM", "01:00:00 AM"},
        {12, 0, 59, MOUNTAIN, true, 18, "18:00:59", "11:00:59 AM", "12:00:59 PM", "01:00:59 PM", "02:00:59 PM"},
        {23, 59, 59, EASTERN, true, 27, "03:59:59", "08:59:59 PM", "09:59:59 PM", "10:59:59 PM", "11:59:59 PM"},
        {0, 0, 0, EASTERN, true, 4, "04:00:00", "09:00:00 PM", "10:00:00 PM", "11:00:00 PM", "12:00:00 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hours << ":" << c.minutes << ":" << c.seconds << " zone "
                                        << c.userZone << (c.daylight ? " daylight" : " standard"));
        ZoneTimes t = zoneTimes(c.hours, c.minutes, c.seconds, c.userZone, c.daylight);
        EXPECT_EQ(t.zuluHour, c.zuluHour);
        EXPECT_EQ(t.zuluText, c.zulu);
        EXPECT_EQ(t.zoneTexts[0], c.pacific);
        EXPECT_EQ(t.zoneTexts[1], c.mountain);
        EXPECT_EQ(t.zoneTexts[2], c.central);
        EXPECT_EQ(t.zoneTexts[3], c.eastern);
    }
}

}  // namespace
