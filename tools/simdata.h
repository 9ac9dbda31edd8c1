// skyutil's side of the simulators' data: where a simulator keeps its
// files, and importing them into a working directory's databases.
#pragma once

#include <string>
#include <vector>

#include "airports/database.h"
#include "tools/navdata.h"

namespace sky::util {

// A simulator's nav.dat and fix.dat ("" for one not there).
struct NavFiles {
    std::string nav, fix;
};
// Those of a folder: X-Plane's Resources/default data/ or Custom Data/
// (earth_nav.dat, earth_fix.dat; Custom Data first from the X-Plane
// folder), FlightGear's $FG_ROOT/Navaids/ (nav.dat.gz, fix.dat.gz), or
// the files themselves.
NavFiles findNavFiles(const std::string& folder);
// Where findNavFiles looks, for a message.
std::string navFilesLooked();
// A folder's apt.dat: X-Plane's (Global Scenery/Global Airports/Earth nav
// data/; X-Plane 11's Custom Scenery/Global Airports/Earth nav data/, or
// Resources/default scenery/default apt dat/Earth nav data/),
// FlightGear's $FG_ROOT/Airports/apt.dat.gz, or the file in the folder;
// "" for none.
std::string findAptFile(const std::string& folder);

// The navaids and fixes of the files (each told by its content), with
// those of the database in dir that the files do not replace. A bad row
// is told on stderr with its file and line (strict: the import fails
// there); fails for a file that cannot be read or gives nothing.
struct NavImport {
    std::vector<Navaid> entries;
    bool navaids = false, fixes = false;  // what the files gave
    std::string summary;  // "8 navaids (nav.dat 810), 2 fixes kept, 1 line skipped"
};
NavImport importNavFiles(const NavFiles& files, const std::string& dir, bool strict);

// Whether a file is one of the simulators' data files (its first line I
// or A, plain or gzip) rather than a CSV.
bool isSimDataFile(const std::string& path);
// The airports of an apt.dat, as importCsv gives those of a CSV: a bad
// row told with its line and skipped (strict: the import fails there),
// airports outside both map areas told unless quiet.
airports::ImportResult importAptDat(const std::string& path, bool strict, bool quiet);
// The database holds maxAirports: more are cut to it, the larger airports
// (by rank) kept in their order; returns how many were left out.
size_t cutToLimit(airports::ImportResult& result);
constexpr size_t maxAirports = 32767;

}  // namespace sky::util
