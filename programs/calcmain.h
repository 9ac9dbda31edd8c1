// The calculator's start-up and main menu.
#pragma once

namespace sky::programs {

// The whole program: start-up, main menu, end. Returns the exit status.
int calcStart();
void CALCMAIN();

}  // namespace sky::programs
