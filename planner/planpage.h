// The printed flight plan's page as lines of text.
#pragma once

#include <string>
#include <vector>

#include "planner/plan.h"

namespace sky::planner {

// The lines of the page (without the form feed) for the date text and the
// time filed ("hh:mm:ss"). Works out toGo and gives windState's
// courseCorrection its "No Correction Entered" when empty.
std::vector<std::string> planPage(FlightPlan& plan, WindState& wind, const std::string& date,
                                  const std::string& timeFiled);

}  // namespace sky::planner
