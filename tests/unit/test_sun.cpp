// Sunrise and sunset: whole degrees, day and week of the year, the series,
// azimuth and hour angle, and the time texts.
#include <gtest/gtest.h>

#include <cmath>

#include "calculator/calendar.h"
#include "calculator/sun.h"

using namespace sky::calc;

namespace {

const MonthTable common = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const MonthTable leap = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

TEST(Sun, WholeDegreesReadTheFractionAsMinutes) {
    struct Case {
        float v;
        int16_t whole;
    };
    const Case cases[] = {{40.00f, 40}, {40.25f, 40}, {40.45f, 41}, {41.98f, 43}, {87.90f, 89},
                          {-12.20f, -12}, {-12.50f, -13}, {-34.0f, -34}, {0.0f, 0}, {0.6f, 1},
                          {75.0f, 75}, {120.59f, 121}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(wholeDegreesOf(c.v), c.whole);
    }
}

TEST(Sun, DayOfYearFollowsFebruary) {
    EXPECT_EQ(dayOfYearFor(1, 1, common), 1);
    EXPECT_EQ(dayOfYearFor(6, 21, common), 172);
    EXPECT_EQ(dayOfYearFor(6, 1, leap), 153);
    EXPECT_EQ(dayOfYearFor(6, 1, common), 152);
    EXPECT_EQ(dayOfYearFor(12, 31, common), 365);
}

TEST(Sun, WeekOfYearIsRounded) {
    struct Case {
        int16_t day;
        int16_t week;
    };
    const Case cases[] = {{1, 0}, {3, 0}, {4, 1}, {172, 25}, {361, 52}, {365, 52}, {366, 52}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(sunCalc(40, 75, c.day).weekOfYear, c.week);
    }
}

TEST(Sun, MidsummerAtFortyNorthSeventyFiveWest) {
    const SunDay s = sunCalc(40.00f, 75.00f, 172);
    EXPECT_EQ(s.latDeg, 40);
    EXPECT_EQ(s.lonDeg, 75);
    EXPECT_EQ(s.zoneHours, 5);
    EXPECT_DOUBLE_EQ(s.zoneMeridian, 75);
    EXPECT_DOUBLE_EQ(s.lonOffset, 0);
    EXPECT_EQ(s.weekOfYear, 25);
    EXPECT_NEAR(s.declination, 22.64, 0.005);
    EXPECT_NEAR(s.equationOfTime, -2.39, 0.005);
    EXPECT_NEAR(s.x, 0.5024, 0.00005);
    ASSERT_TRUE(s.risesAndSets);
    EXPECT_NEAR(s.sunAzimuth, 59.84, 0.005);
    EXPECT_NEAR(s.y, 0.9368, 0.00005);
    EXPECT_NEAR(s.hourAngle, 4.635, 0.0005);
    EXPECT_DOUBLE_EQ(s.riseBase, s.hourAngle);
    EXPECT_NEAR(s.sunrise, 4.634, 0.0005);
    EXPECT_NEAR(s.sunset, 7.445, 0.0005);
}

TEST(Sun, WorkedDaysShowTheirTimes) {
    struct Case {
        float lat, lon;
        int16_t day;
        const char* sunrise;
        const char* sunset;
    };
    // "hh:mm LST gg:mm GMT" for each.
    const Case cases[] = {
        {40, 75, 172, "04:38 09:38", "07:27 00:27"},  // the sunset's 24:27 GMT becomes 00:27
        {40, 75, 355, "07:19 12:19", "04:40 21:40"},  // negative declination: 12 - hour angle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        const SunDay s = sunCalc(c.lat, c.lon, c.day);
        ASSERT_TRUE(s.risesAndSets);
        const TimeTexts r = TIMEPAIR(s.sunrise, false, s.zoneHours);
        const TimeTexts t = TIMEPAIR(s.sunset, true, s.zoneHours);
        EXPECT_EQ(r.hours + ":" + r.minutes + " " + r.gmtHours + ":" + r.minutes, c.sunrise);
        EXPECT_EQ(t.hours + ":" + t.minutes + " " + t.gmtHours + ":" + t.minutes, c.sunset);
    }
    const SunDay winter = sunCalc(40, 75, 355);
    EXPECT_LT(winter.declination, 0);
    EXPECT_NEAR(winter.riseBase, 7.36, 0.005);
}

TEST(Sun, TimesAgreeWithAnIndependentComputation) {
    // Values from a separate implementation of the series, away from the
    // two textbook days: south and east positions, the first and last
    // weeks, a sunset after 11 pm, and positions off their zone meridian.
    struct Case {
        float lat, lon;
        int16_t day;
        const char* times;  // sunrise LST GMT, sunset LST GMT
    };
    const Case cases[] = {
        {-33.95f, -151.18f, 1, "08:03 21:03 05:54 06:54"},
        {-33.95f, -151.18f, 172, "05:48 18:48 08:09 09:09"},
        {51.47f, 0.45f, 80, "06:13 06:13 06:12 18:12"},
        {51.47f, 0.45f, 355, "08:10 08:10 03:57 15:57"},
        {21.32f, 157.92f, 200, "06:06 16:06 07:18 05:18"},
        {64.81f, 147.86f, 172, "02:38 11:38 11:10 08:10"},
        {68.11f, 145.5f, 186, "01:19 10:19 12:19 09:19"},
        {-12.2f, -130.9f, 361, "06:37 21:37 06:01 09:01"},
        {35.04f, -139.1f, 3, "07:51 21:51 05:42 07:42"},
        {47.45f, 122.31f, 264, "06:04 14:04 06:05 02:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon << " day " << c.day);
        const SunDay s = sunCalc(c.lat, c.lon, c.day);
        ASSERT_TRUE(s.risesAndSets);
        const TimeTexts r = TIMEPAIR(s.sunrise, false, s.zoneHours);
        const TimeTexts t = TIMEPAIR(s.sunset, true, s.zoneHours);
        EXPECT_EQ(r.hours + ":" + r.minutes + " " + r.gmtHours + ":" + r.minutes + " " + t.hours + ":" + t.minutes +
                      " " + t.gmtHours + ":" + t.minutes,
                  c.times);
    }
}

TEST(Sun, NoSunriseBeyondThePolarCircles) {
    for (int day : {172, 355}) {
        SCOPED_TRACE(day);
        const SunDay s = sunCalc(70.00f, 75.00f, static_cast<int16_t>(day));
        EXPECT_NEAR(std::fabs(s.x), 1.12, 0.01);
        EXPECT_FALSE(s.risesAndSets);
    }
}

TEST(Sun, HourAngleSixAtTheEquator) {
    // At the equator y is 1 up to rounding (57.2958 is not quite a radian),
    // so the hour angle is 6 hours within seconds.
    for (int day : {1, 80, 172, 264, 355}) {
        SCOPED_TRACE(day);
        const SunDay s = sunCalc(0, 75, static_cast<int16_t>(day));
        ASSERT_TRUE(s.risesAndSets);
        EXPECT_NEAR(s.y, 1, 1e-6);
        EXPECT_NEAR(s.hourAngle, 6, 0.003);
    }
}

TEST(Sun, SouthAndEastAreShifted) {
    const SunDay south = sunCalc(-34.0f, 75, 172);
    EXPECT_EQ(south.latDeg, 146);
    const SunDay east = sunCalc(40, -10.0f, 172);
    EXPECT_EQ(east.lonDeg, 350);
    EXPECT_DOUBLE_EQ(east.zoneMeridian, 345);
    EXPECT_NEAR(east.lonOffset, 0.3333, 0.0001);
    EXPECT_EQ(east.zoneHours, 23);
}

TEST(Sun, TimeTexts) {
    struct Case {
        double t;
        bool sunset;
        int zone;
        const char* hours;
        const char* minutes;
        const char* gmt;
    };
    const Case cases[] = {
        {5.0, false, 5, "05", "01", "10"},          // on the hour: minute 01
        {4.9999, false, 5, "05", "01", "10"},       // rounds up to the hour
        {6.5, false, 0, "06", "30", "06"},
        {10.25, false, 23, "10", "15", "09"},       // 33:15 passes 24
        {7.445, true, 5, "07", "27", "00"},
        {11.995, true, 0, "12", "01", "00"},        // 24:01 passes 24
        {0.5, true, 11, "00", "30", "23"},
        {12.5, true, 5, "12", "30", "05"},          // after midnight on a 12-hour clock
        {-0.2, false, 5, "-1", "48", "04"},         // before midnight: the hour as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const TimeTexts r = TIMEPAIR(c.t, c.sunset, c.zone);
        EXPECT_EQ(r.hours, c.hours);
        EXPECT_EQ(r.minutes, c.minutes);
        EXPECT_EQ(r.gmtHours, c.gmt);
    }
}

}  // namespace
