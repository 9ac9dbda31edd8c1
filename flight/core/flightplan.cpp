#include "flight/flightplan.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cmath>

#include "airports/database.h"
#include "planner/leglog.h"
#include "planner/planload.h"
#include "planner/plantext.h"
#include "text/cp437.h"
#include "toolkit/errors.h"
#include "toolkit/items.h"
#include "toolkit/numtext.h"
#include "toolkit/paths.h"
#include "toolkit/stripblk.h"
#include "tools/cli.h"
#include "tools/magvar.h"
#include "tools/route.h"

namespace sky::flight {

namespace {

std::string readPlanBytes(const std::string& path) {
    std::string bytes;
    try {
        if (!toolkit::readTextFile(toolkit::hostPath(path), bytes, planner::planReadLimit))
            throw PlanProblem("no plan file " + text::toUtf8(path));
    } catch (const RunError& e) {
        throw PlanProblem("cannot read the plan file " + text::toUtf8(path) + ": error " + std::to_string(e.number));
    }
    return bytes;
}

}  // namespace

FlightRoute flightRouteOf(planner::FlightPlan& plan, const std::string& airportDir) {
    FlightRoute route;
    util::Route r;
    try {
        r = util::routeOf(plan, airportDir);
    } catch (const util::Failure& f) {
        throw PlanProblem(f.what());
    } catch (const RunError& e) {
        throw PlanProblem("cannot read the airport files: error " + std::to_string(e.number));
    }
    const bool timed = plan.groundSpeed > 0;
    const planner::LegFigures figures = planner::legFigures(plan);
    route.points.push_back({r.from.name, r.from.lat, r.from.lon, timed ? std::optional<double>(0) : std::nullopt, std::nullopt});
    for (size_t i = 0; i < r.checkpoints.size(); ++i) {
        const planner::Checkpoint& c = plan.checkpoints[i + 1];
        Waypoint w{r.checkpoints[i].name, r.checkpoints[i].lat, r.checkpoints[i].lon, std::nullopt, std::nullopt};
        if (c.position) {
            w.lat = c.position->lat;
            w.lon = c.position->lon;
        }
        if (timed) w.estMinutes = figures.rows[i + 1].cumTime;
        route.points.push_back(w);
    }
    route.checkpoints = static_cast<int>(r.checkpoints.size());
    Waypoint dest{r.to.name, r.to.lat, r.to.lon, std::nullopt, std::nullopt};
    if (timed) {
        const Waypoint& before = route.points.back();
        dest.estMinutes = *before.estMinutes + distanceNm(before.lat, before.lon, dest.lat, dest.lon) / plan.groundSpeed * 60;
    }
    route.points.push_back(dest);
    route.fuelBurnPerHour = std::max(0.0, static_cast<double>(plan.fuelBurnRate));
    const double hours = toolkit::NumValue(toolkit::STRIPBLK(plan.fuelHour)) + toolkit::NumValue(toolkit::STRIPBLK(plan.fuelMin)) / 60;
    if (std::isfinite(hours) && hours > 0) route.fuelOnBoard = hours * route.fuelBurnPerHour;
    return route;
}

std::string newestPlan(const config::Settings& settings) {
    const std::string dir = toolkit::hostPath(settings.planPath);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) throw PlanProblem("cannot read the plan directory " + text::toUtf8(settings.planPath));
    std::string best;
    timespec bestTime{};
    while (const dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name.size() < 5 || name[0] == '.') continue;
        std::string ext = name.substr(name.size() - 4);
        for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        struct stat st {};
        if (ext != ".FPN" || ::stat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        const timespec t = st.st_mtim;
        if (best.empty() || t.tv_sec > bestTime.tv_sec || (t.tv_sec == bestTime.tv_sec && t.tv_nsec > bestTime.tv_nsec)) {
            best = name;
            bestTime = t;
        }
    }
    ::closedir(d);
    if (best.empty()) throw PlanProblem("no plan in the plan directory " + text::toUtf8(settings.planPath) + ": name one");
    return best;
}

FlightPlanFile loadFlightPlan(const std::string& word, const config::Settings& settings) {
    FlightPlanFile f;
    std::string dir, name;
    const size_t slash = word.rfind('/');
    if (slash != std::string::npos) {
        dir = word.substr(0, slash + 1);
        name = word.substr(slash + 1);
    } else if (!settings.planPath.empty() && toolkit::FILEEXISTS(settings.planPath + word)) {
        dir = settings.planPath;
        name = word;
    } else {
        name = word;
    }
    f.path = dir + name;
    const std::string bytes = readPlanBytes(f.path);
    try {
        planner::FlightPlan check;
        planner::readPlanFileText(bytes, check);
    } catch (const RunError& e) {
        throw PlanProblem(text::toUtf8(f.path) + ": not a readable plan file (error " + std::to_string(e.number) + ")");
    }
    config::Settings s = settings;
    s.planPath = dir;
    planner::FlightPlan plan;
    planner::NEWPLAN(plan);
    try {
        plan = planner::loadPlanFile(plan, s, name, nullptr).plan;
    } catch (const RunError& e) {
        throw PlanProblem("cannot read the airport files of " + text::toUtf8(f.path) + ": error " + std::to_string(e.number));
    }
    f.route = flightRouteOf(plan, s.airportPath);
    f.plan = std::move(plan);
    return f;
}

void addVariations(FlightRoute& route, int year, int month, int day) {
    const std::string dir = util::magneticModelDir(util::selfDirectory());
    if (dir.empty()) return;
    try {
        const util::MagneticVariation model(dir);
        const double when = util::decimalYear(year, month, day);
        for (Waypoint& w : route.points) w.variationEast = model.at(w.lat, w.lon, when, 0).east;
    } catch (const std::exception&) {
        // Without the model the feed's variation (or none) is shown.
    }
}

void storeActuals(const std::string& path, const FollowState& state, const FlightRoute& route) {
    const std::string bytes = readPlanBytes(path);
    planner::FlightPlan plan;
    try {
        planner::readPlanFileText(bytes, plan);
    } catch (const RunError& e) {
        throw PlanProblem(text::toUtf8(path) + ": not a readable plan file (error " + std::to_string(e.number) + ")");
    }
    // This flight's times, to the second as the screen shows them; a time
    // an earlier flight left for a checkpoint not passed yet goes.
    auto second = [](const std::optional<double>& at) {
        return at ? std::optional<int64_t>(static_cast<int64_t>(std::floor(*at))) : std::nullopt;
    };
    if (!state.passedUtc.empty() && state.passedUtc[0]) plan.takeoffUtc = second(state.passedUtc[0]);
    for (int i = 1; i <= plan.checkpointCount; ++i)
        plan.checkpoints[static_cast<size_t>(i)].passedUtc =
            i <= route.checkpoints ? second(state.passedUtc[static_cast<size_t>(i)]) : std::nullopt;
    try {
        airports::StagedFiles files;
        files.stage(toolkit::hostPath(path), planner::planFileText(plan));
        files.commit();
    } catch (const airports::WriteError& e) {
        throw PlanProblem("the actual times were not stored in " + text::toUtf8(path) + ": " + e.what());
    }
}

}  // namespace sky::flight
