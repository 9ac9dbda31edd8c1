#include "tools/navdata.h"

#include <GeographicLib/Geodesic.hpp>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <tuple>

#include "airports/database.h"

namespace sky::util {

namespace {

constexpr std::string_view kindNames[] = {"NDB", "VOR", "VOR-DME", "VORTAC", "DME", "TACAN", "ILS", "LOC", "FIX"};
constexpr std::string_view HEADER = "sky navigation data 1\t";

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upperText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = upper(c);
    return out;
}

// The name without a last word that only repeats the kind ("SEATTLE VORTAC").
std::string withoutKind(std::string name, NavKind kind) {
    const std::string_view k = kindName(kind);
    if (name.size() > k.size() && name.compare(name.size() - k.size(), k.size(), k) == 0 &&
        (name[name.size() - k.size() - 1] == ' ' || name[name.size() - k.size() - 1] == '\t')) {
        name.resize(name.size() - k.size());
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t')) name.pop_back();
    }
    return name;
}

std::string_view lastWord(std::string_view name) {
    const size_t blankAt = name.find_last_of(" \t");
    return blankAt == std::string_view::npos ? name : name.substr(blankAt + 1);
}

constexpr size_t identMost = 10, regionMost = 6;

// What a nav.dat row is: kept as a navaid, not kept, or unknown.
enum class RowKind { navaid, ignored, unknown };

RowKind navRowKind(long code, int version) {
    switch (code) {
        case 2: case 3: case 4: case 5: case 13: return RowKind::navaid;
        case 6: case 7: case 8: case 9: case 12: return RowKind::ignored;
        case 14: case 15: case 16: return version >= 1100 ? RowKind::ignored : RowKind::unknown;
        default: return RowKind::unknown;
    }
}

Navaid navaidRow(const std::vector<std::string_view>& words, std::string_view line, long code, int version) {
    const RowWords r{words};
    const bool regions = version >= 1100;
    const bool localizer = code == 4 || code == 5;
    // Localizers name their airport and runway before the name; from 1100
    // every navaid has its terminal region and ICAO region there too.
    const size_t nameAt = localizer ? (regions ? 11 : 10) : (regions ? 10 : 8);
    r.need(nameAt, localizer ? "a localizer" : code == 2 ? "an NDB" : code == 3 ? "a VOR" : "a DME");
    Navaid n;
    n.position = r.position(1);
    n.elevationFt = r.real(3, "elevation", -2000, 30000);
    double frequency = 0;
    switch (code) {
        case 2: frequency = r.real(4, "NDB frequency", 100, 1800); break;
        case 3: frequency = r.real(4, "VOR frequency", 10800, 11800); break;
        case 4: case 5: frequency = r.real(4, "localizer frequency", 10800, 11800); break;
        default: frequency = r.real(4, "DME frequency", 10800, 13600); break;
    }
    r.real(5, "range", -1e9, 1e9);  // not kept; 1200 encodes service volumes there
    const double value = r.real(6, code == 3 ? "variation" : code == 4 || code == 5 ? "bearing" : "value", -1e9, 1e9);
    n.ident = r.ident(7);
    std::string name = textOf(restOf(line, nameAt));
    if (localizer) {
        n.airport = r.word(8, "airport", identMost);
        if (regions) n.region = r.word(9, "region", regionMost);
        const std::string runway = r.word(regions ? 10 : 9, "runway", identMost);
        n.kind = code == 4 ? NavKind::ils : NavKind::localizer;
        n.name = name.empty() ? runway : runway + " " + name;
    } else {
        if (regions) n.region = r.word(9, "region", regionMost);
        const std::string_view suffix = lastWord(name);
        if (code == 2)
            n.kind = NavKind::ndb;
        else if (code == 3)
            n.kind = suffix == "VORTAC"                        ? NavKind::vortac
                     : suffix == "VOR-DME" || suffix == "VOR/DME" ? NavKind::vorDme
                                                                  : NavKind::vor;
        else
            n.kind = suffix == "TACAN" ? NavKind::tacan : NavKind::dme;
        n.name = withoutKind(name, n.kind);
    }
    // NDBs in kHz; the others in tens of kHz.
    n.frequencyKhz = static_cast<int>(std::lround(code == 2 ? frequency : frequency * 10));
    if (code == 3) {
        // Given from -180 to 360 (352.1 is 7.9 W).
        if (value < -180 || value > 360) throw RowProblem{"variation " + excerpt(words[6], 20) + " is out of range"};
        n.declinationDeg = value > 180 ? value - 360 : value;
    }
    return n;
}

Navaid fixRow(const std::vector<std::string_view>& words, std::string_view line, int version) {
    const RowWords r{words};
    r.need(version >= 1100 ? 5 : 3, "a fix");
    Navaid n;
    n.kind = NavKind::fix;
    n.position = r.position(0);
    n.ident = r.ident(2);
    if (version >= 1100) n.region = r.word(4, "region", regionMost);
    if (version >= 1101 && words.size() >= 6) {
        long type = 0;
        if (!intWord(words[5], type) || type < 0) throw RowProblem{"bad waypoint type \"" + excerpt(words[5], 20) + "\""};
    }
    // 1200 gives a printed name after the type where there is one.
    if (version >= 1200) n.name = textOf(restOf(line, 6));
    return n;
}

std::string numberText(double v) {
    char buf[40];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

// The order of the file: ident (upper case), kind, position.
using SortKey = std::tuple<std::string, int, double, double, std::string>;
SortKey sortKey(const Navaid& n) {
    return std::make_tuple(upperText(n.ident), static_cast<int>(n.kind), n.position.lat, n.position.lon, n.ident);
}

// One line of the database: KEY KIND LAT LON ELEV FREQ DECL REGION AIRPORT
// IDENT NAME, separated by tabs.
constexpr size_t navFieldCount = 11;

std::string cleanField(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return out;
}

void appendLine(std::string& out, const Navaid& n) {
    out += upperText(n.ident);
    out += '\t';
    out += kindName(n.kind);
    out += '\t';
    out += numberText(n.position.lat);
    out += '\t';
    out += numberText(n.position.lon);
    out += '\t';
    if (n.elevationFt) out += numberText(*n.elevationFt);
    out += '\t';
    if (n.frequencyKhz) out += std::to_string(*n.frequencyKhz);
    out += '\t';
    if (n.declinationDeg) out += numberText(*n.declinationDeg);
    out += '\t';
    out += cleanField(n.region);
    out += '\t';
    out += cleanField(n.airport);
    out += '\t';
    out += cleanField(n.ident);
    out += '\t';
    out += cleanField(n.name);
    out += '\n';
}

bool splitTabs(std::string_view line, std::array<std::string_view, navFieldCount>& f) {
    size_t i = 0;
    for (size_t k = 0; k < navFieldCount; ++k) {
        const size_t tab = k + 1 < navFieldCount ? line.find('\t', i) : line.size();
        if (tab == std::string_view::npos) return false;
        f[k] = line.substr(i, tab - i);
        i = tab + 1;
    }
    return true;
}

bool dbReal(std::string_view s, double& v) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(v);
}

std::optional<Navaid> parseLine(std::string_view line) {
    std::array<std::string_view, navFieldCount> f;
    if (!splitTabs(line, f)) return std::nullopt;
    Navaid n;
    const std::optional<NavKind> kind = kindNamed(f[1]);
    if (!kind || !dbReal(f[2], n.position.lat) || !dbReal(f[3], n.position.lon)) return std::nullopt;
    n.kind = *kind;
    double v = 0;
    if (!f[4].empty()) {
        if (!dbReal(f[4], v)) return std::nullopt;
        n.elevationFt = v;
    }
    if (!f[5].empty()) {
        int k = 0;
        const auto [end, ec] = std::from_chars(f[5].data(), f[5].data() + f[5].size(), k);
        if (ec != std::errc() || end != f[5].data() + f[5].size()) return std::nullopt;
        n.frequencyKhz = k;
    }
    if (!f[6].empty()) {
        if (!dbReal(f[6], v)) return std::nullopt;
        n.declinationDeg = v;
    }
    n.region = f[7];
    n.airport = f[8];
    n.ident = f[9];
    n.name = f[10];
    return n;
}

// The great circle on a sphere, for passing over what lies far away.
double sphereNm(planner::GeoPosition a, planner::GeoPosition b) {
    constexpr double rad = 0.017453292519943295;
    const double dLat = (b.lat - a.lat) * rad, dLon = (b.lon - a.lon) * rad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(a.lat * rad) * std::cos(b.lat * rad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * 3440.065 * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace

std::string_view kindName(NavKind k) { return kindNames[static_cast<size_t>(k)]; }

std::optional<NavKind> kindNamed(std::string_view name) {
    for (size_t i = 0; i < std::size(kindNames); ++i)
        if (kindNames[i] == name) return static_cast<NavKind>(i);
    return std::nullopt;
}

bool isVor(NavKind k) { return k == NavKind::vor || k == NavKind::vorDme || k == NavKind::vortac; }
bool tunedInMhz(NavKind k) { return k != NavKind::ndb && k != NavKind::fix; }

std::string frequencyText(const Navaid& n) {
    if (!n.frequencyKhz) return {};
    char buf[32];
    if (tunedInMhz(n.kind))
        std::snprintf(buf, sizeof buf, "%d.%02d", *n.frequencyKhz / 1000, (*n.frequencyKhz % 1000) / 10);
    else
        std::snprintf(buf, sizeof buf, "%d", *n.frequencyKhz);
    return buf;
}

double distanceNm(planner::GeoPosition from, planner::GeoPosition to) {
    double metres = 0;
    GeographicLib::Geodesic::WGS84().Inverse(from.lat, from.lon, to.lat, to.lon, metres);
    return metres / 1852.0;
}

NavRead readNavRows(DatRows& rows, bool strict) {
    NavRead out;
    out.layout = rows.layout();
    out.version = rows.version();
    if (out.layout == DatLayout::apt) throw DatError("an apt.dat (airports), not a nav.dat or fix.dat");
    Problems problems{strict, {}};
    std::vector<std::string_view> words;
    while (rows.next(words)) {
        ++out.rows;
        const long line = rows.lineNumber();
        if (rows.lineTooLong()) {
            problems.add(line, "longer than " + std::to_string(maxDatLine / 1024) + " KB");
            continue;
        }
        try {
            if (out.layout == DatLayout::fix) {
                out.entries.push_back(fixRow(words, rows.line(), out.version));
                continue;
            }
            long code = 0;
            if (!intWord(words[0], code)) throw RowProblem{"not a row code: \"" + excerpt(words[0], 20) + "\""};
            switch (navRowKind(code, out.version)) {
                case RowKind::unknown: throw RowProblem{"unknown row code " + excerpt(words[0], 20)};
                case RowKind::ignored: ++out.ignored; break;
                case RowKind::navaid: out.entries.push_back(navaidRow(words, rows.line(), code, out.version)); break;
            }
        } catch (const RowProblem& p) {
            problems.add(rows, p);
        }
    }
    problems.finish(rows);
    out.problems = std::move(problems.list);
    return out;
}

NavRead readNavText(std::string_view text, bool strict) {
    TextLines lines(text);
    DatRows rows(lines);
    return readNavRows(rows, strict);
}

std::string navDatabaseText(std::vector<Navaid> entries) {
    std::vector<std::pair<SortKey, size_t>> order;
    order.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) order.emplace_back(sortKey(entries[i]), i);
    std::sort(order.begin(), order.end());
    size_t fixes = 0;
    for (const Navaid& n : entries) fixes += n.kind == NavKind::fix;
    std::string out(HEADER);
    out += std::to_string(entries.size() - fixes) + "\t" + std::to_string(fixes) + "\n";
    out.reserve(out.size() + entries.size() * 64);
    for (const auto& [key, i] : order) appendLine(out, entries[i]);
    return out;
}

void stageNavDatabase(airports::StagedFiles& files, const std::string& dir, std::vector<Navaid> entries) {
    files.stage(dir + navDataFile, navDatabaseText(std::move(entries)));
}

// The file's bytes: mapped, or a text of the tests.
struct NavDatabase::Store {
    std::string text;
    void* mapped = nullptr;
    size_t size = 0;
    std::string_view data;  // the lines after the header
    Store() = default;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store() {
        if (mapped) ::munmap(mapped, size);
    }

    // The start of the first line at or after pos.
    size_t lineAt(size_t pos) const {
        if (pos == 0 || pos >= data.size() || data[pos - 1] == '\n') return std::min(pos, data.size());
        const size_t nl = data.find('\n', pos);
        return nl == std::string_view::npos ? data.size() : nl + 1;
    }
    std::string_view lineFrom(size_t start) const {
        const size_t nl = data.find('\n', start);
        return data.substr(start, (nl == std::string_view::npos ? data.size() : nl) - start);
    }
    static std::string_view keyOf(std::string_view line) { return line.substr(0, line.find('\t')); }

    // The first line whose key is not below `key`.
    size_t lowerBound(std::string_view key) const {
        size_t lo = 0, hi = data.size();
        while (lo < hi) {
            const size_t mid = lo + (hi - lo) / 2;
            const size_t s = lineAt(mid);
            if (s >= hi) {
                hi = mid;
                continue;
            }
            if (keyOf(lineFrom(s)) < key)
                lo = s + 1;
            else
                hi = s;
        }
        return lineAt(lo);
    }

    template <typename Each>
    void forEach(Each each) const {
        size_t at = 0;
        while (at < data.size()) {
            const std::string_view line = lineFrom(at);
            at += line.size() + 1;
            each(line);
        }
    }
};

NavDatabase NavDatabase::fromText(std::string text) {
    auto store = std::make_shared<Store>();
    store->text = std::move(text);
    store->data = store->text;
    NavDatabase db;
    const std::string_view all = store->data;
    if (all.substr(0, HEADER.size()) != HEADER) throw NavDataError("not a navigation database (its first line)");
    const size_t nl = all.find('\n');
    if (nl == std::string_view::npos) throw NavDataError("not a navigation database (no line end)");
    std::string_view counts = all.substr(HEADER.size(), nl - HEADER.size());
    const size_t tab = counts.find('\t');
    if (tab == std::string_view::npos) throw NavDataError("not a navigation database (its counts)");
    const std::string_view navaids = counts.substr(0, tab), fixes = counts.substr(tab + 1);
    const auto a = std::from_chars(navaids.data(), navaids.data() + navaids.size(), db.navaids_);
    const auto b = std::from_chars(fixes.data(), fixes.data() + fixes.size(), db.fixes_);
    if (a.ec != std::errc() || b.ec != std::errc() || a.ptr != navaids.data() + navaids.size() ||
        b.ptr != fixes.data() + fixes.size())
        throw NavDataError("not a navigation database (its counts)");
    store->data = all.substr(nl + 1);
    db.store_ = std::move(store);
    return db;
}

std::optional<NavDatabase> NavDatabase::open(const std::string& dir) {
    std::string path = dir;
    if (!path.empty() && path.back() != '/') path += '/';
    path += navDataFile;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw NavDataError("cannot read " + path + ": " + std::strerror(errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw NavDataError("cannot read " + path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw NavDataError("cannot read " + path + ": not a regular file");
    if (static_cast<uint64_t>(st.st_size) > maxNavDataBytes)
        throw NavDataError("cannot read " + path + ": larger than " + std::to_string(maxNavDataBytes >> 20) + " MB");
    if (st.st_size == 0) throw NavDataError(path + " is empty: import the navigation data again");
    const size_t size = static_cast<size_t>(st.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) throw NavDataError("cannot read " + path + ": " + std::strerror(errno));
    auto store = std::make_shared<Store>();
    store->mapped = mapped;
    store->size = size;
    const std::string_view all(static_cast<const char*>(mapped), size);
    // The header alone is read here, as fromText reads it.
    const size_t nl = all.find('\n');
    if (nl == std::string_view::npos || nl > 200)
        throw NavDataError(path + " is not a navigation database: import the navigation data again");
    NavDatabase db;
    try {
        db = fromText(std::string(all.substr(0, nl + 1)));
    } catch (const NavDataError&) {
        throw NavDataError(path + " is not a navigation database: import the navigation data again");
    }
    store->data = all.substr(nl + 1);
    db.store_ = std::move(store);
    return db;
}

std::vector<Navaid> NavDatabase::find(std::string_view ident) const {
    std::vector<Navaid> out;
    const std::string key = upperText(ident);
    if (key.empty() || key.find_first_of("\t\n") != std::string::npos) return out;
    const Store& s = *store_;
    for (size_t at = s.lowerBound(key); at < s.data.size();) {
        const std::string_view line = s.lineFrom(at);
        if (Store::keyOf(line) != key) break;
        at += line.size() + 1;
        if (std::optional<Navaid> n = parseLine(line)) out.push_back(std::move(*n));
    }
    return out;
}

std::optional<Navaid> NavDatabase::nearest(std::string_view ident, planner::GeoPosition near) const {
    std::optional<Navaid> best;
    double bestNm = 0;
    for (Navaid& n : find(ident)) {
        const double d = distanceNm(near, n.position);
        if (!best || d < bestNm) {
            bestNm = d;
            best = std::move(n);
        }
    }
    return best;
}

std::vector<Navaid> NavDatabase::within(planner::GeoPosition at, double nm) const {
    std::vector<std::pair<double, Navaid>> found;
    if (!(nm >= 0)) return {};
    store_->forEach([&](std::string_view line) {
        std::array<std::string_view, navFieldCount> f;
        planner::GeoPosition p;
        if (!splitTabs(line, f) || !dbReal(f[2], p.lat) || !dbReal(f[3], p.lon)) return;
        // The sphere is within half a percent of the ellipsoid.
        if (std::fabs(p.lat - at.lat) * 59.5 > nm + 1 || sphereNm(at, p) > nm * 1.01 + 0.1) return;
        const double d = distanceNm(at, p);
        if (d > nm) return;
        if (std::optional<Navaid> n = parseLine(line)) found.emplace_back(d, std::move(*n));
    });
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Navaid> out;
    out.reserve(found.size());
    for (auto& [d, n] : found) out.push_back(std::move(n));
    return out;
}

std::vector<Navaid> NavDatabase::all() const {
    std::vector<Navaid> out;
    store_->forEach([&](std::string_view line) {
        if (std::optional<Navaid> n = parseLine(line)) out.push_back(std::move(*n));
    });
    return out;
}

}  // namespace sky::util
