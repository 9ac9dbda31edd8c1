#include "planner/planfields.h"

#include <stdexcept>

namespace sky::planner {

const PlanFormLine& formLineOf(std::string FlightPlan::*text) {
    for (const PlanFormLine& line : planFormTable)
        if (line.hasField() && line.text == text) return line;
    throw std::logic_error("no plan form field edits that text");
}

}  // namespace sky::planner
