// skyutil locate, course and wind: the navigation computations for scripts.
#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <limits>

#include "airports/airportfile.h"
#include "navigation/course.h"
#include "navigation/mapcoords.h"
#include "navigation/wind.h"
#include "navigation/windexact.h"
#include "settings/settings.h"
#include "text/cp437.h"
#include "tools/airportquery.h"
#include "tools/cli.h"
#include "tools/json.h"
#include "tools/navlog.h"
#include "toolkit/errors.h"
#include "toolkit/numtext.h"
#include "toolkit/stripblk.h"

namespace sky::util {

namespace {

// printf into a string.
[[gnu::format(printf, 1, 2)]] std::string format(const char* f, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, f);
    const int n = std::vsnprintf(buf, sizeof buf, f, ap);
    va_end(ap);
    return std::string(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
}

// A command's words, or its cases from standard input with `-`.
int oneOrBatch(const Args& a, const std::function<std::string(const std::vector<std::string>&)>& one) {
    if (isBatch(a)) return runBatch(a.has("json"), one);
    std::fputs(one(a.words).c_str(), stdout);
    return 0;
}

std::string locateMap(const std::vector<std::string>& w, bool json) {
    if (w.size() != 2) usage("usage: skyutil locate --map LAT LON");
    double lat = latitudeArg(w[0], "LAT"), lon = longitudeArg(w[1], "LON");
    std::optional<nav::MapPoint> p = nav::latLonToMap(lat, lon);
    if (!p) fail("the position lies outside both map areas");
    if (json) {
        JsonObject o;
        o.integer("area", p->area).real("north", p->north, 1).real("east", p->east, 1).latLon(lat, lon);
        return std::move(o).str() + "\n";
    }
    return format("area %d\nnorth %.1f\neast %.1f\n", p->area, p->north, p->east);
}

std::string locateCase(const std::vector<std::string>& w, bool json) {
    if (w.size() != 2) usage("usage: skyutil locate NORTH EAST");
    double northValue = realArg(w[0], "NORTH"), eastValue = realArg(w[1], "EAST");
    if (!(northValue > 0) || !(eastValue > 0)) usage("NORTH and EAST must be above 0");
    // Map coordinates are single precision: a value past its range has no position.
    constexpr double most = std::numeric_limits<float>::max();
    if (northValue > most || eastValue > most) usage("NORTH and EAST are too large for map coordinates");
    auto north = static_cast<float>(northValue);
    auto east = static_cast<float>(eastValue);
    nav::AirportPosition p = nav::mapPosition(north, east);
    std::string where = shown(toolkit::STRIPBLK(p.latText + " /" + p.lonText));
    const int area = east > 60000.0f ? 2 : 1;
    if (json) {
        JsonObject o;
        o.integer("area", area).real("north", north, 1).real("east", east, 1).latLon(p.lat, p.lon).text("position",
                                                                                                     where);
        return std::move(o).str() + "\n";
    }
    return "area " + std::to_string(area) + "\nlatitude " + latitudeText(p.lat) + "\nlongitude " +
           longitudeText(p.lon) + "\nposition " + where + "\n";
}

}  // namespace

int cmdLocate(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {}, {"map", "json"});
    const bool json = a.has("json");
    if (a.has("map")) {
        if (!isBatch(a)) expectWords(a, 2, 2, "locate --map LAT LON");
        return oneOrBatch(a, [&](const std::vector<std::string>& w) { return locateMap(w, json); });
    }
    if (!isBatch(a)) expectWords(a, 2, 2, "locate NORTH EAST");
    return oneOrBatch(a, [&](const std::vector<std::string>& w) { return locateCase(w, json); });
}

namespace {

// Both ends of a course: the whole-minute positions the planner computes
// with, and the positions themselves for the geodesic.
struct Ends {
    float planner[4];
    double exact[4];
    std::string json[2];  // the airports as JSON; empty for positions
};

// An airport's position, as the planner places it and as it is, and the
// airport as JSON.
void airportPosition(const std::string& dir, const std::string& word, float* planner, double* exact, std::string& json) {
    const NamedAirport named = lookupAirport(dir, word);
    const int number = named.number;
    const airports::AirportRecord& a = named.record;
    json = airportJson(number, a);
    if (!nav::hasMapCoords(a.airportName, a.north, a.east)) fail("airport " + text::defanged(word) + " has no map coordinates");
    nav::AirportPosition p = nav::mapPosition(static_cast<float>(toolkit::NumValue(a.north)),
                                             static_cast<float>(toolkit::NumValue(a.east)));
    planner[0] = p.minuteLat();
    planner[1] = p.minuteLon();
    exact[0] = p.lat;
    exact[1] = p.lon;
}

constexpr double metresPerNm = 1852;

// The WGS84 geodesic between two positions (north- and west-positive).
struct Geodesic {
    double metres = 0;
    double course = 0;  // initial true course, 0 to under 360
};
Geodesic geodesicOf(const double v[4]) {
    Geodesic g;
    double azi1 = 0, azi2 = 0;
    GeographicLib::Geodesic::WGS84().Inverse(v[0], -v[1], v[2], -v[3], g.metres, azi1, azi2);
    g.course = std::fmod(azi1 + 360, 360);
    if (g.course >= 360) g.course = 0;
    return g;
}

std::string courseText(const Ends& e, bool json, const ModelDate& date) {
    nav::Course c = nav::COURSEDIST(e.planner[0], e.planner[1], e.planner[2], e.planner[3]);
    nav::CourseTexts t = nav::courseTexts(c);
    const Geodesic g = geodesicOf(e.exact);
    const double variation = variationOn(e.exact[0], -e.exact[1], 0, date).east;
    const std::string label = text::toUtf8(t.headingLabel);
    if (json) {
        // The two ends: the airports, or the positions given.
        auto end = [&](int i) {
            return e.json[i / 2].empty() ? JsonObject().latLon(e.exact[i], e.exact[i + 1]).str() : e.json[i / 2];
        };
        return JsonObject()
                                .number("distanceNm", t.distanceText)
                                .number("distanceKm", t.kmText)
                                .integer("heading", c.heading)
                                .text("label", label)
                                .real("geodesicNm", g.metres / metresPerNm, 4)
                                .real("geodesicKm", g.metres / 1000, 6)
                                .real("trueCourse", g.course, 5)
                                .real("variation", variation, 4)
                                .real("magneticCourse", magneticOf(g.course, variation), 4)
                                .raw("departure", end(0))
                                .raw("destination", end(2))
                                .str() +
               "\n";
    }
    return "distanceNm " + t.distanceText + "\ndistanceKm " + t.kmText + "\nheading " + std::to_string(c.heading) +
           "\nlabel " + label + "\n" +
           format("geodesicNm %.1f\ngeodesicKm %.3f\ntrueCourse %.2f\n", g.metres / metresPerNm, g.metres / 1000,
                  g.course) +
           "variation " + variationText(variation) + format("\nmagneticCourse %.2f\n", magneticOf(g.course, variation));
}

Ends courseEnds(const std::vector<std::string>& w) {
    if (w.size() != 4) usage("usage: skyutil course LAT1 LON1 LAT2 LON2");
    Ends e{};
    const char* names[4] = {"LAT1", "LON1", "LAT2", "LON2"};
    for (int i = 0; i < 4; ++i) {
        const std::string& word = w[static_cast<size_t>(i)];
        const double value = i % 2 == 0 ? latitudeArg(word, names[i]) : longitudeArg(word, names[i], 360);
        e.planner[i] = static_cast<float>(value);
        e.exact[i] = value;
    }
    return e;
}

std::string courseAirports(const std::string& dir, const std::vector<std::string>& w, bool json, const ModelDate& date) {
    if (w.size() != 2) usage("usage: skyutil course --airports AIRPORT1 AIRPORT2 [DIR]");
    Ends e{};
    try {
        airportPosition(dir, w[0], &e.planner[0], &e.exact[0], e.json[0]);
        airportPosition(dir, w[1], &e.planner[2], &e.exact[2], e.json[1]);
    } catch (const RunError& err) {
        fail("cannot read the airport files: error " + errorText(err.number));
    }
    return courseText(e, json, date);
}

}  // namespace

int cmdCourse(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {"date"}, {"airports", "json"});
    const bool json = a.has("json");
    if (a.has("airports")) {
        // In a batch, DIR follows the `-`.
        const bool batch = !a.words.empty() && a.words[0] == "-";
        std::string dir;
        if (batch) {
            expectWords(a, 1, 2, "course --airports - [DIR]");
            dir = airportDir(a.words, 1);
            a.words.resize(1);
        } else {
            expectWords(a, 2, 3, "course --airports AIRPORT1 AIRPORT2 [DIR]");
            dir = airportDir(a.words, 2);
            a.words.resize(2);
        }
        const ModelDate date = modelDate(a);
        return oneOrBatch(a, [&](const std::vector<std::string>& w) { return courseAirports(dir, w, json, date); });
    }
    if (!isBatch(a)) {
        expectWords(a, 4, 4, "course LAT1 LON1 LAT2 LON2");
        courseEnds(a.words);  // the positions are told before the date
    }
    const ModelDate date = modelDate(a);
    return oneOrBatch(a, [&](const std::vector<std::string>& w) { return courseText(courseEnds(w), json, date); });
}

namespace {

// plannerFirst: the planner's figures are written even when the exact
// triangle has none (the single command's text).
std::string windCase(const std::vector<std::string>& w, bool json, bool plannerFirst) {
    if (w.size() != 4) usage("usage: skyutil wind COURSE TAS WINDFROM WINDSPEED");
    auto course = static_cast<int16_t>(intArg(w[0], "COURSE", 0, 360));
    auto tas = static_cast<int16_t>(intArg(w[1], "TAS", 0, 9999));
    auto from = static_cast<int16_t>(intArg(w[2], "WINDFROM", 0, 360));
    auto speed = static_cast<int16_t>(intArg(w[3], "WINDSPEED", 0, 999));
    nav::WindResult r = nav::WINDTRIANGLE(course, tas, from, speed);
    if (r.groundSpeed <= 0)
        fail("the aircraft cannot hold the course in this wind (ground speed " + std::to_string(r.groundSpeed) + ")");
    const std::optional<nav::ExactWind> exact = nav::windExact(course, tas, from, speed);
    const std::string planner = format("heading %d\ngroundSpeedKt %d\n", r.heading, r.groundSpeed);
    if (!exact) {
        if (plannerFirst) std::fputs(planner.c_str(), stdout);
        fail("the aircraft cannot hold the course in this wind (exact triangle)");
    }
    if (json)
        return JsonObject()
                   .integer("course", course)
                   .integer("trueAirSpeedKt", tas)
                   .integer("windFrom", from)
                   .integer("windSpeedKt", speed)
                   .integer("heading", r.heading)
                   .integer("groundSpeedKt", r.groundSpeed)
                   .real("exactHeading", exact->heading, 3)
                   .real("exactGroundSpeedKt", exact->groundSpeed, 3)
                   .str() +
               "\n";
    return planner + format("exactHeading %.1f\nexactGroundSpeedKt %.1f\n", exact->heading, exact->groundSpeed);
}

std::string magvarCase(const std::vector<std::string>& w, bool json, double feet, const ModelDate& date) {
    if (w.size() != 2) usage("usage: skyutil magvar LAT LON");
    const double lat = latitudeArg(w[0], "LAT");
    const double lon = -longitudeArg(w[1], "LON");
    const Variation v = variationOn(lat, lon, feet * 0.3048, date);
    if (json)
        return JsonObject()
                   .real("lat", lat, 6)
                   .real("lon", lon, 6)
                   .text("date", date.iso)
                   .real("altitudeFt", feet, 1)
                   .real("variation", v.east, 4)
                   .real("annualChange", v.annualChange, 4)
                   .str() +
               "\n";
    return "variation " + variationText(v.east) + "\nannualChange " + signedText(v.annualChange, 2, " E", " W") + "\n";
}

}  // namespace

int cmdWind(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {}, {"json"});
    if (!isBatch(a)) expectWords(a, 4, 4, "wind COURSE TAS WINDFROM WINDSPEED [--json]");
    const bool json = a.has("json");
    const bool plannerFirst = !json && !isBatch(a);
    return oneOrBatch(a, [&](const std::vector<std::string>& w) { return windCase(w, json, plannerFirst); });
}

int cmdMagvar(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {"date", "altitude"}, {"json"});
    if (!isBatch(a)) {
        expectWords(a, 2, 2, "magvar LAT LON [--date YYYY-MM-DD] [--altitude FT] [--json]");
        latitudeArg(a.words[0], "LAT");
        longitudeArg(a.words[1], "LON");
    }
    double feet = 0;
    if (a.has("altitude")) feet = realArg(a.get("altitude"), "--altitude", -1000, 100000);
    const ModelDate date = modelDate(a);
    const bool json = a.has("json");
    return oneOrBatch(a, [&](const std::vector<std::string>& w) { return magvarCase(w, json, feet, date); });
}

}  // namespace sky::util
