// The tests' names for the records of the program state, which the
// programs hand to their screens as parameters: a test sets a record up,
// runs a screen on it and reads it back (tests/freshstate.cpp makes the
// state anew before each test).
#pragma once

#include "programs/state.h"

namespace sky::config {
inline Settings& settings = programs::state.settings;
}

namespace sky::planner {
inline PlannerRecords& plannerRecords = programs::state.planner;
inline FlightPlan& flightPlan = programs::state.planner.flightPlan;
inline WindState& windState = programs::state.planner.windState;
}  // namespace sky::planner

namespace sky::calc {
inline CalcRecords& calcRecords = programs::state.calculator;
inline CalendarDate& calendarDate = programs::state.calculator.calendarDate;
}  // namespace sky::calc
