// The selected date: the weekday rule over 1901-2099, February's length,
// the month-text reader, titles and today's date.
#include <gtest/gtest.h>

#include <chrono>

#include "calculator/calendar.h"
#include "platform/scripted.h"

using namespace sky::calc;
namespace script = sky::platform::script;

namespace {

TEST(Calendar, WeekdayRuleHoldsForEveryDateFrom1901To2099) {
    using namespace std::chrono;
    for (int y = 1901; y <= 2099; ++y)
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

// WEEKDAYOF on the selected date: the 1st and the last day of every month,
// and the day after the last, which is no date.
TEST(Calendar, WeekdayOfForTheFirstAndLastDayOfEveryMonth) {
    using namespace std::chrono;
    for (int y = 1901; y <= 2099; ++y)
        for (unsigned m = 1; m <= 12; ++m) {
            const unsigned length = static_cast<unsigned>((year{y} / month{m} / last).day());
            for (unsigned d : {1u, length, length + 1}) {
                SCOPED_TRACE(testing::Message() << y << "-" << m << "-" << d);
                calendarDate = CalendarDate{static_cast<int16_t>(m), static_cast<int16_t>(d),
                                            static_cast<int16_t>(y - 1900), 0, std::to_string(y), d > length};
                WEEKDAYOF();
                EXPECT_EQ(MONTHDAYS[2], year{y}.is_leap() ? 29 : 28);
                if (d > length) {
                    EXPECT_EQ(calendarDate.weekday, 8);
                    EXPECT_TRUE(calendarDate.dateError);
                } else {
                    const weekday want{sys_days{year{y} / month{m} / day{d}}};
                    EXPECT_EQ(calendarDate.weekday, static_cast<int>(want.iso_encoding()));
                    EXPECT_FALSE(calendarDate.dateError);
                }
            }
        }
    // 2000 is a leap year: 29 February 2000 is a Tuesday.
    calendarDate = CalendarDate{2, 29, 100, 0, "2000", true};
    WEEKDAYOF();
    EXPECT_EQ(calendarDate.weekday, 2);
    EXPECT_FALSE(calendarDate.dateError);
    EXPECT_EQ(MONTHDAYS[2], 29);
}

TEST(Calendar, InvalidDatesGiveWeekdayEight) {
    struct Case {
        int month, day, year;
    };
    const Case cases[] = {{2, 29, 93}, {2, 30, 92},  {4, 31, 93},   {13, 1, 93},  {6, 21, 0}, {0, 1, 93},
                          {6, 0, 93},  {1, 1, 200}, {12, 31, 200}, {6, 21, 250}, {1, 1, -1}};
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
    struct Good {
        const char* text;
        const char* title;
        int16_t month, year;
        const char* yearText;
    };
    const Good good[] = {
        {"06-93", "JUNE - 1993", 6, 93, "1993"},
        {"03-05", "MARCH - 1905", 3, 5, "1905"},
        {"06-1993", "JUNE - 1993", 6, 93, "1993"},
        {"12-2026", "DECEMBER - 2026", 12, 126, "2026"},
        {"01-2000", "JANUARY - 2000", 1, 100, "2000"},
        {"12-2099", "DECEMBER - 2099", 12, 199, "2099"},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.text);
        calendarDate = CalendarDate{};
        EXPECT_EQ(READMONTH(g.text), g.title);
        EXPECT_EQ(calendarDate.month, g.month);
        EXPECT_EQ(calendarDate.year, g.year);
        EXPECT_EQ(calendarDate.day, 1);
        EXPECT_EQ(calendarDate.yearText, g.yearText);
    }
    EXPECT_EQ(script::state.beeps, 0);

    // No year, or no month of the year: a beep and the date as it was.
    for (const char* bad : {"06-", "06", "", "13-93", "00-93", "06-126", "06-20260"}) {
        SCOPED_TRACE(bad);
        calendarDate = CalendarDate{3, 9, 5, 4, "05", false};
        EXPECT_EQ(READMONTH(bad), "");
        EXPECT_TRUE(calendarDate.dateError);
        EXPECT_EQ(calendarDate.month, 3);
        EXPECT_EQ(calendarDate.day, 9);
    }
    EXPECT_EQ(script::state.beeps, 7);
    EXPECT_EQ(MONTHTITLE(12, "1999"), "DECEMBER - 1999");
}

TEST(Calendar, TodayFromTheSystemDate) {
    struct Case {
        int year, month, day;
        int16_t sinceNineteenHundred;
        const char* yearText;
        int16_t weekday;
    };
    const Case cases[] = {
        {1993, 6, 21, 93, " 1993", 1},
        {1992, 2, 29, 92, " 1992", 6},
        {1905, 3, 1, 5, " 1905", 3},
        {1901, 1, 1, 1, " 1901", 2},
        {2000, 1, 1, 100, " 2000", 6},
        {2000, 2, 29, 100, " 2000", 2},
        {2005, 3, 1, 105, " 2005", 2},
        {2026, 12, 25, 126, " 2026", 5},
        {2099, 12, 31, 199, " 2099", 4},
        // Outside 1901-2099 the date is not valid.
        {1900, 6, 1, 0, " 1900", 8},
        {2100, 1, 1, 200, " 2100", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        script::reset();
        script::state.start = {c.year, c.month, c.day, 0, 12, 0, 0, 0};
        SETTODAY();
        EXPECT_EQ(calendarDate.month, c.month);
        EXPECT_EQ(calendarDate.day, c.day);
        EXPECT_EQ(calendarDate.year, c.sinceNineteenHundred);
        EXPECT_EQ(calendarDate.yearText, c.yearText);
        EXPECT_EQ(calendarDate.weekday, c.weekday);
    }
}

}  // namespace
