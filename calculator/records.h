// The calculator's program-wide records, its part of the program state
// (programs/state.h).
#pragma once

#include "calculator/aircraft.h"
#include "calculator/calendarcore.h"

namespace sky::calc {

struct CalcRecords {
    // The selected date, shared by the calendar and the sunrise tool.
    CalendarDate calendarDate;
    // The loaded aircraft, which the loading sheet shows and edits. The
    // design gives the calculator one 20-field record for it and for the
    // sunrise tool's airport: the sunrise lookup empties it and leaves its
    // airport there (sunrise.cpp), and the sheet shows what it holds.
    AircraftFields aircraft{};
};

}  // namespace sky::calc
