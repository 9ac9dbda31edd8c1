#include "tools/simplans.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>

namespace sky::util {

namespace {

// ---- reading ----

std::string_view trimmed(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
           });
}

// A decimal number, the whole text of it; none for anything else.
std::optional<double> number(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The position's two numbers, checked; `where` says which point.
SimPoint placed(std::string_view lat, std::string_view lon, const std::string& where) {
    const std::optional<double> la = number(lat), lo = number(lon);
    if (!la) throw SimError(where + ": the latitude " + quotedText(lat) + " is not a number");
    if (!lo) throw SimError(where + ": the longitude " + quotedText(lon) + " is not a number");
    if (std::fabs(*la) > 90) throw SimError(where + ": the latitude " + quotedText(trimmed(lat)) + " is outside -90 to 90");
    if (std::fabs(*lo) > 180)
        throw SimError(where + ": the longitude " + quotedText(trimmed(lon)) + " is outside -180 to 180");
    SimPoint p;
    p.lat = *la;
    p.lon = *lo;
    return p;
}

std::vector<SimPoint> enough(std::vector<SimPoint> points) {
    if (points.empty()) throw SimError("no points");
    if (points.size() == 1) throw SimError("one point only (a route needs a departure and a destination)");
    return points;
}

// An ident of the simulators' files stands for blanks with '_'.
std::string blanked(std::string_view ident) {
    std::string s(ident);
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

int lineOf(std::string_view text, ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<ptrdiff_t>(offset, 0, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

void parseXml(pugi::xml_document& doc, std::string_view text) {
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) throw SimError("not XML (line " + std::to_string(lineOf(text, r.offset)) + ": " + r.description() + ")");
    if (!doc.document_element()) throw SimError("not XML (no root element)");
}

// The element's name without a namespace prefix.
std::string_view localName(const pugi::xml_node& n) {
    std::string_view name = n.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

pugi::xml_node child(const pugi::xml_node& n, std::string_view name) {
    for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_element && localName(c) == name) return c;
    return {};
}

std::vector<pugi::xml_node> children(const pugi::xml_node& n, std::string_view name) {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c : n.children())
        if (c.type() == pugi::node_element && localName(c) == name) out.push_back(c);
    return out;
}

std::vector<SimPoint> gpxPoints(const std::vector<pugi::xml_node>& nodes, const char* kind) {
    std::vector<SimPoint> points;
    for (const pugi::xml_node& n : nodes) {
        const std::string where = std::string(kind) + " " + std::to_string(points.size() + 1);
        if (!n.attribute("lat") || !n.attribute("lon")) throw SimError(where + ": no lat and lon");
        SimPoint p = placed(n.attribute("lat").value(), n.attribute("lon").value(), where);
        for (const char* text : {"name", "desc", "cmt"})
            if (p.name.empty()) p.name = trimmed(child(n, text).text().get());
        points.push_back(std::move(p));
    }
    return points;
}

std::vector<SimPoint> gpxOf(const pugi::xml_node& gpx) {
    const std::string version = gpx.attribute("version").value();
    if (version != "1.1" && version != "1.0")
        throw SimError("GPX version " + quotedText(version) + " is not read (1.0 or 1.1)");
    for (const pugi::xml_node& rte : children(gpx, "rte")) {
        std::vector<pugi::xml_node> points = children(rte, "rtept");
        if (!points.empty()) return enough(gpxPoints(points, "rtept"));
    }
    std::vector<pugi::xml_node> points = children(gpx, "wpt");
    if (!points.empty()) return enough(gpxPoints(points, "wpt"));
    for (const pugi::xml_node& trk : children(gpx, "trk"))
        for (const pugi::xml_node& seg : children(trk, "trkseg"))
            for (const pugi::xml_node& p : children(seg, "trkpt")) points.push_back(p);
    return enough(gpxPoints(points, "trkpt"));
}

// "N47° 26' 56.40"": the hemisphere, degrees, minutes and seconds. Older
// plans mark the degrees with '*' ("S25* 39' 6.00"").
std::optional<double> dmsValue(std::string_view s, char positive, char negative, double most) {
    s = trimmed(s);
    if (s.empty() || (s[0] != positive && s[0] != negative)) return std::nullopt;
    const double sign = s[0] == negative ? -1 : 1;
    s.remove_prefix(1);
    double parts[3] = {0, 0, 0};
    const std::string_view marks[3] = {"\xC2\xB0", "'", "\""};
    for (int i = 0; i < 3; ++i) {
        std::string_view used = marks[i];
        size_t mark = s.find(used);
        if (i == 0 && mark == std::string_view::npos) mark = s.find(used = "*");
        if (mark == std::string_view::npos) return std::nullopt;
        const std::optional<double> v = number(s.substr(0, mark));
        if (!v || *v < 0 || (i > 0 && *v >= 60)) return std::nullopt;
        parts[i] = *v;
        s.remove_prefix(mark + used.size());
    }
    if (!trimmed(s).empty()) return std::nullopt;
    const double v = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (v > most) return std::nullopt;
    return sign * v;
}

// "47.449,-122.309,+000433.00": decimal degrees, north and east positive.
std::optional<double> decimalValue(std::string_view s, double most) {
    const std::optional<double> v = number(s);
    if (!v || std::fabs(*v) > most) return std::nullopt;
    return v;
}

SimPoint plnPosition(std::string_view text, const std::string& where) {
    const size_t comma = text.find(',');
    const size_t comma2 = comma == std::string_view::npos ? comma : text.find(',', comma + 1);
    const std::string_view latText = text.substr(0, comma);
    const std::string_view lonText =
        comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1, comma2 - comma - 1);
    const bool hemisphere = !trimmed(latText).empty() && std::isalpha(static_cast<unsigned char>(trimmed(latText)[0]));
    const std::optional<double> lat = hemisphere ? dmsValue(latText, 'N', 'S', 90) : decimalValue(latText, 90);
    const std::optional<double> lon = comma == std::string_view::npos ? std::nullopt
                                      : hemisphere                    ? dmsValue(lonText, 'E', 'W', 180)
                                                                      : decimalValue(lonText, 180);
    if (!lat || !lon)
        throw SimError(where + ": the position " + quotedText(text) +
                       " is neither hemisphere, degrees, minutes and seconds nor decimal degrees within range");
    SimPoint p;
    p.lat = *lat;
    p.lon = *lon;
    return p;
}

PointKind plnKind(std::string_view type) {
    if (type == "Airport") return PointKind::airport;
    if (type == "VOR") return PointKind::vor;
    if (type == "NDB") return PointKind::ndb;
    if (type == "Intersection") return PointKind::fix;
    return PointKind::user;
}

std::vector<SimPoint> plnOf(const pugi::xml_node& root) {
    const std::string version = root.attribute("version").value();
    if (root.attribute("version") && version != "1,0" && version != "1.0")
        throw SimError("SimBase.Document version " + quotedText(version) + " is not read (1,0)");
    const pugi::xml_node plan = child(root, "FlightPlan.FlightPlan");
    if (!plan) throw SimError("no FlightPlan.FlightPlan element");
    std::vector<SimPoint> points;
    for (const pugi::xml_node& w : children(plan, "ATCWaypoint")) {
        const std::string where = "ATCWaypoint " + std::to_string(points.size() + 1);
        const pugi::xml_node position = child(w, "WorldPosition");
        const pugi::xml_node icao = child(w, "ICAO");
        const std::string_view ident = trimmed(child(icao, "ICAOIdent").text().get());
        SimPoint p;
        if (position && !trimmed(position.text().get()).empty()) {
            p = plnPosition(position.text().get(), where);
        } else {
            // Named by its ident only, as MSFS 2024 writes its waypoints.
            p.positioned = false;
            if (ident.empty() && trimmed(w.attribute("id").value()).empty())
                throw SimError(where + ": neither a WorldPosition nor an ident");
        }
        p.name = blanked(trimmed(w.attribute("id").value()));
        p.kind = plnKind(trimmed(child(w, "ATCWaypointType").text().get()));
        if (p.kind != PointKind::user) p.ident = ident.empty() ? std::string_view(p.name) : ident;
        p.region = trimmed(child(icao, "ICAORegion").text().get());
        if (p.name.empty()) p.name = ident;
        if (!p.positioned && p.ident.empty()) p.ident = p.name;
        points.push_back(std::move(p));
    }
    // MSFS 2024 may leave the airports out of the waypoints: then the plan's
    // DepartureID and DestinationID (at their LLA, else by ident) are the
    // first and last points. A waypoint that is an airport, carries that
    // id (blanks and '_' alike, any case) or stands at that LLA is the
    // airport itself.
    auto sameIdent = [](std::string_view a, std::string_view b) {
        auto fold = [](char c) { return c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
        return a.size() == b.size() &&
               std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return fold(x) == fold(y); });
    };
    auto airport = [&](const char* idTag, const char* llaTag) -> std::optional<SimPoint> {
        const std::string_view id = trimmed(child(plan, idTag).text().get());
        if (id.empty()) return std::nullopt;
        SimPoint p;
        p.positioned = false;
        const std::string_view at = trimmed(child(plan, llaTag).text().get());
        try {
            if (!at.empty()) p = plnPosition(at, llaTag);
        } catch (const SimError&) {
            // A header position that does not read leaves the ident.
        }
        p.name = p.ident = std::string(id);
        p.kind = PointKind::airport;
        return p;
    };
    auto standsFor = [&](const SimPoint& w, const SimPoint& a) {
        return w.kind == PointKind::airport || sameIdent(w.ident, a.ident) || sameIdent(w.name, a.ident) ||
               (w.positioned && a.positioned && w.lat == a.lat && w.lon == a.lon);
    };
    if (const std::optional<SimPoint> from = airport("DepartureID", "DepartureLLA");
        from && (points.empty() || !standsFor(points.front(), *from)))
        points.insert(points.begin(), *from);
    if (const std::optional<SimPoint> to = airport("DestinationID", "DestinationLLA");
        to && (points.size() < 2 || !standsFor(points.back(), *to)))
        points.push_back(*to);
    return enough(std::move(points));
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    for (size_t i = 0; i < line.size();) {
        const size_t a = line.find_first_not_of(" \t\r", i);
        if (a == std::string_view::npos) break;
        const size_t b = std::min(line.find_first_of(" \t\r", a), line.size());
        words.push_back(line.substr(a, b - a));
        i = b;
    }
    return words;
}

// The lines of a text file with their numbers, blank lines skipped.
struct Lines {
    std::string_view text;
    size_t at = 0;
    int number = 0;
    bool next(std::vector<std::string_view>& words) {
        while (at < text.size()) {
            const size_t end = std::min(text.find('\n', at), text.size());
            const std::string_view line = text.substr(at, end - at);
            at = end + 1;
            ++number;
            words = wordsOf(line);
            if (!words.empty()) return true;
        }
        return false;
    }
    std::string where() const { return "line " + std::to_string(number); }
};

}  // namespace

std::string quotedText(std::string_view text) {
    constexpr size_t mostShown = 80;
    std::string out = "\"";
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++chars) {
        if (chars == mostShown) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        bool valid = len > 0 && i + len <= text.size();
        for (size_t k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid && len == 2 && c < 0xC2) valid = false;
        if (valid && len == 1 && c >= 0x20 && c != 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else if (valid && len > 1) {
            out.append(text.substr(i, len));
            // C1 controls (U+0080 to U+009F) act on terminals too.
            if (len == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
                out.resize(out.size() - 2);
                char t[16];
                std::snprintf(t, sizeof t, "\\xc2\\x%02x", static_cast<unsigned char>(text[i + 1]));
                out += t;
            }
        } else {
            char t[8];
            std::snprintf(t, sizeof t, "\\x%02x", c);
            out += t;
            len = 1;
        }
        i += len;
    }
    return out + "\"";
}

namespace {

PointKind fmsKind(std::string_view type) {
    if (type == "1") return PointKind::airport;
    if (type == "2") return PointKind::ndb;
    if (type == "3") return PointKind::vor;
    if (type == "11") return PointKind::fix;
    return PointKind::user;
}

std::vector<SimPoint> fmsOf(std::string_view text, std::vector<std::string>& warnings) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Lines lines{text};
    std::vector<std::string_view> w;
    if (!lines.next(w) || w.size() != 1 || (w[0] != "I" && w[0] != "A"))
        throw SimError("not XML, and not an X-Plane flight plan (the first line is not I or A)");
    if (!lines.next(w) || w.size() != 2 || !sameWord(w[1], "version"))
        throw SimError("not an X-Plane flight plan (" + lines.where() + " is not the version)");
    std::vector<SimPoint> points;
    // An entry without a position, or at 0/0, is named by its ident only.
    auto point = [&](std::string_view type, std::string_view ident, std::optional<std::string_view> lat,
                     std::optional<std::string_view> lon) {
        if (!number(type)) throw SimError(lines.where() + ": the type " + quotedText(type) + " is not a number");
        SimPoint p;
        if (lat && lon) p = placed(*lat, *lon, lines.where());
        p.positioned = lat && lon && (p.lat != 0 || p.lon != 0);
        p.name = blanked(ident);
        p.kind = fmsKind(trimmed(type));
        if (p.kind != PointKind::user || !p.positioned) p.ident = ident;
        points.push_back(std::move(p));
    };
    if (w[0] == "3") {
        // Two numbers, then "type ident altitude lat lon" to a type 0.
        for (int i = 0; i < 2; ++i)
            if (!lines.next(w) || w.size() != 1 || !number(w[0]))
                throw SimError(lines.where() + ": a count of version 3 is missing");
        while (lines.next(w)) {
            if (w[0] == "0") break;
            if (w.size() != 5) throw SimError(lines.where() + ": not type, ident, altitude, latitude and longitude");
            point(w[0], w[1], w[3], w[4]);
        }
        return enough(std::move(points));
    }
    if (w[0] != "1100") throw SimError("X-Plane flight plan version " + quotedText(w[0]) + " is not read (1100 or 3)");
    std::optional<long> count;
    while (!count && lines.next(w)) {
        if (w[0] == "NUMENR") {
            const std::optional<double> n = w.size() == 2 ? number(w[1]) : std::nullopt;
            if (!n || *n < 0 || *n != std::floor(*n) || *n > 100000)
                throw SimError(lines.where() + ": NUMENR is not a count");
            count = static_cast<long>(*n);
        }
        // CYCLE, ADEP, ADES, DEP, DES and the runways and procedures: the
        // en-route lines carry every point.
    }
    if (!count) throw SimError("no NUMENR line");
    // An en-route line: type, ident, via, altitude, and the position
    // (which an entry named by its ident alone may lack).
    auto entry = [&](const std::vector<std::string_view>& words) {
        if (words.size() == 6) return point(words[0], words[1], words[4], words[5]);
        if (words.size() == 4) return point(words[0], words[1], std::nullopt, std::nullopt);
        throw SimError(lines.where() + ": not type, ident, via, altitude, latitude and longitude");
    };
    while (static_cast<long>(points.size()) < *count) {
        if (!lines.next(w))
            throw SimError("NUMENR says " + std::to_string(*count) + " points, the file has " +
                           std::to_string(points.size()));
        entry(w);
    }
    // Entries past the count are read too, and told.
    while (lines.next(w) && (w.size() == 6 || w.size() == 4) && number(w[0])) entry(w);
    if (static_cast<long>(points.size()) > *count)
        warnings.push_back("NUMENR says " + std::to_string(*count) + " points, the file has " +
                           std::to_string(points.size()) + ": all " + std::to_string(points.size()) + " read");
    return enough(std::move(points));
}

void putUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// A text that starts with a UTF-16 byte order mark, as UTF-8 (a lone
// surrogate as U+FFFD); any other text as it is.
std::optional<std::string> fromUtf16(std::string_view text) {
    if (text.size() < 2) return std::nullopt;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    bool little = false;
    if (byte(0) == 0xFF && byte(1) == 0xFE)
        little = true;
    else if (!(byte(0) == 0xFE && byte(1) == 0xFF))
        return std::nullopt;
    std::string out;
    out.reserve(text.size());
    const auto unit = [&](size_t i) -> uint32_t {
        return little ? byte(i) | (byte(i + 1) << 8) : (byte(i) << 8) | byte(i + 1);
    };
    for (size_t i = 2; i + 1 < text.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < text.size() && unit(i + 2) >= 0xDC00 && unit(i + 2) < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
            i += 2;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        putUtf8(out, c);
    }
    return out;
}

}  // namespace

SimPlan readSimFile(std::string_view text) {
    const std::optional<std::string> utf8 = fromUtf16(text);
    if (utf8) text = *utf8;
    SimPlan plan;
    std::string_view head = text;
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    head = trimmed(head.substr(0, 4096));
    if (head.empty() || head[0] != '<') {
        plan.points = fmsOf(text, plan.warnings);
        return plan;
    }
    pugi::xml_document doc;
    parseXml(doc, text);
    const pugi::xml_node root = doc.document_element();
    if (localName(root) == "gpx")
        plan.points = gpxOf(root);
    else if (std::string_view(root.name()) == "SimBase.Document")
        plan.points = plnOf(root);
    else
        throw SimError("the root element is " + quotedText(root.name()) + ", neither gpx nor SimBase.Document");
    return plan;
}

std::vector<SimPoint> readSimPlan(std::string_view text) { return readSimFile(text).points; }

namespace {

// ---- writing ----

std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Texts for XML: control characters, which XML 1.0 cannot hold, as blanks.
std::string xmlSafe(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return out;
}

std::string saved(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

void declaration(pugi::xml_document& doc) {
    pugi::xml_node d = doc.append_child(pugi::node_declaration);
    d.append_attribute("version") = "1.0";
    d.append_attribute("encoding") = "UTF-8";
}

void textChild(pugi::xml_node parent, const char* name, const std::string& text) {
    parent.append_child(name).text().set(xmlSafe(text).c_str());
}

// An airport point is named by its ident where it has one, its name then
// the description.
void rtept(pugi::xml_node rte, const RoutePoint& p, const std::string& ident = {}) {
    pugi::xml_node pt = rte.append_child("rtept");
    pt.append_attribute("lat") = fixed(p.lat, 6).c_str();
    pt.append_attribute("lon") = fixed(p.lon, 6).c_str();
    if (p.metres) textChild(pt, "ele", fixed(*p.metres, 1));
    const std::string& name = ident.empty() ? p.name : ident;
    if (!name.empty()) textChild(pt, "name", name);
    if (!ident.empty() && !p.name.empty()) textChild(pt, "desc", p.name);
}

double feetOf(const RoutePoint& p) { return p.metres ? *p.metres / 0.3048 : 0; }

// An ident of the simulators' files: no blanks (they become '_') and no
// control characters; a point without a name takes `fallback`.
std::string identText(const std::string& name, const std::string& fallback) {
    std::string s;
    for (char c : name) s += static_cast<unsigned char>(c) <= ' ' ? '_' : c;
    return s.empty() ? fallback : s;
}

bool isIdent(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// "N47° 26' 56.400"": degrees, minutes and seconds to the thousandth, so
// that a position read back lies within 1e-6 degree (the hundredth a
// simulator writes is 2.8e-6).
std::string dms(double v, char positive, char negative) {
    const long long thousandths = std::llround(std::fabs(v) * 3600000);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%c%lld\xC2\xB0 %lld' %lld.%03lld\"", v < 0 ? negative : positive,
                  thousandths / 3600000, thousandths / 60000 % 60, thousandths / 1000 % 60, thousandths % 1000);
    return buf;
}

std::string lla(double lat, double lon, double feet) {
    char alt[32];
    std::snprintf(alt, sizeof alt, "%+010.2f", feet);
    return dms(lat, 'N', 'S') + "," + dms(lon, 'E', 'W') + "," + alt;
}

}  // namespace

std::string gpxText(const Route& route, const RouteIdents& idents) {
    pugi::xml_document doc;
    declaration(doc);
    pugi::xml_node gpx = doc.append_child("gpx");
    gpx.append_attribute("version") = "1.1";
    gpx.append_attribute("creator") = "skyutil";
    gpx.append_attribute("xmlns") = "http://www.topografix.com/GPX/1/1";
    gpx.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
    gpx.append_attribute("xsi:schemaLocation") =
        "http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd";
    pugi::xml_node rte = gpx.append_child("rte");
    textChild(rte, "name", route.from.name + " - " + route.to.name);
    rtept(rte, route.from, isIdent(idents.from) ? idents.from : std::string());
    for (const RoutePoint& p : route.checkpoints) rtept(rte, p);
    rtept(rte, route.to, isIdent(idents.to) ? idents.to : std::string());
    return saved(doc);
}

std::string fmsText(const Route& route, const RouteIdents& idents, double altitudeFeet) {
    // The cycle is mandatory, and any one is taken for a plan of airports
    // and latitude/longitude points.
    std::string out = "I\n1100 Version\nCYCLE 2501\n";
    const std::string from = isIdent(idents.from) ? idents.from : identText(route.from.name, "DEP");
    const std::string to = isIdent(idents.to) ? idents.to : identText(route.to.name, "DES");
    out += (isIdent(idents.from) ? "ADEP " : "DEP ") + from + "\n";
    out += (isIdent(idents.to) ? "ADES " : "DES ") + to + "\n";
    out += "NUMENR " + std::to_string(route.checkpoints.size() + 2) + "\n";
    // A navaid or fix is the simulator's own entry by its ident; any other
    // point that is not an airport an unnamed latitude/longitude point, all
    // on direct legs.
    auto line = [&](const char* type, const std::string& ident, const char* via, double feet, const RoutePoint& p) {
        out += std::string(type) + " " + ident + " " + via + " " + fixed(feet, 6) + " " + fixed(p.lat, 6) + " " +
               fixed(p.lon, 6) + "\n";
    };
    line(isIdent(idents.from) ? "1" : "28", from, isIdent(idents.from) ? "ADEP" : "DRCT", feetOf(route.from), route.from);
    for (size_t i = 0; i < route.checkpoints.size(); ++i) {
        const RoutePoint& p = route.checkpoints[i];
        const char* type = !isIdent(p.ident)            ? "28"
                           : p.kind == PointKind::ndb ? "2"
                           : p.kind == PointKind::vor ? "3"
                           : p.kind == PointKind::fix ? "11"
                                                      : "28";
        const std::string ident =
            std::string(type) == "28" ? identText(p.name, "WPT" + std::to_string(i + 1)) : p.ident;
        line(type, ident, "DRCT", altitudeFeet, p);
    }
    line(isIdent(idents.to) ? "1" : "28", to, isIdent(idents.to) ? "ADES" : "DRCT", feetOf(route.to), route.to);
    return out;
}

std::string plnText(const Route& route, const RouteIdents& idents, double altitudeFeet) {
    const std::string from = isIdent(idents.from) ? idents.from : identText(route.from.name, "DEP");
    const std::string to = isIdent(idents.to) ? idents.to : identText(route.to.name, "DES");
    pugi::xml_document doc;
    declaration(doc);
    pugi::xml_node root = doc.append_child("SimBase.Document");
    root.append_attribute("Type") = "AceXML";
    root.append_attribute("version") = "1,0";
    textChild(root, "Descr", "AceXML Document");
    pugi::xml_node plan = root.append_child("FlightPlan.FlightPlan");
    textChild(plan, "Title", from + " to " + to);
    textChild(plan, "FPType", "VFR");
    textChild(plan, "RouteType", "Direct");
    textChild(plan, "CruisingAlt", fixed(altitudeFeet, 0));
    textChild(plan, "DepartureID", from);
    textChild(plan, "DepartureLLA", lla(route.from.lat, route.from.lon, feetOf(route.from)));
    textChild(plan, "DestinationID", to);
    textChild(plan, "DestinationLLA", lla(route.to.lat, route.to.lon, feetOf(route.to)));
    textChild(plan, "Descr", from + ", " + to);
    textChild(plan, "DepartureName", route.from.name);
    textChild(plan, "DestinationName", route.to.name);
    pugi::xml_node version = plan.append_child("AppVersion");
    textChild(version, "AppVersionMajor", "11");
    textChild(version, "AppVersionBuild", "282174");
    // Points of our own carry an ICAO block with their id too: the world
    // map of MSFS 2020 misplaces user points without one.
    // A navaid or fix carries its region too, so that the simulator links
    // it to its own.
    auto waypoint = [&](const std::string& id, const char* type, const RoutePoint& p, double feet,
                        const std::string& region) {
        pugi::xml_node w = plan.append_child("ATCWaypoint");
        w.append_attribute("id") = xmlSafe(id).c_str();
        textChild(w, "ATCWaypointType", type);
        textChild(w, "WorldPosition", lla(p.lat, p.lon, feet));
        pugi::xml_node icao = w.append_child("ICAO");
        if (!region.empty()) textChild(icao, "ICAORegion", region);
        textChild(icao, "ICAOIdent", id);
    };
    waypoint(from, isIdent(idents.from) ? "Airport" : "User", route.from, feetOf(route.from), {});
    for (size_t i = 0; i < route.checkpoints.size(); ++i) {
        const RoutePoint& p = route.checkpoints[i];
        const char* type = !isIdent(p.ident)            ? "User"
                           : p.kind == PointKind::ndb ? "NDB"
                           : p.kind == PointKind::vor ? "VOR"
                           : p.kind == PointKind::fix ? "Intersection"
                                                      : "User";
        if (std::string(type) == "User")
            waypoint(identText(p.name, "WPT" + std::to_string(i + 1)), type, p, altitudeFeet, {});
        else
            waypoint(p.ident, type, p, altitudeFeet, isIdent(p.region) ? p.region : std::string());
    }
    waypoint(to, isIdent(idents.to) ? "Airport" : "User", route.to, feetOf(route.to), {});
    return saved(doc);
}

}  // namespace sky::util
