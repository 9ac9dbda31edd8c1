// What skyfly tells of a flight in words: the event lines (text or JSON),
// the clock texts, and the GPX track. Pure.
#pragma once

#include <string>
#include <vector>

#include "flight/follow.h"

namespace sky::flight {

// "22:42:52" (UTC) and "2027-01-03T22:42:52Z" of Unix seconds.
std::string clockText(double utc);
std::string isoUtc(double utc);
// "3 min ahead", "2 min behind", "on time" (whole minutes, halves away).
std::string aheadText(double minutesAhead);

// One event as a line: "2027-01-03T22:42:52Z passed KOKOHD (checkpoint
// 1 of 3), 2 min ahead"; json: one object.
std::string eventLine(const FlightEvent& e, const FollowState& s, const FlightRoute& route);
std::string eventJson(const FlightEvent& e, const FollowState& s, const FlightRoute& route);

// A point of the flown track.
struct TrackPoint {
    double lat, lon, utc;
    std::optional<double> altitudeFt;
};
// The track as a GPX 1.1 document with one trk and one trkseg.
std::string trackGpx(const std::vector<TrackPoint>& points, const std::string& name);

}  // namespace sky::flight
