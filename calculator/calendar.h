// The calendar screen: today's date, a typed month, and the month grid in
// which the user moves, pages and picks a day.
#pragma once

#include <string>
#include <string_view>

#include "calculator/calendarcore.h"

namespace sky::calc {

// Today's system date becomes the calculator's selected date.
void SETTODAY(CalendarDate& calendarDate);

// The calendar feature, drawn in columns 25-54 of rows 1-23: moves and
// picks the selected date.
void CALENDAR(CalendarDate& calendarDate);

}  // namespace sky::calc
