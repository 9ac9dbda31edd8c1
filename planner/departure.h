// Choosing the departure and the destination of a new plan, and placing
// an airport into its slot of the plan.
#pragma once

#include <cstdint>
#include <optional>

#include "planner/planload.h"
#include "toolkit/outcome.h"

namespace sky::planner {

// The whole opening of a new plan: departure, destination, the rose and,
// on Y there, the plan form (Outcome::chosen). Otherwise
// Outcome::backToMenu.
toolkit::Outcome PICKDEPARTURE();
// The destination half, from the departure's position.
toolkit::Outcome PICKDESTINATION(PlanPosition departure);

// placeAirport of currentAirport into the departure or the destination of
// flightPlan: the
// airport's position, or nothing, with the message shown, when it has no
// map coordinates (the opening goes back to the menu).
std::optional<PlanPosition> TAKEDEPARTURE(int16_t airportNumber);
std::optional<PlanPosition> TAKEDESTINATION(int16_t airportNumber);

}  // namespace sky::planner
