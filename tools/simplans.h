// Routes in the files of other programs: GPX 1.1 routes, X-Plane flight
// plans (.fms, version 1100, and reading the older version 3) and MSFS
// flight plans (.pln). Pure: text in, points out; a route in, text out.
// The files carry positions, names and the airports' idents; runways,
// procedures and airways are neither read nor written.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/route.h"

namespace sky::util {

// A point as the file gives it.
struct SimPoint {
    double lat = 0, lon = 0;  // degrees, north and east positive
    std::string name;         // UTF-8, as the file has it
    std::string ident;        // an airport's, navaid's or fix's ident where the file marks the point as one
    PointKind kind = PointKind::user;
    std::string region;       // the ICAO region the file gives a navaid or fix
    // False when the file names the point by its ident only (lat and lon
    // are then 0): it is to be found in a database.
    bool positioned = true;
};

// A file's points and what a reader noticed but read past ("NUMENR says
// 4 points, the file has 6: all 6 read").
struct SimPlan {
    std::vector<SimPoint> points;
    std::vector<std::string> warnings;
};

// What is wrong with a file, without the file's name ("not XML (line 3:
// ...)"); nothing is read.
struct SimError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A piece of a file's text for a message, between double quotes: control
// characters, quotes, backslashes and bytes that are not UTF-8 as \xNN,
// at most 80 characters of it ("..." after them).
std::string quotedText(std::string_view text);

// The largest file read.
constexpr size_t maxSimPlanBytes = size_t{16} << 20;

// The points of a file, in order, at least two of them, every position a
// number within range. readSimFile tells the format by the text: an XML
// root `gpx` or `SimBase.Document`, else an X-Plane plan; a text that
// starts with a UTF-16 byte order mark is read as UTF-16. Of a GPX file
// it takes the first route with points, else the waypoints, else the
// track points, each named by its name, else its description, else its
// comment; of an X-Plane plan the entries of every type (1 airport, 2
// NDB, 3 VOR, 11 fix, 28 and the rest points of their own), one without a
// position, or at 0/0, named by its ident only; of an MSFS plan the
// WorldPosition in degrees, minutes and seconds or in decimal degrees, a
// waypoint without one named by its ident only. readSimPlan is its points.
SimPlan readSimFile(std::string_view text);
std::vector<SimPoint> readSimPlan(std::string_view text);

// The route's airports' idents in the airport database ("" for none).
struct RouteIdents {
    std::string from, to;
};

// The route as each file. Checkpoints stand at altitudeFeet, the airports
// at their elevations (0 when unknown). A navaid or fix of the route
// (its kind, ident and region) is written as the simulator's own entry;
// the rest as points of their own. In GPX an airport is named by its
// ident, its name in the description.
std::string gpxText(const Route& route, const RouteIdents& idents = {});
std::string fmsText(const Route& route, const RouteIdents& idents, double altitudeFeet);
std::string plnText(const Route& route, const RouteIdents& idents, double altitudeFeet);

}  // namespace sky::util
