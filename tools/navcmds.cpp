// skyutil locate, course and wind: the navigation computations for scripts.
#include <cstdio>
#include <limits>

#include "airports/airportfile.h"
#include "navigation/course.h"
#include "navigation/mapcoords.h"
#include "navigation/wind.h"
#include "platform/cp437.h"
#include "settings/settings.h"
#include "tools/cli.h"
#include "toolkit/errors.h"
#include "toolkit/numtext.h"
#include "toolkit/stripblk.h"

namespace sky::util {

int cmdLocate(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {}, {"map"});
    if (a.has("map")) {
        expectWords(a, 2, 2, "locate --map LAT LON");
        double lat = realArg(a.words[0], "LAT"), lon = realArg(a.words[1], "LON");
        std::optional<nav::MapPoint> p = nav::LATLONTOMAP(lat, lon);
        if (!p) fail("the position lies outside both map areas");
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
    std::string where = toolkit::STRIPBLK(p.latText + " /" + p.lonText);
    std::printf("area %d\nlatitude %.5f\nlongitude %.5f\nposition %s\n", east > 60000.0f ? 2 : 1, p.lat, p.lon,
                where.c_str());
    return 0;
}

namespace {

// The whole-minute position of an airport, as the planner places it.
void airportPosition(const std::string& word, float& lat, float& lon) {
    int n = intArg(word, "the airport number", 1, 32767);
    const std::optional<airports::AirportRecord> found = airports::READAIRPORT(n);
    if (!found) fail("no airport number " + word);
    const airports::AirportRecord& a = *found;
    if (!nav::HASMAPCOORDS(a.airportName, a.north, a.east)) fail("airport " + word + " has no map coordinates");
    nav::AirportPosition p = nav::POSITIONOF(static_cast<float>(toolkit::NumValue(a.north)),
                                             static_cast<float>(toolkit::NumValue(a.east)));
    lat = p.minuteLat();
    lon = p.minuteLon();
}

int printCourse(const float v[4]) {
    nav::Course c = nav::COURSEDIST(v[0], v[1], v[2], v[3]);
    nav::CourseTexts t = nav::COURSETEXTS(c);
    std::printf("distance %s NM\nkilometres %s\nheading %d\nlabel %s\n", t.distanceText.c_str(), t.kmText.c_str(),
                c.heading, platform::toUtf8(t.headingLabel).c_str());
    return 0;
}

}  // namespace

int cmdCourse(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {}, {"airports"});
    float v[4];
    if (a.has("airports")) {
        expectWords(a, 2, 3, "course --airports N1 N2 [DIR]");
        if (a.words.size() > 2 && !isDirectory(a.words[2])) fail("no directory " + a.words[2]);
        config::settings.airportPath = a.words.size() > 2 ? dirPrefix(a.words[2]) : settingDefault(4);
        try {
            airportPosition(a.words[0], v[0], v[1]);
            airportPosition(a.words[1], v[2], v[3]);
        } catch (const RunError& e) {
            fail("cannot read the airport files: error " + errorText(e.number));
        }
        return printCourse(v);
    }
    expectWords(a, 4, 4, "course LAT1 LON1 LAT2 LON2");
    const char* names[4] = {"LAT1", "LON1", "LAT2", "LON2"};
    for (int i = 0; i < 4; ++i) {
        double value = realArg(a.words[static_cast<size_t>(i)], names[i]);
        double limit = i % 2 == 0 ? 90 : 360;
        if (value < -limit || value > limit) usage(std::string(names[i]) + " is not a number of degrees");
        v[i] = static_cast<float>(value);
    }
    return printCourse(v);
}

int cmdWind(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {}, {});
    expectWords(a, 4, 4, "wind COURSE TAS WINDFROM WINDSPEED");
    auto course = static_cast<int16_t>(intArg(a.words[0], "COURSE", 0, 360));
    auto tas = static_cast<int16_t>(intArg(a.words[1], "TAS", 0, 9999));
    auto from = static_cast<int16_t>(intArg(a.words[2], "WINDFROM", 0, 360));
    auto speed = static_cast<int16_t>(intArg(a.words[3], "WINDSPEED", 0, 999));
    nav::WindResult w = nav::WINDTRIANGLE(course, tas, from, speed);
    std::printf("heading %d\ngroundspeed %d\n", w.heading, w.groundSpeed);
    return 0;
}

}  // namespace sky::util
