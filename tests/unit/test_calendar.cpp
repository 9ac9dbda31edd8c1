// The selected date: the weekday rule over the whole century, February's
// length, the month-text reader, titles and today's date.
#include <gtest/gtest.h>

#include <chrono>

#include "calculator/calendar.h"
#include "platform/scripted.h"

using namespace sky::calc;
namespace script = sky::platform::script;

namespace {

TEST(Calendar, WeekdayRuleHoldsForEveryDateOfTheCentury) {
    using namespace std::chrono;
    for (int y = 1901; y <= 1999; ++y)
        for (unsigned m = 1; m <= 12; ++m) {
            const unsigned days = static_cast<unsigned>((year{y} / month{m} / last).day());
            for (unsigned d = 1; d <= days; ++d) {
                const weekday want{sys_days{year{y} / month{m} / day{d}}};
                const WeekdayRule rule = WEEKDAYRULE(static_cast<int>(m), static_cast<int>(d), y - 1900);
                ASSERT_TRUE(rule.valid) << y << "-" << m << "-" << d;
                ASSERT_EQ(rule.weekday, static_cast<int>(want.iso_encoding())) << y << "-" << m << "-" << d;
            }
            ASSERT_EQ(WEEKDAYRULE(2, 1, y - 1900).february, y % 4 == 0 ? 29 : 28) << y;
        }
}

TEST(Calendar, InvalidDatesGiveWeekdayEight) {
    struct Case {
        int month, day, year;
    };
    const Case cases[] = {{2, 29, 93}, {2, 30, 92}, {4, 31, 93}, {13, 1, 93}, {6, 21, 0}, {0, 1, 93}, {6, 0, 93}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << "/" << c.year);
        const WeekdayRule rule = WEEKDAYRULE(c.month, c.day, c.year);
        EXPECT_FALSE(rule.valid);
        EXPECT_EQ(rule.weekday, 8);
    }
}

TEST(Calendar, WeekdayOfWritesTheDateAndFebruary) {
    calendarDate = CalendarDate{6, 21, 93, 0, " 93", true};
    WEEKDAYOF();
    EXPECT_EQ(calendarDate.weekday, 1);
    EXPECT_FALSE(calendarDate.dateError);
    EXPECT_EQ(DAYNAMES[static_cast<size_t>(calendarDate.weekday)], "MONDAY");
    EXPECT_EQ(MONTHDAYS[2], 28);

    // Any date of 1992 makes February 29 days long, whatever ran before.
    calendarDate = CalendarDate{6, 1, 92, 0, "92", false};
    WEEKDAYOF();
    EXPECT_EQ(MONTHDAYS[2], 29);
    calendarDate = CalendarDate{2, 29, 92, 0, "92", false};
    WEEKDAYOF();
    EXPECT_EQ(calendarDate.weekday, 6);  // SATURDAY

    calendarDate = CalendarDate{2, 29, 93, 0, "93", false};
    WEEKDAYOF();
    EXPECT_EQ(MONTHDAYS[2], 28);
    EXPECT_EQ(calendarDate.weekday, 8);
    EXPECT_TRUE(calendarDate.dateError);
    EXPECT_EQ(DAYNAMES[8], "ERROR");
}

TEST(Calendar, MonthTextAndTitles) {
    script::reset();
    calendarDate = CalendarDate{};
    EXPECT_EQ(READMONTH("06-93"), "JUNE - 1993");
    EXPECT_EQ(calendarDate.month, 6);
    EXPECT_EQ(calendarDate.year, 93);
    EXPECT_EQ(calendarDate.day, 1);
    EXPECT_EQ(calendarDate.yearText, "93");
    EXPECT_EQ(READMONTH("03-05"), "MARCH - 1905");
    EXPECT_EQ(calendarDate.yearText, "05");
    EXPECT_EQ(script::state.beeps, 0);

    // No year, or no month of the year: a beep and the date as it was.
    for (const char* bad : {"06-", "06", "", "13-93", "00-93", "06-1993"}) {
        SCOPED_TRACE(bad);
        calendarDate = CalendarDate{3, 9, 5, 4, "05", false};
        EXPECT_EQ(READMONTH(bad), "");
        EXPECT_TRUE(calendarDate.dateError);
        EXPECT_EQ(calendarDate.month, 3);
        EXPECT_EQ(calendarDate.day, 9);
    }
    EXPECT_EQ(script::state.beeps, 6);
    EXPECT_EQ(MONTHTITLE(12, "99"), "DECEMBER - 1999");
}

TEST(Calendar, TodayFromTheSystemDate) {
    struct Case {
        int year, month, day;
        int16_t twoDigits;
        const char* yearText;
        int16_t weekday;
    };
    const Case cases[] = {
        {1993, 6, 21, 93, " 93", 1},
        {1992, 2, 29, 92, " 92", 6},
        {1905, 3, 1, 5, " 05", 3},
        {2000, 1, 1, 0, " 00", 8},  // year 00 is no date of the 1900s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        script::reset();
        script::state.start = {c.year, c.month, c.day, 0, 12, 0, 0, 0};
        SETTODAY();
        EXPECT_EQ(calendarDate.month, c.month);
        EXPECT_EQ(calendarDate.day, c.day);
        EXPECT_EQ(calendarDate.year, c.twoDigits);
        EXPECT_EQ(calendarDate.yearText, c.yearText);
        EXPECT_EQ(calendarDate.weekday, c.weekday);
    }
}

}  // namespace
