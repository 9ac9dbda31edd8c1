// skyutil's magnetic figures: magvar's arguments and messages, the magnetic
// course and the exact wind triangle beside the planner's figures, and the
// nav log of a plan with two checkpoints, row by row.
#include <gtest/gtest.h>

#include <cstring>

#include <GeographicLib/Geodesic.hpp>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "planner/plan.h"
#include "planner/planfile.h"
#include "test_airport_fixture.h"
#include "test_plan_fixture.h"
#include "test_skyutil_run.h"

namespace {

namespace fixture = sky::fixture;
namespace planner = sky::planner;
using fixture::Outcome;
using fixture::skyutil;

// The JSON number of the first member of that name at or after `from`, NaN
// when there is none.
double jsonMember(const std::string& json, const std::string& name, size_t from = 0) {
    const std::string key = "\"" + name + "\": ";
    const size_t at = json.find(key, from);
    return at == std::string::npos ? std::nan("") : std::strtod(json.c_str() + at + key.size(), nullptr);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class SkyutilMagnetic : public ::testing::Test {
protected:
    fixture::TempDir dir;
    Outcome run(const std::string& args) { return fixture::skyutilHere(args, dir); }
};

TEST_F(SkyutilMagnetic, MagvarPositionsDatesAndMessages) {
    // Seattle and Boston: about 15 E and 14 W.
    Outcome sea = run("magvar 47.45 -122.31 --date 2025-06-01");
    EXPECT_EQ(sea.status, 0) << sea.err;
    EXPECT_EQ(sea.out, "variation 15.0 E\nannualChange 0.12 W\n");
    EXPECT_EQ(sea.err, "");
    Outcome bos = run("magvar 42.36N 71.01W --date 2025-06-01 --json");
    EXPECT_EQ(bos.status, 0) << bos.err;
    EXPECT_EQ(bos.out.rfind("{\"lat\": 42.36, \"lon\": -71.01, \"date\": \"2025-06-01\", \"altitudeFt\": 0, \"variation\": -14.0", 0),
              0u) << bos.out;
    // The hemisphere letters and the signs say the same.
    struct Same {
        std::string letters, signs;
    } same[] = {
        {"33.95S 151.18E", "-33.95 151.18"},
        {"33.95s 151.18e", "-33.95 151.18"},
        {"64.13N 21.94W", "64.13 -21.94"},
    };
    for (const Same& s : same) {
        SCOPED_TRACE(s.letters);
        Outcome a = run("magvar " + s.letters + " --date 2027-01-01 --json");
        Outcome b = run("magvar " + s.signs + " --date 2027-01-01 --json");
        EXPECT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.out, b.out);
    }
    // Outside the model's years: said on standard error, the figure given.
    Outcome late = run("magvar 47.45 -122.31 --date 2031-03-01");
    EXPECT_EQ(late.status, 0);
    EXPECT_EQ(late.out.rfind("variation ", 0), 0u) << late.out;
    EXPECT_EQ(late.err, "skyutil: 2031-03-01 lies outside the years of the magnetic model (2025.0 to 2030.0): the "
                        "variation is extrapolated\n");
    EXPECT_NE(run("magvar 47.45 -122.31 --date 2024-12-31").err.find("outside the years"), std::string::npos);
    EXPECT_EQ(run("magvar 47.45 -122.31 --date 2030-01-01").err, "");

    struct Bad {
        std::string args, message;
    } bad[] = {
        {"magvar 91 0", "LAT must be between -90 and 90 (got 91)"},
        {"magvar 0 190E", "LON must be between -180 and 180 (got 190E)"},
        {"magvar -45S 0", "LAT takes a sign or a letter N/S, not both: \"-45S\""},
        {"magvar 45E 0", "LAT must be a number, not \"45E\""},
        {"magvar 47NN 0", "LAT must be a number, not \"47NN\""},
        {"magvar nan 0", "LAT must be a number, not \"nan\""},
        {"magvar N 0", "LAT must be a number, not \"N\""},
        {"magvar 45 0x1W", "LON must be a number, not \"0x1W\""},
        {"magvar 45 0 --date 2025-02-29", "--date must be a date YYYY-MM-DD"},
        {"magvar 45 0 --altitude 200000", "--altitude must be between -1000 and 100000 (got 200000)"},
        {"magvar 45", "usage: skyutil magvar LAT LON"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.args);
        Outcome r = run(b.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
    }
}

// Signed degrees as the world writes them (east and north positive), or a
// hemisphere letter; what the JSON gives goes back in unchanged.
TEST_F(SkyutilMagnetic, LongitudeFormsAndJsonBackIn) {
    struct Form {
        std::string lon;
        double east;
    } forms[] = {
        {"-122.309", -122.309}, {"122.309W", -122.309}, {"122.309 w", -122.309}, {"+122.309", 122.309},
        {"122.309", 122.309},   {"122.309E", 122.309},  {"-0.5", -0.5},          {"0.5W", -0.5},
        {"0", 0},               {"-180", -180},         {"180W", -180},
    };
    for (const Form& f : forms) {
        SCOPED_TRACE(f.lon);
        Outcome r = run("magvar 47.449 '" + f.lon + "' --date 2027-01-01 --json");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NEAR(jsonMember(r.out, "lon"), f.east, 1e-9) << r.out;
    }
    // Seattle: 15 E, whichever way its longitude is written.
    EXPECT_EQ(run("magvar 47.449 -122.309 --date 2025-06-01").out, run("magvar 47.449N 122.309W --date 2025-06-01").out);
    EXPECT_EQ(run("magvar 47.449 -122.309 --date 2025-06-01").out.rfind("variation 15.", 0), 0u);
    // The JSON's lat and lon given back give the same result.
    const char* commands[] = {"magvar 33.95S 151.18E --date 2027-01-01 --json", "magvar 64.13 -21.94 --json",
                              "locate --map 41.45806 88.04742W --json", "locate --map 21.3 -157.9 --json"};
    for (const char* c : commands) {
        SCOPED_TRACE(c);
        Outcome first = run(c);
        ASSERT_EQ(first.status, 0) << first.err;
        std::string words = c;
        const size_t at = words.find(' ', words.find(' ', words.find_first_of("0123456789")) + 1);
        const std::string head = words.substr(0, words.find_first_of("0123456789"));
        char again[160];
        std::snprintf(again, sizeof again, "%s%.6f %.6f%s", head.c_str(), jsonMember(first.out, "lat"),
                      jsonMember(first.out, "lon"), words.substr(at).c_str());
        EXPECT_EQ(run(again).out, first.out) << again;
    }
    // Text keeps the hemisphere.
    EXPECT_NE(run("locate 17000 16500").out.find("longitude 88.04742 W"), std::string::npos);
}

TEST_F(SkyutilMagnetic, CourseLessTheVariationAtTheStart) {
    Outcome json = run("course --json --date 2025-06-01 47.45 -122.31 42.36 -71.01");
    ASSERT_EQ(json.status, 0) << json.err;
    Outcome here = run("magvar 47.45 -122.31 --date 2025-06-01 --json");
    const double variation = jsonMember(here.out, "variation");
    EXPECT_NEAR(jsonMember(json.out, "variation"), variation, 1e-4) << json.out;
    EXPECT_NEAR(jsonMember(json.out, "magneticCourse"), jsonMember(json.out, "trueCourse") - variation, 1e-3);
    Outcome text = run("course --date 2025-06-01 47.45 -122.31 42.36 -71.01");
    char tail[80];
    std::snprintf(tail, sizeof tail, "variation %.1f E\nmagneticCourse %.2f\n", variation,
                  jsonMember(json.out, "magneticCourse"));
    EXPECT_NE(text.out.find(tail), std::string::npos) << text.out;
    // Going round through north: 005 true with 15 E is 350 magnetic.
    Outcome north = run("course --json --date 2025-06-01 47.45 -122.31 60 -120");
    const double mc = jsonMember(north.out, "magneticCourse");
    EXPECT_GE(mc, 0);
    EXPECT_LT(mc, 360);
    EXPECT_NEAR(std::fmod(jsonMember(north.out, "trueCourse") - jsonMember(north.out, "variation") + 360, 360), mc, 1e-3);
}

// The batch form of each command against its single calls: random cases,
// some of them bad, with comments and blank lines between.
TEST_F(SkyutilMagnetic, BatchesAnswerAsTheSingleCalls) {
    if (::access(fixture::skyutilPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no skyutil binary";
    std::mt19937 rng(30);
    auto real = [&](double lo, double hi, int decimals) {
        char t[32];
        std::snprintf(t, sizeof t, "%.*f", decimals, std::uniform_real_distribution<double>(lo, hi)(rng));
        return std::string(t);
    };
    auto latitude = [&] {
        const std::string v = real(-95, 95, 4);  // a few out of range
        return rng() % 3 ? v : (v[0] == '-' ? v.substr(1) + "S" : v + "N");
    };
    auto longitude = [&] {
        const std::string v = real(-185, 185, 4);
        return rng() % 3 ? v : (v[0] == '-' ? v.substr(1) + "w" : v + "E");
    };
    struct Command {
        std::string name, options;
        std::function<std::string()> words;
    } commands[] = {
        {"magvar", "--date 2026-03-01", [&] { return latitude() + " " + longitude(); }},
        {"magvar", "--date 2027-07-15 --altitude 12000 --json", [&] { return latitude() + " " + longitude(); }},
        {"course", "--date 2025-06-01", [&] { return latitude() + " " + longitude() + " " + latitude() + " " + longitude(); }},
        {"course", "--json --date 2025-06-01", [&] { return latitude() + " " + longitude() + " " + latitude() + " 0"; }},
        {"locate", "", [&] { return real(-100, 40000, 1) + " " + real(1, 90000, 1); }},
        {"locate", "--map --json", [&] { return latitude() + " " + longitude(); }},
        {"wind", "", [&] { return std::to_string(rng() % 370) + " " + std::to_string(rng() % 200) + " " +
                                  std::to_string(rng() % 360) + " " + std::to_string(rng() % 150); }},
        {"wind", "--json", [&] { return std::to_string(rng() % 361) + " 120 " + std::to_string(rng() % 361) + " 30"; }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name + " " + c.options);
        std::string input = "# " + c.name + " cases\n\n";
        std::string expected;
        int lineNumber = 2;
        for (int i = 0; i < 40; ++i) {
            const std::string words = c.words();
            input += (i % 7 == 3 ? "  " + words + "\t# a comment\n" : words + "\n");
            ++lineNumber;
            Outcome one = run(c.name + " " + words + " " + c.options);
            if (one.status == 0) {
                std::string line = one.out.substr(0, one.out.size() - 1);
                std::replace(line.begin(), line.end(), '\n', '\t');
                expected += line + "\n";
            } else {
                ASSERT_EQ(one.err.rfind("skyutil: ", 0), 0u) << one.err;
                std::string message = one.err.substr(9, one.err.size() - 10);
                message = message.substr(message.rfind('\n') + 1);  // after a warning
                if (c.options.find("--json") != std::string::npos)
                    expected += "{\"error\": \"" + message + "\", \"line\": " + std::to_string(lineNumber) + "}\n";
                else
                    expected += "error line " + std::to_string(lineNumber) + ": " + message + "\n";
            }
        }
        dir.write("cases.txt", input);
        Outcome batch = skyutil(c.name + " - " + c.options + " <cases.txt", dir);
        EXPECT_EQ(batch.out, expected);
        EXPECT_EQ(batch.status, expected.find("error") == std::string::npos ? 0 : 1) << batch.err;
    }
}

TEST_F(SkyutilMagnetic, WindGivesTheExactTriangleAfterThePlanners) {
    struct Case {
        std::string args;
        int status;
        std::string out;
    } cases[] = {
        {"wind 0 100 99 90", 0, "heading 38\ngroundSpeedKt 93\nexactHeading 62.7\nexactGroundSpeedKt 59.9\n"},
        {"wind 90 120 0 0", 0, "heading 90\ngroundSpeedKt 120\nexactHeading 90.0\nexactGroundSpeedKt 120.0\n"},
        {"wind 0 100 90 10", 0, "heading 6\ngroundSpeedKt 100\nexactHeading 5.7\nexactGroundSpeedKt 99.5\n"},
        // The planner holds a crosswind above the air speed; the exact triangle does not.
        {"wind 0 100 90 120", 1, "heading 50\ngroundSpeedKt 64\n"},
        {"wind 180 80 180 100", 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        if (c.status != 0) {
            EXPECT_NE(r.err.find("cannot hold the course"), std::string::npos) << r.err;
        }
    }
}

// A working directory with the two airports of the plan fixture and the plan.
class SkyutilNavlog : public SkyutilMagnetic {
protected:
    void SetUp() override {
        SkyutilMagnetic::SetUp();
        if (IsSkipped()) return;
        dir.write("two.csv",
                  "ident,iata,name,municipality,state,type,latitude_deg,longitude_deg,elevation_ft\n"
                  "KMCI,MCI,Kansas City International Airport,Kansas City,MO,large_airport,39.2976,-94.713898,1026\n"
                  "KMKC,MKC,Charles B. Wheeler Downtown Airport,Kansas City,MO,medium_airport,39.123199,-94.592697,"
                  "759\n");
        ASSERT_EQ(skyutil("init --quiet --csv two.csv work", dir).status, 0);
        const planner::FlightPlan p = fixture::twoCheckpointPlan();
        dir.write("work/PLANS/" + planner::planFileName(p), planner::planFileText(p));
    }
    Outcome inWork(const std::string& args) { return skyutil(args, dir, "work"); }
};

// The route's points as the GPX export gives them (lat, lon east positive).
std::vector<std::pair<double, double>> gpxPoints(const std::string& gpx) {
    std::vector<std::pair<double, double>> points;
    for (size_t at = gpx.find("<rtept lat=\""); at != std::string::npos; at = gpx.find("<rtept lat=\"", at + 1)) {
        const double lat = std::strtod(gpx.c_str() + at + 12, nullptr);
        const double lon = std::strtod(gpx.c_str() + gpx.find("lon=\"", at) + 5, nullptr);
        points.emplace_back(lat, lon);
    }
    return points;
}

// Honolulu to Boston, legs of thousands of miles: every column stays under
// its heading.
TEST_F(SkyutilMagnetic, NavlogColumnsOfALongTrip) {
    ASSERT_EQ(skyutil("init --quiet work", dir).status, 0);
    dir.write("work/far.gpx",
              "<?xml version=\"1.0\"?><gpx version=\"1.1\"><rte>"
              "<rtept lat=\"21.318\" lon=\"-157.922\"><name>PHNL</name></rtept>"
              "<rtept lat=\"37.6\" lon=\"-122.4\"><name>SFO</name></rtept>"
              "<rtept lat=\"42.36\" lon=\"-71.01\"><name>KBOS</name></rtept></rte></gpx>");
    ASSERT_EQ(skyutil("plan import far.gpx --name far", dir, "work").status, 0);
    const Outcome r = skyutil("plan navlog far.FPN --tas 450 --date 2025-06-01", dir, "work");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = linesOf(r.out);
    ASSERT_GE(lines.size(), 5u);
    const std::string& head = lines[2];
    // The checkpoint where the route has it, not on the airports' geodesic.
    EXPECT_NE(lines[3].find(" 2082.8 "), std::string::npos) << r.out;
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::string& row = lines[i];
        EXPECT_LE(row.size(), 80u) << row;
        // Each figure ends where its heading ends.
        for (const char* column : {" LEG", " REM", " TC", " MH", " CUM"}) {
            const size_t end = head.find(column) + std::strlen(column) - 1;
            if (i + 1 == lines.size() && std::strcmp(column, " LEG") != 0 && std::strcmp(column, " CUM") != 0) continue;
            ASSERT_LT(end, row.size()) << row;
            EXPECT_NE(row[end], ' ') << column << " of " << row;
            EXPECT_EQ(row[end + 1], ' ') << column << " of " << row;
        }
    }
}

TEST_F(SkyutilNavlog, RowByRow) {
    Outcome text = inWork("plan navlog KAN-CHA.FPN --wind 270@20 --date 2025-06-01");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    // Each leg's time to the minute and the cumulative time their sum.
    EXPECT_EQ(text.out,
              "KANSAS CITY INTERNAT - CHARLES B. WHEELER D\n"
              "2025-06-01  TAS 125  wind 270@20  fuel 10/hr\n"
              "FROM        TO             LEG    REM  TC VAR  MC WCA  MH  GS  TIME   CUM  FUEL\n"
              "KANSAS CITY RIVER & <BE    4.7    7.1 151  1E 150  +8 158 133  0:02  0:02   0.4\n"
              "RIVER & <BE TOWER          5.9    1.2 151  1E 150  +8 158 133  0:03  0:05   0.4\n"
              "TOWER       CHARLES B.     1.2    0.0 151  1E 150  +8 158 133  0:01  0:06   0.1\n"
              "TOTAL                     11.9                                       0:06   0.9\n");
    for (const std::string& line : linesOf(text.out)) EXPECT_LE(line.size(), 80u) << line;

    // The rows against the route the GPX export gives: the geodesic between
    // its points, the variation at each leg's start, the triangle by hand.
    const std::vector<std::pair<double, double>> points = gpxPoints(inWork("plan export --gpx KAN-CHA.FPN").out);
    ASSERT_EQ(points.size(), 4u);
    Outcome json = inWork("plan navlog KAN-CHA.FPN --wind 270@20 --date 2025-06-01 --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const char* const names[] = {"KANSAS CITY INTERNAT", "RIVER & <BEND>", "TOWER", "CHARLES B. WHEELER D"};
    double whole = 0, done = 0, minutes = 0, fuel = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        double metres = 0, azi1 = 0, azi2 = 0;
        GeographicLib::Geodesic::WGS84().Inverse(points[i - 1].first, points[i - 1].second, points[i].first,
                                                 points[i].second, metres, azi1, azi2);
        whole += metres / 1852;
    }
    size_t at = json.out.find("\"legs\"");
    for (size_t i = 1; i < points.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "leg " << i);
        const std::string row = "{\"from\": \"" + std::string(names[i - 1]) + "\", \"to\": \"" + names[i] + "\"";
        at = json.out.find(row, at);
        ASSERT_NE(at, std::string::npos) << json.out;
        const auto [lat, lon] = points[i - 1];
        double metres = 0, azi1 = 0, azi2 = 0;
        GeographicLib::Geodesic::WGS84().Inverse(lat, lon, points[i].first, points[i].second, metres, azi1, azi2);
        const double nm = metres / 1852;
        done += nm;
        char where[96];
        std::snprintf(where, sizeof where, "magvar %.6fN %.6fW --altitude %d --date 2025-06-01 --json", lat, -lon,
                      i == 1 ? 1026 : 0);
        const double variation = jsonMember(run(where).out, "variation");
        const double windAngle = (270 - azi1) * 3.14159265358979323846 / 180;
        const double wca = std::asin(20 * std::sin(windAngle) / 125);
        const double gs = 125 * std::cos(wca) - 20 * std::cos(windAngle);
        const double legMinutes = nm / gs * 60;
        minutes += legMinutes;
        fuel += legMinutes * 10 / 60;
        struct Column {
            const char* name;
            double value, within;
        } columns[] = {
            {"distanceNm", nm, 1e-3},
            {"toGoNm", whole - done, 2e-3},
            {"trueCourse", azi1, 1e-3},
            {"variation", variation, 2e-3},
            {"magneticCourse", azi1 - variation, 3e-3},
            {"windCorrection", wca * 180 / 3.14159265358979323846, 1e-3},
            {"magneticHeading", azi1 + wca * 180 / 3.14159265358979323846 - variation, 3e-3},
            {"groundSpeedKt", gs, 1e-3},
            {"timeMin", legMinutes, 1e-3},
            {"cumTimeMin", minutes, 2e-3},
            {"fuel", legMinutes * 10 / 60, 1e-3},
        };
        for (const Column& c : columns) EXPECT_NEAR(jsonMember(json.out, c.name, at), c.value, c.within) << c.name;
    }
    const size_t totals = json.out.find("\"totals\"");
    EXPECT_NEAR(jsonMember(json.out, "distanceNm", totals), whole, 2e-3);
    EXPECT_NEAR(jsonMember(json.out, "timeMin", totals), minutes, 2e-3);
    EXPECT_NEAR(jsonMember(json.out, "fuel", totals), fuel, 1e-3);
    EXPECT_EQ(json.out.rfind("{\"file\": \"PLANS/KAN-CHA.FPN\", \"date\": \"2025-06-01\", \"trueAirSpeedKt\": 125, \"windFrom\": 270, "
                             "\"windSpeedKt\": 20, \"fuelBurn\": 10, \"legs\": [",
                             0),
              0u)
        << json.out;
}

TEST_F(SkyutilNavlog, CalmAirTasAndRefusals) {
    // Without a wind the heading is the course and the ground speed the air speed.
    Outcome calm = inWork("plan navlog KAN-CHA.FPN --date 2025-06-01 --json");
    ASSERT_EQ(calm.status, 0) << calm.err;
    EXPECT_NE(calm.out.find("\"windFrom\": null, \"windSpeedKt\": null"), std::string::npos) << calm.out;
    for (size_t at = calm.out.find("{\"from\""); at != std::string::npos; at = calm.out.find("{\"from\"", at + 1)) {
        EXPECT_EQ(jsonMember(calm.out, "windCorrection", at), 0);
        EXPECT_EQ(jsonMember(calm.out, "magneticHeading", at), jsonMember(calm.out, "magneticCourse", at));
        EXPECT_EQ(jsonMember(calm.out, "groundSpeedKt", at), 125);
    }
    Outcome slow = inWork("plan navlog KAN-CHA.FPN --tas 90 --date 2025-06-01");
    ASSERT_EQ(slow.status, 0) << slow.err;
    EXPECT_NE(slow.out.find("TAS 90  calm"), std::string::npos) << slow.out;
    EXPECT_NE(slow.out.find("   0 150  90  0:03  0:03   0.5\n"), std::string::npos) << slow.out;

    struct Bad {
        std::string args;
        int status;
        std::string message;
    } bad[] = {
        {"--wind 150@200", 1, "leg 1 (KANSAS CITY INTERNAT to RIVER & <BEND>): the aircraft cannot hold the course in this wind"},
        {"--wind 270", 2, "--wind must be FROM@KNOTS (270@15), not \"270\""},
        {"--wind 400@10", 2, "--wind's direction must be between 0 and 360"},
        {"--tas 0", 2, "--tas must be above 0 (got 0)"},
        {"--date 2025-13-01", 2, "--date must be a date"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.args);
        Outcome r = inWork("plan navlog KAN-CHA.FPN " + b.args);
        EXPECT_EQ(r.status, b.status);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
    }
    Outcome none = inWork("plan navlog NOSUCH.FPN");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("cannot read the plan file"), std::string::npos) << none.err;
}

}  // namespace
