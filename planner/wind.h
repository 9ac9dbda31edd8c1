// The planner's wind window: a wind correction for the plan.
#pragma once

#include "planner/planfile.h"

namespace sky::planner {

// Asks TAS, true course, wind speed and wind FROM bearing into windState,
// sets windHeading and the plan's groundSpeed, works the legs out again
// and saves the plan with the texts of WINDPLANTEXTS; returns what became
// of the save. A TAS of 0 or less leaves at once with nothing changed. The
// caller saves and clears the screen and restores it after.
enum class FormUpdate { Follows, Stays };  // whether POSTWIND follows
Refused WINDSCREEN(FormUpdate form);

// The plan texts that follow the ground speed after a wind correction:
// groundSpeedText (empty for a ground speed of 0 or less) and, for a
// ground speed above 0, estHour and estMin over the nautical miles and,
// when the form follows, the TAS of the run's last correction (the one
// the form then shows).
void WINDPLANTEXTS(FormUpdate form);

}  // namespace sky::planner
