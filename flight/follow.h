// The flight follower: the plan's route as points, and a pure machine that
// takes one position (or the passing of time) and returns the next state
// and what happened: takeoff, checkpoints passed, arrival, loss and return
// of the feed. The screen and the event log only feed it and show it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "flight/feedtext.h"
#include "flight/fix.h"

namespace sky::flight {

struct Waypoint {
    std::string name;  // UTF-8
    double lat = 0, lon = 0;
    std::optional<double> estMinutes;  // planned minutes from takeoff (the log's cumTime)
    std::optional<double> variationEast;  // the magnetic model's, for the leg that starts here
};

// points[0] is the departure, points[1..checkpoints] the log's
// checkpoints, the last point the destination.
struct FlightRoute {
    std::vector<Waypoint> points;
    int checkpoints = 0;
    double fuelBurnPerHour = 0;  // the plan's burn (0: none given)
    double fuelOnBoard = 0;      // the plan's fuel (0: none given)
};

constexpr double takeoffKt = 40;     // ground speed that starts the flight
constexpr double passNm = 0.5;       // a checkpoint this near counts as passed
constexpr double arrivalNm = 2;      // the destination this near, slower than takeoffKt
constexpr double feedLostSeconds = 5;
constexpr double jumpNmPerSecond = 20;

struct FlightEvent {
    enum class Kind { feed, takeoff, passed, arrival, feedLost, feedBack } kind;
    double utc = 0;  // Unix seconds
    int point = 0;   // the route point (passed, takeoff, arrival)
    std::optional<double> minutesAhead;  // passed, arrival: planned less actual, when the plan times it
};

struct FollowState {
    int next = 1;  // the point the current leg leads to
    std::vector<std::optional<double>> passedUtc;  // per route point; [0] is the takeoff
    std::optional<double> arrivalUtc;
    // The last accepted position, with the values last told.
    std::optional<Fix> last;  // its utc always set
    double groundSpeedKt = 0;
    std::optional<double> trackTrue, altitudeFt, variationEast;
    double lastFixAt = 0;  // monotonic seconds of the last accepted position
    bool feedLost = false;
    FeedKind feed = FeedKind::none;
    std::string sender;
    long accepted = 0;
    std::array<long, problemCount> bad{};  // by problem
    long backwards = 0, jumps = 0;
    int jumpRun = 0;  // jumps in a row
    int backRun = 0;  // times running backwards in a row
};

FollowState startState(const FlightRoute& route);

struct FollowStep {
    FollowState state;
    std::vector<FlightEvent> events;
    bool accepted = false;
};

// A position from the feed: its time is the fix's (a time of day alone is
// dated by the last position, else by receivedUtc), else receivedUtc.
// Refused (counted): time running backwards, a move of more than
// jumpNmPerSecond per second (of the fixes' times and of monotonicNow
// since the last accepted position, the shorter). After five such in a
// row the new time or place is taken: at once from gpsd, from a network
// feed only when nothing has been accepted for feedLostSeconds.
FollowStep followFix(FollowState s, const FlightRoute& route, const Fix& fix, FeedKind feed,
                     const std::string& sender, double receivedUtc, double monotonicNow);
// A reading the readers refused.
FollowState followBad(FollowState s, Problem problem);
// The passing of time: the feed counts as lost feedLostSeconds after the
// last position (wallUtc dates the event).
FollowStep followTick(FollowState s, double monotonicNow, double wallUtc);
// Seconds until followTick has something to say; none while no feed.
std::optional<double> secondsToTick(const FollowState& s, double monotonicNow);

// What the screen shows of the flight, worked out from the state.
struct FlightView {
    int from = 0, to = 1;  // route points of the current leg (to = size: none)
    double desiredTrackTrue = 0;
    std::optional<double> desiredTrackMagnetic;
    double crossTrackNm = 0;  // right of the course positive
    double toNextNm = 0, toDestinationNm = 0;
    std::optional<double> toNextMinutes, toDestinationMinutes;  // at the present ground speed
    std::optional<double> minutesFlown;
    std::optional<double> fuelUsed, fuelLeft;
};
FlightView flightView(const FollowState& s, const FlightRoute& route);

// Great-circle distance (NM) and initial true course (degrees) on a sphere.
double distanceNm(double lat1, double lon1, double lat2, double lon2);
double courseTrue(double lat1, double lon1, double lat2, double lon2);

}  // namespace sky::flight
