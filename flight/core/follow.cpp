#include "flight/follow.h"

#include <algorithm>
#include <cmath>

namespace sky::flight {

namespace {

constexpr double earthNm = 3440.065;
constexpr double radiansPerDegree = 3.14159265358979323846 / 180;

// Along-track distance still to go to the leg's end, and the cross-track
// distance (right positive), on the sphere.
struct LegPlace {
    double remainingNm, crossNm;
};
LegPlace legPlace(const Waypoint& from, const Waypoint& to, double lat, double lon) {
    const double d13 = distanceNm(from.lat, from.lon, lat, lon) / earthNm;
    const double d12 = distanceNm(from.lat, from.lon, to.lat, to.lon);
    const double dTheta = (courseTrue(from.lat, from.lon, lat, lon) - courseTrue(from.lat, from.lon, to.lat, to.lon)) * radiansPerDegree;
    const double xt = std::asin(std::clamp(std::sin(d13) * std::sin(dTheta), -1.0, 1.0));
    const double c = std::cos(xt);
    double at = c > 0 ? std::acos(std::clamp(std::cos(d13) / c, -1.0, 1.0)) : 0;
    if (std::cos(dTheta) < 0) at = -at;
    return {d12 - at * earthNm, xt * earthNm};
}

// The fix's Unix time.
double fixTime(const FollowState& s, const Fix& fix, double receivedUtc) {
    if (fix.utc) return *fix.utc;
    if (!fix.timeOfDay) return receivedUtc;
    const double reference = s.last ? *s.last->utc : receivedUtc;
    const double midnight = std::floor(reference / 86400) * 86400;
    double best = midnight + *fix.timeOfDay;
    for (double day : {-86400.0, 86400.0})
        if (std::fabs(midnight + day + *fix.timeOfDay - reference) < std::fabs(best - reference))
            best = midnight + day + *fix.timeOfDay;
    return best;
}

std::optional<double> ahead(const FollowState& s, const FlightRoute& route, int point, double utc) {
    const auto& est = route.points[static_cast<size_t>(point)].estMinutes;
    if (!est || !s.passedUtc[0]) return std::nullopt;
    return *est - (utc - *s.passedUtc[0]) / 60;
}

}  // namespace

double distanceNm(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = lat1 * radiansPerDegree, p2 = lat2 * radiansPerDegree;
    const double dp = p2 - p1, dl = (lon2 - lon1) * radiansPerDegree;
    const double a = std::sin(dp / 2) * std::sin(dp / 2) + std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
    return 2 * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a))) * earthNm;
}

double courseTrue(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = lat1 * radiansPerDegree, p2 = lat2 * radiansPerDegree, dl = (lon2 - lon1) * radiansPerDegree;
    const double y = std::sin(dl) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
    const double c = std::atan2(y, x) / radiansPerDegree;
    return std::fmod(c + 360, 360);
}

FollowState startState(const FlightRoute& route) {
    FollowState s;
    s.passedUtc.assign(route.points.size(), std::nullopt);
    return s;
}

FollowState followBad(FollowState s, Problem problem) {
    ++s.bad[static_cast<size_t>(problem)];
    return s;
}

FollowStep followFix(FollowState s, const FlightRoute& route, const Fix& fixIn, FeedKind feed,
                     const std::string& sender, double receivedUtc, double monotonicNow) {
    FollowStep step;
    Fix fix = fixIn;
    const double t = fixTime(s, fix, receivedUtc);
    fix.utc = t;
    if (s.last) {
        const double dt = t - *s.last->utc;
        // A run of refusals gives way after five in a row (the source's
        // clock was set back, the simulator moved the aircraft); from a
        // network feed, which anyone may send to, only once nothing has
        // been accepted for feedLostSeconds, so that a sender slipping its
        // own datagrams between the simulator's never takes over.
        const double sinceAccepted = monotonicNow - s.lastFixAt;
        auto givesWay = [&](int run) { return run >= 5 && (feed == FeedKind::gpsd || sinceAccepted >= feedLostSeconds); };
        if (dt < 0) {
            ++s.backwards;
            if (!givesWay(++s.backRun)) {
                step.state = std::move(s);
                return step;
            }
        }
        // The distance is bounded by the time the positions took to come
        // as well as by the time they carry, so that a position dated far
        // ahead cannot move the aircraft anywhere.
        const double moved = distanceNm(s.last->lat, s.last->lon, fix.lat, fix.lon);
        if (moved > jumpNmPerSecond * std::max(1.0, std::min(dt, sinceAccepted))) {
            ++s.jumps;
            if (!givesWay(++s.jumpRun)) {
                step.state = std::move(s);
                return step;
            }
        }
    }
    s.jumpRun = 0;
    s.backRun = 0;
    ++s.accepted;
    step.accepted = true;
    if (s.feed == FeedKind::none) {
        step.events.push_back({FlightEvent::Kind::feed, t, 0, std::nullopt});
    } else if (s.feedLost) {
        step.events.push_back({FlightEvent::Kind::feedBack, t, 0, std::nullopt});
    }
    s.feedLost = false;
    s.feed = feed;
    s.sender = sender;
    s.lastFixAt = monotonicNow;
    if (fix.groundSpeedKt) s.groundSpeedKt = *fix.groundSpeedKt;
    if (fix.trackTrue) s.trackTrue = fix.trackTrue;
    if (fix.altitudeFt) s.altitudeFt = fix.altitudeFt;
    if (fix.variationEast) s.variationEast = fix.variationEast;
    const std::optional<Fix> before = s.last;
    s.last = fix;
    const int last = static_cast<int>(route.points.size()) - 1;
    if (last < 1 || s.arrivalUtc) {
        step.state = std::move(s);
        return step;
    }
    if (!s.passedUtc[0] && s.groundSpeedKt > takeoffKt) {
        s.passedUtc[0] = t;
        step.events.push_back({FlightEvent::Kind::takeoff, t, 0, std::nullopt});
    }
    if (s.passedUtc[0]) {
        // Sequencing: abeam the leg's end (the along-track distance to it
        // has run out), or the nearest pass within passNm of it (the
        // distance grows again without the aircraft coming abeam).
        while (s.next <= last) {
            const Waypoint& from = route.points[static_cast<size_t>(s.next - 1)];
            const Waypoint& to = route.points[static_cast<size_t>(s.next)];
            const LegPlace now = legPlace(from, to, fix.lat, fix.lon);
            const bool moved = before && *before->utc < t;
            double at = t;
            if (now.remainingNm <= 0) {
                if (moved) {
                    // The moment between the two positions when it came abeam.
                    const LegPlace then = legPlace(from, to, before->lat, before->lon);
                    const double share = then.remainingNm > 0 ? then.remainingNm / (then.remainingNm - now.remainingNm) : 0;
                    at = *before->utc + std::clamp(share, 0.0, 1.0) * (t - *before->utc);
                }
            } else {
                if (!moved) break;
                const double near = distanceNm(fix.lat, fix.lon, to.lat, to.lon);
                const double nearThen = distanceNm(before->lat, before->lon, to.lat, to.lon);
                if (!(nearThen <= passNm && near > nearThen)) break;
                at = *before->utc;
            }
            at = std::max(at, *s.passedUtc[0]);
            s.passedUtc[static_cast<size_t>(s.next)] = at;
            step.events.push_back({FlightEvent::Kind::passed, at, s.next, ahead(s, route, s.next, at)});
            ++s.next;
        }
        const Waypoint& dest = route.points[static_cast<size_t>(last)];
        if (s.groundSpeedKt < takeoffKt && distanceNm(fix.lat, fix.lon, dest.lat, dest.lon) <= arrivalNm) {
            s.arrivalUtc = t;
            if (!s.passedUtc[static_cast<size_t>(last)]) s.passedUtc[static_cast<size_t>(last)] = t;
            s.next = last + 1;
            step.events.push_back({FlightEvent::Kind::arrival, t, last, ahead(s, route, last, t)});
        }
    }
    step.state = std::move(s);
    return step;
}

FollowStep followTick(FollowState s, double monotonicNow, double wallUtc) {
    FollowStep step;
    if (s.feed != FeedKind::none && !s.feedLost && monotonicNow - s.lastFixAt >= feedLostSeconds) {
        s.feedLost = true;
        step.events.push_back({FlightEvent::Kind::feedLost, wallUtc, 0, std::nullopt});
    }
    step.state = std::move(s);
    return step;
}

std::optional<double> secondsToTick(const FollowState& s, double monotonicNow) {
    if (s.feed == FeedKind::none || s.feedLost) return std::nullopt;
    return std::max(0.0, s.lastFixAt + feedLostSeconds - monotonicNow);
}

FlightView flightView(const FollowState& s, const FlightRoute& route) {
    FlightView v;
    const int size = static_cast<int>(route.points.size());
    v.to = std::min(s.next, size);
    v.from = std::max(0, std::min(s.next, size - 1) - 1);
    if (size < 2) return v;
    const Waypoint& from = route.points[static_cast<size_t>(v.from)];
    const Waypoint& to = route.points[static_cast<size_t>(std::min(v.to, size - 1))];
    v.desiredTrackTrue = courseTrue(from.lat, from.lon, to.lat, to.lon);
    // The model's variation at the leg's start, as the nav log works it;
    // else the one the feed tells.
    const std::optional<double> variation = from.variationEast ? from.variationEast : s.variationEast;
    if (variation) v.desiredTrackMagnetic = std::fmod(v.desiredTrackTrue - *variation + 720, 360);
    if (s.last) {
        if (v.to < size) {
            const LegPlace p = legPlace(from, to, s.last->lat, s.last->lon);
            v.crossTrackNm = p.crossNm;
            v.toNextNm = distanceNm(s.last->lat, s.last->lon, to.lat, to.lon);
            v.toDestinationNm = v.toNextNm;
            for (int i = v.to; i + 1 < size; ++i) {
                const Waypoint& a = route.points[static_cast<size_t>(i)];
                const Waypoint& b = route.points[static_cast<size_t>(i + 1)];
                v.toDestinationNm += distanceNm(a.lat, a.lon, b.lat, b.lon);
            }
        } else {
            const Waypoint& dest = route.points.back();
            v.toDestinationNm = distanceNm(s.last->lat, s.last->lon, dest.lat, dest.lon);
        }
        if (s.groundSpeedKt > 1) {
            if (v.to < size) v.toNextMinutes = v.toNextNm / s.groundSpeedKt * 60;
            if (!s.arrivalUtc) v.toDestinationMinutes = v.toDestinationNm / s.groundSpeedKt * 60;
        }
        if (s.passedUtc[0]) {
            const double end = s.arrivalUtc ? *s.arrivalUtc : *s.last->utc;
            v.minutesFlown = std::max(0.0, (end - *s.passedUtc[0]) / 60);
            if (route.fuelBurnPerHour > 0) {
                v.fuelUsed = *v.minutesFlown / 60 * route.fuelBurnPerHour;
                if (route.fuelOnBoard > 0) v.fuelLeft = route.fuelOnBoard - *v.fuelUsed;
            }
        }
    }
    return v;
}

}  // namespace sky::flight
