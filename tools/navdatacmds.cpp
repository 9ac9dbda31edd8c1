// skyutil navdata import and navaids find|near: the navigation database
// from a simulator's nav.dat and fix.dat, and looking navaids up in it.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "airports/database.h"
#include "text/cp437.h"
#include "tools/airportquery.h"
#include "tools/cli.h"
#include "tools/json.h"
#include "tools/navdata.h"
#include "tools/simdata.h"
#include "toolkit/errors.h"

namespace sky::util {

namespace {

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// The first of the names that is there in a folder, or "".
std::string firstThere(const std::string& folder, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        const std::string path = dirPrefix(folder) + name;
        if (isFile(path)) return path;
    }
    return {};
}

// What one file gave.
struct FileRead {
    std::string path;
    NavRead read;
};

FileRead readNavFile(const std::string& path, bool strict) {
    try {
        FileLines lines(path);
        DatRows rows(lines);
        if (rows.layout() == DatLayout::apt)
            fail(fileShown(path) + ": an apt.dat (airports): skyutil airports import reads it");
        return {path, readNavRows(rows, strict)};
    } catch (const DatError& e) {
        fail(fileShown(path) + ": " + e.what());
    }
}

std::string plural(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The user's directory for a message.
std::string where(const std::string& dir) { return dir.empty() ? std::string("the current directory") : fileShown(dir); }

std::string navDir(const Args& a, size_t at) {
    if (a.words.size() > at) {
        if (!isDirectory(a.words[at])) fail("no directory " + fileShown(a.words[at]));
        return dirPrefix(a.words[at]);
    }
    return settingDefault(4);
}

NavDatabase openOrFail(const std::string& dir) {
    try {
        std::optional<NavDatabase> db = NavDatabase::open(dir);
        if (!db)
            fail("no navigation data in " + where(dir) +
                 " (skyutil navdata import PATH imports a simulator's nav.dat and fix.dat)");
        return std::move(*db);
    } catch (const NavDataError& e) {
        fail(e.what());
    }
}

int navdataImport(const Args& a) {
    expectWords(a, 1, 2, "navdata import [--strict] PATH [DIR]");
    const std::string path = a.words[0];
    // Outside a working directory the database would land in any folder.
    if (a.words.size() < 2 && !parmSettings())
        usage("no working directory here (no ./PARM.OVL): give DIR, the airport directory");
    const std::string dir = a.words.size() > 1 ? dirPrefix(a.words[1]) : settingDefault(4);
    NavFiles files;
    if (isDirectory(path)) {
        files = findNavFiles(path);
        if (files.nav.empty() && files.fix.empty())
            fail(fileShown(path) + ": no nav.dat or fix.dat in it (" + navFilesLooked() + ")");
    } else {
        files.nav = path;  // told by its content below
    }
    const NavImport imported = importNavFiles(files, dir, a.has("strict"));
    if (!dir.empty()) makeDirectory(dir);
    sweepStaleTemps(dir);
    airports::StagedFiles staged;
    stageNavDatabase(staged, dir, imported.entries);
    staged.commit();
    std::printf("%s: %s\n", where(dir).c_str(), imported.summary.c_str());
    return 0;
}

// "116.80 MHz", "362 kHz".
std::string tuned(const Navaid& n) {
    const std::string f = frequencyText(n);
    if (f.empty()) return {};
    return f + (tunedInMhz(n.kind) ? " MHz" : " kHz");
}

// A UTF-8 text in a column of `width` characters, cut to it unless
// `whole` (a longer text then takes its room).
std::string padded(const std::string& utf8, size_t width, bool whole = false) {
    std::string out;
    size_t count = 0, i = 0;
    while (i < utf8.size() && (count < width || whole)) {
        const size_t from = i;
        text::nextCodePoint(utf8, i);
        out.append(utf8, from, i - from);
        ++count;
    }
    if (count < width) out.append(width - count, ' ');
    return out;
}

std::string shownName(const Navaid& n) {
    return n.airport.empty() ? n.name : n.airport + " " + n.name;
}

std::string declinationText(const Navaid& n) {
    if (!n.declinationDeg) return {};
    char buf[24];
    std::snprintf(buf, sizeof buf, "%.1f %c", std::fabs(*n.declinationDeg), *n.declinationDeg < 0 ? 'W' : 'E');
    return buf;
}

// One line of 80 columns at most: the distance first where there is one
// (none below 0).
void printNavaid(const Navaid& n, double distance) {
    char elevation[16] = "";
    if (n.elevationFt) std::snprintf(elevation, sizeof elevation, "%.0f", *n.elevationFt);
    char miles[32] = "";
    // Five columns: tenths below 1,000 NM.
    if (distance >= 0) std::snprintf(miles, sizeof miles, distance < 999.95 ? "%5.1f " : "%5.0f ", distance);
    char line[512];
    std::snprintf(line, sizeof line, "%s%-7s %s %s %-10s %-9s %-10s %5s %6s", miles,
                  std::string(kindName(n.kind)).c_str(), padded(text::validUtf8(n.ident), 5, true).c_str(),
                  padded(text::validUtf8(shownName(n)), distance >= 0 ? 13 : 19).c_str(), tuned(n).c_str(),
                  latitudeText(n.position.lat, 4).c_str(), longitudeText(-n.position.lon, 4).c_str(), elevation,
                  declinationText(n).c_str());
    std::string text = line;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::printf("%s\n", text.c_str());
}

void printHeading(bool distance) {
    std::printf("%s%-7s %-5s %s %-10s %-9s %-10s %5s %6s\n", distance ? "   NM " : "", "TYPE", "IDENT",
                padded("NAME", distance ? 13 : 19).c_str(), "FREQUENCY", "LATITUDE", "LONGITUDE", "ELEV", "DECL");
}

std::string navaidJson(const Navaid& n, double distance) {
    JsonObject o;
    o.text("type", kindName(n.kind)).text("ident", n.ident).field("name", n.name).field("region", n.region)
        .field("airport", n.airport);
    if (n.frequencyKhz)
        o.integer("frequencyKhz", *n.frequencyKhz);
    else
        o.null("frequencyKhz");
    if (n.frequencyKhz && tunedInMhz(n.kind))
        o.real("frequencyMhz", *n.frequencyKhz / 1000.0, 2);
    else
        o.null("frequencyMhz");
    o.real("lat", n.position.lat, 6).real("lon", n.position.lon, 6);
    if (n.elevationFt)
        o.real("elevationFt", *n.elevationFt, 0);
    else
        o.null("elevationFt");
    if (n.declinationDeg)
        o.real("declinationDeg", *n.declinationDeg, 1);
    else
        o.null("declinationDeg");
    if (distance >= 0) o.real("distanceNm", distance, 1);
    return o.str();
}

void printList(const std::vector<Navaid>& list, std::optional<planner::GeoPosition> from, bool json) {
    std::vector<std::string> items;
    if (!json && !list.empty()) printHeading(from.has_value());
    for (const Navaid& n : list) {
        const double d = from ? distanceNm(*from, n.position) : -1;
        if (json)
            items.push_back(navaidJson(n, d));
        else
            printNavaid(n, d);
    }
    if (json) std::printf("%s\n", jsonArray(items).c_str());
}

// --near AIRPORT or --near LAT LON, taken out of the words before the
// others are read (LAT LON are two words).
struct Near {
    std::optional<std::string> airport;
    std::optional<std::pair<std::string, std::string>> latLon;
};

// A number of degrees, with one of `letters` after it or none.
bool degreesWord(std::string word, std::string_view letters) {
    if (!word.empty() && !letters.empty() &&
        letters.find(static_cast<char>(std::toupper(static_cast<unsigned char>(word.back())))) != std::string_view::npos)
        word.pop_back();
    return word.find_first_not_of("0123456789.+-") == std::string::npos &&
           std::any_of(word.begin(), word.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::vector<std::string> takeNear(const std::vector<std::string>& argv, Near& near) {
    std::vector<std::string> rest;
    for (size_t i = 0; i < argv.size(); ++i) {
        std::string value;
        if (argv[i] == "--near") {
            if (i + 1 >= argv.size()) usage("--near needs an airport or LAT LON");
            value = argv[++i];
        } else if (argv[i].rfind("--near=", 0) == 0) {
            value = argv[i].substr(7);
        } else {
            rest.push_back(argv[i]);
            continue;
        }
        // Degrees followed by degrees are a place; a bare number without
        // them wants its longitude; anything else is an airport's ident,
        // which may start with a digit (49B) or read as degrees (12N).
        const bool place = degreesWord(value, "NS") && i + 1 < argv.size() && degreesWord(argv[i + 1], "EW");
        if (place) {
            near.latLon = {value, argv[++i]};
        } else if (degreesWord(value, "")) {
            usage("--near LAT LON needs the longitude too");
        } else {
            near.airport = value;
        }
    }
    return rest;
}

planner::GeoPosition positionArgs(const std::string& lat, const std::string& lon) {
    return {latitudeArg(lat, "LAT"), -longitudeArg(lon, "LON")};
}

int navaidsFind(const std::vector<std::string>& argv, std::string& airportsIn) {
    Near near;
    const Args a = parseArgs(takeNear(argv, near), {}, {"json"});
    expectWords(a, 1, 2, "navaids find IDENT [--near AIRPORT|LAT LON] [DIR] [--json]");
    const std::string dir = navDir(a, 1);
    std::optional<planner::GeoPosition> from;
    if (near.latLon) from = positionArgs(near.latLon->first, near.latLon->second);
    if (near.airport) {
        std::vector<std::string> words;
        if (a.words.size() > 1) words.push_back(a.words[1]);
        airportsIn = airportDir(words, 0);
        const std::optional<nav::AirportPosition> p = positionOf(lookupAirport(airportsIn, *near.airport).record);
        if (!p) fail("the airport " + *near.airport + " has no map coordinates");
        from = planner::GeoPosition{p->lat, -p->lon};
    }
    const NavDatabase db = openOrFail(dir);
    std::vector<Navaid> found = db.find(a.words[0]);
    if (found.empty()) {
        std::fprintf(stderr, "skyutil: no navaid or fix has the ident %s\n", excerpt(a.words[0], 20).c_str());
        if (a.has("json")) std::printf("[]\n");
        return 1;
    }
    if (from)
        std::stable_sort(found.begin(), found.end(), [&](const Navaid& x, const Navaid& y) {
            return distanceNm(*from, x.position) < distanceNm(*from, y.position);
        });
    printList(found, from, a.has("json"));
    return 0;
}

int navaidsNear(const std::vector<std::string>& argv) {
    const Args a = parseArgs(argv, {"within"}, {"json"});
    expectWords(a, 2, 3, "navaids near LAT LON [--within NM] [DIR] [--json]");
    const planner::GeoPosition at = positionArgs(a.words[0], a.words[1]);
    const double nm = a.has("within") ? realArg(a.get("within"), "--within", 0, 500) : 25;
    const NavDatabase db = openOrFail(navDir(a, 2));
    const std::vector<Navaid> found = db.within(at, nm);
    if (found.empty() && !a.has("json")) {
        std::fprintf(stderr, "skyutil: no navaid or fix within %g NM\n", nm);
        return 0;
    }
    printList(found, at, a.has("json"));
    return 0;
}

}  // namespace

int cmdNavdata(const std::vector<std::string>& argv) {
    if (argv.empty()) usage("usage: skyutil navdata import [--strict] PATH [DIR]");
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    try {
        if (argv[0] == "import") return navdataImport(parseArgs(rest, {}, {"strict"}));
    } catch (const airports::WriteError& e) {
        fail(e.what());
    }
    usage("unknown navdata command \"" + argv[0] + "\" (import)");
}

int cmdNavaids(const std::vector<std::string>& argv) {
    if (argv.empty()) usage("usage: skyutil navaids find|near ...");
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    // The airport directory the command reads, for its message.
    std::string airportsIn;
    try {
        if (argv[0] == "find") return navaidsFind(rest, airportsIn);
        if (argv[0] == "near") return navaidsNear(rest);
    } catch (const RunError& e) {
        fail("cannot read the airport files in " + whereAirports(airportsIn) + ": error " + errorText(e.number));
    }
    usage("unknown navaids command \"" + argv[0] + "\" (find, near)");
}

// ---- the simulator's folders ----

NavFiles findNavFiles(const std::string& folder) {
    NavFiles f;
    // A Custom Data copy takes precedence over X-Plane's default data.
    f.nav = firstThere(folder, {"earth_nav.dat", "nav.dat", "nav.dat.gz", "Custom Data/earth_nav.dat",
                                "Resources/default data/earth_nav.dat", "Navaids/nav.dat.gz", "Navaids/nav.dat"});
    f.fix = firstThere(folder, {"earth_fix.dat", "fix.dat", "fix.dat.gz", "Custom Data/earth_fix.dat",
                                "Resources/default data/earth_fix.dat", "Navaids/fix.dat.gz", "Navaids/fix.dat"});
    return f;
}

std::string navFilesLooked() {
    return "looked for earth_nav.dat, nav.dat[.gz], earth_fix.dat and fix.dat[.gz], in it and in its "
           "Custom Data/, Resources/default data/ and Navaids/";
}

std::string findAptFile(const std::string& folder) {
    return firstThere(folder, {"apt.dat", "apt.dat.gz", "Earth nav data/apt.dat", "Airports/apt.dat.gz",
                               "Airports/apt.dat", "Custom Scenery/Global Airports/Earth nav data/apt.dat",
                               "Global Scenery/Global Airports/Earth nav data/apt.dat",
                               "Resources/default scenery/default apt dat/Earth nav data/apt.dat"});
}

NavImport importNavFiles(const NavFiles& files, const std::string& dir, bool strict) {
    std::vector<FileRead> reads;
    for (const std::string& path : {files.nav, files.fix})
        if (!path.empty()) reads.push_back(readNavFile(path, strict));
    bool navaids = false, fixes = false;
    NavImport out;
    size_t skipped = 0;
    std::string from;
    for (FileRead& r : reads) {
        const bool isFix = r.read.layout == DatLayout::fix;
        if ((isFix && fixes) || (!isFix && navaids))
            fail(fileShown(r.path) + ": a second " + std::string(layoutName(r.read.layout)) + " (give one of each)");
        (isFix ? fixes : navaids) = true;
        constexpr size_t problemsShown = 50;
        for (size_t i = 0; i < r.read.problems.size() && i < problemsShown; ++i)
            warn(fileShown(r.path) + ": " + r.read.problems[i].message() + (r.read.problems[i].skipped ? " (skipped)" : ""));
        if (r.read.problems.size() > problemsShown)
            warn(fileShown(r.path) + ": " + std::to_string(r.read.problems.size() - problemsShown) + " more lines skipped");
        const size_t passedOver = static_cast<size_t>(std::count_if(
            r.read.problems.begin(), r.read.problems.end(), [](const DatProblem& p) { return p.skipped; }));
        skipped += passedOver;
        if (r.read.entries.empty())
            fail(fileShown(r.path) + ": no row gives a " + (isFix ? "fix" : "navaid") + " (" +
                 plural(passedOver, "line", "lines") + " skipped)");
        const std::string count = plural(r.read.entries.size(), isFix ? "fix" : "navaid", isFix ? "fixes" : "navaids");
        from += (from.empty() ? "" : ", ") + count + " (" + std::string(layoutName(r.read.layout)) + " " +
                std::to_string(r.read.version) + ")";
        out.entries.insert(out.entries.end(), std::make_move_iterator(r.read.entries.begin()),
                           std::make_move_iterator(r.read.entries.end()));
    }
    // What the files do not replace stays: the fixes of an import of a
    // nav.dat alone, the navaids of a fix.dat's.
    std::optional<NavDatabase> old;
    try {
        old = NavDatabase::open(dir);
    } catch (const NavDataError& e) {
        warn(std::string(e.what()) + " (it is replaced)");
    }
    if (old && (!navaids || !fixes)) {
        size_t kept = 0;
        for (Navaid& n : old->all())
            if ((n.kind == NavKind::fix) != fixes) {
                out.entries.push_back(std::move(n));
                ++kept;
            }
        if (kept > 0) from += ", " + plural(kept, fixes ? "navaid" : "fix", fixes ? "navaids" : "fixes") + " kept";
    }
    out.navaids = navaids;
    out.fixes = fixes;
    out.summary = from + ", " + plural(skipped, "line", "lines") + " skipped";
    return out;
}

}  // namespace sky::util
