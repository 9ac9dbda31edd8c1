// The calculator's start-up and main menu.
#pragma once

namespace sky::programs {

// The whole program: terminal, start-up, main menu, end; the exit status.
int calcStart();
// Start-up and main menu on a terminal already taken; the exit status.
// A run-time fault leaves it as RunError.
int calcRun();
// The main menu; returns when the user chooses " Quit ", after which the
// program clears the screen and ends.
void CALCMAIN();

}  // namespace sky::programs
