// The opening of a new plan on a small airport database: both questions,
// every way back to the menu, and the plan values written on the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "airports/airportfile.h"
#include "airports/lookup.h"
#include "navigation/mapcoords.h"
#include "planner/departure.h"
#include "planner/plan.h"
#include "tests/programstate.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

using namespace sky;
using namespace sky::screentest;
using sky::planner::flightPlan;
using sky::toolkit::textAt;

namespace {

namespace fs = std::filesystem;

struct FixtureAirport {
    int16_t number;
    const char* name;
    const char* state;
    const char* north;
    const char* east;
};

// Airport number -> record; names with unique beginnings so that a name
// entry chooses at once.
const FixtureAirport fixtureAirports[] = {
    {12, "MEIGS FIELD", "IL", "17000", "16500"},
    {15, "RALEIGH DURHAM", "NC", "15000", "20000"},
    {3, "NOMAP FIELD", "TX", "    0", "  0  "},
    {21, "PADDED STRIP", "KS", "9000 ", " 9000"},
    {30, "HONOLULU INTL", "HI", "13379", "60927"},  // the second map area
    {31, "HILO INTL", "HI", "12695", "62118"},
};

void writeInt16(std::ofstream& out, int16_t v) {
    const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
    out.write(bytes, 2);
}

// AIRPORT.DAT, RECORD.IDX and the letter indexes in a fresh directory.
std::string makeDatabase() {
    fs::path dir = fs::temp_directory_path() / ("skydep-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream dat(dir / "AIRPORT.DAT", std::ios::binary);
    std::map<int16_t, int16_t> recordOf;
    std::map<char, std::vector<int16_t>> byLetter;
    int16_t record = 0;
    for (const FixtureAirport& f : fixtureAirports) {
        airports::AirportRecord r;
        r.airportName = f.name;
        r.state = f.state;
        r.altitude = "  592";
        r.activeRunway = "36L";
        r.north = f.north;
        r.east = f.east;
        r.atis = "128.25";
        r.vor = "113.0";
        r.adf = "365";
        r.notes = "312-555-0100";
        std::string bytes = airports::encodeAirport(r);
        dat.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        recordOf[f.number] = ++record;
        byLetter[f.name[0]].push_back(f.number);
    }
    std::ofstream idx(dir / "RECORD.IDX", std::ios::binary);
    for (int16_t n = 1; n <= recordOf.rbegin()->first; ++n) writeInt16(idx, recordOf.count(n) ? recordOf[n] : 0);
    for (const auto& [letter, numbers] : byLetter) {
        std::ofstream li(dir / (std::string(1, letter) + ".IDX"), std::ios::binary);
        writeInt16(li, static_cast<int16_t>(numbers.size() + 1));
        for (int16_t n : numbers) writeInt16(li, n);
    }
    return dir.string() + "/";
}

class Departure : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        static const std::string dir = makeDatabase();
        config::settings.airportPath = dir;
        config::settings.pilotName = "Jane Q Pilot";
        config::settings.pilotFirstName = "Jane";
        toolkit::normal = {15, 1};
        toolkit::dateText = toolkit::DATETEXT();
        planner::NEWPLAN(planner::flightPlan);
        flightPlan.freshCheckpoints = true;
    }

    // How the opening ended when it returned by itself.
    toolkit::Outcome outcome = toolkit::Outcome::chosen;

    // Runs the opening with these keys; true when it returned by itself.
    bool open(std::string_view keys) {
        screentest::keys(keys);
        return runFeature([this] { outcome = planner::PICKDEPARTURE(sky::planner::plannerRecords, sky::config::settings); });
    }

    static std::string row(int r) { return textAt(r, 1, 80); }
};

const std::string deg = "\xF8";

}  // namespace

TEST_F(Departure, FirstPromptOnTheEmptyRecordScreen) {
    EXPECT_FALSE(open(""));
    EXPECT_SCREEN_ATTRS("departure_prompt");
}

TEST_F(Departure, DepartureQuestionAfterANumber) {
    EXPECT_FALSE(open("12\r"));
    EXPECT_SCREEN_ATTRS("departure_question");
    EXPECT_EQ(script::state.tones, (std::vector<script::Tone>{{50, 2}}));
}

TEST_F(Departure, DestinationLookupKeepsTheDepartureScreen) {
    EXPECT_FALSE(open("12\rY"));
    // The "Press E" line of the departure question is still there, the
    // question itself is covered by the prompt.
    EXPECT_SCREEN("destination_prompt");
    EXPECT_EQ(script::state.tones, (std::vector<script::Tone>{{50, 2}, {50, 2}}));
}

// A first name too long for row 16 is cut so that each greeting's words
// stay on the row.
TEST_F(Departure, ALongFirstNameLeavesTheGreetingsWhole) {
    config::settings.pilotFirstName = std::string(200, 'M');
    EXPECT_FALSE(open(""));
    EXPECT_EQ(row(16), std::string(41, 'M') + ", please select your DEPARTURE AIRPORT ");
    EXPECT_FALSE(open("12\rY"));
    EXPECT_EQ(row(16), "Now, " + std::string(53, 'M') + " where are you going? ");
}

TEST_F(Departure, DestinationQuestion) {
    EXPECT_FALSE(open("12\rYRALEIGH\r"));
    EXPECT_SCREEN("destination_question");
}

TEST_F(Departure, WholeOpeningToTheForm) {
    EXPECT_FALSE(open("12\ry15\ry"));  // a name search would take the keys typed ahead
    EXPECT_NE(row(1).find("Initial Heading and Great Circle Distance"), std::string::npos);
    EXPECT_EQ(textAt(4, 15, 8), "ESE 123" + deg);
    EXPECT_EQ(textAt(4, 60, 6), "563 NM");
    EXPECT_EQ(textAt(23, 15, 8), "IL to NC");
    EXPECT_EQ(textAt(23, 60, 7), "1042 KM");
    EXPECT_EQ(flightPlan.nauticalMiles, "563");
    EXPECT_EQ(flightPlan.generalHeading, "ESE 123" + deg);
    EXPECT_NE(row(25).find("Jane, do you want to file this FLIGHT PLAN (Y-N)"), std::string::npos);
}

TEST_F(Departure, TheFormAfterYOnTheRose) {
    outcome = toolkit::Outcome::backToMenu;
    EXPECT_TRUE(open("12\rY15\rYY"));
    EXPECT_EQ(outcome, toolkit::Outcome::chosen);
    EXPECT_SCREEN_ATTRS("departure_form");
}

TEST_F(Departure, ThePlanAirportsAsTakenFromTheRecords) {
    EXPECT_TRUE(open("12\rY21\rYY"));
    const planner::PlanAirport& d = flightPlan.departure;
    EXPECT_EQ(d.recordText, " 12");
    EXPECT_EQ(d.airportName, "MEIGS FIELD");  // stripped by the rose
    EXPECT_EQ(d.state, "IL");
    EXPECT_EQ(d.altitude, "  592");
    EXPECT_EQ(d.activeRunway, "36L   ");
    EXPECT_EQ(d.vor, "113.0 ");
    EXPECT_EQ(d.beacon, "365   ");
    EXPECT_EQ(d.atis, "128.25");
    EXPECT_EQ(d.north, "17000");
    EXPECT_EQ(d.east, "16500");
    EXPECT_EQ(d.latLongText, " 41.27 / 88:2");

    const planner::PlanAirport& a = flightPlan.destination;
    EXPECT_EQ(a.recordText, " 21");
    EXPECT_EQ(a.airportName, "PADDED STRIP");
    // The plan keeps the coordinates as stored.
    EXPECT_EQ(a.north, "9000 ");
    EXPECT_EQ(a.east, " 9000");
    // The first plan file line carries the number texts of the airport
    // placed last: the destination.
    const nav::AirportPosition last = nav::mapPosition(9000, 9000);
    EXPECT_EQ(d.longitudeText, last.lonNumText);
    EXPECT_EQ(d.latitudeText, last.latNumText);
    EXPECT_TRUE(flightPlan.freshCheckpoints);

    // The departure's whole-minute position, as placing it gives it.
    const std::optional<planner::PlanPosition> departure = planner::TAKEDEPARTURE(
        flightPlan, airports::READAIRPORT(config::settings.airportPath, 12).value(), 12);
    ASSERT_TRUE(departure);
    EXPECT_FLOAT_EQ(departure->lat, 41.45f);
    EXPECT_FLOAT_EQ(departure->lon, 88.033333f);
}

TEST_F(Departure, DistanceHeadingAndPositionsOfSeveralPairs) {
    struct Case {
        const char* keys;
        const char* miles;
        std::string heading;
        const char* departureLatLong;
        const char* destinationLatLong;
    };
    const Case cases[] = {
        {"12\rY15\rYY", "563", "ESE 123" + deg, " 41.27 / 88:2", " 36.18 / 77:58"},
        {"15\rY12\rYY", "563", "WNW 303" + deg, " 36.18 / 77:58", " 41.27 / 88:2"},
        {"12\rY12\rYY", "0", "E 90" + deg, " 41.27 / 88:2", " 41.27 / 88:2"},
        {"30\rY31\rYY", "188", "ESE 121" + deg, " 21.19 / 157:55", " 19.43 / 155:2"},
    };
    for (const Case& c : cases) {
        resetAll();
        SetUp();
        EXPECT_TRUE(open(c.keys)) << c.keys;
        EXPECT_EQ(flightPlan.nauticalMiles, c.miles) << c.keys;
        EXPECT_EQ(flightPlan.generalHeading, c.heading) << c.keys;
        EXPECT_EQ(flightPlan.departure.latLongText, c.departureLatLong) << c.keys;
        EXPECT_EQ(flightPlan.destination.latLongText, c.destinationLatLong) << c.keys;
        // and the form shows them where the editor reads them
        EXPECT_EQ(textAt(7, 27, 5), std::string(c.miles) + std::string(5 - strlen(c.miles), ' ')) << c.keys;
        EXPECT_EQ(textAt(6, 67, static_cast<int>(c.heading.size())), c.heading) << c.keys;
        EXPECT_EQ(textAt(16, 26, 7 + static_cast<int>(strlen(c.departureLatLong))),
                  " Dept -" + std::string(c.departureLatLong))
            << c.keys;
    }
}

TEST_F(Departure, SameAirportTwiceIsNoDistanceDueEast) {
    EXPECT_FALSE(open("12\rY12\rY"));
    EXPECT_EQ(flightPlan.nauticalMiles, "0");
    EXPECT_EQ(flightPlan.generalHeading, "E 90" + deg);
    EXPECT_EQ(textAt(4, 15, 5), "E 90" + deg);
    EXPECT_EQ(textAt(4, 60, 4), "0 NM");
    EXPECT_EQ(textAt(23, 60, 4), "0 KM");
    EXPECT_EQ(textAt(14, 64, 5), "E 90" + deg);  // the blinking marker
    EXPECT_EQ(toolkit::attrAt(14, 64), toolkit::ATTRIB(30, 0));
}

TEST_F(Departure, NStartsEachLoopAgain) {
    // N at the departure empties the record and asks for the departure.
    EXPECT_FALSE(open("12\rN"));
    EXPECT_SCREEN("departure_prompt_again");

    // N at the destination asks for the destination again, over the record
    // shown last.
    resetAll();
    SetUp();
    EXPECT_FALSE(open("12\rY15\rN"));
    EXPECT_NE(row(16).find("Now, Jane where are you going? "), std::string::npos);
    EXPECT_NE(row(5).find("RALEIGH DURHAM"), std::string::npos);
    EXPECT_EQ(script::state.tones.size(), 3u);

    // and a new destination after N goes on to the rose from the same departure.
    resetAll();
    SetUp();
    EXPECT_TRUE(open("12\rY15\rN21\rYY"));
    EXPECT_EQ(flightPlan.departure.airportName, "MEIGS FIELD");
    EXPECT_EQ(flightPlan.destination.airportName, "PADDED STRIP");
}

TEST_F(Departure, EveryWayBackToTheMenu) {
    struct Case {
        const char* what;
        const char* keys;
    };
    const Case cases[] = {
        {"empty departure entry", "\r"},
        {"E at the departure question", "12\rE"},
        {"e at the departure question", "12\re"},
        {"empty destination entry", "12\rY\r"},
        {"E at the destination question", "12\rY15\rE"},
        {"N on the rose", "12\rY15\rYN"},
        {"N at the departure, then E", "12\rN15\rE"},
    };
    for (const Case& c : cases) {
        resetAll();
        SetUp();
        outcome = toolkit::Outcome::chosen;
        EXPECT_TRUE(open(c.keys)) << c.what;
        EXPECT_EQ(outcome, toolkit::Outcome::backToMenu) << c.what;
        EXPECT_TRUE(script::state.keys.empty()) << c.what;
    }
}

TEST_F(Departure, NoMapCoordinatesGivesUpTheWholeOpening) {
    // The departure's question tone, the destination's prompt tone, then the message's.
    const std::pair<const char*, size_t> cases[] = {{"3\rY", 2}, {"12\rY3\rY", 3}};
    for (const auto& [keys, tones] : cases) {
        resetAll();
        SetUp();
        screentest::keys(keys);
        bool backToMenu = false;
        EXPECT_TRUE(runFeature([&] { backToMenu = planner::PICKDEPARTURE(sky::planner::plannerRecords, sky::config::settings) == toolkit::Outcome::backToMenu; }))
            << keys;
        EXPECT_TRUE(backToMenu) << keys;
        EXPECT_EQ(script::state.tones, std::vector<script::Tone>(tones, script::Tone{50, 2})) << keys;
        // The message was shown for two seconds and then blanked again.
        EXPECT_GE(script::state.clockTicks, 36) << keys;
        EXPECT_EQ(textAt(22, 10, 60), std::string(60, ' ')) << keys;
    }
}

TEST_F(Departure, AMissingDestinationNumberAsksForTheDestinationAgain) {
    EXPECT_FALSE(open("12\rY99\r"));
    // The message has come and gone; the lookup is still the destination's.
    EXPECT_EQ(textAt(24, 29, 22), std::string(22, '\xCD'));
    EXPECT_NE(row(16).find("where are you going?"), std::string::npos);
    EXPECT_EQ(script::state.tones.size(), 2u);
}
