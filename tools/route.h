// A saved plan as points on the WGS84 geodesic: the two airports from the
// airport database and the log's checkpoints between them. GPX export and
// the nav log place the checkpoints the same way.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "planner/plan.h"

namespace sky::util {

struct RoutePoint {
    double lat = 0, lon = 0;  // degrees, north and east positive
    std::optional<double> metres;  // the airports' elevations
    std::string name;  // UTF-8, blanks trimmed
};

struct Route {
    RoutePoint from, to;
    std::vector<RoutePoint> checkpoints;  // in the log's order
    double geodesicNm = 0;
};

// An airport of the plan as a route point; fails without map coordinates.
// A plan the library does not place (no ground speed) is placed here by its
// airport numbers.
RoutePoint airportPoint(planner::PlanAirport& a, const char* which);

// The plan's route: each checkpoint on the geodesic at its share of the
// trip, the cumulative log distance over the log's whole distance (the
// larger of the plan's nautical miles and the sum of the legs) times the
// geodesic length, so no point passes the destination or goes back.
Route routeOf(planner::FlightPlan& plan);

}  // namespace sky::util
