// skyutil airports ... and aircraft ...: the two databases.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "airports/airportfile.h"
#include "airports/database.h"
#include "navigation/mapcoords.h"
#include "settings/settings.h"
#include "text/cp437.h"
#include "tools/aircraftfile.h"
#include "tools/airportquery.h"
#include "tools/cli.h"
#include "tools/json.h"
#include "toolkit/errors.h"
#include "toolkit/numtext.h"
#include "toolkit/stripblk.h"
#include "toolkit/words.h"

namespace sky::util {

namespace {

using namespace airports;

void printAirportLine(int number, const AirportRecord& a) {
    std::printf("%5d  %s %s %5s %5s %5s  %s\n", number, column(a.airportName, 20).c_str(), column(a.state, 2).c_str(),
                shown(a.altitude).c_str(), shown(a.north).c_str(), shown(a.east).c_str(), shown(a.notes).c_str());
}

int airportsImport(const Args& a) {
    expectWords(a, 2, 2, "airports import CSV DIR");
    const std::string csv = a.words[0], dir = a.words[1];
    std::istringstream in(readCsv(csv));
    ImportResult result;
    try {
        result = IMPORTCSV(in);
    } catch (const CsvError& e) {
        fail(csv + ": " + e.what());
    }
    for (const std::string& s : result.skipped) std::fprintf(stderr, "skyutil: %s: skipped %s\n", csv.c_str(), s.c_str());
    makeDirectory(dir);
    StagedFiles files;
    STAGEDATABASE(files, dirPrefix(dir), result.records);
    files.commit();
    std::printf("%zu airports written to %s (%zu skipped)\n", result.records.size(), dir.c_str(),
                result.skipped.size());
    return 0;
}

int airportsList(const Args& a) {
    expectWords(a, 0, 1, "airports list [DIR]");
    useAirportDir(a.words, 0);
    int n = recordIndexSize();
    int count = 0;
    AirportSession files(settings.airportPath);
    for (int k = 1; k <= n; ++k) {
        const std::optional<AirportRecord> found = READAIRPORT(settings.airportPath, k);
        if (!found) continue;
        printAirportLine(k, *found);
        ++count;
    }
    if (count == 0) std::fprintf(stderr, "skyutil: no airports in %s\n", whereAirports().c_str());
    return 0;
}

const char* const FIELDNAMES[FIELDCOUNT] = {
    "airportName", "state",  "altitude", "activeRunway", "north",  "east",   "info7",
    "info8",       "info9",  "info10",   "atis",         "info12", "info13", "vor",
    "info15",      "adf",    "info17",   "info18",       "notes",  "info20"};

// The fields of a listing line, for --json.
std::string airportJson(int number, const AirportRecord& a) {
    return JsonObject()
        .integer("number", number)
        .text("ident", shown(std::string(identOf(a))))
        .text("airportName", shown(a.airportName))
        .text("state", shown(a.state))
        .number("altitude", a.altitude)
        .number("north", a.north)
        .number("east", a.east)
        .text("notes", shown(a.notes))
        .str();
}

int airportsShow(const Args& a) {
    expectWords(a, 1, 2, "airports show AIRPORT [DIR]");
    useAirportDir(a.words, 1);
    const int n = lookupAirport(a.words[0]);
    const AirportRecord& r = currentAirport;
    std::optional<nav::AirportPosition> p;
    if (nav::HASMAPCOORDS(r.airportName, r.north, r.east)) {
        auto v = [](const std::string& t) { return static_cast<float>(toolkit::NumValue(t)); };
        p = nav::POSITIONOF(v(r.north), v(r.east));
    }
    const std::string where = p ? toolkit::STRIPBLK(p->latText + " /" + p->lonText) : std::string();
    if (a.has("json")) {
        JsonObject o;
        o.integer("number", n).text("ident", shown(std::string(identOf(r))));
        for (int i = 1; i <= FIELDCOUNT; ++i) o.text(FIELDNAMES[i - 1], shown(r.field(i)));
        if (p)
            o.real("latitude", p->lat, 5).real("longitude", p->lon, 5).text("position", where);
        else
            o.null("latitude").null("longitude").null("position");
        std::printf("%s\n", o.str().c_str());
        return 0;
    }
    std::printf("number        %d\n", n);
    for (int i = 1; i <= FIELDCOUNT; ++i) std::printf("%-13s %s\n", FIELDNAMES[i - 1], shown(r.field(i)).c_str());
    if (p)
        std::printf("latitude      %.5f\nlongitude     %.5f\nposition      %s\n", p->lat, p->lon, where.c_str());
    else
        std::printf("position      (no map coordinates)\n");
    return 0;
}

// The airports whose ident is the key (any case), then those whose names
// begin with it (names are upper case, cut to 20), each once.
int airportsFind(const Args& a) {
    expectWords(a, 1, 2, "airports find IDENT|NAME [DIR]");
    const std::string typed = a.words[0];
    std::string key = typed.substr(0, 20);
    toolkit::upperCase(key);
    if (key.empty()) usage("give an ident or the beginning of a name");
    useAirportDir(a.words, 1);
    const bool json = a.has("json");
    std::vector<std::string> items;
    auto found = [&](int number, const AirportRecord& r) {
        if (json)
            items.push_back(airportJson(number, r));
        else
            printAirportLine(number, r);
    };
    const std::vector<int> byIdent = findIdent(typed, recordIndexSize());
    for (int number : byIdent)
        if (const std::optional<AirportRecord> record = READAIRPORT(settings.airportPath, number)) found(number, *record);
    size_t count = byIdent.size();
    if (key[0] >= 'A' && key[0] <= 'Z') {
        LetterIndex index(settings.airportPath, key[0]);
        AirportSession files(settings.airportPath);
        for (int i = 2; i <= index.last(); ++i) {
            const int16_t number = index.entry(i);
            const std::optional<AirportRecord> record = READAIRPORT(settings.airportPath, number);
            if (!record || record->airportName.compare(0, key.size(), key) != 0) continue;
            if (std::find(byIdent.begin(), byIdent.end(), number) != byIdent.end()) continue;
            found(number, *record);
            ++count;
        }
    }
    if (json) std::printf("%s\n", jsonArray(items).c_str());
    if (count == 0) {
        std::fprintf(stderr, "skyutil: no airport has the ident %s or a name beginning with %s\n", typed.c_str(),
                     key.c_str());
        return 1;
    }
    return 0;
}

// ---- aircraft ----

std::string aircraftDir(const Args& a) {
    return a.words.empty() ? settingDefault(5) : dirPrefix(a.words[0]);
}

int aircraftList(const Args& a) {
    expectWords(a, 0, 1, "aircraft list [DIR]");
    if (!a.words.empty() && !isDirectory(a.words[0])) fail("no directory " + a.words[0]);
    std::vector<Aircraft> list = readAircraft(aircraftDir(a));
    if (list.empty()) {
        std::fprintf(stderr, "skyutil: no aircraft in %s\n",
                     aircraftDir(a).empty() ? "the current directory" : aircraftDir(a).c_str());
        return 0;
    }
    std::printf("  NO.  AIRCRAFT             ID#    SMOH   FUEL  CG ARM  PASS/CARGO  EMPTY WEIGHT\n");
    for (const Aircraft& c : list)
        std::printf("%5d  %s %-5s  %5s  %5s  %6s  %10s  %12s\n", c.number, column(c.field(1), 20).c_str(),
                    shown(c.field(3)).c_str(), shown(c.field(6)).c_str(), shown(c.field(10)).c_str(),
                    shown(c.field(13)).c_str(), shown(c.field(14)).c_str(), shown(c.field(18)).c_str());
    return 0;
}

int aircraftAdd(const Args& a) {
    expectWords(a, 0, 1, "aircraft add [DIR] --name NAME --id ID --fuel GALLONS --arm INCHES --payload POUNDS --empty POUNDS [--smoh HOURS]");
    Aircraft c;
    c.field(1) = textOption(a, "name", 1);
    c.field(3) = textOption(a, "id", 3);
    c.field(6) = numberOption(a, "smoh", 6, false);
    c.field(10) = numberOption(a, "fuel", 10, true);
    c.field(13) = numberOption(a, "arm", 13, true);
    c.field(14) = numberOption(a, "payload", 14, true);
    c.field(18) = numberOption(a, "empty", 18, true);
    std::string dir = aircraftDir(a);
    if (!dir.empty()) makeDirectory(dir);
    int number = appendAircraft(dir, c);
    std::printf("aircraft %d added: %s\n", number, shown(c.field(1)).c_str());
    return 0;
}

}  // namespace

int cmdAirports(const std::vector<std::string>& argv) {
    if (argv.empty()) usage("usage: skyutil airports import|list|show|find ...");
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    try {
        if (argv[0] == "import") return airportsImport(parseArgs(rest, {}, {}));
        if (argv[0] == "list") return airportsList(parseArgs(rest, {}, {}));
        if (argv[0] == "show") return airportsShow(parseArgs(rest, {}, {"json"}));
        if (argv[0] == "find") return airportsFind(parseArgs(rest, {}, {"json"}));
    } catch (const RunError& e) {
        fail("cannot read the airport files in " + whereAirports() + ": error " + errorText(e.number));
    } catch (const WriteError& e) {
        fail(e.what());
    }
    usage("unknown airports command \"" + argv[0] + "\" (import, list, show, find)");
}

int cmdAircraft(const std::vector<std::string>& argv) {
    if (argv.empty()) usage("usage: skyutil aircraft list|add ...");
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    try {
        if (argv[0] == "list") return aircraftList(parseArgs(rest, {}, {}));
        if (argv[0] == "add")
            return aircraftAdd(parseArgs(rest, {"name", "id", "smoh", "fuel", "arm", "payload", "empty"}, {}));
    } catch (const WriteError& e) {
        fail(e.what());
    }
    usage("unknown aircraft command \"" + argv[0] + "\" (list, add)");
}

}  // namespace sky::util
