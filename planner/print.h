// The flight plan on paper: one page to printer 1.
#pragma once

#include <string>

#include "planner/plan.h"
#include "planner/planfile.h"
#include "planner/planpage.h"

namespace sky::planner {

// The plan menu's Print: checks the printer, shows the printing message
// and prints the page of the plan, the wind and the pilot's name. A page
// the queue refuses is the refusal returned.
Refused PRINTPLAN(const FlightPlan& plan, const WindState& wind, const std::string& pilotName);

}  // namespace sky::planner
