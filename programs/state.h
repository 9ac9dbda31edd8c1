// The program state: every record that lives for the whole run of a
// program, in one structure. Start-up makes it anew (RUNPROGRAM), so a
// restart, a test and a fuzz run start clean with resetState(). Each
// program uses the shared parts and its own: the planner its plan and
// wind, the calculator its date. The layers name their records through
// references (toolkit::screen, config::settings, planner::flightPlan, ...).
#pragma once

#include "airports/airportfile.h"
#include "calculator/calendarcore.h"
#include "planner/plan.h"
#include "settings/settings.h"
#include "toolkit/screenstate.h"

namespace sky::programs {

struct ProgramState {
    toolkit::ScreenState screen;
    config::Settings settings;               // read once at start-up
    airports::AirportRecord currentAirport;  // the lookup's airport, the loaded aircraft
    planner::PlannerRecords planner;
    calc::CalendarDate calendarDate;
};

extern ProgramState state;

// The state as a new process has it.
void resetState();

}  // namespace sky::programs
