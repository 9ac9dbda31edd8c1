// The printed flight plan's page as lines of text.
#pragma once

#include <string>
#include <vector>

#include "planner/plan.h"

namespace sky::planner {

// The lines of the page (without the form feed) of the plan (toGo worked
// out on its copy), for the pilot's name, the date text and the time filed
// ("hh:mm:ss"). An empty courseCorrection shows as "No Correction Entered".
std::vector<std::string> planPage(FlightPlan plan, const WindState& wind, const std::string& pilotName,
                                  const std::string& date, const std::string& timeFiled);

}  // namespace sky::planner
