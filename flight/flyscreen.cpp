#include "flight/flyscreen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "flight/flightlog.h"
#include "text/cp437.h"
#include "toolkit/colours.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::flight {

using namespace toolkit;

namespace {

constexpr char degreeGlyph = '\xF8';
constexpr char arrowGlyph = '\x1A';
// The leg log's rows on the screen.
constexpr int logTop = 12, logBottom = 19;
// What came in and what was refused: three rows, so every reason shows.
constexpr int countTop = 21, countRows = 3, countWidth = 74;

std::string cp(const std::string& utf8) { return text::fromUtf8(utf8); }

std::string fmt(const char* f, double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

std::string degrees(std::optional<double> d) {
    if (!d) return "---";
    long v = std::lround(*d) % 360;
    if (v == 0) v = 360;
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03ld", v);
    return buf;
}

std::string minutesText(double minutes) {
    const long m = std::lround(minutes);
    char buf[24];
    std::snprintf(buf, sizeof buf, "%ld:%02ld", m / 60, m % 60);
    return buf;
}

std::string padded(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}

}  // namespace

void drawFlight(const FlightScreen& d) {
    const FollowState& s = d.state;
    const FlightRoute& route = d.route;
    const uint8_t text = normalAttr();
    const uint8_t label = ATTRIB(Color::yellow, normal.back);
    const uint8_t warn = ATTRIB(Color::lightRed, normal.back);
    for (int r = 1; r <= screenRows; ++r) PRINTAT(r, 1, std::string(screenCols, ' '), text);
    normalColours();
    WINDOW({.box = {.top = 2, .left = 2, .bottom = 23, .right = 79}, .style = Frame::Double, .title = " Sky Flight "});
    const int size = static_cast<int>(route.points.size());
    const FlightView v = flightView(s, route);
    auto name = [&](int i) { return i >= 0 && i < size ? cp(route.points[static_cast<size_t>(i)].name) : std::string(); };

    // The plan and the feed.
    PRINTAT(2, 4, padded(cp(d.planName) + "  " + name(0) + " " + arrowGlyph + " " + name(size - 1), 44), label);
    std::string feed;
    if (s.feed == FeedKind::none)
        feed = "Waiting: " + d.listening;
    else
        feed = std::string(feedName(s.feed)) + (s.sender.empty() ? "" : " from " + s.sender);
    feed = feed.substr(0, 28);
    PRINTAT(2, 78 - static_cast<int>(feed.size()), feed, text);
    if (s.feedLost && s.last)
        PRINTAT(3, 4, " NO POSITION since " + clockText(*s.last->utc) + "Z - the feed is silent ", warn);
    else if (s.feed == FeedKind::none)
        PRINTAT(3, 4, " No position yet ", warn);

    // The leg and the aircraft.
    const bool leg = v.to < size;
    PRINTAT(4, 4, "Leg", label);
    PRINTAT(4, 19, leg ? padded(name(v.from), 20) + " " + arrowGlyph + " " + name(v.to) : std::string("flown"), text);
    PRINTAT(5, 4, "Desired track", label);
    if (leg)
        PRINTAT(5, 19, degrees(v.desiredTrackTrue) + degreeGlyph + " T   " + degrees(v.desiredTrackMagnetic) + degreeGlyph + " M", text);
    PRINTAT(5, 45, "Track", label);
    PRINTAT(5, 60, degrees(s.trackTrue) + degreeGlyph + " T", text);
    PRINTAT(6, 4, "Cross track", label);
    if (leg && s.last)
        PRINTAT(6, 19, fmt("%.1f NM ", std::fabs(v.crossTrackNm)) + (v.crossTrackNm >= 0 ? "R" : "L"), text);
    PRINTAT(6, 45, "Ground speed", label);
    if (s.last) PRINTAT(6, 60, fmt("%.0f kt", s.groundSpeedKt), text);
    PRINTAT(7, 4, "Next", label);
    PRINTAT(8, 4, "Destination", label);
    if (s.last) {
        auto toGo = [&](int row, double nm, std::optional<double> minutes) {
            std::string t = fmt("%6.1f NM", nm);
            if (minutes) t += "  " + padded(minutesText(*minutes), 6) + clockText(*s.last->utc + *minutes * 60).substr(0, 5) + "Z";
            PRINTAT(row, 19, t, text);
        };
        if (leg) toGo(7, v.toNextNm, v.toNextMinutes);
        toGo(8, v.toDestinationNm, v.toDestinationMinutes);
    }
    PRINTAT(7, 45, "Altitude", label);
    if (s.altitudeFt) PRINTAT(7, 60, fmt("%.0f ft", *s.altitudeFt), text);
    PRINTAT(8, 45, "Since takeoff", label);
    if (v.minutesFlown) PRINTAT(8, 60, minutesText(*v.minutesFlown), text);
    PRINTAT(9, 4, "Fuel used", label);
    if (v.fuelUsed) PRINTAT(9, 19, fmt("%.1f", *v.fuelUsed), text);
    PRINTAT(9, 45, "Fuel left", label);
    if (v.fuelLeft) PRINTAT(9, 60, fmt("%.1f", *v.fuelLeft), v.fuelLeft < 0 ? warn : text);

    // The leg log: the takeoff, each checkpoint and the destination.
    PRINTAT(10, 3, std::string(76, '\xC4'), text);
    PRINTAT(11, 4, "     CHECKPOINT        TIME EST  TIME ACTUAL FLOWN   AHEAD", label);
    const int rows = logBottom - logTop + 1;
    const int first = std::clamp(v.to - rows / 2, 0, std::max(0, size - rows));
    for (int i = first; i < size && i - first < rows; ++i) {
        const Waypoint& w = route.points[static_cast<size_t>(i)];
        std::string row = padded((i == 0 ? "T/O  " : i == size - 1 ? "DEST " : fmt("%3.0f  ", i)) + cp(w.name), 22);
        row += w.estMinutes ? padded(" " + minutesText(*w.estMinutes), 11) : std::string(11, ' ');
        const auto& at = s.passedUtc[static_cast<size_t>(i)];
        if (at) {
            row += clockText(*at) + "Z";
            if (i > 0 && s.passedUtc[0]) row += "   " + padded(minutesText((*at - *s.passedUtc[0]) / 60), 6);
            if (i > 0 && w.estMinutes && s.passedUtc[0]) row += "  " + aheadText(*w.estMinutes - (*at - *s.passedUtc[0]) / 60);
        } else {
            row += "_____";
        }
        PRINTAT(logTop + i - first, 4, row.substr(0, 74), i == v.to ? ATTRIB(Color::white, normal.back) : text);
    }

    // What came in, and what was refused, each reason with its count,
    // carried on to the next row where the first is full.
    PRINTAT(countTop - 1, 3, std::string(76, '\xC4'), text);
    long refused = s.backwards + s.jumps + d.foreign;
    for (long n : s.bad) refused += n;
    std::vector<std::string> items;
    for (size_t p = 1; p < problemCount; ++p)
        if (s.bad[p]) items.push_back(fmt("%.0f ", static_cast<double>(s.bad[p])) + std::string(problemName(static_cast<Problem>(p))));
    if (s.backwards) items.push_back(fmt("%.0f time backwards", static_cast<double>(s.backwards)));
    if (s.jumps) items.push_back(fmt("%.0f jumps", static_cast<double>(s.jumps)));
    if (d.foreign) items.push_back(fmt("%.0f other sender", static_cast<double>(d.foreign)));
    std::vector<std::string> counts{fmt("Positions %.0f", static_cast<double>(s.accepted)) +
                                  fmt("   Refused %.0f", static_cast<double>(refused)) + (items.empty() ? "" : ":")};
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string item = " " + items[i] + (i + 1 < items.size() ? "," : "");
        if (counts.back().size() + item.size() > countWidth && counts.size() < countRows) counts.emplace_back();
        counts.back() += counts.back().empty() ? item.substr(1) : item;
    }
    for (size_t r = 0; r < counts.size(); ++r)
        PRINTAT(countTop + static_cast<int>(r), 4, counts[r].substr(0, countWidth), refused > 0 ? warn : text);
    const std::string bottom = !d.message.empty() ? d.message
                              : d.stored           ? " Actual times stored in the plan.   Q Quit "
                                                   : " S Store the actual times in the plan   Q Quit ";
    CENTERLINE(25, bottom.substr(0, 78));
    present();
}

}  // namespace sky::flight
