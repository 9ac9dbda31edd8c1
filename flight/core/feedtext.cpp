#include "flight/feedtext.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace sky::flight {

namespace {

constexpr double knotsPerMetreSecond = 3600.0 / 1852.0;
constexpr double feetPerMetre = 1 / 0.3048;
// Beyond these nothing flies: the value is a fault, not a position.
constexpr double maxSpeedKt = 2000;
constexpr double minAltitudeMetres = -1500, maxAltitudeMetres = 30000;

std::vector<std::string_view> splitFields(std::string_view s) {
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t comma = s.find(',');
        fields.push_back(s.substr(0, comma));
        if (comma == std::string_view::npos) return fields;
        s.remove_prefix(comma + 1);
    }
}

// A plain decimal number: an optional sign, digits, at most one point
// (no exponent, no "nan" or "inf").
std::optional<double> number(std::string_view s, bool sign = true) {
    size_t i = 0;
    if (sign && !s.empty() && (s[0] == '-' || s[0] == '+')) i = 1;
    bool digit = false, point = false;
    for (size_t j = i; j < s.size(); ++j) {
        if (s[j] >= '0' && s[j] <= '9')
            digit = true;
        else if (s[j] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digit) return std::nullopt;
    if (s[0] == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

struct Bad {
    Problem problem;
};

Reading bad(FeedKind feed, Problem p) {
    Reading r;
    r.kind = Reading::Kind::bad;
    r.feed = feed;
    r.problem = p;
    return r;
}

// ddmm.mmmm or dddmm.mmmm with its hemisphere letter.
double angle(std::string_view value, std::string_view hemisphere, int degreeDigits, char positive, char negative,
             double limit) {
    if (value.empty() || hemisphere.size() != 1) throw Bad{Problem::fields};
    const size_t point = value.find('.');
    const size_t whole = point == std::string_view::npos ? value.size() : point;
    if (whole != static_cast<size_t>(degreeDigits) + 2) throw Bad{Problem::fields};
    const auto degrees = number(value.substr(0, static_cast<size_t>(degreeDigits)), false);
    const auto minutes = number(value.substr(static_cast<size_t>(degreeDigits)), false);
    if (!degrees || !minutes) throw Bad{Problem::fields};
    if (*minutes >= 60) throw Bad{Problem::range};
    double v = *degrees + *minutes / 60;
    if (v > limit) throw Bad{Problem::range};
    if (hemisphere[0] == negative)
        v = -v;
    else if (hemisphere[0] != positive)
        throw Bad{Problem::fields};
    return v;
}

// hhmmss or hhmmss.sss: seconds after midnight.
double timeOfDay(std::string_view s) {
    if (s.size() < 6 || (s.size() > 6 && s[6] != '.')) throw Bad{Problem::fields};
    const auto h = number(s.substr(0, 2), false), m = number(s.substr(2, 2), false), sec = number(s.substr(4), false);
    if (!h || !m || !sec || s.substr(0, 4).find('.') != std::string_view::npos) throw Bad{Problem::fields};
    if (*h >= 24 || *m >= 60 || *sec >= 61) throw Bad{Problem::range};
    return *h * 3600 + *m * 60 + *sec;
}

std::optional<double> optionalNumber(std::string_view s, double least, double most) {
    if (s.empty()) return std::nullopt;
    const auto v = number(s);
    if (!v) throw Bad{Problem::fields};
    if (*v < least || *v > most) throw Bad{Problem::range};
    return v;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

Reading nmea(std::string_view line) {
    const size_t star = line.rfind('*');
    if (star == std::string_view::npos || star + 3 != line.size()) return bad(FeedKind::nmea, Problem::checksum);
    const int hi = hexDigit(line[star + 1]), lo = hexDigit(line[star + 2]);
    unsigned sum = 0;
    for (size_t i = 1; i < star; ++i) sum ^= static_cast<unsigned char>(line[i]);
    if (hi < 0 || lo < 0 || sum != static_cast<unsigned>(hi * 16 + lo)) return bad(FeedKind::nmea, Problem::checksum);
    const std::vector<std::string_view> f = splitFields(line.substr(1, star - 1));
    if (f[0].size() != 5) return bad(FeedKind::nmea, Problem::fields);
    const std::string_view type = f[0].substr(2);
    Reading r;
    r.feed = FeedKind::nmea;
    try {
        if (type == "RMC") {
            if (f.size() < 10) throw Bad{Problem::fields};
            if (f[2] != "A") {
                if (f[2] != "V") throw Bad{Problem::fields};
                return r;  // no fix
            }
            const double t = timeOfDay(f[1]);
            r.fix.lat = angle(f[3], f[4], 2, 'N', 'S', 90);
            r.fix.lon = angle(f[5], f[6], 3, 'E', 'W', 180);
            r.fix.groundSpeedKt = optionalNumber(f[7], 0, maxSpeedKt);
            r.fix.trackTrue = optionalNumber(f[8], 0, 360);
            const std::string_view d = f[9];
            if (d.size() != 6 || d.find_first_not_of("0123456789") != std::string_view::npos) throw Bad{Problem::fields};
            const int day = (d[0] - '0') * 10 + (d[1] - '0'), month = (d[2] - '0') * 10 + (d[3] - '0');
            const int yy = (d[4] - '0') * 10 + (d[5] - '0');
            if (day < 1 || day > 31 || month < 1 || month > 12) throw Bad{Problem::range};
            r.fix.utc = unixSeconds(yy < 80 ? 2000 + yy : 1900 + yy, month, day, t);
            r.fix.timeOfDay = t;
            if (f.size() > 11 && !f[10].empty()) {
                const auto v = optionalNumber(f[10], 0, 180);
                if (f[11] != "E" && f[11] != "W") throw Bad{Problem::fields};
                r.fix.variationEast = f[11] == "W" ? -*v : *v;
            }
        } else if (type == "GGA") {
            if (f.size() < 10) throw Bad{Problem::fields};
            if (f[6].empty() || f[6].find_first_not_of("0123456789") != std::string_view::npos) throw Bad{Problem::fields};
            if (f[6] == "0") return r;  // no fix
            r.fix.timeOfDay = timeOfDay(f[1]);
            r.fix.lat = angle(f[2], f[3], 2, 'N', 'S', 90);
            r.fix.lon = angle(f[4], f[5], 3, 'E', 'W', 180);
            if (const auto metres = optionalNumber(f[9], minAltitudeMetres, maxAltitudeMetres)) r.fix.altitudeFt = *metres * feetPerMetre;
        } else {
            return r;
        }
    } catch (const Bad& b) {
        return bad(FeedKind::nmea, b.problem);
    }
    r.kind = Reading::Kind::position;
    return r;
}

// XGPSname,longitude,latitude,altitude m,track,ground speed m/s
Reading xgps(std::string_view line) {
    const std::vector<std::string_view> f = splitFields(line);
    if (f.size() != 6) return bad(FeedKind::xgps, Problem::fields);
    Reading r;
    r.feed = FeedKind::xgps;
    try {
        const auto lon = optionalNumber(f[1], -180, 180), lat = optionalNumber(f[2], -90, 90);
        const auto metres = optionalNumber(f[3], minAltitudeMetres, maxAltitudeMetres);
        const auto track = optionalNumber(f[4], -360, 360);
        const auto mps = optionalNumber(f[5], 0, maxSpeedKt / knotsPerMetreSecond);
        if (!lon || !lat) throw Bad{Problem::fields};
        r.fix.lat = *lat;
        r.fix.lon = *lon;
        if (metres) r.fix.altitudeFt = *metres * feetPerMetre;
        if (track) r.fix.trackTrue = std::fmod(*track + 360, 360);
        if (mps) r.fix.groundSpeedKt = *mps * knotsPerMetreSecond;
    } catch (const Bad& b) {
        return bad(FeedKind::xgps, b.problem);
    }
    r.kind = Reading::Kind::position;
    return r;
}

bool printable(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) return false;
    return true;
}

}  // namespace

std::string_view feedName(FeedKind kind) {
    switch (kind) {
        case FeedKind::nmea: return "NMEA";
        case FeedKind::xgps: return "XGPS";
        case FeedKind::gpsd: return "gpsd";
        default: return "";
    }
}

std::string_view problemName(Problem p) {
    constexpr std::string_view names[problemCount] = {"",          "checksum", "missing fields", "out of range",
                                                      "oversize", "binary",   "unknown"};
    return names[static_cast<size_t>(p)];
}

double unixSeconds(int year, int month, int day, double secondsOfDay) {
    // Days from 1970-01-01 of a proleptic Gregorian date.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe - 719468;
    return static_cast<double>(days) * 86400 + secondsOfDay;
}

Reading readSentence(std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.size() > maxDatagram) return bad(FeedKind::none, Problem::oversize);
    if (!printable(line)) return bad(FeedKind::none, Problem::binary);
    if (!line.empty() && line[0] == '$') return nmea(line);
    if (line.substr(0, 4) == "XGPS") return xgps(line);
    return bad(FeedKind::none, Problem::unknown);
}

std::vector<Reading> readDatagram(std::string_view bytes) {
    if (bytes.size() > maxDatagram) return {bad(FeedKind::none, Problem::oversize)};
    std::vector<Reading> readings;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        readings.push_back(readSentence(line));
    }
    return readings;
}

}  // namespace sky::flight
