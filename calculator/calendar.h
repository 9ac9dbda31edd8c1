// The calendar screen: today's date, a typed month, and the month grid in
// which the user moves, pages and picks a day.
#pragma once

#include <string>
#include <string_view>

#include "calculator/calendarcore.h"

namespace sky::calc {

// Today's system date becomes calendarDate.
void SETTODAY();

// Read a month text of the form digits, separator, digits ("06-2026", or
// "06-93" for 1993) into calendarDate (day 1) and give the month title
// ("JUNE - 2026"). An empty year part, or a month or year outside the
// calendar, beeps and sets dateError, leaving the date as it was.
std::string READMONTH(std::string_view text);

// The calendar feature, drawn in columns 25-54 of rows 1-23.
void CALENDAR();

}  // namespace sky::calc
