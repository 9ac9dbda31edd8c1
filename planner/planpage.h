// The printed flight plan's page as lines of text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "planner/plan.h"
#include "planner/planfields.h"

namespace sky::planner {

// The printed page's width in characters.
inline constexpr size_t pageWidth = 80;

// The lines of the page (without the form feed) of the plan, for the pilot's name, the date text and the time filed
// ("hh:mm:ss"), none wider than the page. An empty courseCorrection shows
// as "No Correction Entered". The fields added to the form (addedItem)
// that hold a text follow the arrival time, a line each: "  " and the
// form's label, then the text.
std::vector<std::string> planPage(const FlightPlan& plan, const WindState& wind, const std::string& pilotName,
                                  const std::string& date, const std::string& timeFiled,
                                  PlanFormTable table = planFormTable);

}  // namespace sky::planner
