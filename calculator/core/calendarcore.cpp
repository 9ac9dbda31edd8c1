#include "calculator/calendarcore.h"

#include <cmath>
#include <string>

#include "toolkit/numtext.h"

namespace sky::calc {

using namespace toolkit;

const std::array<std::string_view, 13> MONTHNAMES = {
    "",     "JANUARY", "FEBRUARY", "MARCH",   "APRIL",    "MAY",     "JUNE",
    "JULY", "AUGUST",  "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

const std::array<std::string_view, 9> DAYNAMES = {"",       "MONDAY",   "TUESDAY", "WEDNESDAY", "THURSDAY",
                                                  "FRIDAY", "SATURDAY", "SUNDAY",  "ERROR"};

const MonthTable MONTHDAYS = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int16_t monthLength(int month, int yearsSince1900) {
    if (month < 1 || month > 12) return 0;
    if (month == 2 && yearsSince1900 % 4 == 0) return 29;
    return MONTHDAYS[static_cast<size_t>(month)];
}

MonthTable monthTable(int yearsSince1900) {
    MonthTable table = MONTHDAYS;
    table[2] = monthLength(2, yearsSince1900);
    return table;
}

WeekdayRule weekdayRule(int month, int day, int yearsSince1900) {
    const bool leapYear = yearsSince1900 % 4 == 0;
    int adjust = 0;
    if (month <= 2) adjust = leapYear ? 1 : 2;
    const long long c = static_cast<long long>(std::floor(yearsSince1900 * 365.25)) +
                        static_cast<long long>(std::floor(month * 30.56)) + adjust + day;
    // c - 7 * floor((c + 2) / 7) + 3, with the floor of a negative quotient.
    long long q = (c + 2) / 7;
    if ((c + 2) % 7 < 0) --q;
    WeekdayRule rule;
    rule.february = monthLength(2, yearsSince1900);
    const int length = monthLength(month, yearsSince1900);
    // The leap rule holds from 1901 to 2099 only.
    rule.valid = month >= 1 && month <= 12 && yearsSince1900 >= firstCalendarYear &&
                 yearsSince1900 <= lastCalendarYear && day >= 1 && day <= length;
    rule.weekday = rule.valid ? static_cast<int16_t>(c - 7 * q + 3) : int16_t{8};
    return rule;
}

CalendarDate WEEKDAYOF(CalendarDate d) {
    const WeekdayRule rule = weekdayRule(d.month, d.day, d.yearsSince1900);
    d.weekday = rule.weekday;
    d.dateError = !rule.valid;
    return d;
}

CalendarDate dateOf(int yearsSince1900, int month, int day) {
    CalendarDate d;
    d.month = static_cast<int16_t>(month);
    d.day = static_cast<int16_t>(day);
    d.yearsSince1900 = static_cast<int16_t>(yearsSince1900);
    // The four-digit number text with its leading blank.
    d.yearText = NumText(static_cast<int16_t>(1900 + yearsSince1900));
    const WeekdayRule rule = weekdayRule(d.month, d.day, d.yearsSince1900);
    d.weekday = rule.weekday;
    d.dateError = !rule.valid;
    return d;
}

std::optional<CalendarDate> readMonth(std::string_view text, CalendarDate d) {
    auto digits = [](std::string_view s) {
        size_t n = 0;
        while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
        return s.substr(0, n);
    };
    const std::string_view monthText = digits(text);
    const std::string_view yearText =
        monthText.size() < text.size() ? digits(text.substr(monthText.size() + 1)) : std::string_view{};
    // Up to two digits are a year of the 1900s, four the whole year. A
    // month beyond 1-12 or a year of three or five digits is no date of the
    // calendar either.
    const double month = NumValue(monthText);
    const bool whole = yearText.size() == 4;
    if (yearText.empty() || (yearText.size() > 2 && !whole) || !(month >= 1 && month <= 12)) return std::nullopt;
    d.month = static_cast<int16_t>(month);
    d.yearsSince1900 = static_cast<int16_t>(NumValue(yearText) - (whole ? 1900 : 0));
    d.yearText = std::to_string(1900 + d.yearsSince1900);
    d.day = 1;
    return d;
}

std::string monthTitle(int month, std::string_view yearText) {
    std::string_view name = month >= 1 && month <= 12 ? MONTHNAMES[static_cast<size_t>(month)] : "";
    return std::string(name) + " - " + std::string(yearText);
}

}  // namespace sky::calc
