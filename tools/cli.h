// skyutil's shared pieces: argument lists, failures, files and paths.
#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "airports/database.h"
#include "common/datetime.h"
#include "airports/airportfile.h"
#include "settings/settings.h"

namespace sky::util {


// A failure that ends the command: its message goes to stderr and the
// exit status is 2 for a usage error, 1 for anything else.
struct Failure : std::runtime_error {
    int status;
    Failure(int exitStatus, const std::string& what) : std::runtime_error(what), status(exitStatus) {}
};
[[noreturn]] inline void usage(const std::string& what) { throw Failure(2, what); }
[[noreturn]] inline void fail(const std::string& what) { throw Failure(1, what); }

// The words of a command after its name: positional words, and options
// "--name value" or "--name=value" (the names listed as taking a value)
// and "--flag".
struct Args {
    std::vector<std::string> words;
    std::map<std::string, std::string> options;
    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string get(const std::string& name, const std::string& fallback = {}) const;
};
Args parseArgs(const std::vector<std::string>& argv, const std::vector<std::string>& valued,
               const std::vector<std::string>& flags);
// Usage error unless the count of positional words lies in [least, most].
void expectWords(const Args& a, size_t least, size_t most, const std::string& usageLine);

// A directory given on the command line as a prefix ending with '/'.
std::string dirPrefix(const std::string& dir);
// The whole contents of a file; false when it cannot be read.
bool readFile(const std::string& path, std::string& bytes);
bool isDirectory(const std::string& path);
// Why a file cannot be read, for a message: "it is a directory", or the
// system's reason ("Permission denied", "Too many levels of symbolic
// links").
std::string whyUnreadable(const std::string& path);
// The largest airport CSV read (far above any public airport list).
constexpr size_t maxCsvBytes = size_t{256} << 20;
// The bytes of an airport CSV; fails with a message at once for a missing
// or unreadable file, a directory, a FIFO or device, or one larger than
// maxCsvBytes.
std::string readCsv(const std::string& path);
// The same for any file read whole, at most `most` bytes (whole MB).
std::string readBounded(const std::string& path, size_t most);
// The airports of an airport CSV or a simulator's apt.dat (told by the
// content; more than the database holds are cut to it, the larger kept).
// For a CSV: a malformed line is told on stderr with
// its line number and skipped (strict: the import fails there), airports
// outside both map areas are told unless quiet; fails when no line gives
// an airport.
airports::ImportResult importCsv(const std::string& csv, bool strict, bool quiet);
// The CSV alone.
airports::ImportResult importCsvLines(const std::string& csv, bool strict, bool quiet);
// "868 airports, 3 lines skipped".
std::string importSummary(const airports::ImportResult& result);
// Removes from a directory (a prefix, "" for the current one) the
// temporary files that writes of skyutil cut short left behind: staged
// files of the databases, PARM.OVL, the stand-ins and plans, and of
// `alsoTarget` (a file name) when given, once they are a minute old (a
// younger one, or one dated ahead of the clock, may be a write running
// now). Links, directories and other files stay.
void sweepStaleTemps(const std::string& dir, const std::string& alsoTarget = "");
// The same for a file about to be written: its directory, and its own.
void sweepStaleTempsOf(const std::string& path);
// Create a directory (and its parents); fails with a message.
void makeDirectory(const std::string& path);
// The directory of the running skyutil binary.
std::string selfDirectory();

// Numbers on the command line: strict decimal numbers; a number out of
// its range is a usage error that names the range and what was given
// ("LAT1 must be between -90 and 90 (got 91)").
double realArg(const std::string& text, const std::string& what);
double realArg(const std::string& text, const std::string& what, double least, double most);
// "--fuel must be 0 or more (got -5)".
double realAtLeast(const std::string& text, const std::string& what, double least);
int intArg(const std::string& text, const std::string& what, int least, int most);
// Degrees as GPX, GeoJSON and skyutil's JSON write them (latitude
// north-positive, longitude east-positive: "-122.31" is 122.31 W), or
// unsigned with a trailing hemisphere letter in either case: "47.45N",
// "122.31 W", "2.35E". The longitude is returned in the suite's own
// convention, west-positive ("-122.31" and "122.31W" give 122.31).
double latitudeArg(const std::string& text, const std::string& what);
double longitudeArg(const std::string& text, const std::string& what, double limit = 180);
// Degrees for the text output: the figure without its sign and the
// hemisphere ("122.31171 W" for a west-positive 122.31171).
std::string latitudeText(double lat, int decimals = 5);
std::string longitudeText(double lonWest, int decimals = 5);

// The settings of ./PARM.OVL, or none without the file; fails for a
// malformed one.
std::optional<config::Settings> parmSettings();
// A setting of ./PARM.OVL for a default directory, or "" without the file.
std::string settingDefault(int field);

// The system's local date and time.
DateTime localNow();

// A calendar date of the command line.
struct Ymd {
    int year, month, day;
};
// --date YYYY-MM-DD (a real date of 1901 to 2099), or today's local date
// without the option.
Ymd dateOption(const Args& a);

// A file name as UTF-8 for the terminal and JSON: a UTF-8 name as it
// stands, another (code page 437 bytes from an old disk) by its characters.
std::string fileNameText(const std::string& name);
// A file name in a message or a listing: fileNameText, defanged (control
// characters and bytes that are not UTF-8 escaped, at most 80 characters).
std::string fileShown(const std::string& name);
// Outside input quoted in a message: "text", defanged the same way.
std::string quoted(std::string_view utf8);
// A message as it goes to standard error: every control character and
// byte that is not UTF-8 escaped, each "..." run of it cut to 80
// characters and the whole to 400, so that nothing typed or read can
// drive the terminal or flood it.
std::string messageText(std::string_view message);
// Whether a text holds a control character (C0, DEL, or in UTF-8 C1, a
// bidirectional control or a line or paragraph separator).
bool hasControlCharacter(std::string_view text);
// "skyutil: MESSAGE" on standard error, through messageText.
void warn(const std::string& message);
// Code page 437 text as UTF-8 for the terminal, trailing blanks dropped.
std::string shown(const std::string& cp437);
// The same with the leading blanks dropped too (a plan's texts).
std::string bare(const std::string& cp437);
// A field in a column of its width: padded in code page 437, where each
// character is one byte, before it becomes UTF-8.
std::string column(const std::string& cp437, size_t width);
// A run-time error number with its meaning ("76 (path not found)").
std::string errorText(int number);

// Batch mode: `-` alone in place of a command's words.
bool isBatch(const Args& a);
// The cases of a batch from standard input, one a line: words parted by
// blanks, `#` to the end of a line a comment, lines with no words passed
// over. `one` gives a case's output as the single command writes it; each
// is written as one line in order (the lines of a text result parted by
// tabs), and a case that fails as "error line N: MESSAGE" (JSON:
// {"error": MESSAGE, "line": N}) without stopping. Status 1 when a case
// failed, else 0.
int runBatch(bool json, const std::function<std::string(const std::vector<std::string>&)>& one);

// The commands (the table of tools/commands.cpp runs them).
int cmdInit(const std::vector<std::string>& argv);
int cmdAirports(const std::vector<std::string>& argv);
int cmdAircraft(const std::vector<std::string>& argv);
int cmdSettings(const std::vector<std::string>& argv);
int cmdLocate(const std::vector<std::string>& argv);
int cmdCourse(const std::vector<std::string>& argv);
int cmdWind(const std::vector<std::string>& argv);
int cmdMenu(const std::vector<std::string>& argv);
int cmdSun(const std::vector<std::string>& argv);
int cmdPlan(const std::vector<std::string>& argv);
int cmdMagvar(const std::vector<std::string>& argv);
int cmdNavdata(const std::vector<std::string>& argv);
int cmdNavaids(const std::vector<std::string>& argv);

}  // namespace sky::util
