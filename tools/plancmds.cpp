// skyutil plan list, show and export: saved plans without the planner's
// screens, through the planner's own reader, leg computation and page.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "airports/airportfile.h"
#include "airports/database.h"
#include "navigation/mapcoords.h"
#include "planner/leglog.h"
#include "planner/planload.h"
#include "planner/planpage.h"
#include "planner/plantext.h"
#include "text/cp437.h"
#include "tools/cli.h"
#include "tools/json.h"
#include "tools/airportquery.h"
#include "tools/navlog.h"
#include "tools/planimport.h"
#include "tools/route.h"
#include "tools/routeplace.h"
#include "tools/simplans.h"
#include "toolkit/errors.h"
#include "toolkit/numtext.h"
#include "toolkit/paths.h"
#include "toolkit/words.h"
#include "toolkit/stripblk.h"

namespace sky::util {

namespace {

using planner::FlightPlan;

// A plan file as directory prefix and file name.
struct PlanPath {
    // dir keeps its trailing separator, because path() only joins the two strings; an empty dir
    // stands for the current directory. "PLANS/TRIP.FPN" is held as "PLANS/" and "TRIP.FPN".
    std::string dir, name;
    std::string path() const { return dir + name; }
};

// The settings of ./PARM.OVL for the planner's code (its airport
// directory, the pilot's name), or the defaults.
config::Settings planSettings() { return parmSettings().value_or(config::Settings{}); }

// Five characters is the shortest name with something before the four of the extension, and the
// length test also keeps the substr start in range. The extension is compared in upper case, so
// "trip.fpn" and "TRIP.FPN" both count, while ".fpn" and hidden files such as ".a.fpn" do not.
bool isPlanName(const std::string& name) {
    if (name.size() < 5 || name[0] == '.') return false;
    std::string ext = name.substr(name.size() - 4);
    toolkit::upperCase(ext);
    return ext == ".FPN";
}

// The plan file names of a directory (a prefix, "" for the current one),
// sorted; fails when it cannot be read.
std::vector<std::string> planNames(const std::string& dir) {
    const std::string where = dir.empty() ? std::string(".") : dir;
    DIR* d = ::opendir(where.c_str());
    if (!d) fail("cannot read the plan directory " + fileShown(where));
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d))
        if (isPlanName(e->d_name)) names.push_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

// FILE of the command line: a path when it has a directory, else a plan of
// the plan directory (or, failing that, of the current one).
PlanPath planPath(const config::Settings& settings, const std::string& word) {
    const size_t slash = word.rfind('/');
    if (slash != std::string::npos) return {word.substr(0, slash + 1), word.substr(slash + 1)};
    const std::string dir = settings.planPath;
    if (!dir.empty() && toolkit::FILEEXISTS(dir + word)) return {dir, word};
    if (dir.empty() || toolkit::FILEEXISTS(word)) return {"", word};
    // A directory, a loop or a file it may not read in the plan directory
    // is that plan, so that the reason is told.
    struct stat st {};
    if (::lstat(toolkit::hostPath(dir + word).c_str(), &st) == 0) return {dir, word};
    // A name that is not UTF-8 (code page 437 bytes) is given as plan list
    // shows it.
    const std::string wanted = text::fromUtf8(word);
    for (const std::string& name : planNames(dir))
        if (!text::isUtf8(name) && name == wanted) return {dir, name};
    return {"", word};
}

// The file's bytes; fails when it cannot be read.
std::string planBytes(const PlanPath& p) {
    std::string bytes;
    if (p.name.empty() || !readFile(toolkit::hostPath(p.path()), bytes))
        fail("cannot read the plan file " + fileShown(p.path()) + ": " + whyUnreadable(toolkit::hostPath(p.path())));
    return bytes;
}

// "PATH: line 6: not a readable plan file (error 62: ...)"; the line is
// left out where none is known.
std::string damageWords(const std::string& path, const RunError& e, int line) {
    return path + ": " + (line > 0 ? "line " + std::to_string(line) + ": " : "") +
           "not a readable plan file (error " + errorText(e.number) + ")";
}

[[noreturn]] void damaged(const PlanPath& p, const RunError& e, int line = 0) {
    fail(damageWords(fileShown(p.path()), e, line));
}

// The plan as the plan library loads it: the file read, the legs worked
// out and the airports placed again from the airport database.
FlightPlan loadPlan(config::Settings& settings, const PlanPath& p) {
    const std::string bytes = planBytes(p);
    FlightPlan plan;
    try {
        FlightPlan check;
        planner::readPlanFileText(bytes, check);
    } catch (const planner::PlanDamage& e) {
        damaged(p, e, e.line);
    }
    settings.planPath = p.dir;
    // The library leaves the pilot's name without its trailing blanks.
    settings.pilotName = toolkit::TRIMBLK(settings.pilotName, 2);
    planner::NEWPLAN(plan);
    try {
        plan = planner::loadPlanFile(plan, settings, p.name, nullptr).plan;
    } catch (const RunError& e) {
        if (e.number == err::overflow) damaged(p, e);
        fail("cannot read the airport files of " + fileShown(p.path()) + ": error " + errorText(e.number));
    }
    // Without a ground speed the library leaves the legs unworked and the
    // airports as the file has them; the log's total is still the legs'
    // sum, so that no distance to go is below 0, and the airports are
    // placed as for a plan the planner makes.
    try {
        if (plan.groundSpeed <= 0) {
            planner::LEGCALC(plan);
            for (planner::PlanAirport FlightPlan::*end : {&FlightPlan::departure, &FlightPlan::destination}) {
                const int16_t number = toolkit::round16(toolkit::NumValue(toolkit::STRIPBLK((plan.*end).recordText)));
                std::optional<airports::AirportRecord> a =
                    number > 0 ? airports::READAIRPORT(settings.airportPath, number) : std::nullopt;
                if (a) planner::placeAirport(plan, end, *a, number);
            }
        }
    } catch (const RunError& e) {
        if (e.number == err::overflow) damaged(p, e);
        fail("cannot read the airport files of " + fileShown(p.path()) + ": error " + errorText(e.number));
    }
    return plan;
}

std::string utf8(const std::string& cp437) { return text::toUtf8(cp437); }

// The map coordinates of the plan's airports from the airport database,
// as the plan library places them (none when it has no such airport).
void placeFromDatabase(const std::string& airportDir, planner::PlanAirport& a) {
    const int number = toolkit::round16(toolkit::NumValue(toolkit::STRIPBLK(a.recordText)));
    if (number < 1) return;
    try {
        if (const std::optional<airports::AirportRecord> r = airports::READAIRPORT(airportDir, static_cast<int16_t>(number))) {
            a.north = r->north;
            a.east = r->east;
        }
    } catch (const RunError&) {
        // No readable airport files: the position stays unknown.
    }
}

std::string airportJson(const planner::PlanAirport& a) {
    std::optional<std::pair<double, double>> where;
    std::string position = a.latLongText;
    if (nav::hasMapCoords(a.airportName, a.north, a.east)) {
        const nav::AirportPosition p = nav::mapPosition(static_cast<float>(toolkit::NumValue(a.north)),
                                                       static_cast<float>(toolkit::NumValue(a.east)));
        where = std::pair<double, double>{p.lat, p.lon};
        position = p.latText + " /" + p.lonText;
    }
    return JsonObject()
        .number("number", a.recordText)
        .field("airportName", bare(a.airportName))
        .field("state", bare(a.state))
        .number("altitudeFt", a.altitude)
        .latLon(where)
        .field("position", bare(position))
        .str();
}

int planList(const Args& a, const config::Settings& settings) {
    expectWords(a, 0, 1, "plan list [DIR] [--json]");
    if (!a.words.empty() && !isDirectory(a.words[0])) fail("no directory " + fileShown(a.words[0]));
    const std::string dir = a.words.empty() ? settings.planPath : dirPrefix(a.words[0]);
    const std::string where = dir.empty() ? std::string(".") : dir;
    const std::vector<std::string> names = planNames(dir);
    const bool json = a.has("json");
    std::vector<std::string> items;
    int status = 0;
    for (const std::string& name : names) {
        std::string bytes;
        FlightPlan plan;
        const std::string shownPath = fileShown(dir + name);
        try {
            if (!readFile(dir + name, bytes)) {
                warn("cannot read the plan file " + shownPath + ": " + whyUnreadable(dir + name));
                status = 1;
                continue;
            }
            planner::readPlanFileText(bytes, plan);
        } catch (const planner::PlanDamage& e) {
            warn(damageWords(shownPath, e, e.line));
            status = 1;
            continue;
        } catch (const RunError& e) {
            warn(damageWords(shownPath, e, 0));
            status = 1;
            continue;
        }
        if (json) {
            placeFromDatabase(settings.airportPath, plan.departure);
            placeFromDatabase(settings.airportPath, plan.destination);
            items.push_back(JsonObject()
                                .text("file", fileNameText(name))
                                .raw("departure", airportJson(plan.departure))
                                .raw("destination", airportJson(plan.destination))
                                .number("distanceNm", plan.nauticalMiles)
                                .integer("checkpointCount", plan.checkpointCount)
                                .number("groundSpeedKt", plan.groundSpeedText)
                                .str());
            continue;
        }
        std::printf("%s  %s %s %7s %3d %5s\n", column(text::fileNameCp437(name), 12).c_str(),
                    column(plan.departure.airportName, 20).c_str(), column(plan.destination.airportName, 20).c_str(),
                    bare(plan.nauticalMiles).c_str(), plan.checkpointCount, bare(plan.groundSpeedText).c_str());
    }
    if (json) std::printf("%s\n", jsonArray(items).c_str());
    if (names.empty()) warn("no plans in " + fileShown(where));
    return status;
}

// The JSON name of a field added to the plan form: its label's words in
// lower camel case ("Alternate Airport... " gives "alternateAirport").
std::string jsonNameOf(std::string_view label) {
    std::string name;
    bool wordStart = false;
    for (const char c : label) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            wordStart = !name.empty();
            continue;
        }
        const int k = static_cast<unsigned char>(c);
        name += static_cast<char>(name.empty() ? std::tolower(k) : wordStart ? std::toupper(k) : std::tolower(k));
        wordStart = false;
    }
    return name;
}

int planShow(const Args& a, config::Settings& settings) {
    expectWords(a, 1, 1, "plan show FILE [--json]");
    const PlanPath p = planPath(settings, a.words[0]);
    const FlightPlan plan = loadPlan(settings, p);
    const planner::LegFigures figures = planner::legFigures(plan);
    const DateTime now = localNow();
    const std::vector<std::string> page =
        planner::planPage(plan, {}, settings.pilotName, toolkit::DATETEXT(now),
                          toolkit::CLOCKTEXT(now.hour, now.minute, now.second));
    if (!a.has("json")) {
        for (const std::string& line : page) std::printf("%s\n", utf8(line).c_str());
        return 0;
    }
    std::vector<std::string> checkpoints, lines;
    for (int i = 1; i <= planner::logLength(plan); ++i) {
        const planner::Checkpoint& c = plan.checkpoints[static_cast<size_t>(i)];
        const planner::LegRow& figure = figures.rows[static_cast<size_t>(i)];
        JsonObject row;
        row.field("name", bare(c.pointName))
            .real("distanceNm", c.legDistance, 6)
            .real("toGoNm", figure.toGo, 6)
            .real("timeMin", c.legTime, 6)
            .real("cumTimeMin", figure.cumTime, 6)
            .real("fuel", c.legFuel, 6)
            .real("cumFuel", figure.cumFuel, 6);
        // A plan that holds actual times (skyfly's) gives them too.
        if (plan.takeoffUtc) row.raw("timeActual", c.passedUtc ? jsonString(isoTime(*c.passedUtc)) : "null");
        checkpoints.push_back(row.str());
    }
    for (const std::string& line : page) lines.push_back(jsonString(utf8(line)));
    JsonObject out;
    out.text("file", fileNameText(p.path()))
        .raw("departure", airportJson(plan.departure))
        .raw("destination", airportJson(plan.destination))
        .number("distanceNm", plan.nauticalMiles)
        .field("purpose", bare(plan.purpose))
        .field("aircraft", bare(plan.aircraft))
        .field("route", bare(plan.route))
        .number("groundSpeedKt", plan.groundSpeedText)
        .number("trueAirSpeedKt", plan.trueAirSpeed)
        .field("generalHeading", bare(plan.generalHeading))
        .text("departTime", plan.departTime);
    if (plan.takeoffUtc) out.text("takeoffActual", isoTime(*plan.takeoffUtc));
    // Fields added to the form, each by its label's name.
    for (const planner::PlanFormLine* line : planner::addedLines(planner::planFormTable))
        out.field(jsonNameOf(line->label), bare(planner::fieldText(*line, plan)));
    out.integer("checkpointCount", plan.checkpointCount)
        .raw("checkpoints", jsonArray(checkpoints))
        .raw("page", jsonArray(lines));
    std::printf("%s\n", out.str().c_str());
    return 0;
}

// ---- export ----

void writeThrough(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    auto refuse = [&] { fail("cannot write " + fileShown(path) + ": " + std::strerror(errno)); };
    if (fd < 0) refuse();
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = n < 0 ? errno : EIO;
            ::close(fd);
            errno = e;
            refuse();
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) refuse();
}

// The airport's ident in the database (the first word of its notes), or
// "" when it has none.
std::string identOf(const std::string& airportDir, const planner::PlanAirport& a) {
    const std::optional<airports::AirportRecord> r =
        airports::READAIRPORT(airportDir, toolkit::round16(toolkit::NumValue(a.recordText)));
    return r ? std::string(airports::identOf(*r)) : std::string();
}

// The plan in the format asked for, the checkpoints at `feet`.
std::string exported(const Args& a, FlightPlan& plan, int feet, const std::string& airportDir) {
    Route route = onePointEachPlace(routeOf(plan, airportDir));
    if (!a.has("gpx")) markNavaids(openNavDatabase(airportDir), route);
    const RouteIdents idents{identOf(airportDir, plan.departure), identOf(airportDir, plan.destination)};
    if (a.has("gpx")) return gpxText(route, idents);
    return a.has("fms") ? fmsText(route, idents, feet) : plnText(route, idents, feet);
}

int planExport(const Args& a, config::Settings& settings) {
    const char* line = "plan export --gpx|--fms|--pln FILE [--altitude FT] [-o OUT]";
    expectWords(a, 1, 1, line);
    if (a.has("gpx") + a.has("fms") + a.has("pln") != 1) usage(std::string("say one format: ") + line);
    const int feet = a.has("altitude") ? intArg(a.get("altitude"), "the altitude in feet", -2000, 99999) : 0;
    const PlanPath p = planPath(settings, a.words[0]);
    FlightPlan plan = loadPlan(settings, p);
    const std::string text = exported(a, plan, feet, settings.airportPath);
    const std::string out = a.get("o");
    if (out.empty()) {
        std::fputs(text.c_str(), stdout);
        return 0;
    }
    struct stat st {}, in {};
    // The plan itself (by any name or link) is never written over.
    if (::stat(out.c_str(), &st) == 0 && ::stat(toolkit::hostPath(p.path()).c_str(), &in) == 0 &&
        st.st_dev == in.st_dev && st.st_ino == in.st_ino)
        usage("-o " + fileShown(out) + " is the plan file itself");
    if (::lstat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        // A device, a pipe or a link (/dev/stdout) is written through; a
        // new file beside it renamed over it would replace it.
        writeThrough(out, text);
        return 0;
    }
    sweepStaleTempsOf(out);
    try {
        airports::StagedFiles files;
        files.stage(out, text);
        files.commit();
    } catch (const airports::WriteError& e) {
        fail(e.what());
    }
    return 0;
}

}  // namespace

int cmdPlan(const std::vector<std::string>& argv) {
    if (argv.empty()) usage("usage: skyutil plan list|show|export|navlog|import ...");
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    // "-o OUT" as the short form of --o.
    for (std::string& w : rest)
        if (w == "-o") w = "--o";
    config::Settings settings = planSettings();
    if (argv[0] == "list") return planList(parseArgs(rest, {}, {"json"}), settings);
    if (argv[0] == "show") return planShow(parseArgs(rest, {}, {"json"}), settings);
    if (argv[0] == "export") return planExport(parseArgs(rest, {"o", "altitude"}, {"gpx", "fms", "pln"}), settings);
    if (argv[0] == "import")
        return planImport(parseArgs(rest, {"name", "max-points", "speed", "burn", "tas", "depart"}, {"force", "json"}),
                          settings);
    if (argv[0] == "navlog") {
        const Args n = parseArgs(rest, {"wind", "tas", "date"}, {"json"});
        expectWords(n, 1, 1, "plan navlog FILE [--wind FROM@KNOTS] [--tas KNOTS] [--date YYYY-MM-DD] [--json]");
        const PlanPath p = planPath(settings, n.words[0]);
        FlightPlan plan = loadPlan(settings, p);
        return planNavlog(n, plan, p.path(), settings.airportPath);
    }
    usage("unknown plan command " + quoted(argv[0]) + " (list, show, export, navlog, import)");
}

}  // namespace sky::util
