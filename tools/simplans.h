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
    std::string ident;        // an airport's ident where the file marks the point as one
};

// What is wrong with a file, without the file's name ("not XML (line 3:
// ...)"); nothing is read.
struct SimError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The largest file read.
constexpr size_t MAXSIMPLANBYTES = size_t{16} << 20;

// The points of each format, in order, at least two of them, every
// position a number within range. readGpx takes the first route with
// points, else the waypoints, else the track points. readSimPlan tells
// the format by the text: an XML root `gpx` or `SimBase.Document`, else
// an X-Plane plan.
std::vector<SimPoint> readGpx(std::string_view text);
std::vector<SimPoint> readFms(std::string_view text);
std::vector<SimPoint> readPln(std::string_view text);
std::vector<SimPoint> readSimPlan(std::string_view text);

// The route's airports' idents in the airport database ("" for none).
struct RouteIdents {
    std::string from, to;
};

// The route as each file. Checkpoints stand at altitudeFeet, the airports
// at their elevations (0 when unknown).
std::string gpxText(const Route& route);
std::string fmsText(const Route& route, const RouteIdents& idents, double altitudeFeet);
std::string plnText(const Route& route, const RouteIdents& idents, double altitudeFeet);

}  // namespace sky::util
