#include "tools/planimport.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>

#include "airports/database.h"
#include "navigation/course.h"
#include "navigation/mapcoords.h"
#include "planner/planload.h"
#include "planner/plantext.h"
#include "settings/settings.h"
#include "text/cp437.h"
#include "toolkit/numtext.h"
#include "toolkit/paths.h"
#include "toolkit/stripblk.h"
#include "tools/airportquery.h"
#include "tools/json.h"
#include "tools/route.h"
#include "tools/routeplace.h"
#include "tools/simplans.h"

namespace sky::util {

namespace {

// Points this close to an airport stand for it when their ident is not
// in the database.
constexpr double nearbyNm = 2;
// An airport's ident is taken when the database has it this close to the
// file's point; farther, the position decides.
constexpr double trustedNm = 5;
// The longest checkpoint name: the plan file's text item.
constexpr size_t nameWidth = 255;
constexpr double earthMetres = 6371008.8;
// Points closer than this are at one place.
constexpr double onePlaceMetres = 1;

std::string pointText(const SimPoint& p) {
    char where[64];
    std::snprintf(where, sizeof where, "%.6f %.6f", p.lat, p.lon);
    return (p.name.empty() ? std::string() : quotedText(p.name) + " ") + "at " + where;
}

std::string nmText(double nm) {
    char t[32];
    std::snprintf(t, sizeof t, "%.1f NM", nm);
    return t;
}

// An airport of the database with its position (east positive).
struct Found {
    int number = 0;
    airports::AirportRecord record;
    double lat = 0, lon = 0;
};

std::optional<Found> airportNumbered(const std::string& dir, int number) {
    std::optional<airports::AirportRecord> a = airports::READAIRPORT(dir, static_cast<int16_t>(number));
    if (!a) return std::nullopt;
    const std::optional<planner::GeoPosition> at = airportPlace(*a);
    if (!at) return std::nullopt;
    return Found{number, *a, at->lat, at->lon};
}

std::optional<Found> airportByIdent(const std::string& dir, const std::string& ident) {
    if (ident.empty() || ident.find(' ') != std::string::npos) return std::nullopt;
    for (const int k : findIdent(dir, ident, airports::recordIndexSize(dir)))
        if (std::optional<Found> f = airportNumbered(dir, k)) return f;
    return std::nullopt;
}

std::optional<Found> nearestAirport(const std::string& dir, double lat, double lon, double withinNm) {
    std::optional<Found> best;
    double bestNm = withinNm;
    airports::AirportSession files(dir);
    const int last = airports::recordIndexSize(dir);
    for (int k = 1; k <= last; ++k) {
        std::optional<Found> f = airportNumbered(dir, k);
        if (!f) continue;
        const double nm = geodesicNm(lat, lon, f->lat, f->lon);
        if (nm <= bestNm) {
            bestNm = nm;
            best = std::move(f);
        }
    }
    return best;
}

std::string airportWords(const Found& f) {
    const std::string ident(identOf(f.record));
    return bare(f.record.airportName) + (ident.empty() ? std::string() : " (" + ident + ")");
}

// The airport a point of the file stands for: the one with its ident (any
// case) where the database has it within trustedNm of the point, else the
// nearest within nearbyNm of it; an ident that lies farther is told.
Found airportFor(const std::string& dir, const SimPoint& p, const std::string& which, const std::string& file,
                 std::vector<std::string>& warnings) {
    const std::string ident = p.ident.empty() ? p.name : p.ident;
    const std::optional<Found> byIdent = airportByIdent(dir, ident);
    if (byIdent && !p.positioned) return *byIdent;
    if (!p.positioned)
        fail(file + ": no airport " + quotedText(ident) + " for the " + which + " in " + whereAirports(dir));
    const double off = byIdent ? geodesicNm(p.lat, p.lon, byIdent->lat, byIdent->lon) : 0;
    if (byIdent && off <= trustedNm) return *byIdent;
    const std::optional<Found> near = nearestAirport(dir, p.lat, p.lon, nearbyNm);
    if (!near) {
        if (byIdent)
            fail(file + ": the " + which + " " + pointText(p) + " lies " + nmText(off) + " from " +
                 airportWords(*byIdent) + ", and no airport is within 2 NM of it");
        fail(file + ": no airport for the " + which + " " + pointText(p) + " (no such ident in " + whereAirports(dir) +
             ", none within 2 NM)");
    }
    if (byIdent)
        warnings.push_back("the " + which + " " + pointText(p) + " lies " + nmText(off) + " from " +
                           airportWords(*byIdent) + ": took " + airportWords(*near) + ", the airport at that place");
    return *near;
}

// A name of the file as a checkpoint's: code page 437 (a character the
// table lacks as '?', counted), control characters as blanks, upper case
// as the planner enters it, cut where the plan file's item ends.
std::string checkpointName(const std::string& utf8, int& replaced) {
    std::string clean = utf8;
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    std::string name = airports::upperCp437(clean);
    replaced += static_cast<int>(std::count(name.begin(), name.end(), '?') - std::count(clean.begin(), clean.end(), '?'));
    const size_t start = name.find_first_not_of(' ');
    name = start == std::string::npos ? std::string() : name.substr(start);
    name = name.substr(0, nameWidth);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

// A plan file name of --name: a name in the plan directory, ending with
// .FPN (added when missing) so that the planner's plan library lists it.
std::string namedFile(const std::string& name) {
    if (name.empty() || name[0] == '.' || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos ||
        hasControlCharacter(name))
        usage("--name " + quoted(name) +
              ": a plan file name holds no '/', '\\' or control character and does not begin with '.'");
    std::string ext = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return ext == ".FPN" ? name : name + ".FPN";
}

// The distance in metres of point c from the geodesic from a to b, or from
// the nearer end when c lies beyond either.
double offRoute(const SimPoint& a, const SimPoint& b, const SimPoint& c) {
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    double ab = 0, ac = 0, aziAb = 0, aziAc = 0, bc = 0, unused = 0;
    earth.Inverse(a.lat, a.lon, b.lat, b.lon, ab, aziAb, unused);
    earth.Inverse(a.lat, a.lon, c.lat, c.lon, ac, aziAc, unused);
    earth.Inverse(b.lat, b.lon, c.lat, c.lon, bc);
    if (ab < 1) return ac;
    const double angle = (aziAc - aziAb) * M_PI / 180;
    if (std::cos(angle) <= 0) return ac;
    const double cross = std::asin(std::clamp(std::sin(ac / earthMetres) * std::sin(angle), -1.0, 1.0));
    const double along = std::acos(std::clamp(std::cos(ac / earthMetres) / std::cos(cross), -1.0, 1.0)) * earthMetres;
    if (along > ab) return bc;
    return std::fabs(cross) * earthMetres;
}

// Which points between the first and the last to keep: at most `most` of
// them. Points named by a navaid or airport come before the others; then,
// as Ramer-Douglas-Peucker does, the point farthest from the route kept so
// far is taken next, until `most` are kept: what is dropped moves the
// route least.
std::vector<bool> simplified(const std::vector<SimPoint>& points, size_t most) {
    const size_t n = points.size();
    std::vector<bool> kept(n, true);
    if (n < 3 || n - 2 <= most) return kept;
    std::fill(kept.begin() + 1, kept.end() - 1, false);
    size_t count = 0;
    // Adds the farthest of the candidates from the kept route, while the
    // count allows; false when none is left.
    auto addFarthest = [&](auto candidate) {
        double bestMetres = -1;
        size_t best = 0, before = 0;
        std::vector<size_t> after(n, n - 1);
        for (size_t i = n - 1; i-- > 1;) after[i] = kept[i + 1] ? i + 1 : after[i + 1];
        for (size_t i = 1; i + 1 < n; ++i) {
            if (kept[i]) {
                before = i;
                continue;
            }
            if (!candidate(i)) continue;
            const double metres = offRoute(points[before], points[after[i]], points[i]);
            if (metres > bestMetres) {
                bestMetres = metres;
                best = i;
            }
        }
        if (best == 0) return false;
        kept[best] = true;
        ++count;
        return true;
    };
    auto named = [&](size_t i) { return points[i].kind != PointKind::user; };
    while (count < most && addFarthest(named)) {
    }
    while (count < most && addFarthest([](size_t) { return true; })) {
    }
    return kept;
}

// The largest distance in NM of a dropped point from the route kept.
double deviationNm(const std::vector<SimPoint>& points, const std::vector<bool>& kept) {
    double most = 0;
    size_t before = 0, after = 0;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        if (kept[i]) {
            before = i;
            continue;
        }
        if (after <= i)
            for (after = i + 1; !kept[after];) ++after;
        most = std::max(most, offRoute(points[before], points[after], points[i]) / 1852);
    }
    return most;
}

struct ReadyToFly {
    std::optional<int> speed, burn, tas;
    std::optional<std::pair<int, int>> depart;
};

std::pair<int, int> departArg(const std::string& text) {
    const size_t colon = text.find(':');
    if (colon == std::string::npos) usage("--depart must be HH:MM (14:05), not " + quotedText(text));
    return {intArg(text.substr(0, colon), "--depart's hour", 0, 23), intArg(text.substr(colon + 1), "--depart's minute", 0, 59)};
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The plan's speeds, burn and time as the pilot would type them on the
// form, and what the planner works out of them (its estimated time, as
// after a wind correction).
void fillForm(planner::FlightPlan& plan, const ReadyToFly& r) {
    if (r.speed) {
        plan.groundSpeed = static_cast<int16_t>(*r.speed);
        plan.groundSpeedText = std::to_string(*r.speed);
        const double t = static_cast<double>(toolkit::round16(toolkit::NumValue(plan.nauticalMiles))) / *r.speed;
        int hours = static_cast<int>(std::floor(t));
        int minutes = static_cast<int>(std::nearbyint((t - hours) * 60));
        if (minutes == 60) {
            minutes = 0;
            ++hours;
        }
        plan.estHour = twoDigits(hours);
        plan.estMin = twoDigits(minutes);
    }
    if (r.burn) {
        plan.fuelBurn = std::to_string(*r.burn);
        plan.fuelBurnRate = static_cast<int16_t>(*r.burn);
    }
    if (r.tas) plan.trueAirSpeed = std::to_string(*r.tas);
    if (r.depart) {
        plan.departHour = twoDigits(r.depart->first);
        plan.departMin = twoDigits(r.depart->second);
    }
    plan.departTime = toolkit::CLOCKTEXT(toolkit::round16(toolkit::NumValue(plan.departHour)),
                                         toolkit::round16(toolkit::NumValue(plan.departMin)), 0);
    planner::LEGCALC(plan);
}

std::string checkpointJson(const planner::Checkpoint& c) {
    JsonObject o;
    o.text("name", text::toUtf8(c.pointName)).real("distanceNm", c.legDistance, 3);
    if (c.position)
        o.real("lat", c.position->lat, 7).real("lon", c.position->lon, 7);
    else
        o.null("lat").null("lon");
    return o.str();
}

std::string airportJson(const Found& f) {
    return JsonObject()
        .field("ident", std::string(identOf(f.record)))
        .text("name", bare(f.record.airportName))
        .real("lat", f.lat, 7)
        .real("lon", f.lon, 7)
        .str();
}

}  // namespace

int planImport(const Args& a, const config::Settings& settings) {
    expectWords(a, 1, 2,
                "plan import FILE [--name NAME] [--force] [--max-points N] [--speed KNOTS] [--burn GPH] "
                "[--tas KNOTS] [--depart HH:MM] [--json] [DIR]");
    const std::string file = a.words[0];
    const std::optional<std::string> named = a.has("name") ? std::optional(namedFile(a.get("name"))) : std::nullopt;
    const size_t maxPoints = a.has("max-points")
                                 ? static_cast<size_t>(intArg(a.get("max-points"), "--max-points", 1, planner::maxCheckpoints))
                                 : static_cast<size_t>(planner::maxCheckpoints);
    ReadyToFly ready;
    if (a.has("speed")) ready.speed = intArg(a.get("speed"), "--speed (knots)", 1, 999);
    if (a.has("burn")) ready.burn = intArg(a.get("burn"), "--burn (per hour)", 1, 9999);
    if (a.has("tas")) ready.tas = intArg(a.get("tas"), "--tas (knots)", 1, 999);
    if (a.has("depart")) ready.depart = departArg(a.get("depart"));
    const bool json = a.has("json");
    std::string dir = settings.planPath;
    if (a.words.size() > 1) {
        if (!isDirectory(a.words[1])) fail("no directory " + quotedText(a.words[1]));
        dir = dirPrefix(a.words[1]);
    } else if (!dir.empty() && !isDirectory(toolkit::hostPath(dir))) {
        fail("no plan directory " + quotedText(dir) + " (give DIR, or make it)");
    }

    SimPlan read;
    try {
        read = readSimFile(readBounded(file, maxSimPlanBytes));
    } catch (const SimError& e) {
        fail(fileShown(file) + ": " + e.what());
    }
    std::vector<SimPoint>& points = read.points;
    std::vector<std::string> warnings = read.warnings;

    const std::string airportsDir = airportDir({}, 0);
    const std::optional<NavDatabase> db = openNavDatabase(airportsDir);
    // The airports first, then each point named by its ident only, at the
    // nearest of its ident to the point before it.
    const Found from = airportFor(airportsDir, points.front(), "departure", fileShown(file), warnings);
    const Found to = airportFor(airportsDir, points.back(), "destination", fileShown(file), warnings);
    int placedCount = 0;
    for (SimPoint* p : {&points.front(), &points.back()})
        if (!p->positioned) {
            const Found& f = p == &points.front() ? from : to;
            p->lat = f.lat;
            p->lon = f.lon;
            p->positioned = true;
            ++placedCount;
        }
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        SimPoint& p = points[i];
        if (p.positioned) {
            checkPlace(db, p, warnings);
            continue;
        }
        const std::optional<planner::GeoPosition> at = placeIdent(db, p, {points[i - 1].lat, points[i - 1].lon}, airportsDir);
        if (!at)
            fail(fileShown(file) + ": cannot place the point " + std::to_string(i + 1) + " " +
                 quotedText(p.ident.empty() ? p.name : p.ident) + ": the file gives its ident only, and " +
                 whereIdentsAreLookedUp(db, airportsDir));
        p.lat = at->lat;
        p.lon = at->lon;
        p.positioned = true;
        ++placedCount;
    }

    // A point of the file's own named by a navaid or an airport at its
    // place is one, for the simplification.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        SimPoint& p = points[i];
        if (p.kind != PointKind::user || p.name.empty()) continue;
        if (navaidAt(db, p.name, {p.lat, p.lon})) {
            p.kind = PointKind::fix;
        } else if (const std::optional<Found> airport = airportByIdent(airportsDir, p.name);
                   airport && geodesicNm(p.lat, p.lon, airport->lat, airport->lon) <= nearbyNm) {
            p.kind = PointKind::airport;
        }
    }

    // A point at the place of the point before it (a VOR and an NDB that
    // share a site) is that point: one checkpoint, not a leg of nothing.
    const size_t pointsRead = points.size();
    for (size_t i = 1; i + 1 < points.size();)
        if (geodesicNm(points[i - 1].lat, points[i - 1].lon, points[i].lat, points[i].lon) * 1852 < onePlaceMetres)
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;

    // Long routes are simplified to the plan's checkpoints, one kept for a
    // last leg to the destination where the file's last point is not at it.
    const auto needsLastLeg = [&](const std::vector<bool>& kept) {
        size_t last = points.size() - 2;
        while (last > 0 && !kept[last]) --last;
        return last == 0 || geodesicNm(points[last].lat, points[last].lon, to.lat, to.lon) > nearbyNm;
    };
    std::vector<bool> kept = simplified(points, maxPoints);
    size_t keptCount = static_cast<size_t>(std::count(kept.begin() + 1, kept.end() - 1, true));
    if (keptCount == maxPoints && needsLastLeg(kept)) kept = simplified(points, maxPoints - 1);
    keptCount = static_cast<size_t>(std::count(kept.begin() + 1, kept.end() - 1, true));
    const size_t dropped = pointsRead - 2 - keptCount;
    const double deviation = deviationNm(points, kept);
    std::vector<SimPoint> route;
    for (size_t i = 0; i < points.size(); ++i)
        if (kept[i]) route.push_back(points[i]);

    planner::FlightPlan plan;
    planner::NEWPLAN(plan);
    // The two airports placed as the planner places them: the plan's
    // distance and heading from their positions.
    auto place = [&](planner::PlanAirport planner::FlightPlan::*end, const Found& f, const char* which) {
        airports::AirportRecord record = f.record;
        const std::optional<planner::PlanPosition> at =
            planner::placeAirport(plan, end, record, static_cast<int16_t>(f.number));
        if (!at)
            fail(fileShown(file) + ": the " + std::string(which) + " " + shown((plan.*end).airportName) +
                 " has no map coordinates in the airport database");
        return *at;
    };
    const planner::PlanPosition fromAt = place(&planner::FlightPlan::departure, from, "departure");
    const planner::PlanPosition toAt = place(&planner::FlightPlan::destination, to, "destination");
    const nav::CourseTexts course = nav::courseTexts(nav::COURSEDIST(fromAt.lat, fromAt.lon, toAt.lat, toAt.lon));
    plan.generalHeading = course.headingLabel;
    plan.nauticalMiles = course.distanceText;
    plan.takeoffName = plan.departure.airportName;

    // Each leg by the planner's distance between the points (north- and
    // west-positive); one under a mile counts as 1, as a leg of 0 would end
    // the log there. The airports stand where the database has them.
    route.front().lat = from.lat, route.front().lon = from.lon;
    auto leg = [](const SimPoint& p, const SimPoint& q) {
        const nav::Course c = nav::COURSEDIST(static_cast<float>(p.lat), static_cast<float>(-p.lon),
                                              static_cast<float>(q.lat), static_cast<float>(-q.lon));
        return std::max(1.0f, c.distance);
    };
    int replaced = 0;
    for (size_t i = 1; i + 1 < route.size(); ++i) {
        planner::Checkpoint& c = plan.checkpoints[static_cast<size_t>(planner::addCheckpoint(plan))];
        c.pointName = checkpointName(route[i].name.empty() ? route[i].ident : route[i].name, replaced);
        if (c.pointName.empty()) c.pointName = "WPT" + std::to_string(i);
        c.legDistance = leg(route[i - 1], route[i]);
        c.position = planner::GeoPosition{route[i].lat, route[i].lon};
    }
    // The log runs to the destination: a last point that does not stand
    // for it is followed by a checkpoint at the destination, named as the
    // take-off is by its airport. A route from an airport back to it has
    // no such leg.
    const SimPoint& last = route[route.size() - 2];
    SimPoint end = route.back();
    end.lat = to.lat, end.lon = to.lon;
    if (geodesicNm(last.lat, last.lon, to.lat, to.lon) > nearbyNm) {
        const int i = planner::addCheckpoint(plan);
        planner::Checkpoint& c = plan.checkpoints[static_cast<size_t>(i)];
        std::string name = toolkit::STRIPBLK(plan.destination.airportName).substr(0, nameWidth);
        c.pointName = name.substr(0, name.find_last_not_of(' ') + 1);
        c.legDistance = leg(last, end);
        c.position = planner::GeoPosition{to.lat, to.lon};
    }
    fillForm(plan, ready);

    const std::string name = named ? *named : planner::planFileName(plan);
    const std::string target = dir + name;
    const bool force = a.has("force");
    if (toolkit::FILEEXISTS(target) && !force) {
        // A file of another route is named with the route it holds, as the
        // planner's save names it.
        const std::optional<std::string> other = planner::otherRouteLine(toolkit::hostPath(target), plan);
        fail(fileShown(target) +
             (other ? text::toUtf8(other->substr(other->find(" holds "))) : std::string(" exists already")) +
             ": not replaced (--force replaces it)");
    }
    try {
        // A link stays a link, its file written; one to a missing file is
        // replaced only with --force.
        sweepStaleTempsOf(target);
        airports::StagedFiles files;
        files.stage(airports::writeTarget(toolkit::hostPath(target), force), planner::planFileText(plan));
        files.commit();
    } catch (const airports::WriteError& e) {
        fail(std::string(e.what()) + (e.error == ENOENT && !force ? " (--force replaces the link)" : ""));
    }
    if (replaced > 0)
        warnings.push_back(std::to_string(replaced) + (replaced == 1 ? " character" : " characters") +
                           " of the names outside code page 437 became '?'");

    if (json) {
        std::vector<std::string> checkpoints, told;
        for (int i = 1; i <= plan.checkpointCount; ++i)
            checkpoints.push_back(checkpointJson(plan.checkpoints[static_cast<size_t>(i)]));
        for (const std::string& w : warnings) told.push_back(jsonString(w));
        std::printf("%s\n", JsonObject()
                                .text("file", fileNameText(target))
                                .raw("departure", airportJson(from))
                                .raw("destination", airportJson(to))
                                .number("distanceNm", plan.nauticalMiles)
                                .integer("checkpointCount", plan.checkpointCount)
                                .raw("checkpoints", jsonArray(checkpoints))
                                .integer("pointsRead", static_cast<long long>(pointsRead))
                                .integer("pointsDropped", static_cast<long long>(dropped))
                                .integer("pointsPlaced", placedCount)
                                .real("deviationNm", deviation, 3)
                                .integer("charactersReplaced", replaced)
                                .raw("groundSpeedKt", ready.speed ? std::to_string(*ready.speed) : "null")
                                .raw("warnings", jsonArray(told))
                                .str()
                                .c_str());
        return 0;
    }
    for (const std::string& w : warnings) warn(fileShown(file) + ": " + w);
    std::printf("%s\n", fileShown(target).c_str());
    if (dropped > 0)
        std::printf("%zu of the %zu points dropped: the plan's route lies %s at most from the file's\n", dropped,
                    pointsRead, nmText(deviation).c_str());
    if (placedCount > 0) std::printf("%d points placed by their idents\n", placedCount);
    if (!ready.speed)
        std::printf("no ground speed yet: the planner asks for it (and the fuel burn) before Checkpoints, or give "
                    "--speed KNOTS --burn GPH\n");
    return 0;
}

}  // namespace sky::util
