// The calculator's start-up and main menu.
#pragma once

#include "calculator/records.h"
#include "settings/settings.h"

namespace sky::programs {

// The whole program: terminal, start-up, main menu, end; the exit status.
int calcStart();
// Start-up and main menu on a terminal already taken; the exit status.
// A run-time fault leaves it as RunError.
int calcRun();
// The main menu on the calculator's records; returns when the user
// chooses " Quit ", after which the program clears the screen and ends.
void CALCMAIN(calc::CalcRecords& records, const config::Settings& settings);

}  // namespace sky::programs
