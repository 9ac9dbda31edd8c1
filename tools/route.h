// A saved plan as points on the WGS84 geodesic: the two airports from the
// airport database and the log's checkpoints between them. GPX export and
// the nav log place the checkpoints the same way.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "airports/airportfile.h"
#include "planner/plan.h"

namespace sky::util {

// What a point of a route is to a simulator: an airport, a navaid or fix
// of its own database, or a point of our own.
enum class PointKind { user, airport, ndb, vor, fix };

struct RoutePoint {
    RoutePoint() = default;
    RoutePoint(double atLat, double atLon, std::optional<double> elevation, std::string named)
        : lat(atLat), lon(atLon), metres(elevation), name(std::move(named)) {}
    double lat = 0, lon = 0;  // degrees, north and east positive
    std::optional<double> metres;  // the airports' elevations
    std::string name;  // UTF-8, blanks trimmed
    PointKind kind = PointKind::user;
    std::string ident, region;  // a navaid's or fix's, when kind says one
};

struct Route {
    RoutePoint from, to;
    std::vector<RoutePoint> checkpoints;  // in the log's order
    double geodesicNm = 0;
};

// An airport of the plan as a route point; fails without map coordinates.
// A plan the library does not place (no ground speed) is placed here by its
// airport numbers.
RoutePoint airportPoint(planner::PlanAirport& a, const char* which, const std::string& airportDir);

// Where an airport of the database lies (east positive), when it has map
// coordinates.
std::optional<planner::GeoPosition> airportPlace(const airports::AirportRecord& a);

// Distances on the WGS84 ellipsoid, in nautical miles.
double geodesicNm(double lat1, double lon1, double lat2, double lon2);

// The plan's route. A checkpoint whose position the plan knows stands
// there; the others stand on the geodesic between the known points on
// either side of them (the airports, when none is known), at their share
// of the log distance between those two: the cumulative log distance over
// the log's whole distance (the larger of the plan's nautical miles and
// the sum of the legs), so no point passes the next known one or goes
// back.
Route routeOf(planner::FlightPlan& plan, const std::string& airportDir);

// The route as a file gives it to a simulator: a checkpoint at the place
// of the point before it, and the last ones within 1 NM of the
// destination or named by it, are not points of their own, so that no two
// points stand at one place.
Route onePointEachPlace(Route route);

}  // namespace sky::util
