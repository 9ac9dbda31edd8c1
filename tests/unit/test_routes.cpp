// Real routes through plan import, export and the nav log: files in each
// published layout give their plans, round trips give the same files,
// long routes are simplified, airports are checked against their
// positions, ident-only points are placed from the navigation database,
// and the nav log names what to tune.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicLine.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "airports/database.h"
#include "planner/plantext.h"
#include "test_airport_fixture.h"
#include "test_skyutil_run.h"
#include "tools/navdata.h"
#include "tools/simplans.h"

namespace {

namespace fixture = sky::fixture;
using fixture::Outcome;
namespace planner = sky::planner;

// Navaids and a fix of the Los Angeles basin, from the FAA's published
// positions and frequencies (layout 1100), and the Seattle NDB.
const std::string NAVTEXT =
    "I\n"
    "1100 Version - written for the tests.\n"
    "\n"
    "3  33.93313 -118.43200   184 11360 130   15.0 LAX  ENRT K2 LOS ANGELES VORTAC\n"
    "3  34.11500 -119.05000    10 10820  40   16.0 VTU  ENRT K2 VENTURA VOR-DME\n"
    "3  34.50950 -119.77100  3440 11490 130   15.0 RZS  ENRT K2 SAN MARCUS VORTAC\n"
    "3  39.90000  -75.15000    20 11520 130  -11.0 LAX  ENRT K6 FAR AWAY VOR\n"
    "2  47.54678 -122.31383    20   362  25    0.0 BF   ENRT K1 NOLLA NDB\n"
    "99\n";
const std::string FIXTEXT =
    "I\n"
    "1100 Version - written for the tests.\n"
    " 33.76100000 -118.47200000 SPACX ENRT K2\n"
    "99\n";

// A route of the basin in X-Plane's layout: an airport, a fix, three
// VORs, a point of our own, an airport.
const std::string KHHRFMS =
    "I\n1100 Version\nCYCLE 2301\nADEP KHHR\nADES KSBP\nNUMENR 7\n"
    "1 KHHR ADEP 63.000000 33.922798 -118.335197\n"
    "11 SPACX DRCT 3000.000000 33.761000 -118.472000\n"
    "3 LAX DRCT 4500.000000 33.933130 -118.432000\n"
    "3 VTU DRCT 6500.000000 34.115000 -119.050000\n"
    "3 RZS DRCT 6500.000000 34.509500 -119.771000\n"
    "28 +35.000_-120.300 DRCT 6500.000000 35.000000 -120.300000\n"
    "1 KSBP ADES 212.000000 35.236999 -120.642000\n";

std::string plnWaypoint(const std::string& id, const std::string& type, const std::string& position,
                        const std::string& icao = "") {
    return "<ATCWaypoint id=\"" + id + "\"><ATCWaypointType>" + type + "</ATCWaypointType>" +
           (position.empty() ? "" : "<WorldPosition>" + position + "</WorldPosition>") +
           (icao.empty() ? "" : "<ICAO>" + icao + "</ICAO>") + "</ATCWaypoint>\n";
}
std::string plnFile(const std::string& waypoints) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n"
           "<Descr>AceXML Document</Descr>\n<FlightPlan.FlightPlan>\n<Title>KHHR to KSBP</Title>\n" +
           waypoints + "</FlightPlan.FlightPlan>\n</SimBase.Document>\n";
}

const std::string GPXHEAD = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
                            "xmlns=\"http://www.topografix.com/GPX/1/1\"><rte>\n";
std::string rtept(double lat, double lon, const std::string& inside) {
    char head[96];
    std::snprintf(head, sizeof head, "<rtept lat=\"%.6f\" lon=\"%.6f\">", lat, lon);
    return head + inside + "</rtept>\n";
}

// UTF-16 little endian with its byte order mark (of UTF-8 in one or two
// bytes a character).
std::string utf16(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    for (size_t i = 0; i < utf8.size(); ++i) {
        unsigned c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xC0) c = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F);
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

struct Point {
    std::string name;
    double lat, lon;
};

class Routes : public ::testing::Test {
protected:
    fixture::TempDir dir;
    void SetUp() override {
        if (::access(fixture::skyutilPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no skyutil binary";
        ASSERT_EQ(fixture::skyutil("init --quiet work", dir).status, 0);
        std::filesystem::remove(dir.file("work/PLANS/DAL-WIL.FPN"));
    }
    void withNavData() {
        std::vector<sky::util::Navaid> entries = sky::util::readNavText(NAVTEXT, true).entries;
        for (const sky::util::Navaid& f : sky::util::readNavText(FIXTEXT, true).entries) entries.push_back(f);
        sky::airports::StagedFiles files;
        sky::util::stageNavDatabase(files, dir.file("work/AIRPORTS/"), entries);
        files.commit();
    }
    Outcome inWork(const std::string& args) { return fixture::skyutil(args, dir, "work"); }
    planner::FlightPlan plan(const std::string& name) {
        planner::FlightPlan p;
        planner::readPlanFileText(dir.read("work/PLANS/" + name), p);
        return p;
    }
    void expectCheckpoints(const planner::FlightPlan& p, const std::vector<Point>& want, double tolerance) {
        ASSERT_EQ(p.checkpointCount, static_cast<int>(want.size()));
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(want[i].name);
            const planner::Checkpoint& c = p.checkpoints[i + 1];
            EXPECT_EQ(c.pointName, want[i].name);
            ASSERT_TRUE(c.position);
            EXPECT_NEAR(c.position->lat, want[i].lat, tolerance);
            EXPECT_NEAR(c.position->lon, want[i].lon, tolerance);
        }
    }
};

// Each layout as simulators and planners publish it gives the same plan:
// Hawthorne to San Luis Obispo, the checkpoints where the file has them
// (or, named by ident only, where the navigation database has them), the
// destination last.
TEST_F(Routes, EveryPublishedLayoutGivesItsPlan) {
    withNavData();
    const std::vector<Point> basin = {{"SPACX", 33.761, -118.472},
                                      {"LAX", 33.93313, -118.432},
                                      {"VTU", 34.115, -119.05},
                                      {"RZS", 34.5095, -119.771}};
    auto dms = [](double lat, double lon) {
        auto one = [](double v, char pos, char neg) {
            const long long h = std::llround(std::fabs(v) * 360000);
            char t[48];
            std::snprintf(t, sizeof t, "%c%lld\xC2\xB0 %lld' %lld.%02lld\"", v < 0 ? neg : pos, h / 360000, h / 6000 % 60,
                          h / 100 % 60, h % 100);
            return std::string(t);
        };
        return one(lat, 'N', 'S') + "," + one(lon, 'E', 'W') + ",+006500.00";
    };
    std::string dmsPln, decimalPln, identPln;
    for (const Point& p : basin) {
        const std::string type = p.name == "SPACX" ? "Intersection" : "VOR";
        char decimal[64];
        std::snprintf(decimal, sizeof decimal, "%.6f,%.6f,+6500.00", p.lat, p.lon);
        const std::string icao = "<ICAORegion>K2</ICAORegion><ICAOIdent>" + p.name + "</ICAOIdent>";
        dmsPln += plnWaypoint(p.name, type, dms(p.lat, p.lon), icao);
        decimalPln += plnWaypoint(p.name, type, decimal, icao);
        identPln += plnWaypoint(p.name, type, "", icao);
    }
    const std::string khhr = plnWaypoint("KHHR", "Airport", dms(33.922798, -118.335197), "<ICAOIdent>KHHR</ICAOIdent>");
    const std::string ksbp = plnWaypoint("KSBP", "Airport", dms(35.236999, -120.642), "<ICAOIdent>KSBP</ICAOIdent>");
    // The annotated layout some publish: each value on a line of its own,
    // a comment after it inside the element.
    auto annotated = [](std::string text) {
        for (const std::string tag : {"ATCWaypointType", "WorldPosition", "ICAOIdent"}) {
            for (size_t at = 0; (at = text.find("<" + tag + ">", at)) != std::string::npos;) {
                at += tag.size() + 2;
                text.insert(at, "\n        ");
                const size_t end = text.find("</" + tag + ">", at);
                const std::string note = "\n        <!-- the " + tag + " -->\n    ";
                text.insert(end, note);
                at = end + note.size();
            }
        }
        return text;
    };
    std::string gpx = GPXHEAD + rtept(33.922798, -118.335197, "<name>KHHR</name>");
    for (const Point& p : basin)
        gpx += rtept(p.lat, p.lon, p.name == "LAX" ? "<desc>LAX</desc>" : p.name == "VTU" ? "<cmt>VTU</cmt>" : "<name>" + p.name + "</name>");
    gpx += rtept(35.236999, -120.642, "<name>KSBP</name><desc>San Luis County Regional</desc>") + "</rte></gpx>\n";
    std::string fms3 = "I\n3 version\n1\n6\n1 KHHR 63 33.922798 -118.335197\n";
    for (const Point& p : basin) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %s 6500 %.6f %.6f\n", p.name == "SPACX" ? "11" : "3", p.name.c_str(), p.lat, p.lon);
        fms3 += line;
    }
    fms3 += "1 KSBP 212 35.236999 -120.642\n0 ---- 0 0.000000 0.000000\n";
    std::string fmsIdents = "I\n1100 Version\nCYCLE 2301\nADEP KHHR\nADES KSBP\nNUMENR 6\n"
                            "1 KHHR ADEP 63.000000 33.922798 -118.335197\n"
                            "11 SPACX DRCT 3000.000000 0.000000 0.000000\n"
                            "3 LAX DRCT 4500.000000 0.000000 0.000000\n"
                            "3 VTU DRCT 6500.000000 0.000000 0.000000\n"
                            "3 RZS DRCT 6500.000000 0.000000 0.000000\n"
                            "1 KSBP ADES 212.000000 35.236999 -120.642000\n";
    const struct {
        const char* file;
        std::string bytes;
        double tolerance;  // degrees
    } cases[] = {
        {"xplane.fms", std::string(KHHRFMS).replace(KHHRFMS.find("28 +35"), 58, "").replace(KHHRFMS.find("NUMENR 7"), 8, "NUMENR 6"), 1e-9},
        {"version3.fms", fms3, 1e-9},
        {"idents.fms", fmsIdents, 1e-9},
        {"msfs2020.pln", plnFile(khhr + dmsPln + ksbp), 0.006 / 3600},
        {"decimal.pln", plnFile(khhr + decimalPln + ksbp), 1e-9},
        {"msfs2024.pln",
         plnFile(plnWaypoint("KHHR", "Airport", "", "<ICAOIdent>KHHR</ICAOIdent>") + identPln +
                 plnWaypoint("KSBP", "Airport", "", "<ICAOIdent>KSBP</ICAOIdent>")),
         1e-9},
        // MSFS 2024 leaving the airports out of the waypoints: the plan's
        // ids, by ident or at their LLA.
        {"msfs2024-enroute.pln",
         plnFile("<DepartureID>KHHR</DepartureID>\n<DestinationID>ksbp</DestinationID>\n" + identPln), 1e-9},
        {"msfs2024-lla.pln",
         plnFile("<DepartureID>KHHR</DepartureID>\n<DepartureLLA>" + dms(33.922798, -118.335197) +
                 "</DepartureLLA>\n<DestinationID>KSBP</DestinationID>\n<DestinationLLA>" + dms(35.236999, -120.642) +
                 "</DestinationLLA>\n" + dmsPln),
         0.006 / 3600},
        {"annotated.pln", annotated(plnFile(khhr + dmsPln + ksbp)), 0.006 / 3600},
        {"utf16.pln", utf16(plnFile(khhr + decimalPln + ksbp)), 1e-9},
        {"route.gpx", gpx, 1e-9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        dir.write(std::string("work/") + c.file, c.bytes);
        const Outcome r = inWork(std::string("plan import ") + c.file + " --name " + c.file);
        ASSERT_EQ(r.status, 0) << r.err;
        const planner::FlightPlan p = plan(std::string(c.file) + ".FPN");
        EXPECT_EQ(p.departure.recordText, " 356");    // KHHR of the bundled list
        EXPECT_EQ(p.destination.recordText, " 690");  // KSBP
        std::vector<Point> want = basin;
        want.push_back({"SAN LUIS COUNTY REGI", p.checkpoints[5].position ? p.checkpoints[5].position->lat : 0,
                        p.checkpoints[5].position ? p.checkpoints[5].position->lon : 0});
        expectCheckpoints(p, want, c.tolerance);
    }
    // Without the navigation database an ident-only point is told, by its ident.
    std::filesystem::remove(dir.file("work/AIRPORTS/NAVDATA.DAT"));
    const Outcome r = inWork("plan import msfs2024.pln --name again");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("skyutil: msfs2024.pln: cannot place the point 2 \"SPACX\": the file gives its ident only", 0), 0u)
        << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

// Export, import, export: the same file in each format; across formats
// the same checkpoints, names and positions within 1e-6 degree, and back
// in the first format its file again.
TEST_F(Routes, RoundTripsGiveTheSameFiles) {
    withNavData();
    dir.write("work/khhr.fms", KHHRFMS);
    ASSERT_EQ(inWork("plan import khhr.fms --name start").status, 0);
    const planner::FlightPlan start = plan("start.FPN");
    auto exported = [&](const std::string& plan, const std::string& format) {
        const Outcome r = inWork("plan export --" + format + " " + plan + " --altitude 6500");
        EXPECT_EQ(r.status, 0) << r.err;
        return r.out;
    };
    int n = 0;
    for (const char* first : {"gpx", "fms", "pln"})
        for (const char* second : {"gpx", "fms", "pln"}) {
            SCOPED_TRACE(std::string(first) + " then " + second);
            const std::string a = exported("start.FPN", first);
            const std::string name = "t" + std::to_string(++n);
            dir.write("work/" + name + "." + first, a);
            ASSERT_EQ(inWork("plan import " + name + "." + first + " --name " + name + "a").status, 0);
            const std::string b = exported(name + "a.FPN", second);
            dir.write("work/" + name + "." + second, b);
            ASSERT_EQ(inWork("plan import " + name + "." + second + " --name " + name + "b").status, 0);
            const planner::FlightPlan back = plan(name + "b.FPN");
            ASSERT_EQ(back.checkpointCount, start.checkpointCount);
            for (int i = 1; i <= start.checkpointCount; ++i) {
                EXPECT_EQ(back.checkpoints[i].pointName, start.checkpoints[i].pointName) << i;
                EXPECT_NEAR(back.checkpoints[i].position->lat, start.checkpoints[i].position->lat, 1e-6) << i;
                EXPECT_NEAR(back.checkpoints[i].position->lon, start.checkpoints[i].position->lon, 1e-6) << i;
            }
            if (std::string(first) == second) {
                EXPECT_EQ(b, a);
            }
            // GPX and X-Plane write the same six decimals.
            if (std::string(second) != "pln") {
                EXPECT_EQ(exported(name + "b.FPN", first), a);
            }
        }
    // Never two points at one place: the destination's checkpoint is the
    // destination.
    const std::string fms = exported("start.FPN", "fms");
    EXPECT_NE(fms.find("NUMENR 7\n"), std::string::npos) << fms;
    EXPECT_EQ(fms.find("SAN_LUIS"), std::string::npos) << fms;
}

// A checkpoint that is a navaid or fix of the database (by name, within
// 1 NM) is the simulator's own entry: X-Plane's type 2, 3 or 11 with its
// ident, MSFS's VOR, NDB or Intersection with its ICAO block.
TEST_F(Routes, NavaidsExportAsTheSimulatorsOwnEntries) {
    withNavData();
    dir.write("work/khhr.fms", KHHRFMS);
    ASSERT_EQ(inWork("plan import khhr.fms --name start").status, 0);
    const Outcome fms = inWork("plan export --fms start.FPN --altitude 6500");
    std::istringstream in(fms.out);
    std::vector<std::vector<std::string>> entries;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.size() == 6) entries.push_back(w);
    }
    ASSERT_EQ(entries.size(), 7u) << fms.out;
    const std::pair<const char*, const char*> want[] = {{"1", "KHHR"}, {"11", "SPACX"}, {"3", "LAX"}, {"3", "VTU"},
                                                        {"3", "RZS"}, {"28", "+35.000_-120.300"}, {"1", "KSBP"}};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(entries[i][0], want[i].first) << i;
        EXPECT_EQ(entries[i][1], want[i].second) << i;
    }
    const Outcome pln = inWork("plan export --pln start.FPN");
    for (const char* block :
         {"<ATCWaypoint id=\"LAX\">\n      <ATCWaypointType>VOR</ATCWaypointType>\n",
          "<ICAO>\n        <ICAORegion>K2</ICAORegion>\n        <ICAOIdent>LAX</ICAOIdent>\n      </ICAO>",
          "<ATCWaypoint id=\"SPACX\">\n      <ATCWaypointType>Intersection</ATCWaypointType>\n",
          "<ATCWaypoint id=\"+35.000_-120.300\">\n      <ATCWaypointType>User</ATCWaypointType>\n"})
        EXPECT_NE(pln.out.find(block), std::string::npos) << block << pln.out;
    // Read back, the entries keep their kinds and idents.
    const std::vector<sky::util::SimPoint> points = sky::util::readSimPlan(pln.out);
    ASSERT_EQ(points.size(), 7u);
    EXPECT_EQ(points[2].kind, sky::util::PointKind::vor);
    EXPECT_EQ(points[2].ident, "LAX");
    EXPECT_EQ(points[2].region, "K2");
    EXPECT_EQ(points[1].kind, sky::util::PointKind::fix);
}

// 119 points from Seattle to Fort Lauderdale along a bent line: 30
// checkpoints (the destination's among them), the navaids kept before
// the points of their own, the deviation told and no larger than the
// distance of any dropped point from the plan's route.
TEST_F(Routes, LongRoutesAreSimplified) {
    const double fromLat = 47.449, fromLon = -122.309, toLat = 26.0726, toLon = -80.1527;
    std::string fms = "I\n1100 Version\nCYCLE 2301\nADEP KSEA\nADES KFLL\nNUMENR 119\n";
    char line[128];
    std::snprintf(line, sizeof line, "1 KSEA ADEP 433 %.6f %.6f\n", fromLat, fromLon);
    fms += line;
    std::vector<Point> between;
    for (int i = 1; i <= 117; ++i) {
        const double t = i / 118.0;
        // A bow to the north, and a wiggle every point.
        const double lat = fromLat + (toLat - fromLat) * t + 6 * std::sin(M_PI * t) + (i % 2 ? 0.05 : -0.05);
        const double lon = fromLon + (toLon - fromLon) * t;
        const bool navaid = i % 20 == 0;
        const std::string name = navaid ? "VOR" + std::to_string(i) : "P" + std::to_string(i);
        std::snprintf(line, sizeof line, "%s %s DRCT 9000 %.6f %.6f\n", navaid ? "3" : "28", name.c_str(), lat, lon);
        fms += line;
        between.push_back({name, lat, lon});
    }
    std::snprintf(line, sizeof line, "1 KFLL ADES 9 %.6f %.6f\n", toLat, toLon);
    fms += line;
    dir.write("work/long.fms", fms);
    const Outcome r = inWork("plan import long.fms --json");
    ASSERT_EQ(r.status, 0) << r.err;
    const planner::FlightPlan p = plan("SEA-FOR.FPN");
    ASSERT_EQ(p.checkpointCount, 30);
    EXPECT_EQ(p.checkpoints[30].pointName, "FORT LAUDERDALE HOLL");
    for (int i : {20, 40, 60, 80, 100}) {
        bool kept = false;
        for (int k = 1; k <= 30; ++k) kept = kept || p.checkpoints[k].pointName == "VOR" + std::to_string(i);
        EXPECT_TRUE(kept) << i;
    }
    EXPECT_NE(r.out.find("\"pointsRead\": 119, \"pointsDropped\": 88,"), std::string::npos) << r.out;
    const size_t at = r.out.find("\"deviationNm\": ");
    ASSERT_NE(at, std::string::npos);
    const double told = std::stod(r.out.substr(at + 15));
    EXPECT_GT(told, 1);
    EXPECT_LT(told, 30);
    // Every point of the file lies within the told distance of the plan's
    // route (sampled along each leg).
    std::vector<Point> route = {{"", fromLat, fromLon}};
    for (int k = 1; k <= 30; ++k) route.push_back({"", p.checkpoints[k].position->lat, p.checkpoints[k].position->lon});
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    double worst = 0;
    for (const Point& q : between) {
        double best = 1e12;
        for (size_t k = 1; k < route.size(); ++k) {
            const GeographicLib::GeodesicLine leg =
                earth.InverseLine(route[k - 1].lat, route[k - 1].lon, route[k].lat, route[k].lon);
            for (int s = 0; s <= 200; ++s) {
                double lat = 0, lon = 0, metres = 0;
                leg.Position(leg.Distance() * s / 200, lat, lon);
                earth.Inverse(lat, lon, q.lat, q.lon, metres);
                best = std::min(best, metres / 1852);
            }
        }
        worst = std::max(worst, best);
    }
    EXPECT_NEAR(worst, told, 0.2);
    // In GPX, where no point says its kind, a point named by an airport at
    // its place is kept before the others.
    std::string gpx = GPXHEAD + rtept(fromLat, fromLon, "<name>KSEA</name>");
    for (size_t i = 0; i < between.size(); ++i)
        gpx += i == 57 ? rtept(39.2976, -94.7139, "<name>KMCI</name>")
                       : rtept(between[i].lat, between[i].lon, "<name>" + between[i].name + "</name>");
    gpx += rtept(toLat, toLon, "<name>KFLL</name>") + "</rte></gpx>\n";
    dir.write("work/long.gpx", gpx);
    ASSERT_EQ(inWork("plan import long.gpx --max-points 3 --name gpx").status, 0);
    const planner::FlightPlan g = plan("gpx.FPN");
    ASSERT_EQ(g.checkpointCount, 3);
    EXPECT_EQ(g.checkpoints[1].pointName, "KMCI");
    // --max-points for fewer; outside 1 to 30 it is refused.
    ASSERT_EQ(inWork("plan import long.fms --max-points 5 --name five").status, 0);
    EXPECT_EQ(plan("five.FPN").checkpointCount, 5);
    EXPECT_EQ(inWork("plan import long.fms --max-points 31 --name x").status, 2);
    const Outcome text = inWork("plan import long.fms --max-points 10 --name ten");
    EXPECT_NE(text.out.find("108 of the 119 points dropped: the plan's route lies "), std::string::npos) << text.out;
}

// An airport named by its ident far from the file's position is not
// taken on trust: the airport at the position, told; none there, refused.
TEST_F(Routes, IdentsAreCheckedAgainstPositions) {
    dir.write("work/wrong.gpx", GPXHEAD + rtept(26.0726, -80.1527, "<name>KSEA</name>") +
                                    rtept(27.0, -80.5, "<name>MID</name>") +
                                    rtept(28.4294, -81.309, "<name>KMCO</name>") + "</rte></gpx>\n");
    Outcome r = inWork("plan import wrong.gpx");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.rfind("skyutil: wrong.gpx: the departure \"KSEA\" at 26.072600 -80.152700 lies ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(" from SEATTLE-TACOMA INTER (KSEA): took FORT LAUDERDALE HOLL (KFLL), the airport at that place\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.rfind("PLANS/FOR-ORL.FPN\n", 0), 0u) << r.out;
    dir.write("work/nowhere.gpx", GPXHEAD + rtept(27.5, -83.0, "<name>KSEA</name>") +
                                      rtept(28.4294, -81.309, "<name>KMCO</name>") + "</rte></gpx>\n");
    r = inWork("plan import nowhere.gpx");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("and no airport is within 2 NM of it"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

// Ready to fly: the speeds, burn and time on the form, what the planner
// works out of them, and a log that never goes below 0 to go.
TEST_F(Routes, ImportedPlansAreReadyToFly) {
    dir.write("work/khhr.fms", KHHRFMS);
    Outcome r = inWork("plan import khhr.fms --speed 120 --burn 9 --tas 125 --depart 14:30");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "PLANS/JAC-SAN.FPN\n");
    const planner::FlightPlan p = plan("JAC-SAN.FPN");
    EXPECT_EQ(p.groundSpeedText, "120");
    EXPECT_EQ(p.groundSpeed, 120);
    EXPECT_EQ(p.fuelBurn, "9");
    EXPECT_EQ(p.trueAirSpeed, "125");
    EXPECT_EQ(p.departHour, "14");
    EXPECT_EQ(p.departMin, "30");
    EXPECT_EQ(p.estHour, "01");  // 138 NM at 120 knots
    EXPECT_EQ(p.estMin, "09");
    r = inWork("plan show JAC-SAN.FPN");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  Airport          :  JACK NORTHROP FIELD  - Lat/Long =  33.55 / 118:20"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("  East             :  5872"), std::string::npos);
    EXPECT_NE(r.out.find("_____T'OFF 14:30"), std::string::npos);
    // Without a speed: said, and the log's distances to go still add up.
    ASSERT_EQ(inWork("plan import khhr.fms --name slow").status, 0);
    r = inWork("plan show slow.FPN --json");
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out.find("\"toGoNm\": -"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"toGoNm\": 0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"  Airport          :  JACK NORTHROP FIELD  - Lat/Long =  33.55 / 118:20\""), std::string::npos)
        << r.out;
    for (const char* bad : {"--speed 0", "--speed fast", "--burn -1", "--tas 1000", "--depart 25:00", "--depart 1430"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(inWork(std::string("plan import khhr.fms --name bad ") + bad).status, 2);
    }
}

// --json: the plan written, the points read, dropped and placed, and what
// was told.
TEST_F(Routes, ImportSaysWhatItDidInJson) {
    withNavData();
    dir.write("work/extra.fms", std::string(KHHRFMS).replace(KHHRFMS.find("NUMENR 7"), 8, "NUMENR 5"));
    const Outcome r = inWork("plan import extra.fms --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("{\"file\": \"PLANS/JAC-SAN.FPN\", \"departure\": {\"ident\": \"KHHR\", \"name\": \"JACK NORTHROP FIELD\", ", 0), 0u)
        << r.out;
    for (const char* part :
         {"\"checkpointCount\": 6, ", "{\"name\": \"SPACX\", \"distanceNm\": 11, \"lat\": 33.761, \"lon\": -118.472}",
          "\"pointsRead\": 7, \"pointsDropped\": 0, \"pointsPlaced\": 0, \"deviationNm\": 0, \"charactersReplaced\": 0, ",
          "\"groundSpeedKt\": null, ", "\"warnings\": [\"NUMENR says 5 points, the file has 7: all 7 read\"]}"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

// A navaid of the file far from the database's is told, and kept where
// the file has it; a plan of an older import (no positions, the last
// checkpoint the destination's name cut to the log's column) exports the
// destination once.
TEST_F(Routes, NavaidsCheckedAndOldImportsExportOnce) {
    withNavData();
    dir.write("work/moved.fms", std::string(KHHRFMS).replace(KHHRFMS.find("34.115000 -119.050000"), 21,
                                                                "34.315000 -119.050000"));
    Outcome r = inWork("plan import moved.fms");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "skyutil: moved.fms: the point \"VTU\" lies 12.0 NM from the VOR-DME VTU of the navigation "
                     "database (34.115000 -119.050000): the file's position is kept\n");
    EXPECT_NEAR(plan("JAC-SAN.FPN").checkpoints[3].position->lat, 34.315, 1e-9);

    dir.write("work/PLANS/HNL-BOS.FPN",
              "\" 184\",\"DANIEL K INOUYE INTE\",\"13   \",\"      \",\"\",\"      \",\"      \",\"\",\"\",\"HI\"\r\n"
              "\" 443\",\"LOGAN INTERNATIONAL \",\"20   \",\"      \",\"\",\"      \",\"      \",\"\",\"\",\"MA\"\r\n"
              "0,\"4415\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"NE 67\xF8\"\r\n"
              "\"DANIEL K INOUYE INTE\"\r\n2\r\n\"SFO\",2080\r\n\"LOGAN INTER\",2300\r\n");
    r = inWork("plan export --gpx HNL-BOS.FPN");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<sky::util::SimPoint> points = sky::util::readSimPlan(r.out);
    ASSERT_EQ(points.size(), 3u) << r.out;
    EXPECT_EQ(points[1].name, "SFO");
    EXPECT_EQ(points[2].name, "KBOS");
}

// Stations that share a site (an NDB and a VOR at one place, as published
// plans list them) are one checkpoint, with no leg of nothing between
// them; the last ones within 1 NM of the destination are the destination,
// so export writes no point beside it and a round trip gives its file
// back.
TEST_F(Routes, PointsAtOnePlaceAreOne) {
    dir.write("work/site.gpx", GPXHEAD + rtept(33.922798, -118.335197, "<name>KHHR</name>") +
                                   rtept(33.922798, -118.335197, "<name>HHR NDB</name>") +
                                   rtept(34.115, -119.05, "<name>VTU</name>") +
                                   rtept(34.115, -119.05, "<name>VT NDB</name>") +
                                   rtept(34.5095, -119.771, "<name>RZS</name>") +
                                   rtept(35.234, -120.64, "<name>SB NDB</name>") +
                                   rtept(35.2355, -120.6415, "<name>SBP VOR</name>") +
                                   rtept(35.236999, -120.642, "<name>KSBP</name>") + "</rte></gpx>\n");
    Outcome r = inWork("plan import site.gpx --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"pointsRead\": 8, \"pointsDropped\": 2,"), std::string::npos) << r.out;
    expectCheckpoints(plan("JAC-SAN.FPN"),
                      {{"VTU", 34.115, -119.05}, {"RZS", 34.5095, -119.771}, {"SB NDB", 35.234, -120.64},
                       {"SBP VOR", 35.2355, -120.6415}},
                      1e-9);
    for (const char* format : {"gpx", "fms", "pln"}) {
        SCOPED_TRACE(format);
        r = inWork(std::string("plan export --") + format + " JAC-SAN.FPN");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<sky::util::SimPoint> points = sky::util::readSimPlan(r.out);
        ASSERT_EQ(points.size(), 4u) << r.out;
        EXPECT_EQ(points[2].name, "RZS");
        const std::string first = r.out;
        dir.write(std::string("work/back.") + format, first);
        ASSERT_EQ(inWork(std::string("plan import back.") + format + " --name back --force").status, 0);
        r = inWork(std::string("plan export --") + format + " back.FPN");
        EXPECT_EQ(r.out, first);
    }
}

// Departure and destination the same airport, and no points between.
TEST_F(Routes, ShortAndRoundRoutes) {
    dir.write("work/round.gpx", GPXHEAD + rtept(33.922798, -118.335197, "<name>KHHR</name>") +
                                    rtept(33.93313, -118.432, "<name>LAX</name>") +
                                    rtept(33.922798, -118.335197, "<name>KHHR</name>") + "</rte></gpx>\n");
    Outcome r = inWork("plan import round.gpx");
    ASSERT_EQ(r.status, 0) << r.err;
    planner::FlightPlan p = plan("JAC-JAC.FPN");
    ASSERT_EQ(p.checkpointCount, 2);
    EXPECT_EQ(p.checkpoints[2].pointName, "JACK NORTHROP FIELD");
    dir.write("work/direct.gpx", GPXHEAD + rtept(33.922798, -118.335197, "<name>KHHR</name>") +
                                     rtept(35.236999, -120.642, "<name>KSBP</name>") + "</rte></gpx>\n");
    r = inWork("plan import direct.gpx");
    ASSERT_EQ(r.status, 0) << r.err;
    p = plan("JAC-SAN.FPN");
    ASSERT_EQ(p.checkpointCount, 1);
    EXPECT_EQ(p.checkpoints[1].pointName, "SAN LUIS COUNTY REGI");
    r = inWork("plan export --gpx JAC-SAN.FPN");
    EXPECT_EQ(sky::util::readSimPlan(r.out).size(), 2u) << r.out;
}

// The nav log tells what to tune: each VOR or NDB checkpoint's ident and
// frequency, and the radial of a leg from or to a VOR by the station's
// own declination.
TEST_F(Routes, NavLogNamesFrequenciesAndRadials) {
    withNavData();
    dir.write("work/khhr.fms", KHHRFMS);
    ASSERT_EQ(inWork("plan import khhr.fms --speed 120 --burn 9 --tas 125").status, 0);
    Outcome r = inWork("plan navlog JAC-SAN.FPN --date 2025-06-01");
    ASSERT_EQ(r.status, 0) << r.err;
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    auto radial = [&](double lat1, double lon1, double lat2, double lon2, double declination) {
        double metres = 0, azi1 = 0, azi2 = 0;
        earth.Inverse(lat1, lon1, lat2, lon2, metres, azi1, azi2);
        const int r0 = static_cast<int>(std::lround(azi1 - declination)) % 360;
        return r0 < 0 ? r0 + 360 : r0;
    };
    char want[4][96];
    // SPACX to LAX: inbound on LAX's radial toward SPACX.
    std::snprintf(want[0], sizeof want[0], "  to LAX VORTAC 113.60 R-%03d\n", radial(33.93313, -118.432, 33.761, -118.472, 15));
    std::snprintf(want[1], sizeof want[1], "  from LAX VORTAC 113.60 R-%03d, to VTU VOR-DME 108.20 R-%03d\n",
                  radial(33.93313, -118.432, 34.115, -119.05, 15), radial(34.115, -119.05, 33.93313, -118.432, 16));
    std::snprintf(want[2], sizeof want[2], "  from VTU VOR-DME 108.20 R-%03d, to RZS VORTAC 114.90 R-%03d\n",
                  radial(34.115, -119.05, 34.5095, -119.771, 16), radial(34.5095, -119.771, 34.115, -119.05, 15));
    std::snprintf(want[3], sizeof want[3], "  from RZS VORTAC 114.90 R-%03d\n", radial(34.5095, -119.771, 35.0, -120.3, 15));
    size_t at = 0;
    for (const char* line : want) {
        SCOPED_TRACE(line);
        const size_t found = r.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << r.out;
        at = found;
    }
    for (const std::string& line : {std::string("SPACX       LAX"), std::string("TOTAL")}) EXPECT_NE(r.out.find(line), std::string::npos);
    r = inWork("plan navlog JAC-SAN.FPN --date 2025-06-01 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"fromStation\": null, \"toStation\": {\"ident\": \"LAX\", \"type\": \"VORTAC\", \"name\": \"LOS ANGELES\", "
                         "\"frequencyKhz\": 113600, \"frequencyMhz\": 113.6, \"radialDeg\": "),
              std::string::npos)
        << r.out;
}

}  // namespace
