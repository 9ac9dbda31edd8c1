// The plan menu under the flight plan form, and what its items do to the
// form and the plan.
#pragma once

namespace sky::planner {

// Runs the plan menu until Delete, Quit or Escape; the main menu then
// draws its screen anew.
void PLANMENU();

// Edit: walks the form fields and takes the texts into the plan
// (upper case), with the departure time, ground speed, fuel burn and the
// fuel warning worked out from them. Escape drops the edit.
void EDITPLAN();

// The blinking "FUEL WARNING" box beside the form for two seconds.
void FUELWARN();

// After a wind correction: the new ground speed, TAS and estimated flight
// time on the form, and the course correction and wind lines beside it.
void POSTWIND();

}  // namespace sky::planner
