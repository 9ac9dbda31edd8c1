// The selected date: the weekday rule over 1901-2099, February's length,
// the month-text reader, titles and today's date.
#include <gtest/gtest.h>

#include <chrono>

#include "calculator/calendar.h"
#include "platform/scripted.h"
#include "tests/programstate.h"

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
                const WeekdayRule rule = weekdayRule(static_cast<int>(m), static_cast<int>(d), y - 1900);
                ASSERT_TRUE(rule.valid) << y << "-" << m << "-" << d;
                ASSERT_EQ(rule.weekday, static_cast<int>(want.iso_encoding())) << y << "-" << m << "-" << d;
            }
            ASSERT_EQ(weekdayRule(2, 1, y - 1900).february, y % 4 == 0 ? 29 : 28) << y;
        }
}

// WEEKDAYOF of a date, and the month lengths: the 1st and the last day of
// every month, and the day after the last, which is no date.
TEST(Calendar, WeekdayOfForTheFirstAndLastDayOfEveryMonth) {
    using namespace std::chrono;
    for (int y = 1901; y <= 2099; ++y)
        for (unsigned m = 1; m <= 12; ++m) {
            const unsigned length = static_cast<unsigned>((year{y} / month{m} / last).day());
            for (unsigned d : {1u, length, length + 1}) {
                SCOPED_TRACE(testing::Message() << y << "-" << m << "-" << d);
                const CalendarDate date =
                    WEEKDAYOF(CalendarDate{static_cast<int16_t>(m), static_cast<int16_t>(d),
                                           static_cast<int16_t>(y - 1900), 0, std::to_string(y), d > length});
                EXPECT_EQ(monthLength(static_cast<int>(m), y - 1900), static_cast<int>(length));
                EXPECT_EQ(monthTable(y - 1900)[m], static_cast<int>(length));
                if (d > length) {
                    EXPECT_EQ(date.weekday, 8);
                    EXPECT_TRUE(date.dateError);
                } else {
                    const weekday want{sys_days{year{y} / month{m} / day{d}}};
                    EXPECT_EQ(date.weekday, static_cast<int>(want.iso_encoding()));
                    EXPECT_FALSE(date.dateError);
                }
            }
        }
    // 2000 is a leap year: 29 February 2000 is a Tuesday.
    const CalendarDate leap = WEEKDAYOF(CalendarDate{2, 29, 100, 0, "2000", true});
    EXPECT_EQ(leap.weekday, 2);
    EXPECT_FALSE(leap.dateError);
    EXPECT_EQ(monthLength(2, 100), 29);
    EXPECT_EQ(monthLength(13, 100), 0);
}

TEST(Calendar, InvalidDatesGiveWeekdayEight) {
    struct Case {
        int month, day, year;
    };
    const Case cases[] = {{2, 29, 93}, {2, 30, 92},  {4, 31, 93},   {13, 1, 93},  {6, 21, 0}, {0, 1, 93},
                          {6, 0, 93},  {1, 1, 200}, {12, 31, 200}, {6, 21, 250}, {1, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.month << "/" << c.day << "/" << c.year);
        const WeekdayRule rule = weekdayRule(c.month, c.day, c.year);
        EXPECT_FALSE(rule.valid);
        EXPECT_EQ(rule.weekday, 8);
    }
}

TEST(Calendar, WeekdayOfGivesTheWeekdayAndTheError) {
    const CalendarDate monday = WEEKDAYOF(CalendarDate{6, 21, 93, 0, " 93", true});
    EXPECT_EQ(monday.weekday, 1);
    EXPECT_FALSE(monday.dateError);
    EXPECT_EQ(monday.yearText, " 93");
    EXPECT_EQ(DAYNAMES[static_cast<size_t>(monday.weekday)], "MONDAY");

    // February's length is the year's alone; the table of months is not
    // written.
    EXPECT_EQ(monthLength(2, 92), 29);
    EXPECT_EQ(monthLength(2, 93), 28);
    EXPECT_EQ(MONTHDAYS[2], 28);
    EXPECT_EQ(WEEKDAYOF(CalendarDate{2, 29, 92, 0, "92", false}).weekday, 6);  // SATURDAY

    const CalendarDate none = WEEKDAYOF(CalendarDate{2, 29, 93, 0, "93", false});
    EXPECT_EQ(none.weekday, 8);
    EXPECT_TRUE(none.dateError);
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
        const std::optional<CalendarDate> d = readMonth(g.text, CalendarDate{3, 9, 5, 4, "05", false});
        ASSERT_TRUE(d);
        EXPECT_EQ(monthTitle(d->month, d->yearText), g.title);
        EXPECT_EQ(d->month, g.month);
        EXPECT_EQ(d->yearsSince1900, g.year);
        EXPECT_EQ(d->day, 1);
        EXPECT_EQ(d->yearText, g.yearText);
    }

    // No year, or no month of the year: no date.
    for (const char* bad : {"06-", "06", "", "13-93", "00-93", "06-126", "06-20260"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(readMonth(bad, CalendarDate{3, 9, 5, 4, "05", false}));
    }
    EXPECT_EQ(monthTitle(12, "1999"), "DECEMBER - 1999");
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
        SETTODAY(sky::calc::calendarDate);
        EXPECT_EQ(calendarDate.month, c.month);
        EXPECT_EQ(calendarDate.day, c.day);
        EXPECT_EQ(calendarDate.yearsSince1900, c.sinceNineteenHundred);
        EXPECT_EQ(calendarDate.yearText, c.yearText);
        EXPECT_EQ(calendarDate.weekday, c.weekday);
    }
}

}  // namespace
