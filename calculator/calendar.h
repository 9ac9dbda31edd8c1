// The calendar screen: today's date, a typed month, and the month grid in
// which the user moves, pages and picks a day.
#pragma once

#include <string>
#include <string_view>

#include "calculator/calendarcore.h"

namespace sky::calc {

// The calculator's selected date (in the program state).
extern CalendarDate& calendarDate;

// Today's system date becomes calendarDate.
void SETTODAY();

// The calendar feature, drawn in columns 25-54 of rows 1-23.
void CALENDAR();

}  // namespace sky::calc
