// The flight plan on paper: one page to printer 1.
#pragma once

#include <string>
#include <vector>

#include "planner/plan.h"
#include "planner/planfile.h"

namespace sky::planner {

// The plan menu's Print: checks the printer, shows the printing message
// and prints the page. A page the queue refuses is the refusal returned.
Refused PRINTPLAN();

// The lines of the page (without the form feed) for the date text and the
// time filed ("hh:mm:ss"). Works out toGo and gives windState's
// courseCorrection its "No Correction Entered" when empty.
std::vector<std::string> planPage(FlightPlan& plan, WindState& wind, const std::string& date,
                                  const std::string& timeFiled);

}  // namespace sky::planner
