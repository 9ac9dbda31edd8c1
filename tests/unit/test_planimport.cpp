// skyutil plan import and the simulators' exports, on a working directory
// of the bundled airports: the plan file as the planner writes it, bad
// input refused with nothing written, round trips, and the route of a plan
// whose legs are longer than the trip.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "airports/airportfile.h"
#include "navigation/course.h"
#include "planner/planload.h"
#include "planner/plantext.h"
#include "tests/programstate.h"
#include "settings/loadsettings.h"
#include "test_airport_fixture.h"
#include "text/cp437.h"
#include "toolkit/stripblk.h"
#include "test_skyutil_run.h"
#include "tools/route.h"
#include "tools/simplans.h"

namespace {

namespace fixture = sky::fixture;
using fixture::Outcome;
namespace planner = sky::planner;

const std::string GPXHEAD =
    "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" xmlns=\"http://www.topografix.com/GPX/1/1\"><rte>\n";

std::string rtept(double lat, double lon, const std::string& name) {
    std::ostringstream out;
    out.precision(10);
    out << "<rtept lat=\"" << lat << "\" lon=\"" << lon << "\"><name>" << name << "</name></rtept>\n";
    return out.str();
}

// Seattle, two points, Portland (its ident in lower case).
const std::string SEAPDX = GPXHEAD + rtept(47.449001, -122.309998, "KSEA") + rtept(47.0, -122.8, "Olympia") +
                           rtept(46.2, -122.9, "Kelso") + rtept(45.588699, -122.597, "kpdx") + "</rte></gpx>\n";
// Seattle to Portland direct: two points on the way, at three and seven
// tenths of it.
const std::string DIRECT = GPXHEAD + rtept(47.449001, -122.309998, "KSEA") + rtept(46.8909, -122.3961, "Olympia") +
                           rtept(46.1468, -122.5109, "Kelso") + rtept(45.588699, -122.597, "kpdx") + "</rte></gpx>\n";

class PlanImport : public ::testing::Test {
protected:
    fixture::TempDir dir;
    void SetUp() override {
        if (::access(fixture::skyutilPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no skyutil binary";
        ASSERT_EQ(fixture::skyutil("init --pilot 'Jane Q Pilot' work", dir).status, 0);
        // The plan directory starts empty: without init's sample plan.
        std::filesystem::remove(dir.file("work/PLANS/DAL-WIL.FPN"));
    }
    Outcome inWork(const std::string& args) { return fixture::skyutil(args, dir, "work"); }
    std::vector<std::string> plans() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.file("work/PLANS")))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The plan file read back by the planner's reader.
    planner::FlightPlan plan(const std::string& name) {
        planner::FlightPlan p;
        planner::readPlanFileText(dir.read("work/PLANS/" + name), p);
        return p;
    }
};

TEST_F(PlanImport, WritesThePlanAsThePlannerDoes) {
    dir.write("work/route.gpx", SEAPDX);
    const Outcome r = inWork("plan import route.gpx");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "PLANS/SEA-POR.FPN\nno ground speed yet: the planner asks for it (and the fuel burn) before "
                     "Checkpoints, or give --speed KNOTS --burn GPH\n");

    // The planner's two airports placed by number, its distance and heading
    // from their positions, the departure as the log's take-off.
    sky::config::settings.airportPath = dir.file("work/AIRPORTS/");
    planner::FlightPlan& want = planner::flightPlan;
    planner::NEWPLAN(want);
    std::optional<planner::PlanPosition> at[2];
    planner::PlanAirport planner::FlightPlan::*slots[2] = {&planner::FlightPlan::departure,
                                                           &planner::FlightPlan::destination};
    for (int i = 0; i < 2; ++i) {
        const std::vector<int16_t> numbers = {707, 626};  // KSEA, KPDX of the bundled list
        std::optional<sky::airports::AirportRecord> a =
            sky::airports::READAIRPORT(sky::config::settings.airportPath, numbers[static_cast<size_t>(i)]);
        ASSERT_TRUE(a);
        ASSERT_NE(a->notes.find(i == 0 ? "KSEA" : "KPDX"), std::string::npos);
        at[i] = planner::placeAirport(want, slots[i], *a, numbers[static_cast<size_t>(i)]);
        ASSERT_TRUE(at[i]);
    }
    const sky::nav::CourseTexts course =
        sky::nav::courseTexts(sky::nav::COURSEDIST(at[0]->lat, at[0]->lon, at[1]->lat, at[1]->lon));
    want.nauticalMiles = course.distanceText;
    want.generalHeading = course.headingLabel;
    want.takeoffName = want.departure.airportName;
    // The legs between the file's points: Seattle-Olympia, Olympia-Kelso,
    // and Kelso-Portland, so that the log runs to the destination, each
    // checkpoint where the file has it, the last where the database has
    // the destination.
    const std::optional<planner::GeoPosition> portland =
        sky::util::airportPlace(*sky::airports::READAIRPORT(sky::config::settings.airportPath, 626));
    ASSERT_TRUE(portland);
    const struct {
        const char* name;
        float nm;
        planner::GeoPosition at;
    } legs[] = {{"OLYMPIA", 33, {47.0, -122.8}}, {"KELSO", 48, {46.2, -122.9}}, {"PORTLAND INTERNATION", 38, *portland}};
    for (const auto& leg : legs) {
        planner::Checkpoint& c = want.checkpoints[static_cast<size_t>(planner::addCheckpoint(want))];
        c.pointName = leg.name;
        c.legDistance = leg.nm;
        c.position = leg.at;
    }
    EXPECT_EQ(course.distanceText, "111");
    EXPECT_EQ(planner::planFileName(want), "SEA-POR.FPN");
    EXPECT_EQ(dir.read("work/PLANS/SEA-POR.FPN"), planner::planFileText(want));

    // Never over an existing plan without --force; --name names the file.
    const std::string before = dir.read("work/PLANS/SEA-POR.FPN");
    dir.write("work/PLANS/SEA-POR.FPN", "kept");
    Outcome again = inWork("plan import route.gpx");
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "skyutil: PLANS/SEA-POR.FPN holds no readable plan: not replaced (--force replaces it)\n");
    EXPECT_EQ(dir.read("work/PLANS/SEA-POR.FPN"), "kept");
    // The same route, and another one under the same name, as the planner's save tells them.
    dir.write("work/PLANS/SEA-POR.FPN", before);
    EXPECT_EQ(inWork("plan import route.gpx").err,
              "skyutil: PLANS/SEA-POR.FPN exists already: not replaced (--force replaces it)\n");
    planner::FlightPlan other = want;
    other.destination.recordText = " 9";
    other.destination.state = "ME";
    dir.write("work/PLANS/SEA-POR.FPN", planner::planFileText(other));
    EXPECT_EQ(inWork("plan import route.gpx").err,
              "skyutil: PLANS/SEA-POR.FPN holds " + sky::text::toUtf8(sky::toolkit::STRIPBLK(want.departure.airportName)) +
                  ", WA to " + sky::text::toUtf8(sky::toolkit::STRIPBLK(want.destination.airportName)) +
                  ", ME: not replaced (--force replaces it)\n");
    again = inWork("plan import --force route.gpx");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(dir.read("work/PLANS/SEA-POR.FPN"), before);
    again = inWork("plan import route.gpx --name trip");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(dir.read("work/PLANS/trip.FPN"), before);
    ::mkdir(dir.file("other").c_str(), 0755);
    again = inWork("plan import route.gpx ../other");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(dir.read("other/SEA-POR.FPN"), before);
    EXPECT_EQ(inWork("plan import route.gpx --name ../x").status, 2);

    // A plan that is a link stays one, its file written with --force; a
    // link to a missing file is replaced only with --force.
    const std::string link = dir.file("work/PLANS/SEA-POR.FPN");
    ::unlink(link.c_str());
    dir.write("other/REAL.FPN", "kept");
    ASSERT_EQ(::symlink("../../other/REAL.FPN", link.c_str()), 0);
    again = inWork("plan import --force route.gpx");
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(dir.read("other/REAL.FPN"), before);
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ::unlink(dir.file("other/REAL.FPN").c_str());
    again = inWork("plan import route.gpx");
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("which is missing (--force replaces the link)"), std::string::npos) << again.err;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    again = inWork("plan import --force route.gpx");
    EXPECT_EQ(again.status, 0) << again.err;
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(dir.read("work/PLANS/SEA-POR.FPN"), before);
}

// Names as the planner holds them: code page 437, upper case, '?' where
// the table has no character (counted), control characters as blanks,
// whole; a point beside an airport stands for it.
TEST_F(PlanImport, NamesAndNearbyAirports) {
    dir.write("work/names.gpx", GPXHEAD + rtept(47.46, -122.30, "Seattle, near it") +
                                    rtept(47.0, -122.8, "z\xC3\xBCrich \xE2\x82\xAC&lt;&amp;&gt;") +
                                    rtept(46.5, -122.8, "a&#x9;b&#x1;c") + rtept(46.2, -122.9, "") +
                                    rtept(45.58, -122.59, "PDX?") + "</rte></gpx>\n");
    const Outcome r = inWork("plan import names.gpx");
    ASSERT_EQ(r.status, 0) << r.err;
    const planner::FlightPlan p = plan("SEA-POR.FPN");
    ASSERT_EQ(p.checkpointCount, 4);
    EXPECT_EQ(p.checkpoints[1].pointName, "Z\x9ARICH ?<&>");
    EXPECT_EQ(p.checkpoints[2].pointName, "A B C");
    EXPECT_EQ(p.checkpoints[3].pointName, "WPT3");
    EXPECT_EQ(p.checkpoints[4].pointName, "PORTLAND INTERNATION");
    EXPECT_EQ(r.err, "skyutil: names.gpx: 1 character of the names outside code page 437 became '?'\n");

    dir.write("work/far.gpx", GPXHEAD + rtept(47.449, -122.31, "KSEA") + rtept(45.65, -122.597, "Somewhere") +
                                  "</rte></gpx>\n");
    const Outcome far = inWork("plan import far.gpx");
    EXPECT_EQ(far.status, 1);
    EXPECT_EQ(far.err.rfind("skyutil: far.gpx: no airport for the destination \"Somewhere\" at 45.650000 -122.597000", 0),
              0u)
        << far.err;
}

// The last point between standing for the destination (within 2 NM) ends
// the log; one farther off is followed by the destination's checkpoint,
// for which a full table makes room.
TEST_F(PlanImport, TheLogRunsToTheDestination) {
    struct Case {
        const char* name;
        int between;
        double lastLat, lastLon;
        int checkpoints;
        std::string err;
    } cases[] = {
        {"near", 1, 45.60, -122.60, 1, ""},
        {"far", 1, 46.20, -122.9, 2, ""},
        {"full", 30, 46.20, -122.9, 30, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = GPXHEAD + rtept(47.449, -122.31, "KSEA");
        for (int i = 1; i < c.between; ++i) text += rtept(47.4 - i * 0.02, -122.5, "P" + std::to_string(i));
        text += rtept(c.lastLat, c.lastLon, "LAST") + rtept(45.588699, -122.597, "KPDX") + "</rte></gpx>\n";
        dir.write(std::string("work/") + c.name + ".gpx", text);
        const Outcome r = inWork(std::string("plan import ") + c.name + ".gpx --name " + c.name);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, c.err);
        const planner::FlightPlan p = plan(std::string(c.name) + ".FPN");
        ASSERT_EQ(p.checkpointCount, c.checkpoints);
        EXPECT_EQ(p.checkpoints[c.checkpoints].pointName, c.between > 1 || c.checkpoints > c.between ? "PORTLAND INTERNATION" : "LAST");
    }
}

TEST_F(PlanImport, BadInputIsRefusedWithNothingWritten) {
    struct Case {
        const char* file;
        std::string bytes;  // "" for a file made otherwise
        std::string error;
    } cases[] = {
        {"text.gpx", "hello\n", "text.gpx: not XML, and not an X-Plane flight plan (the first line is not I or A)"},
        {"broken.gpx", GPXHEAD + "<rtept lat=\"1\"", "broken.gpx: not XML (line 3: "},
        {"root.gpx", "<kml/>", "root.gpx: the root element is \"kml\", neither gpx nor SimBase.Document"},
        {"empty.gpx", GPXHEAD + "</rte></gpx>", "empty.gpx: no points"},
        {"one.gpx", GPXHEAD + rtept(47.449, -122.31, "KSEA") + "</rte></gpx>", "one.gpx: one point only"},
        {"lat.gpx", GPXHEAD + rtept(147.449, -122.31, "KSEA") + rtept(45.5, -122.5, "KPDX") + "</rte></gpx>",
         "lat.gpx: rtept 1: the latitude \"147.449\" is outside -90 to 90"},
        {"lon.gpx", GPXHEAD + "<rtept lat=\"47\" lon=\"west\"/>" + rtept(45.5, -122.5, "KPDX") + "</rte></gpx>",
         "lon.gpx: rtept 1: the longitude \"west\" is not a number"},
        {"v.fms", "I\n1200 Version\n", "v.fms: X-Plane flight plan version \"1200\" is not read (1100 or 3)"},
        {"dir.gpx", "", "cannot read dir.gpx: it is a directory"},
        {"fifo.gpx", "", "cannot read fifo.gpx: it is a FIFO, not a regular file"},
        {"big.gpx", "", "cannot read big.gpx: larger than 16 MB"},
        {"missing.gpx", "", "cannot read missing.gpx: No such file or directory"},
        {"sea.gpx", GPXHEAD + rtept(10, 10, "Nowhere") + rtept(45.5887, -122.597, "KPDX") + "</rte></gpx>",
         "sea.gpx: no airport for the departure \"Nowhere\" at 10.000000 10.000000"},
    };
    ::mkdir(dir.file("work/dir.gpx").c_str(), 0755);
    ASSERT_EQ(::mkfifo(dir.file("work/fifo.gpx").c_str(), 0600), 0);
    ASSERT_EQ(::truncate((dir.write("work/big.gpx", SEAPDX), dir.file("work/big.gpx")).c_str(), (16 << 20) + 1), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (!c.bytes.empty()) dir.write(std::string("work/") + c.file, c.bytes);
        const Outcome r = inWork(std::string("plan import ") + c.file);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("skyutil: " + c.error, 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(plans().empty());
    }
}

// An airport the list gives no ident (its notes only the town): the
// X-Plane plan names it by DES and a point of its own, not by the town.
TEST_F(PlanImport, AnAirportWithoutAnIdent) {
    dir.write("two.csv",
              "ident,iata,name,municipality,state,type,latitude_deg,longitude_deg,elevation_ft\n"
              "KMCI,MCI,Kansas City International Airport,Kansas City,MO,large_airport,39.2976,-94.713898,1026\n"
              ",MKC,Charles B. Wheeler Downtown Airport,Kansas City,MO,medium_airport,39.123199,-94.592697,759\n");
    ASSERT_EQ(fixture::skyutil("init --quiet --csv two.csv town", dir).status, 0);
    dir.write("town/route.gpx", GPXHEAD + rtept(39.2976, -94.713898, "KMCI") + rtept(39.123199, -94.592697, "") +
                                    "</rte></gpx>\n");
    ASSERT_EQ(fixture::skyutil("plan import route.gpx", dir, "town").status, 0);
    const Outcome r = fixture::skyutil("plan export --fms KAN-CHA.FPN", dir, "town");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("ADEP KMCI\nDES CHARLES_B._WHEELER_D\nNUMENR 2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n28 CHARLES_B._WHEELER_D DRCT 759.000000 "), std::string::npos) << r.out;
    EXPECT_EQ(fixture::skyutil("airports find Kansas", dir, "town").out.find("CHARLES"), std::string::npos);
}

// Export then import, in each format: the same airports and checkpoint
// names, legs within a mile (of a direct route: export places the
// checkpoints on the geodesic).
TEST_F(PlanImport, RoundTripsInEachFormat) {
    dir.write("work/route.gpx", DIRECT);
    ASSERT_EQ(inWork("plan import route.gpx").status, 0);
    const planner::FlightPlan first = plan("SEA-POR.FPN");
    for (const char* format : {"gpx", "fms", "pln"}) {
        SCOPED_TRACE(format);
        const std::string f(format);
        Outcome r = inWork("plan export --" + f + " SEA-POR.FPN --altitude 3500 -o out." + f);
        ASSERT_EQ(r.status, 0) << r.err;
        r = inWork("plan import out." + f + " --name back" + f);
        ASSERT_EQ(r.status, 0) << r.err;
        const planner::FlightPlan back = plan("back" + f + ".FPN");
        EXPECT_EQ(back.departure.recordText, first.departure.recordText);
        EXPECT_EQ(back.destination.recordText, first.destination.recordText);
        EXPECT_EQ(back.nauticalMiles, first.nauticalMiles);
        ASSERT_EQ(back.checkpointCount, first.checkpointCount);
        for (int i = 1; i <= first.checkpointCount; ++i) {
            EXPECT_EQ(back.checkpoints[i].pointName, first.checkpoints[i].pointName);
            EXPECT_NEAR(back.checkpoints[i].legDistance, first.checkpoints[i].legDistance, 1);
        }
    }
    // The X-Plane plan names the airports by their idents, the checkpoints
    // at the altitude asked for; the MSFS plan says the same.
    const std::string fms = dir.read("work/out.fms");
    EXPECT_NE(fms.find("ADEP KSEA\nADES KPDX\nNUMENR 4\n1 KSEA ADEP 433.000000 "), std::string::npos) << fms;
    EXPECT_NE(fms.find("\n28 OLYMPIA DRCT 3500.000000 "), std::string::npos) << fms;
    const std::string pln = dir.read("work/out.pln");
    EXPECT_NE(pln.find("<Title>KSEA to KPDX</Title>"), std::string::npos);
    EXPECT_NE(pln.find("<CruisingAlt>3500</CruisingAlt>"), std::string::npos);
    EXPECT_EQ(inWork("plan export --fms --pln SEA-POR.FPN").status, 2);
    EXPECT_EQ(inWork("plan export --fms SEA-POR.FPN --altitude high").status, 2);
}

// Legs longer than the trip (300 NM of legs on a 111 NM plan) without
// positions: every checkpoint on the geodesic, in order, none past the
// destination; the last, at the destination, is not written beside it.
TEST_F(PlanImport, LongLegsNeverPassTheDestination) {
    dir.write("work/route.gpx", SEAPDX);
    ASSERT_EQ(inWork("plan import route.gpx").status, 0);
    std::string text = dir.read("work/PLANS/SEA-POR.FPN");
    text.erase(text.find("\"POSITIONS\""));
    text.replace(text.find("\r\n3\r\n"), 5, "\r\n3\r\n");
    for (const char* leg : {",33\r\n", ",48\r\n", ",38\r\n"}) text.replace(text.find(leg), 4, ",100");
    dir.write("work/PLANS/SEA-POR.FPN", text);
    Outcome r = inWork("plan export --gpx SEA-POR.FPN");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<sky::util::SimPoint> points = sky::util::readSimPlan(r.out);
    ASSERT_EQ(points.size(), 4u);
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    double whole = 0, last = 0;
    wgs84.Inverse(points[0].lat, points[0].lon, points[3].lat, points[3].lon, whole);
    for (size_t i = 1; i < 4; ++i) {
        double metres = 0;
        wgs84.Inverse(points[0].lat, points[0].lon, points[i].lat, points[i].lon, metres);
        EXPECT_GE(metres, last) << i;
        EXPECT_LE(metres, whole + 0.5) << i;
        last = metres;
    }
    // A third of the legs at the first checkpoint.
    double first = 0;
    wgs84.Inverse(points[0].lat, points[0].lon, points[1].lat, points[1].lon, first);
    EXPECT_NEAR(first, whole / 3, 0.5);
    EXPECT_EQ(points[3].name, "KPDX");
}

}  // namespace
