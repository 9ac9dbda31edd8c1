// The simulators' flight plans and GPX routes: each writer to exact text,
// each reader on the documented samples and on bad input.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/simplans.h"

namespace {

using namespace sky::util;

Route seattlePortland() {
    Route r;
    r.from = {47.449001, -122.309998, 433 * 0.3048, "SEATTLE-TACOMA INTER"};
    r.to = {45.588699, -122.597, 31 * 0.3048, "PORTLAND INTERNATION"};
    r.checkpoints = {{47.0, -122.8, std::nullopt, "OLYMPIA"}, {46.2, -122.9, std::nullopt, "R & <B> \"Q\""}};
    return r;
}

TEST(SimPlanWriters, KnownRouteToExactText) {
    const Route r = seattlePortland();
    EXPECT_EQ(fmsText(r, {"KSEA", "KPDX"}, 3500),
              "I\n1100 Version\nCYCLE 2501\nADEP KSEA\nADES KPDX\nNUMENR 4\n"
              "1 KSEA ADEP 433.000000 47.449001 -122.309998\n"
              "28 OLYMPIA DRCT 3500.000000 47.000000 -122.800000\n"
              "28 R_&_<B>_\"Q\" DRCT 3500.000000 46.200000 -122.900000\n"
              "1 KPDX ADES 31.000000 45.588699 -122.597000\n");
    // Without idents the airports are named points.
    EXPECT_EQ(fmsText(r, {"", "K PDX"}, 0).substr(0, 95),
              "I\n1100 Version\nCYCLE 2501\nDEP SEATTLE-TACOMA_INTER\nDES PORTLAND_INTERNATION\nNUMENR 4\n"
              "28 SEATTLE");
    EXPECT_NE(fmsText(r, {"", ""}, 0).find("\n28 PORTLAND_INTERNATION DRCT 31.000000 45.588699 -122.597000\n"),
              std::string::npos);

    EXPECT_EQ(plnText(r, {"KSEA", "KPDX"}, 3500),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n"
              "  <Descr>AceXML Document</Descr>\n"
              "  <FlightPlan.FlightPlan>\n"
              "    <Title>KSEA to KPDX</Title>\n"
              "    <FPType>VFR</FPType>\n"
              "    <RouteType>Direct</RouteType>\n"
              "    <CruisingAlt>3500</CruisingAlt>\n"
              "    <DepartureID>KSEA</DepartureID>\n"
              "    <DepartureLLA>N47° 26' 56.404\",W122° 18' 35.993\",+000433.00</DepartureLLA>\n"
              "    <DestinationID>KPDX</DestinationID>\n"
              "    <DestinationLLA>N45° 35' 19.316\",W122° 35' 49.200\",+000031.00</DestinationLLA>\n"
              "    <Descr>KSEA, KPDX</Descr>\n"
              "    <DepartureName>SEATTLE-TACOMA INTER</DepartureName>\n"
              "    <DestinationName>PORTLAND INTERNATION</DestinationName>\n"
              "    <AppVersion>\n"
              "      <AppVersionMajor>11</AppVersionMajor>\n"
              "      <AppVersionBuild>282174</AppVersionBuild>\n"
              "    </AppVersion>\n"
              "    <ATCWaypoint id=\"KSEA\">\n"
              "      <ATCWaypointType>Airport</ATCWaypointType>\n"
              "      <WorldPosition>N47° 26' 56.404\",W122° 18' 35.993\",+000433.00</WorldPosition>\n"
              "      <ICAO>\n"
              "        <ICAOIdent>KSEA</ICAOIdent>\n"
              "      </ICAO>\n"
              "    </ATCWaypoint>\n"
              "    <ATCWaypoint id=\"OLYMPIA\">\n"
              "      <ATCWaypointType>User</ATCWaypointType>\n"
              "      <WorldPosition>N47° 0' 0.000\",W122° 48' 0.000\",+003500.00</WorldPosition>\n"
              "      <ICAO>\n"
              "        <ICAOIdent>OLYMPIA</ICAOIdent>\n"
              "      </ICAO>\n"
              "    </ATCWaypoint>\n"
              "    <ATCWaypoint id=\"R_&amp;_&lt;B>_&quot;Q&quot;\">\n"
              "      <ATCWaypointType>User</ATCWaypointType>\n"
              "      <WorldPosition>N46° 12' 0.000\",W122° 54' 0.000\",+003500.00</WorldPosition>\n"
              "      <ICAO>\n"
              "        <ICAOIdent>R_&amp;_&lt;B&gt;_\"Q\"</ICAOIdent>\n"
              "      </ICAO>\n"
              "    </ATCWaypoint>\n"
              "    <ATCWaypoint id=\"KPDX\">\n"
              "      <ATCWaypointType>Airport</ATCWaypointType>\n"
              "      <WorldPosition>N45° 35' 19.316\",W122° 35' 49.200\",+000031.00</WorldPosition>\n"
              "      <ICAO>\n"
              "        <ICAOIdent>KPDX</ICAOIdent>\n"
              "      </ICAO>\n"
              "    </ATCWaypoint>\n"
              "  </FlightPlan.FlightPlan>\n"
              "</SimBase.Document>\n");

    Route control = r;
    control.checkpoints[0].name = "A\x01" "B";
    EXPECT_EQ(gpxText(control, {"KSEA", ""}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"skyutil\" xmlns=\"http://www.topografix.com/GPX/1/1\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xsi:schemaLocation=\"http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd\">\n"
              "  <rte>\n"
              "    <name>SEATTLE-TACOMA INTER - PORTLAND INTERNATION</name>\n"
              "    <rtept lat=\"47.449001\" lon=\"-122.309998\">\n"
              "      <ele>132.0</ele>\n"
              "      <name>KSEA</name>\n"
              "      <desc>SEATTLE-TACOMA INTER</desc>\n"
              "    </rtept>\n"
              "    <rtept lat=\"47.000000\" lon=\"-122.800000\">\n"
              "      <name>A B</name>\n"
              "    </rtept>\n"
              "    <rtept lat=\"46.200000\" lon=\"-122.900000\">\n"
              "      <name>R &amp; &lt;B&gt; \"Q\"</name>\n"
              "    </rtept>\n"
              "    <rtept lat=\"45.588699\" lon=\"-122.597000\">\n"
              "      <ele>9.4</ele>\n"
              "      <name>PORTLAND INTERNATION</name>\n"
              "    </rtept>\n"
              "  </rte>\n"
              "</gpx>\n");
}

// Each writer's text read back gives the points (names with blanks, idents
// of the airports, positions to the writer's precision).
TEST(SimPlanWriters, ReadBackByTheReaders) {
    const Route r = seattlePortland();
    struct Case {
        const char* format;
        std::string text;
        double tolerance;  // degrees
        bool idents;
    } cases[] = {{"fms", fmsText(r, {"KSEA", "KPDX"}, 0), 1e-6, true},
                 {"pln", plnText(r, {"KSEA", "KPDX"}, 0), 1e-6, true},
                 // Airports without idents: user points named as the plan's ids.
                 {"pln without idents", plnText(r, {"", ""}, 0), 1e-6, false},
                 {"gpx", gpxText(r), 1e-6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::vector<SimPoint> points = readSimPlan(c.text);
        ASSERT_EQ(points.size(), 4u);
        const RoutePoint* want[] = {&r.from, &r.checkpoints[0], &r.checkpoints[1], &r.to};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(points[i].lat, want[i]->lat, c.tolerance) << i;
            EXPECT_NEAR(points[i].lon, want[i]->lon, c.tolerance) << i;
        }
        EXPECT_EQ(points[2].name, "R & <B> \"Q\"");
        if (c.idents) {
            EXPECT_EQ(points[0].ident, "KSEA");
            EXPECT_EQ(points[3].ident, "KPDX");
            EXPECT_EQ(points[1].ident, "");
        }
    }
}

// The X-Plane plan line by line as the documented layout has it: the
// header, NUMENR counting every en-route line, each of them type, ident
// without blanks, via, altitude and position with six decimals.
TEST(SimPlanWriters, XPlanePlanFollowsTheDocumentedLayout) {
    Route r = seattlePortland();
    r.checkpoints.push_back({-33.5, 151.25, std::nullopt, ""});
    for (const RouteIdents& idents : {RouteIdents{"KSEA", "KPDX"}, RouteIdents{"", ""}}) {
        SCOPED_TRACE(idents.from);
        std::istringstream in(fmsText(r, idents, 2500));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[0], "I");
        EXPECT_EQ(lines[1], "1100 Version");
        EXPECT_TRUE(lines[2].size() == 10 && lines[2].rfind("CYCLE ", 0) == 0) << lines[2];
        const bool airports = !idents.from.empty();
        EXPECT_EQ(lines[3], airports ? "ADEP KSEA" : "DEP SEATTLE-TACOMA_INTER");
        EXPECT_EQ(lines[4], airports ? "ADES KPDX" : "DES PORTLAND_INTERNATION");
        ASSERT_EQ(lines[5], "NUMENR " + std::to_string(lines.size() - 6));
        for (size_t i = 6; i < lines.size(); ++i) {
            SCOPED_TRACE(lines[i]);
            std::istringstream fields(lines[i]);
            std::string type, ident, via, feet, lat, lon, more;
            ASSERT_TRUE(fields >> type >> ident >> via >> feet >> lat >> lon);
            EXPECT_FALSE(fields >> more);
            const bool first = i == 6, last = i + 1 == lines.size();
            EXPECT_EQ(type, airports && (first || last) ? "1" : "28");
            EXPECT_EQ(via, type == "28" ? "DRCT" : first ? "ADEP" : "ADES");
            for (const std::string* number : {&feet, &lat, &lon}) {
                const size_t dot = number->find('.');
                EXPECT_TRUE(dot != std::string::npos && number->size() - dot - 1 == 6) << *number;
            }
            if (!first && !last) {
                EXPECT_EQ(feet, "2500.000000");
            }
        }
        EXPECT_NE(lines[9].find(" WPT3 DRCT 2500.000000 -33.500000 151.250000"), std::string::npos) << lines[9];
    }
}

struct Want {
    std::string name, ident;
    double lat, lon;
};

void expectPoints(const std::vector<SimPoint>& got, const std::vector<Want>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].name, want[i].name);
        EXPECT_EQ(got[i].ident, want[i].ident);
        EXPECT_NEAR(got[i].lat, want[i].lat, 1e-5);
        EXPECT_NEAR(got[i].lon, want[i].lon, 1e-5);
    }
}

TEST(SimPlanReaders, DocumentedSamples) {
    const std::vector<Want> seaPdx = {{"KSEA", "KSEA", 47.449001, -122.309998},
                                      {"OLYMPIA", "", 47.0, -122.800003},
                                      {"KELSO", "", 46.200001, -122.900002},
                                      {"KPDX", "KPDX", 45.588699, -122.597}};
    const std::string fms =
        "I\r\n1100 Version\r\nCYCLE 2501\r\nADEP KSEA\r\nDEPRWY RW16L\r\nADES KPDX\r\nNUMENR 4\r\n"
        "1 KSEA ADEP 433.000000 47.449001 -122.309998\r\n"
        "28 OLYMPIA DRCT 3500.000000 47.000000 -122.800003\r\n"
        "28 KELSO\tDRCT 3500.000000   46.200001 -122.900002\r\n"
        "1 KPDX ADES 31.000000 45.588699 -122.597000\r\n";
    expectPoints(readSimPlan(fms), seaPdx);
    expectPoints(readSimPlan(fms), seaPdx);
    const std::string v3 =
        "A\n3 version\n1\n3\n1 KSEA 433.000000 47.449001 -122.309998\n28 OLYMPIA 3500.000000 47.000000 -122.800003\n"
        "28 KELSO 3500.000000 46.200001 -122.900002\n1 KPDX 31.000000 45.588699 -122.597000\n"
        "0 ---- 0 0.000000 0.000000\n";
    expectPoints(readSimPlan(v3), seaPdx);

    const std::string pln =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n<Descr>AceXML Document</Descr>\n"
        "<FlightPlan.FlightPlan>\n<Title>KSEA to KPDX</Title>\n<FPType>VFR</FPType>\n"
        "<ATCWaypoint id=\"KSEA\"><ATCWaypointType>Airport</ATCWaypointType>"
        "<WorldPosition>N47° 26' 56.404\",W122° 18' 36.00\",+000433.00</WorldPosition>"
        "<ICAO><ICAOIdent>KSEA</ICAOIdent></ICAO></ATCWaypoint>\n"
        "<ATCWaypoint id=\"OLYMPIA\"><ATCWaypointType>User</ATCWaypointType>"
        "<WorldPosition>N47° 0' 0.000\",W122° 48' 0.000\",+003500.00</WorldPosition></ATCWaypoint>\n"
        "<ATCWaypoint id=\"CASTLE_ROCK\"><ATCWaypointType>Intersection</ATCWaypointType>"
        "<WorldPosition>S1° 30' 0.000\",E2° 15' 0.000\",+003500.00</WorldPosition>"
        "<ICAO><ICAOIdent>CSTLR</ICAOIdent></ICAO></ATCWaypoint>\n"
        "<ATCWaypoint id=\"KPDX\"><ATCWaypointType>Airport</ATCWaypointType>"
        "<WorldPosition>N45° 35' 19.316\",W122° 35' 49.200\",+000031.00</WorldPosition>"
        "<ICAO><ICAOIdent>KPDX</ICAOIdent></ICAO></ATCWaypoint>\n"
        "</FlightPlan.FlightPlan>\n</SimBase.Document>\n";
    expectPoints(readSimPlan(pln), {{"KSEA", "KSEA", 47.449, -122.31},
                                {"OLYMPIA", "", 47.0, -122.8},
                                {"CASTLE ROCK", "CSTLR", -1.5, 2.25},
                                {"KPDX", "KPDX", 45.5887, -122.597}});

    // Older plans, as published, mark the degrees with '*' and write the
    // altitude unpadded.
    const std::string star =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimBase.Document Type=\"AceXML\" version=\"1,0\">\n"
        "<FlightPlan.FlightPlan>\n"
        "<ATCWaypoint id=\"FAWB\"><ATCWaypointType>Airport</ATCWaypointType>"
        "<WorldPosition>S25* 39' 6.00\",E28* 13' 26.00\",+4268.00</WorldPosition>"
        "<ICAO><ICAOIdent>FAWB</ICAOIdent></ICAO></ATCWaypoint>\n"
        "<ATCWaypoint id=\"PNV\"><ATCWaypointType>VOR</ATCWaypointType>"
        "<WorldPosition>S25* 20' 7.74\",E27* 10' 17.88\",+3412.00</WorldPosition>"
        "<ICAO><ICAOIdent>PNV</ICAOIdent></ICAO></ATCWaypoint>\n"
        "</FlightPlan.FlightPlan>\n</SimBase.Document>\n";
    expectPoints(readSimPlan(star), {{"FAWB", "FAWB", -(25 + 39 / 60.0 + 6 / 3600.0), 28 + 13 / 60.0 + 26 / 3600.0},
                                 {"PNV", "PNV", -(25 + 20 / 60.0 + 7.74 / 3600.0), 27 + 10 / 60.0 + 17.88 / 3600.0}});

    const std::vector<Want> two = {{"A & B", "", 47.5, -122.25}, {"", "", -33.0, 151.0}};
    const std::string head = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"t\" "
                             "xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    struct GpxCase {
        const char* what;
        std::string body;
    } gpx[] = {
        {"route", "<rte><name>r</name><rtept lat=\"47.5\" lon=\"-122.25\"><name> A &amp; B </name></rtept>"
                  "<rtept lat=\"-33\" lon=\"151\"/></rte>"},
        {"the first route with points",
         "<wpt lat=\"1\" lon=\"1\"/><rte/><rte><rtept lat=\"47.5\" lon=\"-122.25\"><name>A &amp; B</name></rtept>"
         "<rtept lat=\"-33\" lon=\"151\"/></rte><rte><rtept lat=\"2\" lon=\"2\"/><rtept lat=\"3\" lon=\"3\"/></rte>"},
        {"waypoints", "<wpt lat=\"47.5\" lon=\"-122.25\"><ele>3</ele><name>A &amp; B</name></wpt>"
                      "<wpt lat=\"-33.0\" lon=\"+151\"></wpt>"},
        {"track", "<trk><trkseg><trkpt lat=\"47.5\" lon=\"-122.25\"><name>A &amp; B</name></trkpt></trkseg>"
                  "<trkseg><trkpt lat=\"-33\" lon=\"151\"/></trkseg></trk>"},
    };
    for (const GpxCase& c : gpx) {
        SCOPED_TRACE(c.what);
        expectPoints(readSimPlan(head + c.body + "</gpx>\n"), two);
        expectPoints(readSimPlan(head + c.body + "</gpx>\n"), two);
    }
}

TEST(SimPlanReaders, BadInputSaysWhatIsWrong) {
    const std::string gpx = "<gpx version=\"1.1\"><rte>";
    const std::string pt2 = "<rtept lat=\"1\" lon=\"2\"/>";
    const std::string fms = "I\n1100 Version\nCYCLE 2501\nADEP KSEA\nADES KPDX\nNUMENR 2\n";
    const std::string fmsPt = "1 KSEA ADEP 433 47.4 -122.3\n";
    const std::string pln = "<SimBase.Document Type=\"AceXML\" version=\"1,0\"><FlightPlan.FlightPlan>";
    auto wp = [](const std::string& pos) {
        return "<ATCWaypoint id=\"X\"><WorldPosition>" + pos + "</WorldPosition></ATCWaypoint>";
    };
    const std::string good = wp("N1° 0' 0.000\",E1° 0' 0.000\",+000000.00");
    struct Case {
        std::string text, error;
    } cases[] = {
        {"<gpx version=\"1.1\"><rte></gpx>", "not XML (line 1: "},
        {"<?xml version=\"1.0\"?>\n\n<a><b></a>", "not XML (line 3: "},
        {"<kml/>", "the root element is \"kml\", neither gpx nor SimBase.Document"},
        {"<gpx version=\"2.0\"/>", "GPX version \"2.0\" is not read (1.0 or 1.1)"},
        {gpx + "</rte></gpx>", "no points"},
        {gpx + pt2 + "</rte></gpx>", "one point only"},
        {gpx + "<rtept lat=\"91\" lon=\"2\"/>" + pt2 + "</rte></gpx>", "rtept 1: the latitude \"91\" is outside -90 to 90"},
        {gpx + pt2 + "<rtept lat=\"1\" lon=\"-180.5\"/></rte></gpx>",
         "rtept 2: the longitude \"-180.5\" is outside -180 to 180"},
        {gpx + "<rtept lat=\"1,5\" lon=\"2\"/>" + pt2 + "</rte></gpx>", "rtept 1: the latitude \"1,5\" is not a number"},
        {gpx + "<rtept lat=\"nan\" lon=\"2\"/>" + pt2 + "</rte></gpx>", "rtept 1: the latitude \"nan\" is not a number"},
        {gpx + "<rtept lat=\"1\"/>" + pt2 + "</rte></gpx>", "rtept 1: no lat and lon"},
        {"", "not XML, and not an X-Plane flight plan (the first line is not I or A)"},
        {"PK\x03\x04", "not XML, and not an X-Plane flight plan (the first line is not I or A)"},
        {"I\n1100\n", "not an X-Plane flight plan (line 2 is not the version)"},
        {"I\n1200 Version\n", "X-Plane flight plan version \"1200\" is not read (1100 or 3)"},
        {"I\n1100 Version\nCYCLE 2501\n", "no NUMENR line"},
        {"I\n1100 Version\nNUMENR two\n", "line 3: NUMENR is not a count"},
        {fms + fmsPt, "NUMENR says 2 points, the file has 1"},
        {fms + fmsPt + "1 KPDX ADES 31 45.5\n", "line 8: not type, ident, via, altitude, latitude and longitude"},
        {fms + fmsPt + "1 KPDX ADES 31 45.5 -200\n", "line 8: the longitude \"-200\" is outside -180 to 180"},
        {fms + fmsPt + "1 KPDX ADES 31 x45.5 -120\n", "line 8: the latitude \"x45.5\" is not a number"},
        {"I\n1100 Version\nNUMENR 1\n" + fmsPt, "one point only"},
        {"I\n3 version\n1\n", "line 3: a count of version 3 is missing"},
        {"<SimBase.Document version=\"2,0\"/>", "SimBase.Document version \"2,0\" is not read (1,0)"},
        {"<SimBase.Document/>", "no FlightPlan.FlightPlan element"},
        {pln + "</FlightPlan.FlightPlan></SimBase.Document>", "no points"},
        {pln + good + "<ATCWaypoint id=\"\"/></FlightPlan.FlightPlan></SimBase.Document>",
         "ATCWaypoint 2: neither a WorldPosition nor an ident"},
        {pln + good + wp("N91° 0' 0.000\",E1° 0' 0.000\",+0") + "</FlightPlan.FlightPlan></SimBase.Document>",
         "ATCWaypoint 2: the position \"N91° 0' 0.000\\x22,E1° 0' 0.000\\x22,+0\" is neither hemisphere"},
        {pln + good + wp("N1° 60' 0.000\",E1° 0' 0.000\",+0") + "</FlightPlan.FlightPlan></SimBase.Document>",
         "ATCWaypoint 2: the position"},
        {pln + good + wp("47.5,-222.3,+0") + "</FlightPlan.FlightPlan></SimBase.Document>",
         "ATCWaypoint 2: the position"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            readSimPlan(c.text);
            ADD_FAILURE() << "read without an error";
        } catch (const SimError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
            EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << e.what();
        }
    }
}

}  // namespace
