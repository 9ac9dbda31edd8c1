#include "tools/routeplace.h"

#include <cstdio>

#include "tools/airportquery.h"
#include "tools/cli.h"

namespace sky::util {

namespace {

// A station this close to a checkpoint of its name is the checkpoint.
constexpr double atStationNm = 1;
// A navaid of the file this far from the database's is told.
constexpr double misplacedNm = 5;

std::optional<PointKind> pointKindOf(NavKind k) {
    if (isVor(k)) return PointKind::vor;
    if (k == NavKind::ndb) return PointKind::ndb;
    if (k == NavKind::fix) return PointKind::fix;
    return std::nullopt;
}

// The nearest entry of the ident of that kind (any kind for a point of
// our own).
std::optional<Navaid> nearestOfKind(const NavDatabase& db, const std::string& ident, PointKind kind,
                                    planner::GeoPosition near) {
    std::optional<Navaid> best;
    double bestNm = 0;
    for (const Navaid& n : db.find(ident)) {
        if (kind != PointKind::user && kind != PointKind::airport && pointKindOf(n.kind) != kind) continue;
        const double nm = distanceNm(near, n.position);
        if (!best || nm < bestNm) {
            best = n;
            bestNm = nm;
        }
    }
    return best;
}

}  // namespace

std::optional<NavDatabase> openNavDatabase(const std::string& airportDir) {
    try {
        return NavDatabase::open(airportDir);
    } catch (const NavDataError& e) {
        fail(std::string("the navigation database: ") + e.what());
    }
}

std::optional<planner::GeoPosition> placeIdent(const std::optional<NavDatabase>& db, const SimPoint& p,
                                               planner::GeoPosition near, const std::string& airportDir) {
    const std::string ident = p.ident.empty() ? p.name : p.ident;
    if (ident.empty()) return std::nullopt;
    if (db && p.kind != PointKind::airport) {
        std::optional<Navaid> n = nearestOfKind(*db, ident, p.kind, near);
        if (!n) n = db->nearest(ident, near);
        if (n) return n->position;
    }
    if (ident.find(' ') != std::string::npos) return std::nullopt;
    for (const int k : findIdent(airportDir, ident, airports::recordIndexSize(airportDir)))
        if (const std::optional<airports::AirportRecord> a = airports::READAIRPORT(airportDir, static_cast<int16_t>(k)))
            if (const std::optional<planner::GeoPosition> at = airportPlace(*a)) return at;
    return std::nullopt;
}

std::string whereIdentsAreLookedUp(const std::optional<NavDatabase>& db, const std::string& airportDir) {
    return db ? "neither the navigation database nor " + whereAirports(airportDir) + " has it"
              : "no airport of " + whereAirports(airportDir) + " has it (and no navigation database was imported: "
                "skyutil navdata import)";
}

void checkPlace(const std::optional<NavDatabase>& db, SimPoint& p, std::vector<std::string>& warnings) {
    if (!db || p.ident.empty() || p.kind == PointKind::user || p.kind == PointKind::airport) return;
    const planner::GeoPosition at{p.lat, p.lon};
    const std::optional<Navaid> n = nearestOfKind(*db, p.ident, p.kind, at);
    if (!n) return;
    const double nm = distanceNm(at, n->position);
    if (nm <= atStationNm && p.region.empty()) p.region = n->region;
    if (nm > misplacedNm) {
        char t[160];
        std::snprintf(t, sizeof t, "lies %.1f NM from the %s %s of the navigation database (%.6f %.6f)", nm,
                      std::string(kindName(n->kind)).c_str(), n->ident.c_str(), n->position.lat, n->position.lon);
        warnings.push_back("the point " + quotedText(p.ident) + " " + t + ": the file's position is kept");
    }
}

std::optional<Navaid> navaidAt(const std::optional<NavDatabase>& db, const std::string& name,
                               planner::GeoPosition at) {
    if (!db || name.empty() || name.find(' ') != std::string::npos) return std::nullopt;
    std::optional<Navaid> best;
    double bestNm = atStationNm;
    for (const Navaid& n : db->find(name)) {
        if (!pointKindOf(n.kind)) continue;
        const double nm = distanceNm(at, n.position);
        if (nm <= bestNm) {
            best = n;
            bestNm = nm;
        }
    }
    return best;
}

void markNavaids(const std::optional<NavDatabase>& db, Route& route) {
    for (RoutePoint& p : route.checkpoints)
        if (const std::optional<Navaid> n = navaidAt(db, p.name, {p.lat, p.lon})) {
            p.kind = *pointKindOf(n->kind);
            p.ident = n->ident;
            p.region = n->region;
        }
}

}  // namespace sky::util
