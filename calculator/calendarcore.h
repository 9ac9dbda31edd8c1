// The calendar's dates: the one selected date, the month and day tables and
// the weekday rule. Dates run from 1901 to 2099, held as years since 1900.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sky::calc {

// The calendar's years since 1900: 1901 to 2099.
constexpr int FIRSTYEAR = 1, LASTYEAR = 199;

struct CalendarDate {
    int16_t month = 1;    // 1-12
    int16_t day = 1;      // day of the month
    int16_t year = 1;     // years since 1900: 1 = 1901, 126 = 2026; 1-199 valid
    int16_t weekday = 1;  // 1 = Monday .. 7 = Sunday; 8 when not a valid date
    std::string yearText;  // " 1993" from SETTODAY, "1993" from the calendar
    bool dateError = false;
};

// The one selected date of the program.
extern CalendarDate calendarDate;

// Index 1-12 (index 0 empty).
extern const std::array<std::string_view, 13> MONTHNAMES;
// Index 1-8: MONDAY .. SUNDAY, ERROR (index 0 empty).
extern const std::array<std::string_view, 9> DAYNAMES;
// Days of months 1-12, index 0 holding 0; February is written by WEEKDAYOF.
using MonthTable = std::array<int16_t, 13>;
extern MonthTable MONTHDAYS;

// The weekday rule for one date: weekday 1-7 (8 when the date is not
// valid) and February's length in that year.
struct WeekdayRule {
    int16_t weekday = 8;
    int16_t february = 28;
    bool valid = false;
};
WeekdayRule WEEKDAYRULE(int month, int day, int year);

// The rule for calendarDate: writes its weekday and dateError, and
// MONTHDAYS(2).
void WEEKDAYOF();

// A date held as SETTODAY holds it (year as in CalendarDate.year): its
// year text, weekday and dateError by the rule.
CalendarDate DATEOF(int year, int month, int day);


// The title of the month on show, from the four-digit year text:
// "MARCH - 1905".
std::string MONTHTITLE(int month, std::string_view yearText);
}  // namespace sky::calc
