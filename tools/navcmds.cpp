// skyutil locate, course and wind: the navigation computations for scripts.
#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <cstdio>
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

int cmdLocate(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {}, {"map", "json"});
    const bool json = a.has("json");
    if (a.has("map")) {
        expectWords(a, 2, 2, "locate --map LAT LON");
        double lat = latitudeArg(a.words[0], "LAT"), lon = longitudeArg(a.words[1], "LON");
        std::optional<nav::MapPoint> p = nav::LATLONTOMAP(lat, lon);
        if (!p) fail("the position lies outside both map areas");
        if (json) {
            JsonObject o;
            o.integer("area", p->area).real("north", p->north, 1).real("east", p->east, 1).latLon(lat, lon);
            std::printf("%s\n", o.str().c_str());
            return 0;
        }
        std::printf("area %d\nnorth %.1f\neast %.1f\n", p->area, p->north, p->east);
        return 0;
    }
    expectWords(a, 2, 2, "locate NORTH EAST");
    double northValue = realArg(a.words[0], "NORTH"), eastValue = realArg(a.words[1], "EAST");
    if (!(northValue > 0) || !(eastValue > 0)) usage("NORTH and EAST must be above 0");
    // Map coordinates are single precision: a value past its range has no position.
    constexpr double most = std::numeric_limits<float>::max();
    if (northValue > most || eastValue > most) usage("NORTH and EAST are too large for map coordinates");
    auto north = static_cast<float>(northValue);
    auto east = static_cast<float>(eastValue);
    nav::AirportPosition p = nav::POSITIONOF(north, east);
    std::string where = shown(toolkit::STRIPBLK(p.latText + " /" + p.lonText));
    const int area = east > 60000.0f ? 2 : 1;
    if (json) {
        JsonObject o;
        o.integer("area", area).real("north", north, 1).real("east", east, 1).latLon(p.lat, p.lon).text("position",
                                                                                                     where);
        std::printf("%s\n", o.str().c_str());
        return 0;
    }
    std::printf("area %d\nlatitude %s\nlongitude %s\nposition %s\n", area, latitudeText(p.lat).c_str(),
                longitudeText(p.lon).c_str(), where.c_str());
    return 0;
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
void airportPosition(const std::string& word, float* planner, double* exact, std::string& json) {
    const int number = lookupAirport(word);
    const airports::AirportRecord& a = currentAirport;
    json = airportJson(number, a);
    if (!nav::HASMAPCOORDS(a.airportName, a.north, a.east)) fail("airport " + text::defanged(word) + " has no map coordinates");
    nav::AirportPosition p = nav::POSITIONOF(static_cast<float>(toolkit::NumValue(a.north)),
                                             static_cast<float>(toolkit::NumValue(a.east)));
    planner[0] = p.minuteLat();
    planner[1] = p.minuteLon();
    exact[0] = p.lat;
    exact[1] = p.lon;
}

constexpr double METRESPERNM = 1852;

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

int printCourse(const Ends& e, const Args& a) {
    const bool json = a.has("json");
    nav::Course c = nav::COURSEDIST(e.planner[0], e.planner[1], e.planner[2], e.planner[3]);
    nav::CourseTexts t = nav::COURSETEXTS(c);
    const Geodesic g = geodesicOf(e.exact);
    const double variation = variationOn(e.exact[0], -e.exact[1], 0, modelDate(a)).east;
    const std::string label = text::toUtf8(t.headingLabel);
    if (json) {
        // The two ends: the airports, or the positions given.
        auto end = [&](int i) {
            return e.json[i / 2].empty() ? JsonObject().latLon(e.exact[i], e.exact[i + 1]).str() : e.json[i / 2];
        };
        std::printf("%s\n", JsonObject()
                                .number("distance", t.distanceText)
                                .number("kilometres", t.kmText)
                                .integer("heading", c.heading)
                                .text("label", label)
                                .real("geodesic", g.metres / METRESPERNM, 4)
                                .real("geodesicKm", g.metres / 1000, 6)
                                .real("trueCourse", g.course, 5)
                                .real("variation", variation, 4)
                                .real("magneticCourse", magneticOf(g.course, variation), 4)
                                .raw("departure", end(0))
                                .raw("destination", end(2))
                                .str()
                                .c_str());
        return 0;
    }
    std::printf("distance %s NM\nkilometres %s\nheading %d\nlabel %s\n", t.distanceText.c_str(), t.kmText.c_str(),
                c.heading, label.c_str());
    std::printf("geodesic %.1f NM\ngeodesicKm %.3f\ntrueCourse %.2f\n", g.metres / METRESPERNM, g.metres / 1000,
                g.course);
    std::printf("variation %s\nmagneticCourse %.2f\n", variationText(variation).c_str(), magneticOf(g.course, variation));
    return 0;
}

}  // namespace

int cmdCourse(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {"date"}, {"airports", "json"});
    Ends e{};
    if (a.has("airports")) {
        expectWords(a, 2, 3, "course --airports AIRPORT1 AIRPORT2 [DIR]");
        useAirportDir(a.words, 2);
        try {
            airportPosition(a.words[0], &e.planner[0], &e.exact[0], e.json[0]);
            airportPosition(a.words[1], &e.planner[2], &e.exact[2], e.json[1]);
        } catch (const RunError& err) {
            fail("cannot read the airport files: error " + errorText(err.number));
        }
        return printCourse(e, a);
    }
    expectWords(a, 4, 4, "course LAT1 LON1 LAT2 LON2");
    const char* names[4] = {"LAT1", "LON1", "LAT2", "LON2"};
    for (int i = 0; i < 4; ++i) {
        const std::string& word = a.words[static_cast<size_t>(i)];
        const double value = i % 2 == 0 ? latitudeArg(word, names[i]) : longitudeArg(word, names[i], 360);
        e.planner[i] = static_cast<float>(value);
        e.exact[i] = value;
    }
    return printCourse(e, a);
}

int cmdWind(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {}, {"json"});
    expectWords(a, 4, 4, "wind COURSE TAS WINDFROM WINDSPEED [--json]");
    auto course = static_cast<int16_t>(intArg(a.words[0], "COURSE", 0, 360));
    auto tas = static_cast<int16_t>(intArg(a.words[1], "TAS", 0, 9999));
    auto from = static_cast<int16_t>(intArg(a.words[2], "WINDFROM", 0, 360));
    auto speed = static_cast<int16_t>(intArg(a.words[3], "WINDSPEED", 0, 999));
    nav::WindResult w = nav::WINDTRIANGLE(course, tas, from, speed);
    if (w.groundSpeed <= 0)
        fail("the aircraft cannot hold the course in this wind (ground speed " + std::to_string(w.groundSpeed) + ")");
    if (a.has("json")) {
        const std::optional<nav::ExactWind> exact = nav::WINDEXACT(course, tas, from, speed);
        if (!exact) fail("the aircraft cannot hold the course in this wind (exact triangle)");
        std::printf("%s\n", JsonObject()
                                .integer("course", course)
                                .integer("trueAirSpeed", tas)
                                .integer("windFrom", from)
                                .integer("windSpeed", speed)
                                .integer("heading", w.heading)
                                .integer("groundSpeed", w.groundSpeed)
                                .real("exactHeading", exact->heading, 3)
                                .real("exactGroundSpeed", exact->groundSpeed, 3)
                                .str()
                                .c_str());
        return 0;
    }
    std::printf("heading %d\ngroundSpeed %d\n", w.heading, w.groundSpeed);
    printExactWind(course, tas, from, speed);
    return 0;
}

}  // namespace sky::util
