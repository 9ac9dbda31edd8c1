// The plan menu under the flight plan form, and what its items do to the
// form and the plan.
#pragma once

#include "planner/plan.h"
#include "settings/settings.h"

namespace sky::planner {

// Runs the plan menu on the planner's plan until Delete, Quit or Escape;
// the main menu then draws its screen anew.
void PLANMENU(PlannerRecords& records, const config::Settings& settings);

// Edit: walks the form fields and takes the texts into the plan
// (upper case), with the departure time, ground speed, fuel burn and the
// fuel warning worked out from them. Escape drops the edit.
void EDITPLAN(FlightPlan& plan);

// The blinking "FUEL WARNING" box beside the form for two seconds.
void FUELWARN(const FlightPlan& plan);

// After a wind correction: the new ground speed, TAS and estimated flight
// time on the form, and the course correction and wind lines beside it
// (the correction kept in the wind's courseCorrection).
void POSTWIND(FlightPlan& plan, WindState& wind);

}  // namespace sky::planner
