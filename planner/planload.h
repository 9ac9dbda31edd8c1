// Placing an airport into its slot of the plan, and loading a plan file
// with its legs worked out and its airports placed again: no screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "planner/plan.h"
#include "toolkit/outcome.h"

namespace sky::planner {

// A plan position in degrees, north- and west-positive: the airport's
// whole degrees and whole minutes.
// What is read of a plan file: far more than lines 1 to 5 and the
// checkpoint lines ever need; the rest of a bigger file is never looked at.
constexpr size_t PLANREADLIMIT = 64 * 1024;

struct PlanPosition {
    float lat = 0;
    float lon = 0;
};

// Copy currentAirport, airport number airportNumber, into the slot (the
// departure or the destination of flightPlan) and place it: the airport's
// position, or nothing when it has no map coordinates.
std::optional<PlanPosition> placeAirport(PlanAirport& slot, int16_t airportNumber);

// Loads the plan file of that name (no directory) from planPath into
// flightPlan and sets planFile: Outcome::backToMenu when the plan is not
// to be shown (a departure read again but no destination number), nothing
// when the file is missing or cannot be read. noCoordinates, when given, is
// called the moment an airport read again has no map coordinates.
std::optional<toolkit::Outcome> loadPlanFile(const std::string& fileName, void (*noCoordinates)());

// What a plan file about to be replaced by `plan` holds, when it is not
// the same route: "SEA-POR.FPN holds SEATTLE-TACOMA INTER, WA to PORTLAND
// INTERNATION, OR" (names and states without their trailing blanks, code
// page 437), or "SEA-POR.FPN holds no readable plan" when the file cannot
// be read as a plan. Nothing when the file is missing or holds the same
// departure and destination (record number, name and state alike). `path`
// is a path of the file system; the line names its last part.
std::optional<std::string> otherRouteLine(const std::string& path, const FlightPlan& plan);

}  // namespace sky::planner
