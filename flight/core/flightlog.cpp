#include "flight/flightlog.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "tools/json.h"

namespace sky::flight {

namespace {

std::string formatUtc(double utc, const char* format) {
    const std::time_t t = static_cast<std::time_t>(std::floor(utc));
    std::tm tm{};
    char buf[40];
    if (!gmtime_r(&t, &tm) || std::strftime(buf, sizeof buf, format, &tm) == 0) return "?";
    return buf;
}

std::string xmlEscaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string pointName(const FlightRoute& route, int point) {
    return point >= 0 && point < static_cast<int>(route.points.size()) ? route.points[static_cast<size_t>(point)].name : "";
}

const char* kindName(FlightEvent::Kind k) {
    switch (k) {
        case FlightEvent::Kind::feed: return "feed";
        case FlightEvent::Kind::takeoff: return "takeoff";
        case FlightEvent::Kind::passed: return "passed";
        case FlightEvent::Kind::arrival: return "arrival";
        case FlightEvent::Kind::feedLost: return "feedLost";
        case FlightEvent::Kind::feedBack: return "feedBack";
    }
    return "";
}

}  // namespace

std::string clockText(double utc) { return formatUtc(utc, "%H:%M:%S"); }
std::string isoUtc(double utc) { return formatUtc(utc, "%Y-%m-%dT%H:%M:%SZ"); }

std::string aheadText(double minutesAhead) {
    const long m = std::lround(minutesAhead);
    if (m == 0) return "on time";
    return std::to_string(std::labs(m)) + (m > 0 ? " min ahead" : " min behind");
}

std::string eventLine(const FlightEvent& e, const FollowState& s, const FlightRoute& route) {
    std::string line = isoUtc(e.utc) + " ";
    const std::string name = pointName(route, e.point);
    const int last = static_cast<int>(route.points.size()) - 1;
    switch (e.kind) {
        case FlightEvent::Kind::feed:
            line += "positions from " + std::string(feedName(s.feed)) + (s.sender.empty() ? "" : " " + s.sender);
            break;
        case FlightEvent::Kind::feedBack:
            line += "positions again from " + std::string(feedName(s.feed)) + (s.sender.empty() ? "" : " " + s.sender);
            break;
        case FlightEvent::Kind::feedLost:
            line += "no position for " + std::to_string(static_cast<int>(feedLostSeconds)) + " s";
            break;
        case FlightEvent::Kind::takeoff: line += "takeoff from " + name; break;
        case FlightEvent::Kind::passed:
            line += "passed " + name;
            if (e.point == last)
                line += " (destination)";
            else
                line += " (checkpoint " + std::to_string(e.point) + " of " + std::to_string(route.checkpoints) + ")";
            break;
        case FlightEvent::Kind::arrival: line += "arrival at " + name; break;
    }
    if (e.minutesAhead) line += ", " + aheadText(*e.minutesAhead);
    return line;
}

std::string eventJson(const FlightEvent& e, const FollowState& s, const FlightRoute& route) {
    util::JsonObject o;
    o.text("event", kindName(e.kind)).text("timeUtc", isoUtc(e.utc));
    switch (e.kind) {
        case FlightEvent::Kind::feed:
        case FlightEvent::Kind::feedBack:
            o.text("source", feedName(s.feed));
            if (s.sender.empty())
                o.null("sender");
            else
                o.text("sender", s.sender);
            break;
        case FlightEvent::Kind::feedLost: o.integer("afterSeconds", static_cast<long long>(feedLostSeconds)); break;
        default: {
            const Waypoint& w = route.points[static_cast<size_t>(e.point)];
            o.integer("point", e.point).text("name", w.name).real("lat", w.lat, 6).real("lon", w.lon, 6);
            if (e.kind == FlightEvent::Kind::passed)
                o.boolean("destination", e.point == static_cast<int>(route.points.size()) - 1);
            if (e.minutesAhead)
                o.real("minutesAhead", *e.minutesAhead, 1);
            else if (e.kind != FlightEvent::Kind::takeoff)
                o.null("minutesAhead");
        }
    }
    return o.str();
}

std::string trackGpx(const std::vector<TrackPoint>& points, const std::string& name) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"skyfly\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        "  <trk>\n    <name>" + xmlEscaped(name) + "</name>\n    <trkseg>\n";
    char buf[160];
    for (const TrackPoint& p : points) {
        std::snprintf(buf, sizeof buf, "      <trkpt lat=\"%.6f\" lon=\"%.6f\">", p.lat, p.lon);
        out += buf;
        if (p.altitudeFt) {
            std::snprintf(buf, sizeof buf, "<ele>%.1f</ele>", *p.altitudeFt * 0.3048);
            out += buf;
        }
        out += "<time>" + isoUtc(p.utc) + "</time></trkpt>\n";
    }
    return out + "    </trkseg>\n  </trk>\n</gpx>\n";
}

}  // namespace sky::flight
