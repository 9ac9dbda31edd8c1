// The position feeds' readers (NMEA, XGPS, the replay layout) and the
// follower fed what they read: any bytes as a datagram and as a recording.
#include <cstdint>
#include <string_view>

#include "flight/feedtext.h"
#include "flight/follow.h"
#include "flight/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sky::flight;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FlightRoute route;
    route.points = {{"A", 21.3, -157.9, 0.0, std::nullopt}, {"B", 21.27, -157.68, 4.0, std::nullopt}, {"C", 21.15, -157.1, 14.0, std::nullopt}};
    route.checkpoints = 1;
    FollowState s = startState(route);
    double clock = 0;
    auto feed = [&](std::string_view text, double received) {
        for (const Reading& r : readDatagram(text)) {
            clock += 0.5;
            if (r.kind == Reading::Kind::bad) s = followBad(s, r.problem);
            if (r.kind == Reading::Kind::position) s = followFix(s, route, r.fix, r.feed, "x", received, clock).state;
            s = followTick(s, clock, received).state;
            (void)flightView(s, route);
        }
    };
    feed(bytes, 1.8e9);
    for (const ReplayLine& line : readReplay(bytes)) feed(line.text, line.received.value_or(1.8e9));
    return 0;
}
