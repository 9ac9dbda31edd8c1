// Choosing the departure and the destination of a new plan, and placing
// an airport into its slot of the plan.
#pragma once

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
// on Y there, the plan form. Otherwise backToMenu is set.
void PICKDEPARTURE();
void PICKDESTINATION();

// Copy currentAirport (and airportNumber) into the departure or the
// destination of flightPlan and place it. False, with backToMenu set and
// the message shown, when the airport has no map coordinates.
bool TAKEDEPARTURE();
bool TAKEDESTINATION();

}  // namespace sky::planner
