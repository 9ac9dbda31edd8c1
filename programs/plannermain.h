// The planner's start-up and main menu.
#pragma once

#include "planner/plan.h"
#include "settings/settings.h"

namespace sky::programs {

// The whole program: terminal, start-up, main menu, end; the exit status.
int plannerStart();
// Start-up and main menu on a terminal already taken; the exit status.
// A run-time fault leaves it as RunError.
int plannerRun();
// The main menu on the planner's records; returns when the user chooses
// " DOS ".
void PLANNERMAIN(planner::PlannerRecords& records, const config::Settings& settings);

}  // namespace sky::programs
