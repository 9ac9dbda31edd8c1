// The simulators' data files (apt.dat, nav.dat, fix.dat): their lines,
// plain or gzip, their header and the layout their rows show.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "planner/plan.h"

namespace sky::util {

// The largest file read, and the most it may inflate to.
constexpr uint64_t maxDatBytes = uint64_t{1} << 30;
// The longest line taken; a longer one is told and passed over.
constexpr size_t maxDatLine = 64 * 1024;

// At most `most` characters of outside bytes for a message: UTF-8 as it
// stands, control characters and bad bytes as \xNN (\t for a tab), "..."
// where it is cut.
std::string excerpt(std::string_view bytes, size_t most = 80);

// What stops the reading of a whole file: it cannot be read, it is too
// large, its header is not one of these layouts. The message names the
// line where there is one, not the file.
struct DatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A row passed over, and why ("truncated row: 5 fields, 9 expected").
struct DatProblem {
    long line = 0;
    std::string what;
    bool skipped = true;  // a row passed over; false for the file's missing end row
    std::string message() const { return "line " + std::to_string(line) + ": " + what; }
};

// The lines of a text, one at a time, without their ends (LF, CR LF or a
// lone CR); lines are counted from 1.
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line; false at the end. A line longer than maxDatLine comes
    // back empty with tooLong() set.
    bool next(std::string_view& line);
    long lineNumber() const { return number_; }
    bool tooLong() const { return tooLong_; }
    // For a look at the first lines only: a line too long ends the lines
    // there instead of being read to its end.
    void glanceOnly() { glance_ = true; }

protected:
    // Up to `room` more bytes into `to`; 0 at the end. Throws DatError.
    virtual size_t fill(char* to, size_t room) = 0;

private:
    std::string buffer_;
    size_t start_ = 0;
    bool ended_ = false, skipLf_ = false, tooLong_ = false, glance_ = false;
    long number_ = 0;
};

// The lines of a text in memory (the tests and the fuzz targets).
class TextLines : public LineSource {
public:
    explicit TextLines(std::string_view text) : text_(text) {}

protected:
    size_t fill(char* to, size_t room) override;

private:
    std::string_view text_;
};

// The lines of a file, plain or gzip (told by its first bytes). Throws
// DatError for a file that is missing, unreadable, not a regular file (a
// FIFO, a device, a directory), larger than maxDatBytes or inflating to
// more, or whose compressed data is cut short or corrupt.
class FileLines : public LineSource {
public:
    explicit FileLines(const std::string& path);
    ~FileLines() override;
    FileLines(const FileLines&) = delete;
    FileLines& operator=(const FileLines&) = delete;

protected:
    size_t fill(char* to, size_t room) override;

private:
    void* gz_ = nullptr;
    uint64_t total_ = 0;
};

enum class DatLayout { apt, nav, fix };
// "apt.dat", "nav.dat", "fix.dat".
std::string_view layoutName(DatLayout);

// The rows of a data file after its header: the first line I or A (or
// empty, as in FlightGear's nav.dat.gz), the second the version (its
// first word) and the copyright. The layout is
// told by the first row: an airport header (1, 16 or 17) for apt.dat, a
// latitude for fix.dat, another row code for nav.dat; the version must be
// one of the layout's (apt.dat 810, 850, 1000, 1100, 1200; nav.dat 810,
// 1100, 1150, 1200; fix.dat 600, 1100, 1101, 1200). Throws DatError.
class DatRows {
public:
    explicit DatRows(LineSource& lines);
    DatLayout layout() const { return layout_; }
    int version() const { return version_; }
    // The next row that is not blank, split into its words; false after
    // the end row "99" or at the end of the text. A line too long is a
    // problem of its own (the row comes back without words).
    bool next(std::vector<std::string_view>& words);
    // The whole line of the last row, and its number.
    std::string_view line() const { return line_; }
    long lineNumber() const { return lines_.lineNumber(); }
    bool lineTooLong() const { return lines_.tooLong(); }
    // Whether the end row was read.
    bool ended() const { return ended_; }

private:
    LineSource& lines_;
    DatLayout layout_ = DatLayout::nav;
    int version_ = 0;
    bool ended_ = false, pending_ = false;
    std::string_view line_;
    std::string first_;  // the first row, read to tell the layout
};

// The words of a line, split at runs of blanks and tabs.
void splitWords(std::string_view line, std::vector<std::string_view>& words);
// The rest of a line from its word `index` on (a name), blanks trimmed;
// empty when the line has fewer words.
std::string_view restOf(std::string_view line, size_t index);
// A decimal number (no hex, no infinity); false for anything else.
bool realWord(std::string_view word, double& value);
bool intWord(std::string_view word, long& value);
// An ident or region of the files: printable ASCII without blanks, at most
// `most` characters.
bool plainWord(std::string_view word, size_t most = 10);
// A text from the file as UTF-8: UTF-8 as it stands, another byte as the
// Latin-1 character, control characters as blanks.
std::string textOf(std::string_view bytes);

// What is wrong with one row, without its line.
struct RowProblem {
    std::string what;
};

// The words of a row, read with what is wrong thrown as a RowProblem
// ("latitude 97.4 is out of range").
struct RowWords {
    const std::vector<std::string_view>& words;
    // At least `count` words, or a truncated row (`what` names the row's kind).
    void need(size_t count, std::string_view what) const;
    double real(size_t i, std::string_view what, double least, double most) const;
    // A plainWord of at most `most` characters.
    std::string word(size_t i, std::string_view what, size_t most = 10) const;
    // An ident: printable, letters beyond ASCII too (as UTF-8), at most
    // 16 bytes.
    std::string ident(size_t i) const;
    // Latitude and longitude from word latAt on.
    planner::GeoPosition position(size_t latAt) const;
};

// Where a problem goes: collected, or thrown as a DatError when strict.
struct Problems {
    bool strict = false;
    std::vector<DatProblem> list;
    void add(long line, std::string what, bool skipped = true);
    // A row's problem, with the row quoted.
    void add(const DatRows& rows, const RowProblem& problem);
    // The rows are done: a missing end row is a problem too.
    void finish(const DatRows& rows);
};

}  // namespace sky::util
