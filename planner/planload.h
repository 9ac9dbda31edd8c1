// Placing an airport into its slot of the plan, and loading a plan file
// with its legs worked out and its airports placed again: no screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "airports/airportfile.h"
#include "planner/plan.h"
#include "settings/settings.h"
#include "toolkit/outcome.h"

namespace sky::planner {

// What is read of a plan file: far more than lines 1 to 5 and the
// checkpoint lines ever need; the rest of a bigger file is never looked at.
constexpr size_t planReadLimit = 64 * 1024;

// A plan position in degrees, north- and west-positive: the airport's
// whole degrees and whole minutes.
struct PlanPosition {
    float lat = 0;
    float lon = 0;
};

// Copies airport, number airportNumber, into one end of the plan (its
// departure or its destination) and places it: the airport's position, or
// nothing when it has no map coordinates. A placed airport's number texts
// go to the plan's departure line of the file.
std::optional<PlanPosition> placeAirport(FlightPlan& plan, PlanAirport FlightPlan::*end,
                                         const airports::AirportRecord& airport, int16_t airportNumber);

// A plan file loaded over a plan: the plan, and what the loading says.
struct LoadedPlan {
    FlightPlan plan;
    // Outcome::backToMenu when the plan is not to be shown (a departure
    // read again but no destination number), nothing when the file is
    // missing or cannot be read (the plan then only names the file).
    std::optional<toolkit::Outcome> outcome;
};

// Loads the plan file of that name (no directory) from the settings'
// planPath over plan (what the file does not say stays as plan has it),
// sets planFile, works out the legs and reads both airports again from
// airportPath. noCoordinates, when given, is called the moment an airport
// read again has no map coordinates.
LoadedPlan loadPlanFile(FlightPlan plan, const config::Settings& settings, const std::string& fileName,
                        void (*noCoordinates)());

// What a plan file about to be replaced by `plan` holds, when it is not
// the same route: "SEA-POR.FPN holds SEATTLE-TACOMA INTER, WA to PORTLAND
// INTERNATION, OR" (names and states without their trailing blanks, code
// page 437), or "SEA-POR.FPN holds no readable plan" when the file cannot
// be read as a plan. Nothing when the file is missing or holds the same
// departure and destination (record number, name and state alike). `path`
// is a path of the file system; the line names its last part.
std::optional<std::string> otherRouteLine(const std::string& path, const FlightPlan& plan);

}  // namespace sky::planner
