// The planner's start-up and main menu.
#pragma once

namespace sky::programs {

// The whole program: start-up, main menu, end. Returns the exit status.
int plannerStart();
void PLANNERMAIN();

}  // namespace sky::programs
