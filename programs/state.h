// The program state: every record that lives for the whole run of a
// program, in one structure. Start-up makes it anew (runProgram) and hands
// its parts to the main menu, which passes them on to the screens; a
// restart, a test and a fuzz run start clean with resetState(). Each
// program uses the shared parts and its own: the planner its plan and
// wind, the calculator its date and aircraft. Only the screen is reached
// from everywhere (toolkit::screen and the other device references).
#pragma once

#include "calculator/records.h"
#include "planner/plan.h"
#include "settings/settings.h"
#include "toolkit/screenstate.h"

namespace sky::programs {

struct ProgramState {
    toolkit::ScreenState screen;
    config::Settings settings;  // read once at start-up
    planner::PlannerRecords planner;
    calc::CalcRecords calculator;
};

extern ProgramState state;

// The state as a new process has it.
void resetState();

}  // namespace sky::programs
