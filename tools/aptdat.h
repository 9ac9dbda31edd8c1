// X-Plane and FlightGear airports (apt.dat 810, 850, 1000, 1100, 1200):
// the airports, seaplane bases and heliports with what the airport
// database keeps of them.
#pragma once

#include <string_view>
#include <vector>

#include "airports/database.h"
#include "tools/datfile.h"

namespace sky::util {

struct AptAirport {
    airports::ImportAirport airport;  // ident, name, city, state, position
    int code = 1;                     // 1 land airport, 16 seaplane base, 17 heliport
    int runways = 0;                  // runways, water runways and helipads
    double longestFt = 0;             // the longest runway
    long line = 0;                    // its header row
};

struct AptRead {
    int version = 0;
    std::vector<AptAirport> airports;  // in the file's order
    std::vector<DatProblem> problems;
    size_t closed = 0;                 // airports named "[X] ...", left out
};

// The airports of an apt.dat: each from its header row (1, 16, 17:
// elevation, ident, name), its position from the metadata (1302
// datum_lat and datum_lon) where given, else the middle of its runways
// (100, 101, 102; 10 in layout 810), city and state from the metadata
// (a state's name as its two letters: "Washington" as WA). A name's
// marker of its kind ("[H] ", "[S] ") is not kept; a closed airport
// ("[X] ") is left out and counted. Other rows of
// an airport are passed over; a row truncated, of an unknown code or
// with a number out of range is a problem (strict: a DatError), as is an
// airport without a position, and the rest is read.
AptRead readAptRows(DatRows& rows, bool strict);
AptRead readAptText(std::string_view text, bool strict);

// The two letters of a US state, district or territory by its name, any
// case ("washington" WA); the text itself when it is two letters already;
// "" otherwise.
std::string stateCode(std::string_view name);

// The larger first: land airports, then seaplane bases, then heliports,
// each by its longest runway; 0 is the largest.
int aptRank(const AptAirport& a);

}  // namespace sky::util
