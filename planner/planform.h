// The flight plan form: the whole screen drawn from the plan, and its
// fields for the form editor (both from planFormTable).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "planner/plan.h"
#include "planner/planfields.h"
#include "toolkit/form.h"

namespace sky::planner {

// Column, row and width of the form fields, in walking order.
extern const std::vector<toolkit::FormField> planFields;

// The plan text each field of planFields edits, in the same order.
std::array<std::string*, planFormFieldCount> planFieldTexts(FlightPlan& plan);

// Clears the screen and draws the form from the plan (its nauticalMiles
// loses its outer blanks), for the pilot of that name.
void PLANFORM(FlightPlan& plan, const std::string& pilotName);

}  // namespace sky::planner
