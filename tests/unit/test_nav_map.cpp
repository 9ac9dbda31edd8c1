#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "navigation/mapcoords.h"
#include "navigation/position.h"
#include "test_airport_fixture.h"
#include "platform/scripted.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

using namespace sky::nav;

namespace {

struct MapCase {
    float north, east;
    float lat, lon;
    const char* latNumText;
    const char* lonNumText;
    const char* latText;
    const char* lonText;
    float minuteLat, minuteLon;
};

// The seven-digit texts show any single-precision slip in the intermediates.
const MapCase mapCases[] = {
    {17000, 16500, 41.4581f, 88.0474f, " 41.45806", " 88.04742", " 41.27", " 88:2", 41.45f, 88.03333f},
    {15000, 20000, 36.3014f, 77.9791f, " 36.30144", " 77.97915", " 36.18", " 77:58", 36.3f, 77.96667f},
    {30000, 70000, 57.6045f, 137.2833f, " 57.60448", " 137.2833", " 57.36", " 137:16", 57.6f, 137.2667f},
    // East 60000 is still area 1, 60001 is area 2.
    {20000, 60000, -4.3326f, -6.0141f, "-4.33255", "-6.014069", "-5.40", "-7:59", -4.333333f, -6.016667f},
    {20000, 60001, 37.2382f, 161.3282f, " 37.23816", " 161.3282", " 37.14", " 161:19", 37.23333f, 161.3167f},
};

TEST(MapToLatLon, WorkedValuesAndTexts) {
    for (const MapCase& c : mapCases) {
        SCOPED_TRACE(testing::Message() << "N " << c.north << " E " << c.east);
        LatLon ll = MAPTOLATLON(c.north, c.east);
        EXPECT_NEAR(ll.lat, c.lat, 1e-4);
        EXPECT_NEAR(ll.lon, c.lon, 1e-4);
        AirportPosition p = mapPosition(c.north, c.east);
        EXPECT_EQ(p.lat, ll.lat);
        EXPECT_EQ(p.lon, ll.lon);
        EXPECT_EQ(p.latNumText, c.latNumText);
        EXPECT_EQ(p.lonNumText, c.lonNumText);
        EXPECT_EQ(p.latText, c.latText);
        EXPECT_EQ(p.lonText, c.lonText);
        EXPECT_FLOAT_EQ(p.minuteLat(), c.minuteLat);
        EXPECT_FLOAT_EQ(p.minuteLon(), c.minuteLon);
    }
}

TEST(MapToLatLon, WholeMinutePositionInSinglePrecision) {
    AirportPosition p = mapPosition(17000, 16500);
    EXPECT_EQ(p.latDegrees, 41);
    EXPECT_EQ(p.latMinutes, 27);
    EXPECT_EQ(p.lonDegrees, 88);
    EXPECT_EQ(p.lonMinutes, 2);
    EXPECT_EQ(p.minuteLat(), 41.45f);
    EXPECT_EQ(p.minuteLon(), 88.0333328f);
    // Degrees + minutes / 60 is rounded to single once, not step by step.
    struct Case {
        int16_t degrees, minutes;
        float value;
    } cases[] = {
        {1, 11, 1.18333328f},    // 1.18333340 when 11 / 60 is rounded first
        {2, 22, 2.36666656f},    // 2.36666679
        {-8, 31, -7.48333311f},  // -7.48333359
        {41, 27, 41.45f},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        AirportPosition q;
        q.latDegrees = q.lonDegrees = c.degrees;
        q.latMinutes = q.lonMinutes = c.minutes;
        EXPECT_EQ(q.minuteLat(), c.value) << c.degrees << " " << c.minutes;
        EXPECT_EQ(q.minuteLon(), c.value) << c.degrees << " " << c.minutes;
    }
}

TEST(MapToLatLon, MinutesAreNotPadded) {
    auto m = latLonToMap(41.09, 88.5);
    ASSERT_TRUE(m);
    AirportPosition p = mapPosition(static_cast<float>(m->north), static_cast<float>(m->east));
    EXPECT_EQ(p.latText, " 41.5");
    EXPECT_EQ(p.lonText, " 88:30");
}

// The apex row, huge and negative coordinates: finite results, no faults.
TEST(MapToLatLon, DefinedForEveryFiniteInput) {
    const float apex1 = 47146.807f, apex2 = 167657.28f;
    const float inputs[][2] = {
        {apex1, 16247.007f}, {apex1, 30000}, {apex1, 1000}, {apex2, 71935.95f}, {apex2, 90000},
        {0, 0}, {-5, -5}, {-1e30f, 100}, {1e30f, 1e30f}, {FLT_MAX, -FLT_MAX}, {-FLT_MAX, FLT_MAX},
        {1e30f, 60000}, {1e-30f, 1e-30f},
    };
    for (const auto& in : inputs) {
        SCOPED_TRACE(testing::Message() << "N " << in[0] << " E " << in[1]);
        LatLon ll = MAPTOLATLON(in[0], in[1]);
        EXPECT_TRUE(std::isfinite(ll.lat) && std::isfinite(ll.lon));
        EXPECT_GE(ll.lat, -90.0f);
        EXPECT_LE(ll.lat, 90.0f);
        EXPECT_NO_THROW(mapPosition(in[0], in[1]));
    }
    // The apex is the pole.
    EXPECT_NEAR(MAPTOLATLON(apex1, 16247.007f).lat, 90, 1e-3);
    EXPECT_NEAR(MAPTOLATLON(apex2, 71935.95f).lat, 90, 1e-3);
}

TEST(LatLonToMap, ChoosesTheAreaAsTheInverseDoes) {
    struct Case {
        double lat, lon;
        int area;  // 0: outside both
    } cases[] = {
        {41.98, 87.90, 1},    // Chicago
        {21.32, 157.92, 2},   // Honolulu
        {61.17, 149.99, 1},   // Anchorage
        {51.88, 176.64, 0},   // Adak, between the areas
        {52.71, -174.11, 0},  // Shemya: east longitude, the short way round
        {-33.9, -151.2, 0},   // Sydney
        {35.5, -139.8, 0},    // Tokyo
        {90, 88, 0},          {-90, 88, 0},   {NAN, 88, 0}, {40, INFINITY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon);
        auto m = latLonToMap(c.lat, c.lon);
        ASSERT_EQ(m.has_value(), c.area != 0);
        if (!m) continue;
        EXPECT_EQ(m->area, c.area);
        EXPECT_GT(m->north, 0);
        EXPECT_GT(m->east, 0);
        EXPECT_EQ(m->east > 60000, c.area == 2);
    }
}

// The areas overlap: where area 1 holds a point of area 2 the map point
// differs, but it stands for the same place.
TEST(LatLonToMap, InvertsTheWorkedValues) {
    for (const MapCase& c : mapCases) {
        if (c.lat < 0) continue;
        SCOPED_TRACE(testing::Message() << "N " << c.north << " E " << c.east);
        LatLon ll = MAPTOLATLON(c.north, c.east);
        auto m = latLonToMap(ll.lat, ll.lon);
        ASSERT_TRUE(m);
        if (m->area == (c.east > 60000 ? 2 : 1)) {
            EXPECT_NEAR(m->north, c.north, 0.05);
            EXPECT_NEAR(m->east, c.east, 0.05);
        }
        LatLon back = MAPTOLATLON(static_cast<float>(m->north), static_cast<float>(m->east));
        EXPECT_NEAR(back.lat, ll.lat, 1e-4);
        EXPECT_NEAR(back.lon, ll.lon, 1e-4);
    }
    EXPECT_EQ(latLonToMap(57.6045, 137.2833)->area, 1);
}

TEST(LatLonToMap, RoundTripOverTheUsAirports) {
    std::ifstream in(std::string(SKY_SOURCE_DIR) + "/data/us-airports.csv");
    ASSERT_TRUE(in) << "data/us-airports.csv";
    std::string line;
    std::getline(in, line);
    int count = 0, hawaii = 0;
    while (std::getline(in, line)) {
        auto f = sky::fixture::csvFields(line);
        ASSERT_GE(f.size(), 8u) << line;
        const std::string& state = f[4];
        double lat = std::stod(f[6]), lon = -std::stod(f[7]);
        SCOPED_TRACE(line);
        ++count;
        auto m = latLonToMap(lat, lon);
        if (!m) {
            // Only the far Aleutians and the Pribilofs lie off both maps.
            EXPECT_EQ(state, "AK");
            EXPECT_GT(std::fabs(std::remainder(lon, 360.0)), 165.0);
            continue;
        }
        if (state == "HI") {
            ++hawaii;
            EXPECT_EQ(m->area, 2);
        }
        // As stored in single precision, and as a text with one decimal.
        for (double digits : {0.0, 10.0}) {
            double n = digits > 0 ? std::round(m->north * digits) / digits : m->north;
            double e = digits > 0 ? std::round(m->east * digits) / digits : m->east;
            LatLon back = MAPTOLATLON(static_cast<float>(n), static_cast<float>(e));
            EXPECT_NEAR(back.lat, lat, 0.001);
            EXPECT_NEAR(std::remainder(back.lon - lon, 360.0), 0, 0.001);
        }
    }
    EXPECT_GT(count, 800);
    EXPECT_GT(hawaii, 5);
}

// Record checks: a name, and North and East above 0.
TEST(AirportPos, RecordsWithoutCoordinates) {
    struct Case {
        const char* name;
        const char* north;
        const char* east;
        bool has;
    } cases[] = {
        {"CHICAGO MIDWAY", " 17000 ", "16500", true},
        {"CHICAGO MIDWAY", "17000.5", "16500.25", true},
        {"", "17000", "16500", false},
        {"    ", "17000", "16500", false},
        {"X", "0", "16500", false},
        {"X", "     ", "16500", false},
        {"X", "", "16500", false},
        {"X", "17000", "-3", false},
        {"X", "-17000", "16500", false},
        {"X", "ABC", "16500", false},
        {"X", "17000", "0.0", false},
        {"X", "1E39", "16500", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.name << "] [" << c.north << "] [" << c.east << "]");
        EXPECT_EQ(hasMapCoords(c.name, c.north, c.east), c.has);

        std::string north = c.north, east = c.east;
        auto pos = airportPosition(c.name, north, east);
        EXPECT_EQ(pos.has_value(), c.has);
        if (c.has)
            EXPECT_EQ(north.front() != ' ' && north.back() != ' ', true);
        else
            EXPECT_EQ(north, c.north);  // nothing stripped
    }
}

// The message for an airport without a position: a low tone, a pause of
// two seconds, and row 22 blank again after it.
TEST(AirportPos, NoMapCoordinatesToneAndPause) {
    namespace script = sky::platform::script;
    script::reset();
    sky::toolkit::resetScreen();
    noMapCoordinates();
    EXPECT_EQ(script::state.tones, (std::vector<script::Tone>{{50, 2}}));
    EXPECT_GE(script::state.clockTicks, 36);
    EXPECT_EQ(sky::toolkit::textAt(22, 1, 80), std::string(80, ' '));
}

TEST(AirportPos, StripsTheRecordsTextsAndConverts) {
    std::string north = "  17000 ", east = " 16500  ";
    auto pos = airportPosition("JOLIET", north, east);
    ASSERT_TRUE(pos);
    EXPECT_EQ(north, "17000");
    EXPECT_EQ(east, "16500");
    EXPECT_EQ(pos->latText, " 41.27");
    EXPECT_EQ(pos->lonText, " 88:2");
}

}  // namespace
