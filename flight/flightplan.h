// The plan skyfly follows: read from its file with its legs worked out,
// its route placed as the GPX export places it, and the actual times
// written back into the file.
#pragma once

#include <stdexcept>
#include <string>

#include "flight/follow.h"
#include "planner/plan.h"
#include "settings/settings.h"

namespace sky::flight {

// A plan or a file that cannot be used; its message is for the pilot.
struct PlanProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FlightPlanFile {
    std::string path;  // as the file system names it
    planner::FlightPlan plan;  // legs worked out, airports placed again
    FlightRoute route;
};

// PLAN of the command line: a path when it has a directory, else a plan of
// the settings' plan directory (or of the current one). Throws PlanProblem.
FlightPlanFile loadFlightPlan(const std::string& word, const config::Settings& settings);

// The plan file saved last in the settings' plan directory (the current
// one when it names none); throws PlanProblem when it holds none.
std::string newestPlan(const config::Settings& settings);

// The route of a loaded plan: departure, the log's checkpoints at their
// known places (or where export places them), destination; its airports
// read from airportDir where the plan lacks their places.
FlightRoute flightRouteOf(planner::FlightPlan& plan, const std::string& airportDir);

// Each route point's magnetic variation by the World Magnetic Model on a
// date, when the model's files are found (beside the program, in the
// build tree); the route is left as it is otherwise.
void addVariations(FlightRoute& route, int year, int month, int day);

// The plan file with the state's actual times: the file read again, the
// takeoff and each checkpoint passed set, written through a staged file
// (the file's other bytes as they were). Throws PlanProblem.
void storeActuals(const std::string& path, const FollowState& state, const FlightRoute& route);

}  // namespace sky::flight
