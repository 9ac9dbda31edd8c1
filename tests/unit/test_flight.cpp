#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flight/feedtext.h"
#include "flight/flyprogram.h"
#include "flight/follow.h"

using namespace sky::flight;

namespace {

const std::string FLIGHT = std::string(SKY_SOURCE_DIR) + "/tests/data/flights/phnl-phmk/";

std::vector<std::string> fileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string withChecksum(const std::string& body) {
    unsigned sum = 0;
    for (char c : body) sum ^= static_cast<unsigned char>(c);
    char buf[8];
    std::snprintf(buf, sizeof buf, "*%02X", sum);
    return "$" + body + buf;
}

// The route FlightGear flew: plan-export.gpx's points.
FlightRoute flownRoute() {
    FlightRoute r;
    r.points = {{"DANIEL K INOUYE INTE", 21.321129, -157.925140, 0.0, std::nullopt},
                {"KOKOHD", 21.271368, -157.677954, 4.0, std::nullopt},
                {"CHANNEL", 21.217650, -157.413297, 8.5, std::nullopt},
                {"MOLOKAI AIR", 21.156269, -157.113585, 13.6, std::nullopt},
                {"MOLOKAI AIRPORT", 21.152641, -157.095963, 13.9, std::nullopt}};
    r.checkpoints = 3;
    r.fuelBurnPerHour = 10;
    r.fuelOnBoard = 20;
    return r;
}

// "2027-01-03T22:42:50Z" as Unix seconds.
double iso(const std::string& s) {
    return unixSeconds(std::stoi(s.substr(0, 4)), std::stoi(s.substr(5, 2)), std::stoi(s.substr(8, 2)),
                       std::stoi(s.substr(11, 2)) * 3600 + std::stoi(s.substr(14, 2)) * 60 + std::stoi(s.substr(17, 2)));
}

struct Replayed {
    FollowState state;
    std::vector<FlightEvent> events;
};

// A timed log (receive time, a blank, the line) through the readers and
// the follower, as the program feeds them.
Replayed replay(const std::string& file, const FlightRoute& route) {
    Replayed r{startState(route), {}};
    for (const std::string& line : fileLines(file)) {
        const size_t blank = line.find(' ');
        const double received = std::stod(line.substr(0, blank));
        for (const Reading& reading : readDatagram(line.substr(blank + 1))) {
            if (reading.kind == Reading::Kind::bad) r.state = followBad(r.state, reading.problem);
            if (reading.kind != Reading::Kind::position) continue;
            FollowStep step = followFix(r.state, route, reading.fix, reading.feed, "127.0.0.1", received, received);
            r.state = step.state;
            r.events.insert(r.events.end(), step.events.begin(), step.events.end());
        }
    }
    return r;
}

}  // namespace

TEST(FeedText, SentencesOfTheRecordingRead) {
    const Reading good = readSentence(withChecksum("GPRMC,224250,A,2116.4311,N,15741.0402,W,199.7,101.4,030127,9.5,E,A"));
    EXPECT_EQ(good.kind, Reading::Kind::position);
    EXPECT_EQ(good.feed, FeedKind::nmea);
    EXPECT_NEAR(good.fix.lat, 21 + 16.4311 / 60, 1e-9);
    EXPECT_NEAR(good.fix.lon, -(157 + 41.0402 / 60), 1e-9);
    EXPECT_DOUBLE_EQ(*good.fix.groundSpeedKt, 199.7);
    EXPECT_DOUBLE_EQ(*good.fix.trackTrue, 101.4);
    EXPECT_DOUBLE_EQ(*good.fix.variationEast, 9.5);
    EXPECT_DOUBLE_EQ(*good.fix.utc, iso("2027-01-03T22:42:50Z"));

    const Reading gga = readSentence("$GPGGA,223824,2119.5148,N,15756.5910,W,1,08,0.9,1066.8,M,0.0,M,,*5B\r\n");
    ASSERT_EQ(gga.kind, Reading::Kind::position);
    EXPECT_FALSE(gga.fix.utc);
    EXPECT_DOUBLE_EQ(*gga.fix.timeOfDay, 22 * 3600 + 38 * 60 + 24);
    EXPECT_NEAR(*gga.fix.altitudeFt, 1066.8 / 0.3048, 1e-9);

    const Reading xgps = readSentence("XGPSFlightGear,-157.943,21.325,1063.3,101.5,102.8");
    ASSERT_EQ(xgps.kind, Reading::Kind::position);
    EXPECT_EQ(xgps.feed, FeedKind::xgps);
    EXPECT_DOUBLE_EQ(xgps.fix.lat, 21.325);
    EXPECT_DOUBLE_EQ(xgps.fix.lon, -157.943);
    EXPECT_NEAR(*xgps.fix.groundSpeedKt, 102.8 * 3600 / 1852, 1e-9);
    EXPECT_FALSE(xgps.fix.utc);

    EXPECT_EQ(readSentence("$GPGSA,A,3,01,02,03,,05,,07,,09,,11,12,0.9,0.9,2.0*38").kind, Reading::Kind::ignored);
    EXPECT_EQ(readSentence(withChecksum("GPRMC,224250,V,,,,,,,030127,,,N")).kind, Reading::Kind::ignored);
    EXPECT_EQ(readSentence(withChecksum("GPGGA,223824,,,,,0,00,,,M,,M,,")).kind, Reading::Kind::ignored);
}

TEST(FeedText, BadInputIsCountedNeverTrusted) {
    const std::string rmc = "GPRMC,224250,A,2116.4311,N,15741.0402,W,199.7,101.4,030127,9.5,E,A";
    struct Case {
        const char* what;
        std::string line;
        Problem problem;
    };
    const Case cases[] = {
        {"wrong checksum", "$" + rmc + "*01", Problem::checksum},
        {"no checksum", "$" + rmc, Problem::checksum},
        {"checksum not hex", "$" + rmc + "*G1", Problem::checksum},
        {"fields missing", withChecksum("GPRMC,224250,A,2116.4311,N"), Problem::fields},
        {"empty latitude", withChecksum("GPRMC,224250,A,,N,15741.0402,W,199.7,101.4,030127,,"), Problem::fields},
        {"nan speed", withChecksum("GPRMC,224250,A,2116.4311,N,15741.0402,W,nan,101.4,030127,,"), Problem::fields},
        {"exponent", withChecksum("GPRMC,224250,A,2116.4311,N,15741.0402,W,1e3,101.4,030127,,"), Problem::fields},
        {"minutes of 60", withChecksum("GPRMC,224250,A,2160.0000,N,15741.0402,W,199.7,101.4,030127,,"), Problem::range},
        {"latitude past 90", withChecksum("GPRMC,224250,A,9100.0000,N,15741.0402,W,199.7,101.4,030127,,"), Problem::range},
        {"longitude past 180", withChecksum("GPRMC,224250,A,2116.4311,N,18100.0000,W,199.7,101.4,030127,,"), Problem::range},
        {"hemisphere Q", withChecksum("GPRMC,224250,A,2116.4311,Q,15741.0402,W,199.7,101.4,030127,,"), Problem::fields},
        {"hour 25", withChecksum("GPRMC,254250,A,2116.4311,N,15741.0402,W,199.7,101.4,030127,,"), Problem::range},
        {"month 13", withChecksum("GPRMC,224250,A,2116.4311,N,15741.0402,W,199.7,101.4,031327,,"), Problem::range},
        {"speed of a rocket", withChecksum("GPRMC,224250,A,2116.4311,N,15741.0402,W,99999,101.4,030127,,"), Problem::range},
        {"negative speed", withChecksum("GPRMC,224250,A,2116.4311,N,15741.0402,W,-5,101.4,030127,,"), Problem::range},
        {"altitude in space", withChecksum("GPGGA,223824,2119.5148,N,15756.5910,W,1,08,0.9,99999999,M,0.0,M,,"), Problem::range},
        {"fix quality word", withChecksum("GPGGA,223824,2119.5148,N,15756.5910,W,x,08,0.9,10,M,0.0,M,,"), Problem::fields},
        {"xgps short", "XGPSFlightGear,-157.943,21.325", Problem::fields},
        {"xgps nan", "XGPSFlightGear,nan,21.325,1063.3,0.000,0.0", Problem::fields},
        {"xgps latitude 95", "XGPSFlightGear,-157.943,95,1063.3,0.000,0.0", Problem::range},
        {"xgps inf speed", "XGPSFlightGear,-157.943,21.3,1063.3,0.000,inf", Problem::fields},
        {"binary", std::string("$GPRMC\x01\xFF", 8), Problem::binary},
        {"oversize", std::string(5000, 'A'), Problem::oversize},
        {"neither", "hello", Problem::unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reading r = readSentence(c.line);
        EXPECT_EQ(r.kind, Reading::Kind::bad);
        EXPECT_EQ(r.problem, c.problem);
    }
    // A datagram of two sentences gives two readings; an oversize one a single refusal.
    EXPECT_EQ(readDatagram(withChecksum(rmc) + "\r\n$GPGSA,A,3,01,02,03,,05,,07,,09,,11,12,0.9,0.9,2.0*38\r\n").size(), 2u);
    const std::vector<Reading> big = readDatagram(std::string(maxDatagram + 1, '$'));
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].problem, Problem::oversize);
}

TEST(Follower, TheRecordedFlightPassesEachCheckpointWhenTheSimulatorDid) {
    const FlightRoute route = flownRoute();
    const Replayed r = replay(FLIGHT + "nmea-timed.log", route);
    const std::vector<std::string> passages = fileLines(FLIGHT + "passages.csv");
    ASSERT_EQ(passages.size(), 5u);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(passages[static_cast<size_t>(i)]);
        std::stringstream row(passages[static_cast<size_t>(i)]);
        std::string name, lat, lon, after, by;
        std::getline(row, name, ',');
        std::getline(row, lat, ',');
        std::getline(row, lon, ',');
        std::getline(row, after, ',');
        std::getline(row, by, ',');
        ASSERT_TRUE(r.state.passedUtc[static_cast<size_t>(i)]);
        const double at = *r.state.passedUtc[static_cast<size_t>(i)];
        EXPECT_GE(at, iso(after) - 5);
        EXPECT_LE(at, iso(by) + 5);
    }
    ASSERT_TRUE(r.state.passedUtc[0]);
    EXPECT_GT(*r.state.passedUtc[0], iso("2027-01-03T22:38:24Z"));
    EXPECT_LT(*r.state.passedUtc[0], iso("2027-01-03T22:42:00Z"));
    // It dived into the sea past the airport at speed: no arrival.
    EXPECT_FALSE(r.state.arrivalUtc);
    EXPECT_EQ(r.state.backwards, 0);
    EXPECT_EQ(r.state.jumps, 0);
    // One event a checkpoint and the destination, in order.
    std::vector<int> passed;
    for (const FlightEvent& e : r.events)
        if (e.kind == FlightEvent::Kind::passed) passed.push_back(e.point);
    EXPECT_EQ(passed, (std::vector<int>{1, 2, 3, 4}));
}

TEST(Follower, TheXgpsStreamFollowsTheSameFlight) {
    const FlightRoute route = flownRoute();
    const Replayed r = replay(FLIGHT + "xgps-timed.log", route);
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(r.state.passedUtc[static_cast<size_t>(i)]) << i;
    // Dated by the receive time (the wall clock), in the order passed.
    for (int i = 1; i <= 4; ++i) EXPECT_GT(*r.state.passedUtc[static_cast<size_t>(i)], *r.state.passedUtc[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(r.state.feed, FeedKind::xgps);
}

TEST(Follower, TakeoffArrivalLossAndRefusals) {
    FlightRoute route;
    route.points = {{"A", 0, 0, 0.0, std::nullopt}, {"B", 0, 1, 30.0, std::nullopt}, {"C", 0, 2, 60.0, std::nullopt}};
    route.checkpoints = 1;
    auto at = [](double lat, double lon, double utc, double kt) {
        Fix f;
        f.lat = lat;
        f.lon = lon;
        f.utc = utc;
        f.groundSpeedKt = kt;
        return f;
    };
    FollowState s = startState(route);
    auto feed = [&](const Fix& f, double mono) {
        FollowStep step = followFix(s, route, f, FeedKind::nmea, "x", 0, mono);
        s = step.state;
        return step;
    };
    // Airborne at the first position: takeoff there.
    FollowStep first = feed(at(0, 0.1, 1000, 120), 0);
    ASSERT_EQ(first.events.size(), 2u);
    EXPECT_EQ(first.events[0].kind, FlightEvent::Kind::feed);
    EXPECT_EQ(first.events[1].kind, FlightEvent::Kind::takeoff);
    EXPECT_DOUBLE_EQ(*s.passedUtc[0], 1000);
    // Time running backwards and a jump of 60 NM in a second are refused.
    EXPECT_FALSE(feed(at(0, 0.2, 999, 120), 1).accepted);
    EXPECT_FALSE(feed(at(0, 1.2, 1001, 120), 1).accepted);
    EXPECT_EQ(s.backwards, 1);
    EXPECT_EQ(s.jumps, 1);
    // Abeam B 0.8 NM to the side (not within 0.5 NM): passed, interpolated
    // between the two positions.
    feed(at(0.0133, 0.99, 1300, 120), 300);
    FollowStep abeam = feed(at(0.0133, 1.01, 1318, 120), 318);
    ASSERT_EQ(abeam.events.size(), 1u);
    EXPECT_EQ(abeam.events[0].kind, FlightEvent::Kind::passed);
    EXPECT_NEAR(abeam.events[0].utc, 1309, 1);
    ASSERT_TRUE(abeam.events[0].minutesAhead);
    EXPECT_NEAR(*abeam.events[0].minutesAhead, 30 - 309.0 / 60, 0.1);
    // No position for 5 s: lost, once; then back.
    EXPECT_TRUE(followTick(s, 322.9, 0).events.empty());
    FollowStep lost = followTick(s, 323, 5000);
    ASSERT_EQ(lost.events.size(), 1u);
    EXPECT_EQ(lost.events[0].kind, FlightEvent::Kind::feedLost);
    s = lost.state;
    EXPECT_TRUE(followTick(s, 335, 0).events.empty());
    EXPECT_FALSE(secondsToTick(s, 335));
    FollowStep back = feed(at(0, 1.5, 1500, 120), 336);
    EXPECT_EQ(back.events[0].kind, FlightEvent::Kind::feedBack);
    // Within 2 NM of C, slower than 40 kt: arrival, the destination's time too.
    FollowStep arrive = feed(at(0, 1.98, 2000, 30), 400);
    ASSERT_FALSE(arrive.events.empty());
    EXPECT_EQ(arrive.events.back().kind, FlightEvent::Kind::arrival);
    EXPECT_DOUBLE_EQ(*s.arrivalUtc, 2000);
    EXPECT_TRUE(s.passedUtc[2]);
    const FlightView v = flightView(s, route);
    EXPECT_NEAR(*v.minutesFlown, 1000.0 / 60, 1e-9);
    EXPECT_NEAR(*v.fuelUsed, 0, 1e-9);  // the route gives no burn
}

TEST(Follower, ASenderBetweenTheSimulatorsPositionsNeverTakesOver) {
    // A at 0,0, B at 0,1, C (the destination) at 0,2; airborne at 120 kt
    // eastwards, one position a second.
    FlightRoute route;
    route.points = {{"A", 0, 0, 0.0, std::nullopt}, {"B", 0, 1, 30.0, std::nullopt}, {"C", 0, 2, 60.0, std::nullopt}};
    route.checkpoints = 1;
    auto at = [](double lon, double utc, double kt) {
        Fix f;
        f.lon = lon;
        f.utc = utc;
        f.groundSpeedKt = kt;
        return f;
    };
    const double step = 120.0 / 3600 / 60;  // degrees of longitude a second at 120 kt
    struct Case {
        const char* what;
        Fix forged;
        FeedKind feed;
        int copies;
    };
    const Case cases[] = {
        {"at the destination, stopped", at(2, 1010.5, 0), FeedKind::nmea, 10},
        {"at the destination, dated an hour ahead", at(2, 4600, 0), FeedKind::xgps, 1},
        {"past the checkpoint, its clock an hour back", at(1.5, -2600, 120), FeedKind::nmea, 10},
        {"past the checkpoint, dated a day ahead, many", at(1.5, 87400, 120), FeedKind::xgps, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FollowState s = startState(route);
        auto feed = [&](const Fix& f, FeedKind kind, double mono) {
            FollowStep r = followFix(s, route, f, kind, "x", 0, mono);
            s = r.state;
            return r;
        };
        for (int i = 0; i <= 20; ++i) {
            feed(at(0.2 + i * step, 1000 + i, 120), c.feed, i);
            // Between two of the simulator's positions, the forged ones.
            if (i == 10) {
                for (int k = 0; k < c.copies; ++k) EXPECT_FALSE(feed(c.forged, c.feed, i + 0.5).accepted);
            }
        }
        EXPECT_EQ(s.accepted, 21);
        EXPECT_FALSE(s.arrivalUtc);
        EXPECT_FALSE(s.passedUtc[1]);
        EXPECT_NEAR(s.last->lon, 0.2 + 20 * step, 1e-9);
        EXPECT_DOUBLE_EQ(*s.last->utc, 1020);
    }
}

TEST(Follower, ASourceWhoseClockWentBackIsTakenOnceItsOldTimesStop) {
    FlightRoute route;
    route.points = {{"A", 0, 0, 0.0, std::nullopt}, {"B", 0, 1, 30.0, std::nullopt}};
    route.checkpoints = 0;
    auto at = [](double lon, double utc) {
        Fix f;
        f.lon = lon;
        f.utc = utc;
        f.groundSpeedKt = 120;
        return f;
    };
    // From the network: refused until nothing has come for 5 s (the feed
    // is told lost), then taken.
    FollowState s = startState(route);
    s = followFix(s, route, at(0.1, 5000), FeedKind::nmea, "x", 0, 0).state;
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        FollowStep r = followFix(s, route, at(0.1, 1000 + i), FeedKind::nmea, "x", 0, i);
        s = followTick(r.state, i, 0).state;
        EXPECT_EQ(r.accepted, i >= 5);
    }
    EXPECT_DOUBLE_EQ(*s.last->utc, 1007);
    // gpsd's first fix dated by the system's clock: five in a row suffice.
    s = startState(route);
    s = followFix(s, route, at(0.1, 5000), FeedKind::gpsd, "x", 0, 0).state;
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        FollowStep r = followFix(s, route, at(0.1, 1000 + i), FeedKind::gpsd, "x", 0, i * 0.1);
        s = r.state;
        EXPECT_EQ(r.accepted, i == 5);
    }
}

TEST(Follower, GroundRollTakesOffAboveFortyKnotsAndTheViewTellsTheLeg) {
    FlightRoute route;
    route.points = {{"A", 0, 0, 0.0, std::nullopt}, {"B", 0, 1, 30.0, std::nullopt}};
    route.fuelBurnPerHour = 12;
    route.fuelOnBoard = 30;
    FollowState s = startState(route);
    Fix f;
    f.lat = 0;
    f.lon = 0;
    for (double kt : {0.0, 20.0, 40.0}) {
        f.groundSpeedKt = kt;
        f.utc = 100 + kt;
        s = followFix(s, route, f, FeedKind::xgps, "", 0, *f.utc).state;
    }
    EXPECT_FALSE(s.passedUtc[0]);
    f.groundSpeedKt = 41;
    f.utc = 200;
    s = followFix(s, route, f, FeedKind::xgps, "", 0, *f.utc).state;
    EXPECT_DOUBLE_EQ(*s.passedUtc[0], 200);
    // 0.1 NM north of the course, halfway, 30 min later, at 120 kt.
    f.lat = 0.1 / 60;
    f.lon = 0.5;
    f.utc = 200 + 1800;
    f.groundSpeedKt = 120;
    s = followFix(s, route, f, FeedKind::xgps, "", 0, *f.utc).state;
    const FlightView v = flightView(s, route);
    EXPECT_EQ(v.from, 0);
    EXPECT_EQ(v.to, 1);
    EXPECT_NEAR(v.desiredTrackTrue, 90, 1e-6);
    EXPECT_FALSE(v.desiredTrackMagnetic);  // neither the model nor the feed told a variation
    FlightRoute withModel = route;
    withModel.points[0].variationEast = 10;
    EXPECT_NEAR(*flightView(s, withModel).desiredTrackMagnetic, 80, 1e-6);
    EXPECT_NEAR(v.crossTrackNm, -0.1, 1e-3);  // left of the course
    EXPECT_NEAR(v.toNextNm, 30.02, 0.05);
    EXPECT_NEAR(*v.toNextMinutes, v.toNextNm / 2, 1e-9);
    EXPECT_NEAR(*v.fuelUsed, 6, 1e-9);
    EXPECT_NEAR(*v.fuelLeft, 24, 1e-9);
}

TEST(SkyflyArgs, OptionsAndUsageErrors) {
    const ParsedArgs ok = parseFlyArgs({"--listen", "[::1]:10110", "--from", "10.0.0.2", "--replay", "f.log",
                                        "--rate=4", "--track", "t.gpx", "--json", "P.FPN"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->listenAddress, "::1");
    EXPECT_EQ(ok.options->listenPort, 10110);
    EXPECT_EQ(ok.options->from, "10.0.0.2");
    EXPECT_EQ(ok.options->replay, "f.log");
    EXPECT_DOUBLE_EQ(ok.options->rate, 4);
    EXPECT_EQ(ok.options->track, "t.gpx");
    EXPECT_TRUE(ok.options->json);
    EXPECT_EQ(ok.options->plan, "P.FPN");
    const ParsedArgs gpsd = parseFlyArgs({"--gpsd=gps.local:3000"});
    ASSERT_TRUE(gpsd.options);
    EXPECT_EQ(gpsd.options->gpsdHost, "gps.local");
    EXPECT_EQ(gpsd.options->gpsdPort, "3000");
    EXPECT_EQ(gpsd.options->plan, "");  // the plan saved last
    EXPECT_EQ(senderHost("[::1]:5500"), "::1");
    EXPECT_EQ(senderHost("127.0.0.1:5500"), "127.0.0.1");

    const std::vector<std::vector<std::string>> bad = {
        {"--listen", "bogus"},        {"--listen", "127.0.0.1:0"}, {"--listen", "127.0.0.1:70000"},
        {"--listen"},                 {"--rate", "2", "P"},        {"--replay", "f", "--rate", "0"},
        {"--replay", "f", "--rate", "x"}, {"--gpsd=h:99999"},      {"--log=1"},
        {"--gpsd", "--replay", "f"},  {"--bogus"},                 {"A.FPN", "B.FPN"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        const ParsedArgs p = parseFlyArgs(args);
        EXPECT_FALSE(p.options);
        EXPECT_EQ(p.status, 2);
    }
}
