// Building an airport database (the set-up side: skyutil and tests), and
// writing files so that a failure never leaves a half-written one behind.
#pragma once

#include <sys/types.h>

#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "airports/airportfile.h"

namespace sky::airports {

// A failure to write, with the file and the reason in its message.
struct WriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
    int error = 0;  // the errno of a failed call, 0 for none
};

// Files staged as temporary files beside their targets (created with
// O_EXCL, written and flushed); commit() renames them all over the targets
// and flushes the directories. Whatever is not committed is removed.
// A temporary file is named after its target: the target's name, ".tmp"
// and six hex digits.
class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Without a mode the file gets keptMode(path).
    void stage(const std::string& path, const std::string& bytes, std::optional<unsigned> mode = std::nullopt);
    void commit();

private:
    struct Staged {
        std::string temp, target;
    };
    std::vector<Staged> files_;
};

// Where a write to path lands, so that a symbolic link stays one: path
// itself, or the file a link there leads to (through a chain of links, a
// relative one from its link's directory), staged in that file's own
// directory. A link to a missing file (a dangling link) raises WriteError
// (ENOENT) unless replaceDangling, which gives path itself, the link to be
// replaced; a link to what is not a regular file, to a set-user-ID or
// set-group-ID file, or a chain that loops raises too (EISDIR, EACCES,
// ELOOP).
std::string writeTarget(const std::string& path, bool replaceDangling = false);

// The mode a file written over path gets: a replaced file keeps its read,
// write and run bits (never set-user-ID, set-group-ID or sticky); a new one
// gets `fresh` less the umask.
unsigned keptMode(const std::string& path, unsigned fresh = 0666);

// The target's name of a staged file's name; none for another name.
std::optional<std::string_view> stagedTarget(std::string_view name);

// The system calls a staged write makes; tests put failing ones in.
struct StagingCalls {
    ssize_t (*write)(int fd, const void* bytes, size_t count);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};
extern StagingCalls stagingCalls;

// The 16-bit little-endian records of an index file.
std::string indexBytes(const std::vector<int16_t>& values);

// Stage a whole database in dir (a prefix ending with '/', or empty):
// airport k is records[k - 1]; AIRPORT.DAT holds them in that order,
// RECORD.IDX maps k to k, and A.IDX .. Z.IDX list the numbers of the names
// beginning with each letter, ascending. More than 32767 airports is an
// error (the numbers are 16-bit).
void stageDatabase(StagedFiles& files, const std::string& dir, const std::vector<AirportRecord>& records);

// Importing the airport CSV (a header line naming the columns ident, name,
// state (or region, or iso_region as OurAirports publishes it: "US-WA"),
// latitude_deg, longitude_deg, elevation_ft, and optionally municipality
// and type, whose closed airports are left out; RFC 4180 quoting).
struct CsvError : std::runtime_error {
    int line;
    CsvError(int lineNumber, const std::string& what)
        : std::runtime_error("line " + std::to_string(lineNumber) + ": " + what), line(lineNumber) {}
};

struct ImportResult {
    std::vector<AirportRecord> records;  // in the CSV's order
    std::vector<int> rank;               // each record's size, 0 the largest (the CSV's type)
    size_t closed = 0;                   // closed airports left out
    size_t cut = 0;                      // the smaller ones left out past the database's limit
    std::vector<std::string> skipped;    // "line 12: KXYZ Name: outside both map areas"
    std::vector<CsvError> malformed;     // lines passed over (not strict)
};

// The longest CSV line (or quoted record over several lines) taken.
constexpr size_t maxCsvLine = 64 * 1024;

// One airport as an import reads it: UTF-8 texts, degrees with the
// longitude east-positive.
struct ImportAirport {
    std::string ident, name, state, municipality;
    double lat = 0, lonEast = 0;
    std::optional<double> elevationFt;
};
// Its record: the name upper case and cut to 20, the state cut to 2, the
// elevation as altitude, map coordinates by the forward projection, the
// ident and municipality in the notes; none, and why, when the map cannot
// hold it ("outside both map areas").
std::optional<AirportRecord> importRecord(const ImportAirport& airport, std::string& whyNot);

// Names upper case and cut to 20, the state, the elevation as altitude,
// map coordinates by the forward projection, the ident and municipality in
// the notes. Raises CsvError for a malformed header. A malformed line or
// one longer than maxCsvLine raises CsvError when strict, and is otherwise
// passed over and listed in `malformed`.
enum class CsvLines { strict, skipMalformed };
ImportResult importAirportCsv(std::istream& in, CsvLines lines = CsvLines::strict);

// The UTF-8 text of the CSV as code page 437, with a-z and the accented
// letters upper-cased.
std::string upperCp437(const std::string& utf8);

// A map coordinate as the 5-character text of the record ("17000",
// "812.5"); empty when it does not fit.
std::string mapText(double value);

}  // namespace sky::airports
