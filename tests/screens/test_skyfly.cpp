// skyfly's screen on the scripted platform: the recorded flight's first
// part as scripted datagrams on the virtual clock, and a table of bad
// datagrams counted and shown.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "flight/flyprogram.h"
#include "platform/feed.h"
#include "screentest.h"

using namespace sky::screentest;
namespace flight = sky::flight;

namespace {

const std::string FLIGHT = std::string(SKY_SOURCE_DIR) + "/tests/data/flights/phnl-phmk/";

flight::FlightPlanFile flownPlan(const std::string& path) {
    flight::FlightPlanFile f;
    f.path = path;
    f.route.points = {{"DANIEL K INOUYE INTE", 21.321129, -157.925140, 0.0, std::nullopt},
                      {"KOKOHD", 21.271368, -157.677954, 4.2, std::nullopt},
                      {"CHANNEL", 21.217650, -157.413297, 8.7, std::nullopt},
                      {"MOLOKAI AIR", 21.156269, -157.113585, 13.8, std::nullopt},
                      {"MOLOKAI AIRPORT", 21.152641, -157.095963, 14.1, std::nullopt}};
    f.route.checkpoints = 3;
    f.route.fuelBurnPerHour = 10;
    f.route.fuelOnBoard = 20;
    return f;
}

// The timed log's lines up to `until` (receive time), placed on the
// virtual clock from 1 s on.
double scriptRecording(const std::string& file, double until) {
    std::ifstream in(file);
    double first = -1, at = 0;
    for (std::string line; std::getline(in, line);) {
        const double t = std::stod(line.substr(0, line.find(' ')));
        if (first < 0) first = t;
        if (t > until) break;
        at = 1 + t - first;
        script::datagramAt(at, line.substr(line.find(' ') + 1) + "\n");
    }
    return at;
}

}  // namespace

class SkyflyScreen : public ::testing::Test {
protected:
    void SetUp() override { freshStart(); }
};

TEST_F(SkyflyScreen, TheRecordedFlightAfterKokoHead) {
    flight::FlightPlanFile file = flownPlan("/nonexistent/DAN-MOL.FPN");
    const double end = scriptRecording(FLIGHT + "nmea-timed.log", 1799049135);
    script::keyAt(end + 1, ch('q'));
    script::keyAt(end + 2, ch('n'));
    flight::FlyOptions options;
    EXPECT_TRUE(runFeature([&] { flight::followFlight(options, file, true); }));
    EXPECT_SCREEN_ATTRS("skyfly_flight");
}

TEST_F(SkyflyScreen, BadDatagramsAreCountedShownAndNeverTrusted) {
    flight::FlightPlanFile file = flownPlan("/nonexistent/DAN-MOL.FPN");
    const std::string good = "$GPRMC,224250,A,2116.4311,N,15741.0402,W,199.7,101.4,030127,9.5,E,A*";
    auto sum = [](const std::string& body) {
        unsigned s = 0;
        for (char c : body.substr(1, body.size() - 2)) s ^= static_cast<unsigned char>(c);
        char buf[4];
        std::snprintf(buf, sizeof buf, "%02X", s);
        return body + buf + "\r\n";
    };
    struct Bad {
        const char* what;
        std::string bytes;
        std::string sender = "127.0.0.1:5500";
    };
    const Bad bad[] = {
        {"a good position first", sum(good)},
        {"wrong checksum", good + "01\r\n"},
        {"missing fields", sum("$GPRMC,224251,A,2116.4311,N*")},
        {"NaN", "XGPSsim,nan,21.3,1000,90,100\n"},
        {"out of range", "XGPSsim,-157.9,95,1000,90,100\n"},
        {"oversize", std::string(3000, 'A')},
        {"binary", std::string("\x00\x01\x02\xFF", 4)},
        {"time backwards", sum("$GPRMC,224240,A,2116.4311,N,15741.0402,W,199.7,101.4,030127,9.5,E,A*")},
        {"a jump of 60 NM in a second", sum("$GPRMC,224251,A,2116.4311,N,15641.0402,W,199.7,101.4,030127,9.5,E,A*")},
        {"another sender", sum(good), "192.168.1.9:5500"},
    };
    double at = 1;
    for (const Bad& b : bad) script::datagramAt(at += 0.1, b.bytes, b.sender);
    // A flood: 100,000 datagrams in one second; keys are still read.
    for (int i = 0; i < 100000; ++i) script::datagramAt(at + 1 + i / 100000.0, "flood");
    script::keyAt(at + 3, ch('q'));
    script::keyAt(at + 3, ch('n'));
    flight::FlyOptions options;
    options.from = "127.0.0.1";
    EXPECT_TRUE(runFeature([&] { flight::followFlight(options, file, true); }));
    // Every reason shown, on the rows below the log.
    auto trimmed = [](std::string t) { return t.substr(0, t.find_last_not_of(' ') + 1); };
    std::string counts;
    for (int row = 21; row <= 23; ++row) counts += (counts.empty() ? "" : " ") + trimmed(sky::toolkit::textAt(row, 4, 74));
    EXPECT_EQ(counts,
              "Positions 1   Refused 100009: 1 checksum, 2 missing fields, 1 out of range, 1 oversize, "
              "1 binary, 100000 unknown, 1 time backwards, 1 jumps, 1 other sender");
}

// The plan file gets what the leg log shows: each time to the second, and
// only this flight's (an earlier flight's times of checkpoints not passed
// yet are not kept).
TEST_F(SkyflyScreen, TheStoredActualsAreTheOnesShownAndOnlyThisFlights) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("skyfly_actuals_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string earlier = "\"ACTUALS\",0,2026-12-01T10:00:00Z,1,2026-12-01T10:04:00Z,2,2026-12-01T10:09:00Z,3,"
                                "2026-12-01T10:14:00Z\r\n";
    auto plan = [&](const std::string& extra) {
        std::ifstream in(FLIGHT + "DAN-MOL.FPN", std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::ofstream(dir / "DAN-MOL.FPN", std::ios::binary) << bytes.str() << extra;
        return flownPlan((dir / "DAN-MOL.FPN").string());
    };
    auto actuals = [&] {
        std::ifstream in(dir / "DAN-MOL.FPN", std::ios::binary);
        std::string line, found;
        while (std::getline(in, line))
            if (line.rfind("\"ACTUALS\"", 0) == 0) found = line;
        return found;
    };
    // The leg log's TIME ACTUAL column: "T/O" and the checkpoints' rows.
    auto shown = [] {
        std::vector<std::string> times;
        for (int row = 12; row <= 15; ++row) {
            std::smatch m;
            const std::string text = sky::toolkit::textAt(row, 1, 80);
            times.push_back(std::regex_search(text, m, std::regex("([0-9]{2}:[0-9]{2}:[0-9]{2})Z")) ? m[1].str() : "");
        }
        return times;
    };
    {
        SCOPED_TRACE("the whole flight, stored with S");
        flight::FlightPlanFile file = plan("");
        const double end = scriptRecording(FLIGHT + "nmea-timed.log", 1e10);
        script::keyAt(end + 1, ch('s'));
        script::keyAt(end + 2, ch('q'));
        flight::FlyOptions options;
        std::vector<std::string> times;
        EXPECT_TRUE(runFeature([&] {
            flight::followFlight(options, file, true);
            times = shown();
        }));
        ASSERT_EQ(times.size(), 4u);
        const std::string line = actuals();
        EXPECT_EQ(line, "\"ACTUALS\",0,2027-01-03T" + times[0] + "Z,1,2027-01-03T" + times[1] + "Z,2,2027-01-03T" +
                            times[2] + "Z,3,2027-01-03T" + times[3] + "Z\r");
    }
    {
        SCOPED_TRACE("past the first checkpoint, over an earlier flight's times");
        freshStart();
        flight::FlightPlanFile file = plan(earlier);
        const double end = scriptRecording(FLIGHT + "nmea-timed.log", 1799049135);
        script::keyAt(end + 1, ch('s'));
        script::keyAt(end + 2, ch('q'));
        flight::FlyOptions options;
        std::vector<std::string> times;
        EXPECT_TRUE(runFeature([&] {
            flight::followFlight(options, file, true);
            times = shown();
        }));
        ASSERT_EQ(times.size(), 4u);
        EXPECT_EQ(times[2], "");
        EXPECT_EQ(actuals(), "\"ACTUALS\",0,2027-01-03T" + times[0] + "Z,1,2027-01-03T" + times[1] + "Z\r");
    }
    fs::remove_all(dir);
}
