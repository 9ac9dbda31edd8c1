// The planner's program-wide records, in the program state
// (programs/state.h): for the screens; the pure code takes a plan.
#pragma once

#include "planner/plan.h"

namespace sky::planner {

// The plan being edited, the run's last wind correction, and whether the
// plan library has trimmed the pilot's name.
extern FlightPlan& flightPlan;
extern WindState& windState;
extern bool& pilotNameTrimmed;

}  // namespace sky::planner
