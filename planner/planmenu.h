// The plan menu under the flight plan form.
#pragma once

namespace sky::planner {

// Runs the plan menu until the plan is left; the main menu then draws its
// screen anew.
void PLANMENU();

}  // namespace sky::planner
