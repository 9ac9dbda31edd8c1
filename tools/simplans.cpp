#include "tools/simplans.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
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
    if (!la) throw SimError(where + ": the latitude \"" + std::string(lat) + "\" is not a number");
    if (!lo) throw SimError(where + ": the longitude \"" + std::string(lon) + "\" is not a number");
    if (std::fabs(*la) > 90) throw SimError(where + ": the latitude " + std::string(trimmed(lat)) + " is outside -90 to 90");
    if (std::fabs(*lo) > 180)
        throw SimError(where + ": the longitude " + std::string(trimmed(lon)) + " is outside -180 to 180");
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
        p.name = trimmed(child(n, "name").text().get());
        points.push_back(std::move(p));
    }
    return points;
}

std::vector<SimPoint> gpxOf(const pugi::xml_node& gpx) {
    const std::string version = gpx.attribute("version").value();
    if (version != "1.1" && version != "1.0")
        throw SimError("GPX version \"" + version + "\" is not read (1.0 or 1.1)");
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

// "N47° 26' 56.40"": the hemisphere, degrees, minutes and seconds.
std::optional<double> dmsValue(std::string_view s, char positive, char negative, double most) {
    s = trimmed(s);
    if (s.empty() || (s[0] != positive && s[0] != negative)) return std::nullopt;
    const double sign = s[0] == negative ? -1 : 1;
    s.remove_prefix(1);
    double parts[3] = {0, 0, 0};
    const std::string_view marks[3] = {"\xC2\xB0", "'", "\""};
    for (int i = 0; i < 3; ++i) {
        const size_t mark = s.find(marks[i]);
        if (mark == std::string_view::npos) return std::nullopt;
        const std::optional<double> v = number(s.substr(0, mark));
        if (!v || *v < 0 || (i > 0 && *v >= 60)) return std::nullopt;
        parts[i] = *v;
        s.remove_prefix(mark + marks[i].size());
    }
    if (!trimmed(s).empty()) return std::nullopt;
    const double v = parts[0] + parts[1] / 60 + parts[2] / 3600;
    if (v > most) return std::nullopt;
    return sign * v;
}

SimPoint plnPosition(std::string_view text, const std::string& where) {
    const size_t comma = text.find(',');
    const size_t comma2 = comma == std::string_view::npos ? comma : text.find(',', comma + 1);
    const std::optional<double> lat = dmsValue(text.substr(0, comma), 'N', 'S', 90);
    const std::optional<double> lon =
        comma == std::string_view::npos ? std::nullopt : dmsValue(text.substr(comma + 1, comma2 - comma - 1), 'E', 'W', 180);
    if (!lat || !lon)
        throw SimError(where + ": the position \"" + std::string(text) +
                       "\" is not hemisphere, degrees, minutes and seconds within range");
    SimPoint p;
    p.lat = *lat;
    p.lon = *lon;
    return p;
}

std::vector<SimPoint> plnOf(const pugi::xml_node& root) {
    const std::string version = root.attribute("version").value();
    if (root.attribute("version") && version != "1,0" && version != "1.0")
        throw SimError("SimBase.Document version \"" + version + "\" is not read (1,0)");
    const pugi::xml_node plan = child(root, "FlightPlan.FlightPlan");
    if (!plan) throw SimError("no FlightPlan.FlightPlan element");
    std::vector<SimPoint> points;
    for (const pugi::xml_node& w : children(plan, "ATCWaypoint")) {
        const std::string where = "ATCWaypoint " + std::to_string(points.size() + 1);
        const pugi::xml_node position = child(w, "WorldPosition");
        if (!position) throw SimError(where + ": no WorldPosition");
        SimPoint p = plnPosition(position.text().get(), where);
        p.name = blanked(trimmed(w.attribute("id").value()));
        const std::string_view ident = trimmed(child(child(w, "ICAO"), "ICAOIdent").text().get());
        if (trimmed(child(w, "ATCWaypointType").text().get()) == "Airport") p.ident = ident;
        if (p.name.empty()) p.name = ident;
        points.push_back(std::move(p));
    }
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

std::vector<SimPoint> readGpx(std::string_view text) {
    pugi::xml_document doc;
    parseXml(doc, text);
    const pugi::xml_node root = doc.document_element();
    if (localName(root) != "gpx") throw SimError("the root element is " + std::string(root.name()) + ", not gpx");
    return gpxOf(root);
}

std::vector<SimPoint> readPln(std::string_view text) {
    pugi::xml_document doc;
    parseXml(doc, text);
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "SimBase.Document")
        throw SimError("the root element is " + std::string(root.name()) + ", not SimBase.Document");
    return plnOf(root);
}

std::vector<SimPoint> readFms(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Lines lines{text};
    std::vector<std::string_view> w;
    if (!lines.next(w) || w.size() != 1 || (w[0] != "I" && w[0] != "A"))
        throw SimError("not XML, and not an X-Plane flight plan (the first line is not I or A)");
    if (!lines.next(w) || w.size() != 2 || !sameWord(w[1], "version"))
        throw SimError("not an X-Plane flight plan (" + lines.where() + " is not the version)");
    std::vector<SimPoint> points;
    auto point = [&](std::string_view type, std::string_view ident, std::string_view lat, std::string_view lon) {
        SimPoint p = placed(lat, lon, lines.where());
        if (!number(type)) throw SimError(lines.where() + ": the type \"" + std::string(type) + "\" is not a number");
        p.name = blanked(ident);
        if (trimmed(type) == "1") p.ident = ident;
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
    if (w[0] != "1100") throw SimError("X-Plane flight plan version " + std::string(w[0]) + " is not read (1100 or 3)");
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
    while (static_cast<long>(points.size()) < *count) {
        if (!lines.next(w))
            throw SimError("NUMENR says " + std::to_string(*count) + " points, the file has " +
                           std::to_string(points.size()));
        if (w.size() != 6) throw SimError(lines.where() + ": not type, ident, via, altitude, latitude and longitude");
        point(w[0], w[1], w[4], w[5]);
    }
    return enough(std::move(points));
}

std::vector<SimPoint> readSimPlan(std::string_view text) {
    std::string_view head = text;
    if (head.substr(0, 3) == "\xEF\xBB\xBF") head.remove_prefix(3);
    head = trimmed(head.substr(0, 4096));
    if (head.empty() || head[0] != '<') return readFms(text);
    pugi::xml_document doc;
    parseXml(doc, text);
    const pugi::xml_node root = doc.document_element();
    if (localName(root) == "gpx") return gpxOf(root);
    if (std::string_view(root.name()) == "SimBase.Document") return plnOf(root);
    throw SimError("the root element is " + std::string(root.name()) + ", neither gpx nor SimBase.Document");
}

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

void rtept(pugi::xml_node rte, const RoutePoint& p) {
    pugi::xml_node pt = rte.append_child("rtept");
    pt.append_attribute("lat") = fixed(p.lat, 6).c_str();
    pt.append_attribute("lon") = fixed(p.lon, 6).c_str();
    if (p.metres) textChild(pt, "ele", fixed(*p.metres, 1));
    if (!p.name.empty()) textChild(pt, "name", p.name);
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

// "N47° 26' 56.40"": degrees, minutes and seconds to the hundredth.
std::string dms(double v, char positive, char negative) {
    const long long hundredths = std::llround(std::fabs(v) * 360000);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%c%lld\xC2\xB0 %lld' %lld.%02lld\"", v < 0 ? negative : positive,
                  hundredths / 360000, hundredths / 6000 % 60, hundredths / 100 % 60, hundredths % 100);
    return buf;
}

std::string lla(double lat, double lon, double feet) {
    char alt[32];
    std::snprintf(alt, sizeof alt, "%+010.2f", feet);
    return dms(lat, 'N', 'S') + "," + dms(lon, 'E', 'W') + "," + alt;
}

}  // namespace

std::string gpxText(const Route& route) {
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
    rtept(rte, route.from);
    for (const RoutePoint& p : route.checkpoints) rtept(rte, p);
    rtept(rte, route.to);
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
    // A point that is not an airport is an unnamed latitude/longitude
    // point on a direct leg.
    auto line = [&](bool airport, const std::string& ident, const char* via, double feet, const RoutePoint& p) {
        out += std::string(airport ? "1 " : "28 ") + ident + " " + (airport ? via : "DRCT") + " " + fixed(feet, 6) +
               " " + fixed(p.lat, 6) + " " + fixed(p.lon, 6) + "\n";
    };
    line(isIdent(idents.from), from, "ADEP", feetOf(route.from), route.from);
    for (size_t i = 0; i < route.checkpoints.size(); ++i)
        line(false, identText(route.checkpoints[i].name, "WPT" + std::to_string(i + 1)), "DRCT", altitudeFeet,
             route.checkpoints[i]);
    line(isIdent(idents.to), to, "ADES", feetOf(route.to), route.to);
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
    auto waypoint = [&](const std::string& id, bool airport, const RoutePoint& p, double feet) {
        pugi::xml_node w = plan.append_child("ATCWaypoint");
        w.append_attribute("id") = xmlSafe(id).c_str();
        textChild(w, "ATCWaypointType", airport ? "Airport" : "User");
        textChild(w, "WorldPosition", lla(p.lat, p.lon, feet));
        textChild(w.append_child("ICAO"), "ICAOIdent", id);
    };
    waypoint(from, isIdent(idents.from), route.from, feetOf(route.from));
    for (size_t i = 0; i < route.checkpoints.size(); ++i)
        waypoint(identText(route.checkpoints[i].name, "WPT" + std::to_string(i + 1)), false, route.checkpoints[i],
                 altitudeFeet);
    waypoint(to, isIdent(idents.to), route.to, feetOf(route.to));
    return saved(doc);
}

}  // namespace sky::util
