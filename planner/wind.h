// The planner's wind window: a wind correction for the plan.
#pragma once

#include "planner/plan.h"
#include "planner/planfile.h"
#include "settings/settings.h"

namespace sky::planner {

// Asks TAS, true course, wind speed and wind FROM bearing into the wind,
// sets windHeading and the plan's groundSpeed, works the legs out again
// and saves the plan (by the settings) with the texts of windPlanTexts;
// returns what became
// of the save. A TAS of 0 or less leaves at once with nothing changed. The
// caller saves and clears the screen and restores it after.
enum class FormUpdate { Follows, Stays };  // whether POSTWIND follows
Refused WINDSCREEN(FlightPlan& plan, WindState& wind, const config::Settings& settings, FormUpdate form);

// The plan texts that follow the ground speed after a wind correction:
// groundSpeedText (empty for a ground speed of 0 or less) and, for a
// ground speed above 0, estHour and estMin over the nautical miles and,
// when the form follows, the TAS of the run's last correction (the one
// the form then shows).
void windPlanTexts(FlightPlan& plan, const WindState& wind, FormUpdate form);

}  // namespace sky::planner
