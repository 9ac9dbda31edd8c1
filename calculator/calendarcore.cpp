#include "calculator/calendarcore.h"

#include <cmath>
#include <string>

#include "toolkit/numtext.h"

namespace sky::calc {

using namespace toolkit;

CalendarDate calendarDate;

const std::array<std::string_view, 13> MONTHNAMES = {
    "",     "JANUARY", "FEBRUARY", "MARCH",   "APRIL",    "MAY",     "JUNE",
    "JULY", "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

const std::array<std::string_view, 9> DAYNAMES = {"",       "MONDAY",   "TUESDAY", "WEDNESDAY", "THURSDAY",
                                                  "FRIDAY", "SATURDAY", "SUNDAY",  "ERROR"};

MonthTable MONTHDAYS = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

WeekdayRule WEEKDAYRULE(int month, int day, int year) {
    const bool leapYear = year % 4 == 0;
    int adjust = 0;
    if (month <= 2) adjust = leapYear ? 1 : 2;
    const long long c = static_cast<long long>(std::floor(year * 365.25)) +
                        static_cast<long long>(std::floor(month * 30.56)) + adjust + day;
    // c - 7 * floor((c + 2) / 7) + 3, with the floor of a negative quotient.
    long long q = (c + 2) / 7;
    if ((c + 2) % 7 < 0) --q;
    WeekdayRule rule;
    rule.february = static_cast<int16_t>(28 + (leapYear ? 1 : 0));
    int length = 0;
    if (month >= 1 && month <= 12) length = month == 2 ? rule.february : MONTHDAYS[static_cast<size_t>(month)];
    // The leap rule holds from 1901 to 2099 only.
    rule.valid = month >= 1 && month <= 12 && year >= FIRSTYEAR && year <= LASTYEAR && day >= 1 && day <= length;
    rule.weekday = rule.valid ? static_cast<int16_t>(c - 7 * q + 3) : int16_t{8};
    return rule;
}

void WEEKDAYOF() {
    CalendarDate& d = calendarDate;
    const WeekdayRule rule = WEEKDAYRULE(d.month, d.day, d.year);
    MONTHDAYS[2] = rule.february;
    d.weekday = rule.weekday;
    d.dateError = !rule.valid;
}

CalendarDate DATEOF(int year, int month, int day) {
    CalendarDate d;
    d.month = static_cast<int16_t>(month);
    d.day = static_cast<int16_t>(day);
    d.year = static_cast<int16_t>(year);
    // The four-digit number text with its leading blank.
    d.yearText = NumText(static_cast<int16_t>(1900 + year));
    const WeekdayRule rule = WEEKDAYRULE(d.month, d.day, d.year);
    d.weekday = rule.weekday;
    d.dateError = !rule.valid;
    return d;
}

std::string MONTHTITLE(int month, std::string_view yearText) {
    std::string_view name = month >= 1 && month <= 12 ? MONTHNAMES[static_cast<size_t>(month)] : "";
    return std::string(name) + " - " + std::string(yearText);
}

}  // namespace sky::calc
