// Choosing the departure and the destination of a new plan, and placing
// an airport into its slot of the plan.
#pragma once

#include <cstdint>
#include <optional>

#include "airports/airportfile.h"
#include "planner/plan.h"
#include "planner/planload.h"
#include "settings/settings.h"
#include "toolkit/outcome.h"

namespace sky::planner {

// The whole opening of a new plan into the planner's plan: departure,
// destination, the rose and, on Y there, the plan form (Outcome::chosen).
// Otherwise Outcome::backToMenu.
toolkit::Outcome PICKDEPARTURE(PlannerRecords& records, const config::Settings& settings);

// The destination half, from the departure's position.
toolkit::Outcome PICKDESTINATION(PlannerRecords& records, const config::Settings& settings,
                                 PlanPosition departure);

// placeAirport of the airport into the departure or the destination of the
// plan: the airport's position, or nothing, with the message shown, when
// it has no map coordinates (the opening goes back to the menu).
std::optional<PlanPosition> TAKEDEPARTURE(FlightPlan& plan, const airports::AirportRecord& airport,
                                          int16_t airportNumber);
std::optional<PlanPosition> TAKEDESTINATION(FlightPlan& plan, const airports::AirportRecord& airport,
                                            int16_t airportNumber);

}  // namespace sky::planner
