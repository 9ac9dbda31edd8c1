#include "airports/database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <random>
#include <utility>

#include "navigation/mapcoords.h"
#include "text/cp437.h"
#include "toolkit/paths.h"

namespace sky::airports {

using toolkit::directoryOf;

StagingCalls stagingCalls{::write, ::fsync, ::rename};

namespace {

constexpr std::string_view tempMark = ".tmp";
constexpr size_t tempDigits = 6;

[[noreturn]] void fail(const std::string& path, int e) {
    WriteError failure("cannot write " + path + ": " + std::strerror(e));
    failure.error = e;
    throw failure;
}

void syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

StagedFiles::~StagedFiles() {
    for (const Staged& f : files_) ::unlink(f.temp.c_str());
}

std::string writeTarget(const std::string& path, bool replaceDangling) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT) fail(path, errno);
            if (at == path || replaceDangling) return path;
            WriteError dangling("cannot write " + path + ": a link to " + at + ", which is missing");
            dangling.error = ENOENT;
            throw dangling;
        }
        if (!S_ISLNK(st.st_mode)) {
            // Through a link only to a plain file: never a device, a
            // directory or a set-user-ID or set-group-ID program.
            if (at != path && !S_ISREG(st.st_mode)) fail(path, EISDIR);
            if (at != path && (st.st_mode & (S_ISUID | S_ISGID))) fail(path, EACCES);
            return at;
        }
        std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096), '\0');
        const ssize_t n = ::readlink(at.c_str(), to.data(), to.size());
        if (n < 0) fail(path, errno);
        to.resize(static_cast<size_t>(n));
        at = !to.empty() && to[0] == '/' ? to : directoryOf(at) + "/" + to;
    }
    fail(path, ELOOP);
}

unsigned keptMode(const std::string& path, unsigned fresh) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 0777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return fresh & 0777 & ~static_cast<unsigned>(mask);
}

void StagedFiles::stage(const std::string& path, const std::string& bytes, std::optional<unsigned> wanted) {
    const unsigned mode = wanted ? *wanted : keptMode(path);
    static std::mt19937 rng{std::random_device{}()};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(rng() & 0xFFFFFF));
        temp = path + std::string(tempMark) + suffix;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd < 0 && errno != EEXIST) fail(path, errno);
    }
    if (fd < 0) fail(path, EEXIST);
    files_.push_back({temp, path});
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = stagingCalls.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            fail(path, e);
        }
        done += static_cast<size_t>(n);
    }
    // The mode asked for, whatever the umask took away (run bits included).
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0 || stagingCalls.fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        fail(path, e);
    }
    if (::close(fd) != 0) fail(path, errno);
}

void StagedFiles::commit() {
    while (!files_.empty()) {
        const Staged f = files_.front();
        if (stagingCalls.rename(f.temp.c_str(), f.target.c_str()) != 0) fail(f.target, errno);
        files_.erase(files_.begin());
        syncDirectory(directoryOf(f.target));
    }
}

std::optional<std::string_view> stagedTarget(std::string_view name) {
    const size_t tail = tempMark.size() + tempDigits;
    if (name.size() <= tail || name.substr(name.size() - tail, tempMark.size()) != tempMark) return std::nullopt;
    for (char c : name.substr(name.size() - tempDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return name.substr(0, name.size() - tail);
}

std::string indexBytes(const std::vector<int16_t>& values) {
    std::string out;
    out.reserve(values.size() * 2);
    for (int16_t v : values) {
        auto u = static_cast<uint16_t>(v);
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

void stageDatabase(StagedFiles& files, const std::string& dir, const std::vector<AirportRecord>& records) {
    if (records.size() > 32767) throw WriteError("too many airports: " + std::to_string(records.size()) + " (at most 32767)");
    std::string data;
    data.reserve(records.size() * airportRecordLength);
    std::vector<int16_t> numbers;
    std::array<std::vector<int16_t>, 26> letters;
    for (size_t k = 0; k < records.size(); ++k) {
        auto number = static_cast<int16_t>(k + 1);
        data += encodeAirport(records[k]);
        numbers.push_back(number);
        const std::string& name = records[k].airportName;
        if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') letters[static_cast<size_t>(name[0] - 'A')].push_back(number);
    }
    files.stage(dir + "AIRPORT.DAT", data);
    files.stage(dir + "RECORD.IDX", indexBytes(numbers));
    for (size_t l = 0; l < letters.size(); ++l) {
        std::vector<int16_t> index{static_cast<int16_t>(letters[l].size() + 1)};
        index.insert(index.end(), letters[l].begin(), letters[l].end());
        files.stage(dir + letterIndexName(static_cast<char>('A' + l)), indexBytes(index));
    }
}

// ---- CSV import ----

namespace {

// Base letters of Latin Extended-A (U+0100 to U+017F).
constexpr std::string_view latinExtendedLetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";
// Base letters of Latin-1 U+00C0 to U+00FF ('*' for the two signs).
constexpr std::string_view latin1Letters = "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYTsaaaaaaaceeeeiiiidnooooo*ouuuuyty";

uint8_t upperChar(char32_t u) {
    if (u >= 'a' && u <= 'z') return static_cast<uint8_t>(u - 'a' + 'A');
    if (u < 0x80) return u < 32 ? ' ' : static_cast<uint8_t>(u);
    if (u == 0x2013 || u == 0x2014 || u == 0x2212) return '-';
    if (u == 0x2018 || u == 0x2019 || u == 0x02BB || u == 0x02BC) return '\'';
    if (u == 0x201C || u == 0x201D) return '"';
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) u -= 0x20;
    if (u != 0xD7) {
        uint8_t c = text::fromUnicode(u);
        if (c != '?' && c >= 0x80) return c;
    }
    char base = '?';
    if (u >= 0xC0 && u <= 0xFF) base = latin1Letters[u - 0xC0];
    else if (u >= 0x100 && u <= 0x17F) base = latinExtendedLetters[u - 0x100];
    if (base == '*') base = '?';
    return static_cast<uint8_t>(base >= 'a' && base <= 'z' ? base - 'a' + 'A' : base);
}

// The fields of one CSV record. A quoted field may hold commas, doubled
// quotes and line ends (the caller joins the lines).
bool splitCsv(const std::string& line, std::vector<std::string>& fields, std::string& problem) {
    fields.clear();
    std::string field;
    size_t i = 0;
    for (;;) {
        field.clear();
        if (i < line.size() && line[i] == '"') {
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    problem = "unterminated quoted field";
                    return false;
                }
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
            if (i < line.size() && line[i] != ',') {
                problem = "text after a closing quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ',') {
                if (line[i] == '"') {
                    problem = "quote inside an unquoted field";
                    return false;
                }
                field += line[i++];
            }
        }
        fields.push_back(field);
        if (i >= line.size()) return true;
        ++i;  // the comma
    }
}

// Whether a line ends inside an open quoted field.
bool quoteOpen(const std::string& text) {
    bool open = false;
    for (char c : text)
        if (c == '"') open = !open;
    return open;
}

bool parseNumber(const std::string& text, double& value) {
    std::string t = text;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
    size_t s = t.find_first_not_of(" \t");
    if (s == std::string::npos) return false;
    t = t.substr(s);
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() && std::isfinite(value);
}

std::string cut(std::string text, size_t width) {
    if (text.size() > width) text.resize(width);
    return text;
}

std::string trimmed(const std::string& text) {
    size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    size_t b = text.find_last_not_of(" \t");
    return text.substr(a, b - a + 1);
}

// The larger airports first: OurAirports' kinds of airport.
int csvTypeRank(const std::string& type) {
    static const char* const order[] = {"large_airport", "medium_airport", "small_airport", "seaplane_base",
                                        "heliport", "balloonport"};
    for (size_t i = 0; i < std::size(order); ++i)
        if (type == order[i]) return static_cast<int>(i);
    return static_cast<int>(std::size(order));
}

}  // namespace

std::optional<AirportRecord> importRecord(const ImportAirport& a, std::string& whyNot) {
    // The data has longitudes east-positive; the map wants west-positive.
    std::optional<nav::MapPoint> p = nav::latLonToMap(a.lat, -a.lonEast);
    if (!p) {
        whyNot = "outside both map areas";
        return std::nullopt;
    }
    std::string north = mapText(p->north), east = mapText(p->east);
    // The stored texts must still name the same area.
    double e = std::atof(east.c_str());
    if (north.empty() || east.empty() || !(std::atof(north.c_str()) > 0) ||
        (p->area == 1 ? !(e > 0 && e <= 60000) : !(e > 60000))) {
        whyNot = "map coordinates do not fit the record";
        return std::nullopt;
    }
    AirportRecord r;
    r.airportName = cut(upperCp437(a.name), 20);
    r.state = cut(upperCp437(a.state), 2);
    if (a.elevationFt) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.0f", std::nearbyint(*a.elevationFt));
        r.altitude = buf;
    }
    r.north = north;
    r.east = east;
    std::string notes = a.ident;
    if (!a.municipality.empty()) notes += " " + a.municipality;
    r.notes = cut(text::fromUtf8(notes), 50);
    return r;
}

std::string upperCp437(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) out += static_cast<char>(upperChar(text::nextCodePoint(utf8, i)));
    return out;
}

std::string mapText(double value) {
    if (!std::isfinite(value) || value < 0) return {};
    for (int decimals = 1; decimals >= 0; --decimals) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
        if (std::strlen(buf) <= 5) return buf;
    }
    return {};
}

ImportResult importAirportCsv(std::istream& in, CsvLines lines) {
    ImportResult result;
    std::string line;
    int lineNumber = 0, fileLine = 0;
    // Lines a malformed record had taken in, to be read again on their own.
    std::deque<std::pair<int, std::string>> again;
    auto tooLong = [](int at) {
        return CsvError(at, "longer than " + std::to_string(maxCsvLine / 1024) + " KB");
    };
    auto readLine = [&](std::string& out) {
        if (!again.empty()) {
            lineNumber = again.front().first;
            out = std::move(again.front().second);
            again.pop_front();
            return true;
        }
        if (!std::getline(in, out)) return false;
        lineNumber = ++fileLine;
        if (!out.empty() && out.back() == '\r') out.pop_back();
        if (out.size() > maxCsvLine) throw tooLong(lineNumber);
        return true;
    };
    if (!readLine(line)) throw CsvError(1, in.bad() ? "read error" : "empty file (no header line)");
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    std::vector<std::string> fields;
    std::string problem;
    if (!splitCsv(line, fields, problem)) throw CsvError(lineNumber, problem);
    std::map<std::string, size_t> column;
    for (size_t i = 0; i < fields.size(); ++i) column[trimmed(fields[i])] = i;
    auto need = [&](const char* name) {
        auto it = column.find(name);
        if (it == column.end()) throw CsvError(1, std::string("no column \"") + name + "\" in the header");
        return it->second;
    };
    const size_t cIdent = need("ident"), cName = need("name"), cLat = need("latitude_deg"),
                 cLon = need("longitude_deg"), cElev = need("elevation_ft");
    // OurAirports publishes the region as iso_region ("US-WA").
    const bool hasState = column.count("state") != 0, hasRegion = column.count("region") != 0,
               hasIsoRegion = column.count("iso_region") != 0;
    if (!hasState && !hasRegion && !hasIsoRegion)
        throw CsvError(1, "no column \"state\" (or \"region\" or \"iso_region\") in the header");
    const size_t cState = hasState ? column["state"] : hasRegion ? column["region"] : column["iso_region"];
    const bool hasType = column.count("type") != 0;
    const size_t cType = hasType ? column["type"] : 0;
    const bool hasTown = column.count("municipality") != 0;
    const size_t cTown = hasTown ? column["municipality"] : 0;
    const size_t columns = fields.size();

    // One record from `line` (and the lines a quoted field runs into).
    auto importLine = [&](const int start) {
        if (trimmed(line).empty()) return;
        // A record that runs over several lines and is still malformed is
        // its first line's fault (a stray quote): the lines after it are
        // read again as records of their own.
        std::vector<std::pair<int, std::string>> taken;
        auto malformed = [&](const CsvError& e) {
            again.insert(again.begin(), std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
            return e;
        };
        while (quoteOpen(line)) {
            std::string more;
            bool got = false;
            try {
                got = readLine(more);
            } catch (const CsvError&) {
                throw malformed(tooLong(start));
            }
            if (!got) throw malformed(CsvError(start, "unterminated quoted field"));
            line += "\n" + more;
            taken.emplace_back(lineNumber, more);
            if (line.size() > maxCsvLine) throw malformed(tooLong(start));
        }
        if (!splitCsv(line, fields, problem)) throw malformed(CsvError(start, problem));
        if (fields.size() != columns)
            throw malformed(CsvError(start, std::to_string(fields.size()) + " fields, the header has " +
                                                std::to_string(columns)));
        const std::string ident = trimmed(fields[cIdent]);
        const std::string name = trimmed(fields[cName]);
        if (name.empty()) throw CsvError(start, "empty name");
        double lat = 0, lon = 0, elevation = 0;
        if (!parseNumber(fields[cLat], lat) || lat < -90 || lat > 90)
            throw CsvError(start, "latitude is not a number of degrees: \"" + fields[cLat] + "\"");
        if (!parseNumber(fields[cLon], lon) || lon < -180 || lon > 360)
            throw CsvError(start, "longitude is not a number of degrees: \"" + fields[cLon] + "\"");
        const std::string elev = trimmed(fields[cElev]);
        if (!elev.empty() && (!parseNumber(elev, elevation) || std::fabs(elevation) > 99999))
            throw CsvError(start, "elevation is not a number of feet: \"" + fields[cElev] + "\"");

        if (hasType && trimmed(fields[cType]) == "closed") {
            ++result.closed;
            return;
        }
        std::string state = trimmed(fields[cState]);
        if (!hasState) {
            size_t dash = state.find('-');
            if (dash != std::string::npos) state = state.substr(dash + 1);
        }
        ImportAirport airport{.ident = ident,
                              .name = name,
                              .state = state,
                              .municipality = hasTown ? trimmed(fields[cTown]) : std::string(),
                              .lat = lat,
                              .lonEast = lon,
                              .elevationFt = elev.empty() ? std::nullopt : std::optional<double>(elevation)};
        std::string why;
        std::optional<AirportRecord> r = importRecord(airport, why);
        if (!r) {
            result.skipped.push_back("line " + std::to_string(start) + ": " + ident + " " + name + ": " + why);
            return;
        }
        result.records.push_back(std::move(*r));
        result.rank.push_back(hasType ? csvTypeRank(trimmed(fields[cType])) : 0);
    };
    for (;;) {
        try {
            if (!readLine(line)) break;
        } catch (const CsvError& e) {
            if (lines == CsvLines::strict) throw;
            result.malformed.push_back(e);
            continue;
        }
        try {
            importLine(lineNumber);
        } catch (const CsvError& e) {
            if (lines == CsvLines::strict) throw;
            result.malformed.push_back(e);
        }
    }
    if (in.bad()) throw CsvError(lineNumber + 1, "read error");
    return result;
}

}  // namespace sky::airports
