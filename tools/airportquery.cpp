#include "tools/airportquery.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "airports/database.h"
#include "airports/namesearch.h"
#include "settings/settings.h"
#include "toolkit/numtext.h"
#include "toolkit/stripblk.h"
#include "tools/json.h"
#include "toolkit/words.h"
#include "text/cp437.h"
#include "tools/cli.h"

namespace sky::util {

using namespace airports;

std::string airportDir(const std::vector<std::string>& words, size_t at) {
    if (words.size() > at && !isDirectory(words[at])) fail("no directory " + fileShown(words[at]));
    const std::string dir = words.size() > at ? dirPrefix(words[at]) : settingDefault(4);
    // A directory with no airport file at all (skyutil run outside a working
    // directory) says so rather than finding no airport in it.
    if ((dir.empty() || isDirectory(dir)) && !std::filesystem::exists(airportFile(dir, "RECORD.IDX")) &&
        !std::filesystem::exists(airportFile(dir, "AIRPORT.DAT")))
        fail("no airport database in " + whereAirports(dir) + " (skyutil init DIR makes a working directory)");
    return dir;
}

std::string whereAirports(const std::string& dir) {
    return dir.empty() ? std::string("the current directory") : fileShown(dir);
}


bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return toolkit::upperCase(x) == toolkit::upperCase(y);
           });
}

std::vector<int> findIdent(const std::string& dir, std::string_view ident, int last) {
    AirportRecord record;
    std::vector<int> found;
    for (int16_t k : searchIdent(dir, ident, record))
        if (k <= last) found.push_back(k);
    return found;
}

NamedAirport lookupAirport(const std::string& dir, const std::string& word) {
    if (word.empty()) usage("an airport is a number or an ident");
    const bool number = word.find_first_not_of("0123456789") == std::string::npos;
    int n = 0;
    if (number) {
        n = intArg(word, "the airport number", 1, 32767);
    } else {
        std::vector<int> found = findIdent(dir, word, recordIndexSize(dir));
        if (found.empty()) fail("no airport with the ident " + text::defanged(word));
        n = found.front();
    }
    std::optional<AirportRecord> record = READAIRPORT(dir, n);
    if (!record) fail("no airport number " + text::defanged(word) + " in " + whereAirports(dir));
    return {n, std::move(*record)};
}

std::optional<nav::AirportPosition> positionOf(const AirportRecord& a) {
    if (!nav::hasMapCoords(a.airportName, a.north, a.east)) return std::nullopt;
    auto v = [](const std::string& t) { return static_cast<float>(toolkit::NumValue(t)); };
    return nav::mapPosition(v(a.north), v(a.east));
}

namespace {

// The fields by what they hold; nullptr for those neither program uses,
// which go together as "spare".
const char* const fieldNames[airportFieldCount] = {
    "airportName", "state",   "altitudeFt", "activeRunway", "north",   "east",  nullptr,
    nullptr,       nullptr,   nullptr,      "atis",         nullptr,   nullptr, "vor",
    nullptr,       "adf",     nullptr,      nullptr,        "notes",   nullptr};

}  // namespace

const char* fieldName(int field) { return fieldNames[field - 1]; }

std::string airportJson(int number, const AirportRecord& a) {
    JsonObject o;
    o.integer("number", number).field("ident", shown(std::string(identOf(a))));
    std::string spare = "[";
    for (int i = 1; i <= airportFieldCount; ++i) {
        const char* name = fieldNames[i - 1];
        if (i == 3 || i == 5 || i == 6) {
            o.number(name, a.field(i));
            continue;
        }
        const std::string text = shown(a.field(i));
        if (!name) {
            if (spare.size() > 1) spare += ", ";
            spare += text.empty() ? std::string("null") : jsonString(text);
        } else {
            o.field(name, text);
        }
    }
    o.raw("spare", spare + "]");
    const std::optional<nav::AirportPosition> p = positionOf(a);
    if (p)
        o.latLon(p->lat, p->lon).text("position", shown(toolkit::STRIPBLK(p->latText + " /" + p->lonText)));
    else
        o.latLon(std::nullopt).null("position");
    return std::move(o).str();
}

std::string nameKey(const std::string& typed) {
    std::string key = upperCp437(typed);
    if (key.size() > 20) key.resize(20);
    return key;
}

}  // namespace sky::util
