// The printed flight plan's page as lines of text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "planner/plan.h"

namespace sky::planner {

// The printed page's width in characters.
inline constexpr size_t PAGEWIDTH = 80;

// The lines of the page (without the form feed) for the date text and the
// time filed ("hh:mm:ss"), none wider than the page. Works out toGo and
// gives windState's courseCorrection its "No Correction Entered" when
// empty.

std::vector<std::string> planPage(FlightPlan& plan, WindState& wind, const std::string& date,
                                  const std::string& timeFiled);

}  // namespace sky::planner
