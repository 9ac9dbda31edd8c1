// The calendar's dates: the one selected date, the month and day tables and
// the weekday rule. Dates run from 1901 to 2099, held as years since 1900.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sky::calc {

// The calendar's years since 1900: 1901 to 2099.
constexpr int firstCalendarYear = 1, lastCalendarYear = 199;

struct CalendarDate {
    int16_t month = 1;    // 1-12
    int16_t day = 1;      // day of the month
    int16_t yearsSince1900 = 1;  // 1 = 1901, 126 = 2026; 1-199 valid
    int16_t weekday = 1;  // 1 = Monday .. 7 = Sunday; 8 when not a valid date
    std::string yearText;  // " 1993" from SETTODAY, "1993" from the calendar
    bool dateError = false;
};

// Index 1-12 (index 0 empty).
extern const std::array<std::string_view, 13> MONTHNAMES;
// Index 1-8: MONDAY .. SUNDAY, ERROR (index 0 empty).
extern const std::array<std::string_view, 9> DAYNAMES;
// Days of months 1-12 of a year without February 29th, index 0 holding 0.
using MonthTable = std::array<int16_t, 13>;
extern const MonthTable MONTHDAYS;

// Days of month 1-12 of a year since 1900 (0 for another month): February
// has 29 in every fourth year, the rule of 1901 to 2099.
int16_t monthLength(int month, int yearsSince1900);
// The lengths of months 1-12 in that year, index 0 holding 0.
MonthTable monthTable(int yearsSince1900);

// The weekday rule for one date: weekday 1-7 (8 when the date is not
// valid) and February's length in that year.
struct WeekdayRule {
    int16_t weekday = 8;
    int16_t february = 28;
    bool valid = false;
};
WeekdayRule weekdayRule(int month, int day, int yearsSince1900);

// The date with its weekday and dateError by the rule.
CalendarDate WEEKDAYOF(CalendarDate date);

// A date held as SETTODAY holds it: its
// year text, weekday and dateError by the rule.
CalendarDate dateOf(int yearsSince1900, int month, int day);


// The date a month text of the form digits, separator, digits ("06-2026",
// or "06-93" for 1993) names: day 1 of that month, the year text of four
// digits, the rest of date kept (weekday and dateError too: WEEKDAYOF
// gives them). Nothing for an empty year part, or a month or year outside
// the calendar.
std::optional<CalendarDate> readMonth(std::string_view text, CalendarDate date);

// The title of the month on show, from the four-digit year text:
// "MARCH - 1905".
std::string monthTitle(int month, std::string_view yearText);
}  // namespace sky::calc
