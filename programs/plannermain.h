// The planner's start-up and main menu.
#pragma once

namespace sky::programs {

// The whole program: terminal, start-up, main menu, end; the exit status.
int plannerStart();
// Start-up and main menu on a terminal already taken; the exit status.
// A run-time fault leaves it as RunError.
int plannerRun();
// The main menu; returns when the user chooses " DOS ".
void PLANNERMAIN();

}  // namespace sky::programs
