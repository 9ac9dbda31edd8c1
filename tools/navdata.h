// The navigation database of a working directory: the navaids and fixes
// of a simulator's nav.dat and fix.dat, kept beside the airport files in
// one file sorted by ident (NAVDATA.DAT), looked up by ident or by place.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "planner/plan.h"
#include "tools/datfile.h"

namespace sky::airports {
class StagedFiles;
}

namespace sky::util {

enum class NavKind { ndb, vor, vorDme, vortac, dme, tacan, ils, localizer, fix };
// "NDB", "VOR", "VOR-DME", "VORTAC", "DME", "TACAN", "ILS", "LOC", "FIX".
std::string_view kindName(NavKind);
// The kind of a name kindName gives; none for another text.
std::optional<NavKind> kindNamed(std::string_view name);
// A VOR, VOR-DME or VORTAC: tuned on NAV, flown by radials.
bool isVor(NavKind);
// Every kind but the NDB and the fix is tuned in MHz.
bool tunedInMhz(NavKind);

struct Navaid {
    NavKind kind = NavKind::fix;
    std::string ident;    // as the file gives it
    std::string name;     // UTF-8, blanks trimmed ("" for fixes)
    std::string region;   // ICAO region code ("K2", "ED"), "" when the layout has none
    std::string airport;  // ILS/LOC: the airport ident; "" otherwise
    planner::GeoPosition position;  // degrees, north and east positive
    std::optional<double> elevationFt;
    std::optional<int> frequencyKhz;       // 362 for an NDB, 113600 for 113.60 MHz
    std::optional<double> declinationDeg;  // the station's own (slaved) variation, east positive
    bool operator==(const Navaid&) const = default;
};

// The frequency as a pilot tunes it: "113.60" (MHz), "362" (kHz); "" without one.
std::string frequencyText(const Navaid&);

// The WGS84 geodesic distance in nautical miles.
double distanceNm(planner::GeoPosition from, planner::GeoPosition to);

// What a nav.dat or fix.dat gave: its navaids (or fixes) in the file's
// order and the rows passed over.
struct NavRead {
    DatLayout layout = DatLayout::nav;
    int version = 0;
    std::vector<Navaid> entries;
    std::vector<DatProblem> problems;
    long rows = 0;      // rows read, the header and end not counted
    long ignored = 0;   // rows of kinds the database does not keep (markers, glideslopes...)
};

// The rows of a nav.dat or fix.dat (rows.layout() nav or fix): NDB (2),
// VOR (3, VOR-DME and VORTAC by the name's last word), localizers with
// and without a glideslope (4 and 5), DME and TACAN (13; the DME of a VOR
// or an ILS, 12, belongs to it and is not kept); glideslopes, markers and
// the 1150 rows 14 to 16 are counted and not kept. A row truncated, of an
// unknown code or with a number out of range is a problem (strict: a
// DatError), and the rest is read. A missing end row 99 is a problem too.
NavRead readNavRows(DatRows& rows, bool strict);
// The same for a text (tests, fuzzing); throws DatError.
NavRead readNavText(std::string_view text, bool strict);

// The database's file in a directory (a prefix ending with '/', or empty).
constexpr const char* navDataFile = "NAVDATA.DAT";
// The largest database opened.
constexpr uint64_t maxNavDataBytes = uint64_t{512} << 20;

// A database file that cannot be read or is not one.
struct NavDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The database file's text for a set of navaids and fixes (any order).
std::string navDatabaseText(std::vector<Navaid> entries);
// Staged beside the airport files: dir is a prefix ending with '/', or empty.
void stageNavDatabase(airports::StagedFiles& files, const std::string& dir, std::vector<Navaid> entries);

class NavDatabase {
public:
    // The navigation database of a working directory (a directory name or
    // a prefix), or nothing when none was imported. Throws NavDataError for
    // a file that is there and is not one.
    static std::optional<NavDatabase> open(const std::string& dir);
    // A database over a text (tests); throws NavDataError.
    static NavDatabase fromText(std::string text);

    // Every entry of that ident, any case, in the file's order (by kind,
    // then position).
    std::vector<Navaid> find(std::string_view ident) const;
    // The entry of that ident nearest to a place (idents repeat across the
    // world).
    std::optional<Navaid> nearest(std::string_view ident, planner::GeoPosition near) const;
    // Every entry within nm of a place, nearest first.
    std::vector<Navaid> within(planner::GeoPosition at, double nm) const;
    // Every entry, in the file's order.
    std::vector<Navaid> all() const;
    size_t navaidCount() const { return navaids_; }
    size_t fixCount() const { return fixes_; }

    struct Store;

private:
    std::shared_ptr<const Store> store_;
    size_t navaids_ = 0, fixes_ = 0;
};

}  // namespace sky::util
