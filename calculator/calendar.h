// The calculator's selected date, its tables, the weekday rule and the
// month grid in which the user moves, pages and picks a day. Dates run from
// 1901 to 2099, held as years since 1900.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace sky::calc {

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

// Today's system date becomes calendarDate.
void SETTODAY();

// Read a month text of the form digits, separator, digits ("06-2026", or
// "06-93" for 1993) into calendarDate (day 1) and give the month title
// ("JUNE - 2026"). An empty year part, or a month or year outside the
// calendar, beeps and sets dateError, leaving the date as it was.
std::string READMONTH(std::string_view text);

// The title of the month on show, from the four-digit year text:
// "MARCH - 1905".
std::string MONTHTITLE(int month, std::string_view yearText);

// The calendar feature, drawn in columns 25-54 of rows 1-23.
void CALENDAR();

}  // namespace sky::calc
