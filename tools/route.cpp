#include "tools/route.h"

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <algorithm>
#include <cmath>

#include "airports/database.h"
#include "navigation/mapcoords.h"
#include "planner/leglog.h"
#include "tools/cli.h"
#include "toolkit/numtext.h"
#include "toolkit/stripblk.h"

namespace sky::util {

RoutePoint airportPoint(planner::PlanAirport& a, const char* which) {
    if (!nav::HASMAPCOORDS(a.airportName, a.north, a.east)) {
        if (const auto record = airports::READAIRPORT(settings.airportPath, toolkit::ROUND16(toolkit::NumValue(a.recordText)))) {
            a.north = record->north;
            a.east = record->east;
            a.altitude = record->altitude;
        }
    }
    if (!nav::HASMAPCOORDS(a.airportName, a.north, a.east))
        fail("the " + std::string(which) + " " + bare(a.airportName) +
             " has no map coordinates in the airport database");
    const nav::AirportPosition p = nav::POSITIONOF(static_cast<float>(toolkit::NumValue(a.north)),
                                                   static_cast<float>(toolkit::NumValue(a.east)));
    // West-positive degrees past 180 are east of the date line.
    RoutePoint r{p.lat, std::remainder(-static_cast<double>(p.lon), 360.0), std::nullopt, bare(a.airportName)};
    const std::string feet = toolkit::STRIPBLK(a.altitude);
    if (!feet.empty() && feet.find_first_not_of("-0123456789.") == std::string::npos)
        r.metres = toolkit::NumValue(feet) * 0.3048;
    return r;
}

Route routeOf(planner::FlightPlan& plan) {
    Route route;
    route.from = airportPoint(plan.departure, "departure");
    route.to = airportPoint(plan.destination, "destination");
    const GeographicLib::GeodesicLine line = GeographicLib::Geodesic::WGS84().InverseLine(
        route.from.lat, route.from.lon, route.to.lat, route.to.lon);
    route.geodesicNm = line.Distance() / 1852;
    const int count = planner::logLength(plan);
    double legs = 0;
    for (int i = 1; i <= count; ++i)
        legs += std::max(0.0, static_cast<double>(plan.checkpoints[static_cast<size_t>(i)].legDistance));
    const double planNm = toolkit::NumValue(toolkit::STRIPBLK(plan.nauticalMiles));
    const double whole = std::max(std::isfinite(planNm) ? planNm : 0.0, legs);
    double nm = 0;
    for (int i = 1; i <= count; ++i) {
        const planner::Checkpoint& c = plan.checkpoints[static_cast<size_t>(i)];
        nm += std::max(0.0, static_cast<double>(c.legDistance));
        const double share = whole > 0 ? std::min(1.0, nm / whole) : 0.0;
        RoutePoint point{0, 0, std::nullopt, bare(c.pointName)};
        line.Position(share * line.Distance(), point.lat, point.lon);
        route.checkpoints.push_back(point);
    }
    return route;
}

}  // namespace sky::util
