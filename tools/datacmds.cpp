// skyutil airports ... and aircraft ...: the two databases.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "airports/airportfile.h"
#include "airports/database.h"
#include "airports/namesearch.h"
#include "navigation/mapcoords.h"
#include "settings/settings.h"
#include "text/cp437.h"
#include "tools/aircraftfile.h"
#include "tools/airportquery.h"
#include "tools/cli.h"
#include "tools/json.h"
#include "tools/simdata.h"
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
    expectWords(a, 2, 2, "airports import [--strict] [--quiet] CSV DIR");
    const std::string csv = a.words[0], dir = a.words[1];
    const ImportResult result = importCsv(csv, a.has("strict"), a.has("quiet"));
    makeDirectory(dir);
    sweepStaleTemps(dirPrefix(dir));
    StagedFiles files;
    stageDatabase(files, dirPrefix(dir), result.records);
    files.commit();
    std::printf("%s: %s\n", fileShown(dir).c_str(), importSummary(result).c_str());
    return 0;
}

int airportsList(const Args& a, std::string& dir) {
    expectWords(a, 0, 1, "airports list [DIR] [--json]");
    dir = airportDir(a.words, 0);
    std::optional<JsonArrayWriter> json;
    if (a.has("json")) json.emplace(stdout);
    int n = recordIndexSize(dir);
    int count = 0;
    AirportSession files(dir);
    for (int k = 1; k <= n; ++k) {
        const std::optional<AirportRecord> found = READAIRPORT(dir, k);
        if (!found) continue;
        if (json)
            json->add(airportJson(k, *found));
        else
            printAirportLine(k, *found);
        ++count;
    }
    if (json) json->finish();
    if (count == 0) warn("no airports in " + whereAirports(dir));
    return 0;
}

int airportsShow(const Args& a, std::string& dir) {
    expectWords(a, 1, 2, "airports show AIRPORT [DIR] [--json]");
    dir = airportDir(a.words, 1);
    const NamedAirport named = lookupAirport(dir, a.words[0]);
    const int n = named.number;
    const AirportRecord& r = named.record;
    if (a.has("json")) {
        std::printf("%s\n", airportJson(n, r).c_str());
        return 0;
    }
    const std::optional<nav::AirportPosition> p = positionOf(r);
    std::printf("number        %d\n", n);
    for (int i = 1; i <= airportFieldCount; ++i) {
        const std::string text = shown(r.field(i));
        if (fieldName(i))
            std::printf("%-13s %s\n", fieldName(i), text.c_str());
        else if (!text.empty())
            std::printf("%-13s %s\n", "spare", text.c_str());  // what another tool left there
    }
    if (p)
        std::printf("latitude      %s\nlongitude     %s\nposition      %s\n", latitudeText(p->lat).c_str(),
                    longitudeText(p->lon).c_str(), shown(toolkit::STRIPBLK(p->latText + " /" + p->lonText)).c_str());
    else
        std::printf("position      (no map coordinates)\n");
    return 0;
}

// The airports whose ident is the key (any case), then those whose names
// begin with it (names are upper case, cut to 20), each once.
int airportsFind(const Args& a, std::string& dir) {
    expectWords(a, 1, 2, "airports find IDENT|NAME [DIR] [--json]");
    const std::string typed = a.words[0];
    const std::string key = nameKey(typed);
    if (key.empty()) usage("give an ident or the beginning of a name");
    dir = airportDir(a.words, 1);
    std::optional<JsonArrayWriter> json;
    if (a.has("json")) json.emplace(stdout);
    auto found = [&](int number, const AirportRecord& r) {
        if (json)
            json->add(airportJson(number, r));
        else
            printAirportLine(number, r);
    };
    const std::vector<int> byIdent = findIdent(dir, typed, recordIndexSize(dir));
    for (int number : byIdent)
        if (const std::optional<AirportRecord> record = READAIRPORT(dir, number)) found(number, *record);
    size_t count = byIdent.size();
    auto byName = [&](int16_t number, const AirportRecord& record) {
        if (std::find(byIdent.begin(), byIdent.end(), number) != byIdent.end()) return;
        found(number, record);
        ++count;
    };
    AirportRecord record;
    searchNames(dir, key, record, byName);
    if (json) json->finish();
    if (count == 0) {
        warn("no airport has the ident " + text::defanged(typed) + " or a name beginning with " + shown(key));
        return 1;
    }
    return 0;
}

// ---- aircraft ----

std::string aircraftDir(const Args& a) {
    return a.words.empty() ? settingDefault(5) : dirPrefix(a.words[0]);
}

int aircraftList(const Args& a) {
    expectWords(a, 0, 1, "aircraft list [DIR] [--json]");
    if (!a.words.empty() && !isDirectory(a.words[0])) fail("no directory " + fileShown(a.words[0]));
    std::vector<Aircraft> list = readAircraft(aircraftDir(a));
    if (a.has("json")) {
        // aircraft add's options, with their units.
        std::vector<std::string> items;
        for (const Aircraft& c : list)
            items.push_back(JsonObject()
                                .integer("number", c.number)
                                .field("name", shown(c.field(1)))
                                .field("id", shown(c.field(3)))
                                .number("smoh", c.field(6))
                                .number("fuelGal", c.field(10))
                                .number("armIn", c.field(13))
                                .number("payloadLb", c.field(14))
                                .number("emptyLb", c.field(18))
                                .str());
        std::printf("%s\n", jsonArray(items).c_str());
    }
    if (list.empty()) {
        std::fprintf(stderr, "skyutil: no aircraft in %s\n",
                     aircraftDir(a).empty() ? "the current directory" : aircraftDir(a).c_str());
        return 0;
    }
    if (a.has("json")) return 0;
    // 80 columns at most: the stand-in of the aircraft program shows it.
    std::printf("  NO.  AIRCRAFT             ID#   SMOH   FUEL  CG ARM  PASS/CARGO  EMPTY WEIGHT\n");
    for (const Aircraft& c : list)
        std::printf("%5d  %s %-5s %5s  %5s  %6s  %10s  %12s\n", c.number, column(c.field(1), 20).c_str(),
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
    sweepStaleTemps(dir);
    int number = appendAircraft(dir, c);
    std::printf("aircraft %d added: %s\n", number, shown(c.field(1)).c_str());
    return 0;
}

}  // namespace

ImportResult importCsvLines(const std::string& csv, bool strict, bool quiet) {
    std::istringstream in(readCsv(csv));
    ImportResult result;
    try {
        result = importAirportCsv(in, strict ? CsvLines::strict : CsvLines::skipMalformed);
    } catch (const CsvError& e) {
        fail(fileShown(csv) + ": " + e.what());
    }
    for (const CsvError& e : result.malformed)
        warn(fileShown(csv) + ": " + e.what() + " (skipped)");
    if (!quiet)
        for (const std::string& s : result.skipped) warn(fileShown(csv) + ": skipped " + s);
    if (result.records.empty()) fail(fileShown(csv) + ": no line gives an airport (" + importSummary(result) + ")");
    return result;
}

ImportResult importCsv(const std::string& path, bool strict, bool quiet) {
    ImportResult result = isSimDataFile(path) ? importAptDat(path, strict, quiet) : importCsvLines(path, strict, quiet);
    result.cut = cutToLimit(result);
    return result;
}

std::string importSummary(const ImportResult& result) {
    const size_t skipped = result.malformed.size() + result.skipped.size();
    std::string text = std::to_string(result.records.size()) + (result.records.size() == 1 ? " airport, " : " airports, ") +
                       std::to_string(skipped) + (skipped == 1 ? " line skipped" : " lines skipped");
    if (result.closed > 0) text += ", " + std::to_string(result.closed) + " closed left out";
    if (result.cut > 0)
        text += ", " + std::to_string(result.cut) + " smaller airports left out (the database holds " +
                std::to_string(maxAirports) + ", the larger kept)";
    return text;
}

int cmdAirports(const std::vector<std::string>& argv) {
    if (argv.empty()) usage("usage: skyutil airports import|list|show|find ...");
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    // The airport directory the command works on, for its message.
    std::string dir;
    try {
        if (argv[0] == "import") return airportsImport(parseArgs(rest, {}, {"strict", "quiet"}));
        if (argv[0] == "list") return airportsList(parseArgs(rest, {}, {"json"}), dir);
        if (argv[0] == "show") return airportsShow(parseArgs(rest, {}, {"json"}), dir);
        if (argv[0] == "find") return airportsFind(parseArgs(rest, {}, {"json"}), dir);
    } catch (const RunError& e) {
        fail("cannot read the airport files in " + whereAirports(dir) + ": error " + errorText(e.number));
    } catch (const WriteError& e) {
        fail(e.what());
    }
    usage("unknown airports command " + quoted(argv[0]) + " (import, list, show, find)");
}

int cmdAircraft(const std::vector<std::string>& argv) {
    if (argv.empty()) usage("usage: skyutil aircraft list|add ...");
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    try {
        if (argv[0] == "list") return aircraftList(parseArgs(rest, {}, {"json"}));
        if (argv[0] == "add")
            return aircraftAdd(parseArgs(rest, {"name", "id", "smoh", "fuel", "arm", "payload", "empty"}, {}));
    } catch (const WriteError& e) {
        fail(e.what());
    }
    usage("unknown aircraft command " + quoted(argv[0]) + " (list, add)");
}

}  // namespace sky::util
