// Choosing the departure and the destination of a new plan, and placing
// an airport into its slot of the plan.
#pragma once

#include <cstdint>

#include "toolkit/outcome.h"

namespace sky::planner {

// A plan position in degrees, north- and west-positive: the airport's
// whole degrees and whole minutes.
struct PlanPosition {
    float lat = 0;
    float lon = 0;
};
extern PlanPosition departurePosition;
extern PlanPosition destinationPosition;

// The whole opening of a new plan: departure, destination, the rose and,
// on Y there, the plan form (Outcome::chosen). Otherwise
// Outcome::backToMenu.
toolkit::Outcome PICKDEPARTURE();
toolkit::Outcome PICKDESTINATION();

// Copy currentAirport, airport number airportNumber, into the departure or
// the destination of flightPlan and place it. False, with the message
// shown, when the airport has no map coordinates (the opening goes back to
// the menu).
bool TAKEDEPARTURE(int16_t airportNumber);
bool TAKEDESTINATION(int16_t airportNumber);

}  // namespace sky::planner
