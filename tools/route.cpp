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

namespace {

// A checkpoint this close to the destination stands for it.
constexpr double samePlaceNm = 1;
// Points closer than this are at one place.
constexpr double onePlaceMetres = 1;

double geodesicMetres(const RoutePoint& a, const RoutePoint& b) {
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(a.lat, a.lon, b.lat, b.lon, metres);
    return metres;
}

}  // namespace

double geodesicNm(double lat1, double lon1, double lat2, double lon2) {
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, metres);
    return metres / 1852;
}

std::optional<planner::GeoPosition> airportPlace(const airports::AirportRecord& a) {
    if (!nav::hasMapCoords(a.airportName, a.north, a.east)) return std::nullopt;
    const nav::AirportPosition at = nav::mapPosition(static_cast<float>(toolkit::NumValue(a.north)),
                                                    static_cast<float>(toolkit::NumValue(a.east)));
    // West-positive degrees past 180 are east of the date line.
    return planner::GeoPosition{at.lat, std::remainder(-static_cast<double>(at.lon), 360.0)};
}

RoutePoint airportPoint(planner::PlanAirport& a, const char* which, const std::string& airportDir) {
    if (!nav::hasMapCoords(a.airportName, a.north, a.east)) {
        if (const auto record = airports::READAIRPORT(airportDir, toolkit::round16(toolkit::NumValue(a.recordText)))) {
            a.north = record->north;
            a.east = record->east;
            a.altitude = record->altitude;
        }
    }
    if (!nav::hasMapCoords(a.airportName, a.north, a.east))
        fail("the " + std::string(which) + " " + bare(a.airportName) +
             " has no map coordinates in the airport database");
    const nav::AirportPosition p = nav::mapPosition(static_cast<float>(toolkit::NumValue(a.north)),
                                                   static_cast<float>(toolkit::NumValue(a.east)));
    // West-positive degrees past 180 are east of the date line.
    RoutePoint r;
    r.lat = p.lat;
    r.lon = std::remainder(-static_cast<double>(p.lon), 360.0);
    r.name = bare(a.airportName);
    r.kind = PointKind::airport;
    const std::string feet = toolkit::STRIPBLK(a.altitude);
    if (!feet.empty() && feet.find_first_not_of("-0123456789.") == std::string::npos)
        r.metres = toolkit::NumValue(feet) * 0.3048;
    return r;
}

Route routeOf(planner::FlightPlan& plan, const std::string& airportDir) {
    Route route;
    route.from = airportPoint(plan.departure, "departure", airportDir);
    route.to = airportPoint(plan.destination, "destination", airportDir);
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    route.geodesicNm = geodesicMetres(route.from, route.to) / 1852;
    const int count = planner::logLength(plan);
    // The cumulative log distance of each point, the departure's 0 and the
    // destination's the log's whole distance.
    std::vector<double> at(static_cast<size_t>(count) + 2, 0.0);
    for (int i = 1; i <= count; ++i)
        at[static_cast<size_t>(i)] =
            at[static_cast<size_t>(i) - 1] + std::max(0.0, static_cast<double>(plan.checkpoints[static_cast<size_t>(i)].legDistance));
    const double planNm = toolkit::NumValue(toolkit::STRIPBLK(plan.nauticalMiles));
    at.back() = std::max(std::isfinite(planNm) ? planNm : 0.0, at[static_cast<size_t>(count)]);
    auto known = [&](int i) {
        return i == 0 || i == count + 1 || plan.checkpoints[static_cast<size_t>(i)].position.has_value();
    };
    auto pointAt = [&](int i) {
        if (i == 0) return route.from;
        if (i == count + 1) return route.to;
        const planner::GeoPosition p = *plan.checkpoints[static_cast<size_t>(i)].position;
        RoutePoint r;
        r.lat = p.lat;
        r.lon = p.lon;
        return r;
    };
    std::vector<RoutePoint> points;
    for (int a = 0; a <= count;) {
        int b = a + 1;
        while (!known(b)) ++b;
        const RoutePoint from = pointAt(a), to = pointAt(b);
        const GeographicLib::GeodesicLine line = earth.InverseLine(from.lat, from.lon, to.lat, to.lon);
        const double span = at[static_cast<size_t>(b)] - at[static_cast<size_t>(a)];
        for (int i = a + 1; i < b; ++i) {
            const double share = span > 0 ? std::clamp((at[static_cast<size_t>(i)] - at[static_cast<size_t>(a)]) / span, 0.0, 1.0) : 0.0;
            RoutePoint point;
            line.Position(share * line.Distance(), point.lat, point.lon);
            points.push_back(point);
        }
        if (b <= count) points.push_back(to);
        a = b;
    }
    for (int i = 1; i <= count; ++i)
        points[static_cast<size_t>(i) - 1].name = bare(plan.checkpoints[static_cast<size_t>(i)].pointName);
    route.checkpoints = std::move(points);
    return route;
}

Route onePointEachPlace(Route route) {
    const std::string& destination = route.to.name;
    // An older import cut the destination's name to the log's column.
    auto namedByDestination = [&](const std::string& name) {
        return !name.empty() && destination.compare(0, name.size(), name) == 0 &&
               name.size() >= std::min<size_t>(11, destination.size());
    };
    std::vector<RoutePoint> kept;
    for (const RoutePoint& p : route.checkpoints)
        if (geodesicMetres(kept.empty() ? route.from : kept.back(), p) >= onePlaceMetres) kept.push_back(p);
    // The last checkpoints left, while one is beside the destination or
    // named by it, are the destination.
    while (!kept.empty() &&
           (geodesicMetres(kept.back(), route.to) <= samePlaceNm * 1852 || namedByDestination(kept.back().name)))
        kept.pop_back();
    route.checkpoints = std::move(kept);
    return route;
}

}  // namespace sky::util
