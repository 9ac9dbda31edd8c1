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
#include "tools/simplans.h"

namespace sky::util {

namespace {

// Points this close to an airport stand for it when their ident is not
// in the database.
constexpr double NEARBYNM = 2;
// The width of the leg log's location column.
constexpr size_t NAMEWIDTH = 11;

std::string pointText(const SimPoint& p) {
    char where[64];
    std::snprintf(where, sizeof where, "%.6f %.6f", p.lat, p.lon);
    return (p.name.empty() ? std::string() : "\"" + p.name + "\" ") + "at " + where;
}

double geodesicNm(double lat1, double lon1, double lat2, double lon2) {
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(lat1, lon1, lat2, lon2, metres);
    return metres / 1852;
}

// The airport a point of the file stands for: the one with its ident (any
// case), else the nearest within NEARBYNM; read into currentAirport.
int airportFor(const SimPoint& p, const std::string& which, const std::string& file) {
    const std::string ident = p.ident.empty() ? p.name : p.ident;
    if (!ident.empty() && ident.find(' ') == std::string::npos) {
        const std::vector<int> found = findIdent(ident, recordIndexSize());
        if (!found.empty() && airports::READAIRPORTINTO(settings.airportPath, found.front(), currentAirport))
            return found.front();
    }
    int best = 0;
    double bestNm = NEARBYNM;
    {
        airports::AirportSession files(settings.airportPath);
        const int last = recordIndexSize();
        for (int k = 1; k <= last; ++k) {
            std::optional<airports::AirportRecord> a = airports::READAIRPORT(settings.airportPath, k);
            if (!a || !nav::HASMAPCOORDS(a->airportName, a->north, a->east)) continue;
            const nav::AirportPosition at = nav::POSITIONOF(static_cast<float>(toolkit::NumValue(a->north)),
                                                            static_cast<float>(toolkit::NumValue(a->east)));
            const double nm = geodesicNm(p.lat, p.lon, at.lat, std::remainder(-static_cast<double>(at.lon), 360.0));
            if (nm <= bestNm) {
                bestNm = nm;
                best = k;
            }
        }
    }
    if (best == 0 || !airports::READAIRPORTINTO(settings.airportPath, best, currentAirport))
        fail(file + ": no airport for the " + which + " " + pointText(p) + " (no such ident in " + whereAirports() +
             ", none within 2 NM)");
    return best;
}

// A name of the file as a checkpoint's: code page 437 (a character the
// table lacks as '?'), control characters as blanks, upper case as the
// planner enters it, cut to the log's column.
std::string checkpointName(const std::string& utf8) {
    std::string clean = utf8;
    for (char& c : clean)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    std::string name = airports::upperCp437(clean);
    const size_t start = name.find_first_not_of(' ');
    name = start == std::string::npos ? std::string() : name.substr(start);
    name = name.substr(0, NAMEWIDTH);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

// A plan file name of --name: a name in the plan directory, ending with
// .FPN (added when missing) so that the planner's plan library lists it.
std::string namedFile(const std::string& name) {
    if (name.empty() || name[0] == '.' || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        usage("--name " + name + ": a plan file name holds no '/' or '\\' and does not begin with '.'");
    std::string ext = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
    for (char& c : ext) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return ext == ".FPN" ? name : name + ".FPN";
}

}  // namespace

int planImport(const Args& a) {
    expectWords(a, 1, 2, "plan import FILE [--name NAME] [--force] [DIR]");
    const std::string file = a.words[0];
    const std::optional<std::string> named = a.has("name") ? std::optional(namedFile(a.get("name"))) : std::nullopt;
    std::string dir = settings.planPath;
    if (a.words.size() > 1) {
        if (!isDirectory(a.words[1])) fail("no directory " + a.words[1]);
        dir = dirPrefix(a.words[1]);
    } else if (!dir.empty() && !isDirectory(toolkit::hostPath(dir))) {
        fail("no plan directory " + dir + " (give DIR, or make it)");
    }

    std::vector<SimPoint> points;
    try {
        points = readSimPlan(readBounded(file, MAXSIMPLANBYTES));
    } catch (const SimError& e) {
        fail(file + ": " + e.what());
    }
    const size_t between = points.size() - 2;
    if (between > static_cast<size_t>(planner::MAXCHECKPOINTS))
        fail(file + ": " + std::to_string(between) + " points between the departure and the destination; a plan holds " +
             std::to_string(planner::MAXCHECKPOINTS) + " checkpoints at most");

    useAirportDir({}, 0);
    planner::FlightPlan plan;
    planner::NEWPLAN(plan);
    // The two airports placed as the planner places them: the plan's
    // distance and heading from their positions.
    auto place = [&](planner::PlanAirport planner::FlightPlan::*end, const SimPoint& p, const char* which) {
        const int number = airportFor(p, which, file);
        const std::optional<planner::PlanPosition> at =
            planner::placeAirport(plan, end, currentAirport, static_cast<int16_t>(number));
        if (!at)
            fail(file + ": the " + std::string(which) + " " + shown((plan.*end).airportName) +
                 " has no map coordinates in the airport database");
        return *at;
    };
    const planner::PlanPosition from = place(&planner::FlightPlan::departure, points.front(), "departure");
    const planner::PlanPosition to = place(&planner::FlightPlan::destination, points.back(), "destination");
    const nav::CourseTexts course = nav::COURSETEXTS(nav::COURSEDIST(from.lat, from.lon, to.lat, to.lon));
    plan.generalHeading = course.headingLabel;
    plan.nauticalMiles = course.distanceText;
    plan.takeoffName = plan.departure.airportName;

    // Each leg by the planner's distance between the points (north- and
    // west-positive); one under a mile counts as 1, as a leg of 0 would end
    // the log there.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const SimPoint& p = points[i - 1];
        const SimPoint& q = points[i];
        const nav::Course leg = nav::COURSEDIST(static_cast<float>(p.lat), static_cast<float>(-p.lon),
                                                static_cast<float>(q.lat), static_cast<float>(-q.lon));
        planner::Checkpoint& c = plan.checkpoints[static_cast<size_t>(planner::ADDCHECKPOINT(plan))];
        c.pointName = checkpointName(q.name);
        if (c.pointName.empty()) c.pointName = "WPT" + std::to_string(i);
        c.legDistance = std::max(1.0f, leg.distance);
    }
    // The log runs to the destination: a last point that does not stand
    // for it is followed by a checkpoint at the destination, named as the
    // take-off is by its airport.
    const SimPoint& end = points.back();
    const SimPoint& last = points[points.size() - 2];
    if (between > 0 && geodesicNm(last.lat, last.lon, end.lat, end.lon) > NEARBYNM) {
        const nav::Course leg = nav::COURSEDIST(static_cast<float>(last.lat), static_cast<float>(-last.lon),
                                                static_cast<float>(end.lat), static_cast<float>(-end.lon));
        const int i = planner::ADDCHECKPOINT(plan);
        if (i == 0) {
            std::fprintf(stderr, "skyutil: %s: the leg from the last point to the destination (%.0f NM) is not in "
                                 "the log: a plan holds %d checkpoints at most\n",
                         file.c_str(), static_cast<double>(std::max(1.0f, leg.distance)), planner::MAXCHECKPOINTS);
        } else {
            planner::Checkpoint& c = plan.checkpoints[static_cast<size_t>(i)];
            std::string name = toolkit::STRIPBLK(plan.destination.airportName).substr(0, NAMEWIDTH);
            c.pointName = name.substr(0, name.find_last_not_of(' ') + 1);
            c.legDistance = std::max(1.0f, leg.distance);
        }
    }

    const std::string name = named ? *named : planner::planFileName(plan);
    const std::string target = dir + name;
    const bool force = a.has("force");
    if (toolkit::FILEEXISTS(target) && !force) {
        // A file of another route is named with the route it holds, as the
        // planner's save names it.
        const std::optional<std::string> other = planner::otherRouteLine(toolkit::hostPath(target), plan);
        fail(target + (other ? text::toUtf8(other->substr(other->find(" holds "))) : std::string(" exists already")) +
             ": not replaced (--force replaces it)");
    }
    try {
        // A link stays a link, its file written; one to a missing file is
        // replaced only with --force.
        airports::StagedFiles files;
        files.stage(airports::writeTarget(toolkit::hostPath(target), force), planner::planFileText(plan));
        files.commit();
    } catch (const airports::WriteError& e) {
        fail(std::string(e.what()) + (e.error == ENOENT && !force ? " (--force replaces the link)" : ""));
    }
    std::printf("%s\n", target.c_str());
    return 0;
}

}  // namespace sky::util
