// Airports from apt.dat and from OurAirports' airports.csv.
#include <gtest/gtest.h>

#include <sstream>

#include "airports/database.h"
#include "test_simdata_fixture.h"
#include "tools/aptdat.h"
#include "tools/cli.h"
#include "tools/simdata.h"

namespace sky::util {
namespace {

TEST(AptDat, EachAirportKindAndItsPosition) {
    const AptRead r = readAptText(fixture::APT1100, true);
    EXPECT_EQ(r.version, 1100);
    EXPECT_TRUE(r.problems.empty());
    ASSERT_EQ(r.airports.size(), 4u);
    struct Case {
        const char* ident;
        const char* name;
        int code;
        double lat, lon, elevation;
        const char* city;
        const char* state;
    } cases[] = {
        {"KSEA", "Seattle-Tacoma Intl", 1, 47.449889, -122.311778, 433, "Seattle", "WA"},
        {"KBFI", "Boeing Fld King Co Intl", 1, 47.529925, -122.301935, 21, "Seattle", "WA"},
        {"W55", "Kenmore Air Harbor", 16, 47.62889, -122.335355, 0, "", ""},
        {"WA09", "Harborview Heliport", 17, 47.60370, -122.32380, 300, "", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.ident);
        const AptAirport& a = r.airports[i];
        EXPECT_EQ(a.airport.ident, c.ident);
        EXPECT_EQ(a.airport.name, c.name);
        EXPECT_EQ(a.code, c.code);
        EXPECT_NEAR(a.airport.lat, c.lat, 1e-9);
        EXPECT_NEAR(a.airport.lonEast, c.lon, 1e-9);
        EXPECT_EQ(a.airport.elevationFt, c.elevation);
        EXPECT_EQ(a.airport.municipality, c.city);
        EXPECT_EQ(a.airport.state, c.state);
    }
    // 16L/34R is 11,900 ft long: KSEA is the largest.
    EXPECT_NEAR(r.airports[0].longestFt, 11800, 100);
    EXPECT_LT(aptRank(r.airports[0]), aptRank(r.airports[1]));
    EXPECT_LT(aptRank(r.airports[1]), aptRank(r.airports[2]));
    EXPECT_LT(aptRank(r.airports[2]), aptRank(r.airports[3]));
}

// The files put the kind before a name ("[H] ", "[S] ") and mark a closed
// airport "[X] ": the names are found by their first letter, and a closed
// airport is left out as OurAirports' closed ones are.
TEST(AptDat, NameMarkersOfKindAndClosedAirports) {
    const AptRead r = readAptText(
        "I\n1000 Version - written for the tests.\n\n"
        "17   300 0 0 WA09 [H] Harborview Medical Center\n"
        "102 H1 47.60370 -122.32380 0.00 15.24 15.24 1 0 0 0.25 0\n"
        "16     0 0 0 W55  [S] Kenmore Air Harbor\n"
        "101 152.4 0 04 47.62405 -122.33888 22 47.63373 -122.33183\n"
        "1    593 0 0 CGX  [X] Meigs Field\n"
        "100 45.72 1 0 0.25 0 2 1 18 41.86780 -87.60820 0 0 3 0 0 0 36 41.85270 -87.60820 0 0 3 0 0 0\n"
        "1    433 0 0 KSEA [Seattle] Tacoma\n"
        "1302 datum_lat 47.449889\n1302 datum_lon -122.311778\n"
        "17    10 0 0 XH1  [H]\n"
        "102 H1 47.60000 -122.30000 0.00 15.24 15.24 1 0 0 0.25 0\n"
        "99\n",
        true);
    EXPECT_EQ(r.closed, 1u);
    ASSERT_EQ(r.airports.size(), 4u);
    const char* names[] = {"Harborview Medical Center", "Kenmore Air Harbor", "[Seattle] Tacoma", "XH1"};
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(r.airports[i].airport.name, names[i]);
    }
}

TEST(AptDat, Layout810RunwaysWithoutTaxiways) {
    const AptRead r = readAptText(fixture::APT810, true);
    ASSERT_EQ(r.airports.size(), 1u);
    EXPECT_DOUBLE_EQ(r.airports[0].airport.lat, 32.8471);
    EXPECT_DOUBLE_EQ(r.airports[0].airport.lonEast, -96.8518);
    EXPECT_EQ(r.airports[0].runways, 1);
    EXPECT_EQ(r.airports[0].longestFt, 8800);
}

TEST(AptDat, BadRowsAreToldAndTheRestRead) {
    const std::string text =
        "I\n"
        "1000 Version - written for the tests.\n"
        "1    433 0 0 KSEA Seattle-Tacoma Intl\n"
        "100 45.72 1 0 0.25 0 2 1 16L 47.46379 -122.30807 0 0 3 0 0 0 34R 47.43139\n"  // 4: truncated
        "100 45.72 1 0 0.25 0 2 1 16L 47.46379 -122.30807 0 0 3 0 0 0 34R 47.43139 -122.30805 0 0 3 0 0 0\n"
        "777 1 2 3\n"                                                                    // 6: unknown code
        "1    433 0\n"                                                                   // 7: header truncated
        "100 45.72 1 0 0.25 0 2 1 16L 47.46379 -122.30807 0 0 3 0 0 0 34R 47.43139 -122.30805 0 0 3 0 0 0\n"
        "1    99999 0 0 KXXX Too High\n"                                                 // 9: elevation
        "17   10 0 0 XHEL No Pad\n"                                                      // 10: no position
        "16   0 0 0 W55 Kenmore Air Harbor\n"
        "101 152.4 0 04 147.62405 -122.33888 22 47.63373 -122.33183\n"                   // 12: latitude
        "1302 datum_lat 47.62889\n"
        "1302 datum_lon -122.335355\n";                                                  // no end row
    const AptRead r = readAptText(text, false);
    ASSERT_EQ(r.airports.size(), 2u);
    EXPECT_EQ(r.airports[0].airport.ident, "KSEA");
    EXPECT_EQ(r.airports[1].airport.ident, "W55");  // its datum stands
    const std::vector<std::pair<long, std::string>> want = {
        {4, "truncated row: 19 fields, 20 expected for a runway"},
        {6, "unknown row code 777"},
        {7, "truncated row: 3 fields, 5 expected for an airport header"},
        {9, "elevation 99999 is out of range"},
        {12, "latitude 147.62405 is out of range"},
        {10, "airport XHEL has no position"},
        {14, "no end row 99"},
    };
    ASSERT_EQ(r.problems.size(), want.size());
    std::vector<std::pair<long, std::string>> got;
    for (const DatProblem& p : r.problems) got.emplace_back(p.line, p.what);
    std::sort(got.begin(), got.end());
    auto sorted = want;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(got[i].second);
        EXPECT_EQ(got[i].first, sorted[i].first);
        EXPECT_EQ(got[i].second.rfind(sorted[i].second, 0), 0u);
    }
    EXPECT_THROW(readAptText(text, true), DatError);
    // A nav.dat is not an apt.dat.
    EXPECT_THROW(readAptText("I\n810 Version\n2 47.5 -122.3 20 362 25 0 BF NOLLA NDB\n99\n", false), DatError);
}

TEST(AptDat, StateNames) {
    EXPECT_EQ(stateCode("Washington"), "WA");
    EXPECT_EQ(stateCode("new york"), "NY");
    EXPECT_EQ(stateCode("District of Columbia"), "DC");
    EXPECT_EQ(stateCode("tx"), "TX");
    EXPECT_EQ(stateCode("Bavaria"), "");
    EXPECT_EQ(stateCode(""), "");
}

// OurAirports' airports.csv as published (its header and a few rows).
TEST(OurAirportsCsv, ReadAsPublishedClosedLeftOut) {
    std::istringstream in(
        "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\",\"continent\","
        "\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\",\"icao_code\",\"iata_code\","
        "\"gps_code\",\"local_code\",\"home_link\",\"wikipedia_link\",\"keywords\"\n"
        "3875,\"KSEA\",\"large_airport\",\"Seattle–Tacoma International Airport\",47.449162,-122.311134,433,"
        "\"NA\",\"US\",\"US-WA\",\"Seattle\",\"yes\",\"KSEA\",\"SEA\",\"KSEA\",\"SEA\",\"\",\"\",\"\"\n"
        "7065,\"UT02\",\"small_airport\",\"Cedar Valley Airport\",37.7,-113.1,5500,\"NA\",\"US\",\"US-UT\","
        "\"Cedar City\",\"no\",\"\",\"\",\"UT02\",\"UT02\",\"\",\"\",\"\"\n"
        "9999,\"XX99\",\"closed\",\"Gone Field\",40.0,-100.0,2000,\"NA\",\"US\",\"US-NE\",\"Nowhere\",\"no\","
        "\"\",\"\",\"\",\"\",\"\",\"\",\"\"\n");
    const airports::ImportResult r = airports::importAirportCsv(in);
    ASSERT_EQ(r.records.size(), 2u);
    EXPECT_EQ(r.closed, 1u);
    EXPECT_EQ(r.records[0].state, "WA");
    EXPECT_EQ(r.records[1].state, "UT");
    EXPECT_EQ(r.records[1].airportName, "CEDAR VALLEY AIRPORT");
    EXPECT_EQ(r.records[1].notes.substr(0, 15), "UT02 Cedar City");
    EXPECT_EQ(r.rank, (std::vector<int>{0, 2}));
}

TEST(AirportLimit, TheLargerKeptInTheirOrder) {
    airports::ImportResult r;
    const size_t total = maxAirports + 3;
    for (size_t i = 0; i < total; ++i) {
        airports::AirportRecord a;
        a.notes = std::to_string(i);
        r.records.push_back(a);
        // Three heliports among them, and the rest airports.
        r.rank.push_back(i == 5 || i == 7 || i == total - 1 ? 2000000 : 0);
    }
    EXPECT_EQ(cutToLimit(r), 3u);
    ASSERT_EQ(r.records.size(), maxAirports);
    EXPECT_EQ(r.records[4].notes, "4");
    EXPECT_EQ(r.records[5].notes, "6");
    EXPECT_EQ(r.records[6].notes, "8");
    EXPECT_EQ(r.records.back().notes, std::to_string(total - 2));
    EXPECT_EQ(cutToLimit(r), 0u);
    r.cut = 3;
    r.closed = 2;
    EXPECT_EQ(importSummary(r), "32767 airports, 0 lines skipped, 2 closed left out, 3 smaller airports left out "
                                "(the database holds 32767, the larger kept)");
}

}  // namespace
}  // namespace sky::util
