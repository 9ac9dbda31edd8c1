// The nav.dat and fix.dat readers and the navigation database.
#include <gtest/gtest.h>

#include <cmath>

#include "airports/database.h"
#include "test_airport_fixture.h"
#include "test_simdata_fixture.h"
#include "tools/navdata.h"

namespace sky::util {
namespace {

const Navaid* byIdent(const std::vector<Navaid>& list, const std::string& ident) {
    for (const Navaid& n : list)
        if (n.ident == ident) return &n;
    return nullptr;
}

TEST(NavDat, EachRowKindOfLayout810) {
    const NavRead r = readNavText(fixture::NAV810, true);
    EXPECT_EQ(r.layout, DatLayout::nav);
    EXPECT_EQ(r.version, 810);
    EXPECT_TRUE(r.problems.empty());
    // The glideslope, the marker and the VORTAC's DME are not kept.
    EXPECT_EQ(r.entries.size(), 8u);
    EXPECT_EQ(r.ignored, 3);
    struct Case {
        const char* ident;
        NavKind kind;
        const char* name;
        std::optional<int> khz;
        std::optional<double> declination;
        const char* frequency;
    } cases[] = {
        {"BF", NavKind::ndb, "NOLLA", 362, std::nullopt, "362"},
        {"SEA", NavKind::vortac, "SEATTLE", 116800, 19.0, "116.80"},
        {"LAX", NavKind::vortac, "LOS ANGELES", 113600, 15.0, "113.60"},
        {"ISNQ", NavKind::ils, "16L ILS-cat-I", 110300, std::nullopt, "110.30"},
        {"IBFI", NavKind::localizer, "31L LOC", 109900, std::nullopt, "109.90"},
        {"OLM", NavKind::dme, "OLYMPIA", 115400, std::nullopt, "115.40"},
        {"TCM", NavKind::tacan, "MCCHORD", 116100, std::nullopt, "116.10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ident);
        const Navaid* n = byIdent(r.entries, c.ident);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->kind, c.kind);
        EXPECT_EQ(n->name, c.name);
        EXPECT_EQ(n->frequencyKhz, c.khz);
        EXPECT_EQ(n->declinationDeg, c.declination);
        EXPECT_EQ(frequencyText(*n), c.frequency);
        EXPECT_EQ(n->region, "");
    }
    const Navaid* ils = byIdent(r.entries, "ISNQ");
    EXPECT_EQ(ils->airport, "KSEA");
    EXPECT_DOUBLE_EQ(ils->position.lat, 47.43139);
    EXPECT_DOUBLE_EQ(ils->position.lon, -122.30808);
    EXPECT_EQ(ils->elevationFt, 350.0);
}

TEST(NavDat, RegionsFromLayout1100On) {
    // 1100 and 1200 rows are those of 1150.
    for (const char* version : {"1100", "1200"}) {
        SCOPED_TRACE(version);
        std::string text = fixture::NAV1150;
        text.replace(text.find("1150"), 4, version);
        const NavRead other = readNavText(text, true);
        EXPECT_EQ(other.version, std::stoi(version));
        EXPECT_EQ(other.entries, readNavText(fixture::NAV1150, true).entries);
    }
    const NavRead r = readNavText(fixture::NAV1150, true);
    EXPECT_EQ(r.version, 1150);
    ASSERT_EQ(r.entries.size(), 6u);  // the LPV row (14) is not kept
    const Navaid* ffm = byIdent(r.entries, "FFM");
    ASSERT_NE(ffm, nullptr);
    EXPECT_EQ(ffm->kind, NavKind::vorDme);
    EXPECT_EQ(ffm->name, "FRANKFURT");
    EXPECT_EQ(ffm->region, "ED");
    EXPECT_EQ(frequencyText(*ffm), "114.20");
    const Navaid* ils = byIdent(r.entries, "ISNQ");
    EXPECT_EQ(ils->airport, "KSEA");
    EXPECT_EQ(ils->region, "K1");
    EXPECT_EQ(ils->name, "16L ILS-cat-I");
}

TEST(FixDat, EachLayout) {
    const NavRead old = readNavText(fixture::FIX600, true);
    EXPECT_EQ(old.layout, DatLayout::fix);
    ASSERT_EQ(old.entries.size(), 2u);
    EXPECT_EQ(old.entries[0].ident, "ALPSE");
    EXPECT_EQ(old.entries[0].kind, NavKind::fix);
    EXPECT_DOUBLE_EQ(old.entries[0].position.lat, 47.38419444);
    EXPECT_EQ(old.entries[0].region, "");
    // 1100: the regions without the waypoint type; 1101 adds the type.
    const NavRead regions = readNavText("I\n1100 Version\n 47.38419444 -122.30000000 ALPSE ENRT K1\n99\n", true);
    ASSERT_EQ(regions.entries.size(), 1u);
    EXPECT_EQ(regions.entries[0].region, "K1");
    EXPECT_EQ(readNavText("I\n1101 Version\n 47.38 -122.30 ALPSE ENRT K1 2115159\n99\n", true).entries[0].region, "K1");
    const NavRead now = readNavText(fixture::FIX1200, true);
    ASSERT_EQ(now.entries.size(), 3u);
    EXPECT_EQ(now.entries[1].region, "EG");
    EXPECT_EQ(now.entries[1].name, "");
    EXPECT_EQ(now.entries[2].name, "ALPHA VFR POINT");
    EXPECT_FALSE(now.entries[2].frequencyKhz);
}

TEST(NavDat, BadRowsAreToldWithTheirLineAndTheRestRead) {
    const std::string text =
        "I\n"
        "810 Version\n"
        "3  47.43538 -122.30961   356 11680 130   19.000 SEA  SEATTLE VORTAC\n"
        "3  47.43538 -122.30961   356\n"                                      // 4: truncated
        "42 47.43538 -122.30961   356 11680 130   19.000 XXX  NOWHERE\n"      // 5: unknown code
        "3  97.43538 -122.30961   356 11680 130   19.000 BAD  NORTH VOR\n"    // 6: latitude
        "3  47.43538 -122.30961   356 99999 130   19.000 BAD  FAR VOR\n"      // 7: frequency
        "2  47.5 -122.3 20 nan 25 0 BAD  NOT A NUMBER NDB\n"                  // 8: not a number
        "3  47.4 -122.3 356 11680 130 19.0 B\x1b[2J  ESCAPED\n"               // 9: bad ident
        "2  47.54678 -122.31383    20   362  25    0.000 BF   NOLLA NDB\n";   // no end row
    const NavRead r = readNavText(text, false);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].ident, "SEA");
    EXPECT_EQ(r.entries[1].ident, "BF");
    ASSERT_EQ(r.problems.size(), 7u);
    const long lines[] = {4, 5, 6, 7, 8, 9, 10};
    const char* starts[] = {"truncated row", "unknown row code 42", "latitude 97.43538 is out of range",
                            "VOR frequency 99999 is out of range", "NDB frequency is not a number",
                            "bad ident", "no end row 99"};
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.problems[i].line, lines[i]);
        EXPECT_EQ(r.problems[i].what.rfind(starts[i], 0), 0u) << r.problems[i].what;
    }
    // What the file holds is quoted with its control characters escaped.
    EXPECT_NE(r.problems[5].what.find("B\\x1b[2J"), std::string::npos) << r.problems[5].what;
    EXPECT_EQ(r.problems[5].what.find('\x1b'), std::string::npos);
    // Strict: the first bad row stops the reading.
    try {
        readNavText(text, true);
        FAIL() << "no error";
    } catch (const DatError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("line 4: truncated row", 0), 0u) << e.what();
    }
}

TEST(NavDat, WholeFileFaults) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "line 1: not an X-Plane or FlightGear data file"},
        {"\r\n810 Version\r\n2 47.5 -122.3 20 362 25 0 BF NOLLA NDB\r\n99\r\n", nullptr},  // FlightGear's
        {"ident,name\n", "line 1: not an X-Plane or FlightGear data file (it should be I or A, not \"ident,name\")"},
        {"I\nVersion\n", "line 2: no version number"},
        {"I\n740 Version\n2 47.5 -122.3 20 362 25 0 BF NOLLA NDB\n99\n",
         "line 2: nav.dat version 740 is not read (only 810, 1100, 1150, 1200)"},
        {"I\n1101 Version\n 47.1 -122.2 ABCDE ENRT K1 2115159\n",  // a fix.dat version is fine
         nullptr},
        {"I\n810 Version\n99\n", "line 3: no rows before the end row 99"},
        {"A\r\n810 Version\r\n\r\n", "no rows after the header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.message) {
            EXPECT_NO_THROW(readNavText(c.text, false));
            continue;
        }
        try {
            readNavText(c.text, false);
            ADD_FAILURE() << "no error";
        } catch (const DatError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

TEST(NavDat, LineEndsOfEveryKind) {
    // CR LF, a lone CR and a line too long among good ones.
    const std::string text = "I\r810 Version\r\n2 47.5 -122.3 20 362 25 0 BF NOLLA NDB\r" + std::string(70000, 'x') +
                             "\n3 47.43538 -122.30961 356 11680 130 19.0 SEA SEATTLE VORTAC\r\n99\r\n";
    const NavRead r = readNavText(text, false);
    ASSERT_EQ(r.entries.size(), 2u);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].line, 4);
    EXPECT_EQ(r.problems[0].what.rfind("longer than 64 KB", 0), 0u);
}

NavDatabase databaseOf(const std::vector<std::string>& files) {
    std::vector<Navaid> all;
    for (const std::string& f : files) {
        NavRead r = readNavText(f, true);
        all.insert(all.end(), r.entries.begin(), r.entries.end());
    }
    return NavDatabase::fromText(navDatabaseText(all));
}

TEST(NavDatabase, FindsEveryEntryOfAnIdentInAnyCase) {
    const NavDatabase db = databaseOf({fixture::NAV1150, fixture::FIX1200});
    EXPECT_EQ(db.navaidCount(), 6u);
    EXPECT_EQ(db.fixCount(), 3u);
    const std::vector<Navaid> may = db.find("may");
    ASSERT_EQ(may.size(), 2u);
    EXPECT_EQ(may[0].kind, NavKind::vor);  // by kind, then position
    EXPECT_EQ(may[1].kind, NavKind::vorDme);
    EXPECT_TRUE(db.find("MA").empty());
    EXPECT_TRUE(db.find("MAYX").empty());
    EXPECT_TRUE(db.find("").empty());
    // What was read comes back whole.
    const NavRead read = readNavText(fixture::NAV1150, true);
    const std::vector<Navaid> sea = db.find("SEA");
    ASSERT_EQ(sea.size(), 1u);
    EXPECT_EQ(sea[0], *byIdent(read.entries, "SEA"));
    // Every entry is found by its ident, first and last of the file too.
    for (const Navaid& n : db.all()) {
        SCOPED_TRACE(n.ident);
        EXPECT_FALSE(db.find(n.ident).empty());
    }
}

TEST(NavDatabase, NearestOfDuplicateIdents) {
    const NavDatabase db = databaseOf({fixture::NAV1150, fixture::FIX1200});
    const planner::GeoPosition shannon{52.70, -8.92}, philadelphia{39.87, -75.24};
    EXPECT_EQ(db.nearest("MAY", shannon)->region, "EI");
    EXPECT_EQ(db.nearest("MAY", philadelphia)->region, "K6");
    const planner::GeoPosition heathrow{51.47, -0.45}, sydney{-33.9, 151.2};
    EXPECT_EQ(db.nearest("alpha", heathrow)->region, "EG");
    EXPECT_EQ(db.nearest("ALPHA", sydney)->region, "YM");
    EXPECT_FALSE(db.nearest("NONE", sydney));
}

TEST(NavDatabase, WithinANumberOfMilesNearestFirst) {
    const NavDatabase db = databaseOf({fixture::NAV810, fixture::FIX600});
    const planner::GeoPosition kbfi{47.52997, -122.30197};  // Boeing Field
    const std::vector<Navaid> near = db.within(kbfi, 10);
    std::vector<std::string> idents;
    for (const Navaid& n : near) idents.push_back(n.ident);
    EXPECT_EQ(idents, (std::vector<std::string>{"BF", "IBFI", "SEA", "ISNQ", "ALPSE"}));
    for (size_t i = 1; i < near.size(); ++i)
        EXPECT_LE(distanceNm(kbfi, near[i - 1].position), distanceNm(kbfi, near[i].position));
    EXPECT_TRUE(db.within({0, 0}, 100).empty());
    // SEA to LAX, the WGS84 geodesic: 828.7 NM.
    EXPECT_NEAR(distanceNm(db.find("SEA")[0].position, db.find("LAX")[0].position), 828.7, 0.5);
}

TEST(NavDatabase, OpenIsNothingWithoutAFileAndRefusesAStrangeOne) {
    fixture::TempDir dir;
    EXPECT_FALSE(NavDatabase::open(dir.path()));
    {
        airports::StagedFiles files;
        stageNavDatabase(files, dir.prefix(), readNavText(fixture::NAV810, true).entries);
        files.commit();
    }
    const std::optional<NavDatabase> db = NavDatabase::open(dir.path());
    ASSERT_TRUE(db);
    EXPECT_EQ(db->find("sea").size(), 1u);
    EXPECT_EQ(NavDatabase::open(dir.prefix())->navaidCount(), 8u);
    dir.write(navDataFile, "I\n810 Version\n");
    EXPECT_THROW(NavDatabase::open(dir.path()), NavDataError);
    dir.write(navDataFile, "");
    EXPECT_THROW(NavDatabase::open(dir.path()), NavDataError);
}

TEST(NavDat, NamesCannotDriveTheTerminal) {
    const NavRead r = readNavText(
        "I\n810 Version\n2 47.5 -122.3 20 362 25 0 BF NOL\x1b[2JLA \xe2\x80\xae" "BDN\xc2\x9b NDB\n"
        "2 47.5 -122.3 20 362 25 0 BG M\xdcNCHEN NDB\n99\n",
        true);
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].name, "NOL [2JLA  BDN");
    EXPECT_EQ(r.entries[1].name, "M\xc3\x9cNCHEN");  // Latin-1 read as such
}

TEST(Excerpt, ControlCharactersEscapedAndCut) {
    EXPECT_EQ(excerpt("plain"), "plain");
    EXPECT_EQ(excerpt("a\tb\x1b[31m\x7f"), "a\\tb\\x1b[31m\\x7f");
    EXPECT_EQ(excerpt("Z\xc3\xbcrich \xff"), "Z\xc3\xbcrich \\xff");
    EXPECT_EQ(excerpt("\xc2\x9b" "1m"), "\\xc2\\x9b1m");  // a C1 control
    EXPECT_EQ(excerpt(std::string(100, 'x')), std::string(80, 'x') + "...");
    EXPECT_EQ(excerpt("abcdef", 3), "abc...");
}

}  // namespace
}  // namespace sky::util
