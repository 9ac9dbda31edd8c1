// The airport import and skyutil: a small CSV imported and read back
// through READAIRPORT and the letter indexes, malformed input, and the
// command line (exit status, messages, nothing half-written).
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string_view>

#include "airports/airportfile.h"
#include "airports/database.h"
#include "planner/plan.h"
#include "planner/planfile.h"
#include "planner/print.h"
#include "planner/plantext.h"
#include "navigation/mapcoords.h"
#include "tests/programstate.h"
#include "settings/loadsettings.h"
#include "test_airport_fixture.h"
#include "test_plan_fixture.h"
#include "test_skyutil_run.h"
#include "text/cp437.h"
#include "toolkit/numtext.h"
#include "toolkit/stripblk.h"
#include "tools/commands.h"

namespace {

using namespace sky::airports;
namespace fixture = sky::fixture;
using fixture::Outcome;
using fixture::skyutil;
using fixture::skyutilHere;
using fixture::skyutilPath;

const char* const HEADER = "ident,iata,name,municipality,state,type,latitude_deg,longitude_deg,elevation_ft\n";

const char* const SMALL =
    "ident,iata,name,municipality,state,type,latitude_deg,longitude_deg,elevation_ft\r\n"
    "KMCI,MCI,Kansas City International Airport,Kansas City,MO,large_airport,39.2976,-94.713898,1026\r\n"
    "PADK,ADK,Adak Airport,Adak Island,AK,medium_airport,51.883564,-176.642715,18\r\n"
    "KMKC,MKC,Charles B. Wheeler Downtown Airport,Kansas City,MO,medium_airport,39.123199,-94.592697,759\r\n"
    "KGWO,GWO,Greenwood\xE2\x80\x93Leflore Airport,Greenwood,MS,medium_airport,33.4943008423,-90.0847015381,162\r\n"
    "PHNL,HNL,\"Daniel K. Inouye International Airport, Honolulu\",Honolulu,HI,large_airport,21.32062,-157.924228,13\r\n"
    "KDAL,DAL,Dallas Love Field,Dallas,TX,large_airport,32.847099,-96.851799,\r\n"
    "KAPA,APA,Centennial Airport,Denver,CO,medium_airport,39.57009,-104.849,5885\r\n";

ImportResult importText(const std::string& text) {
    std::istringstream in(text);
    return importAirportCsv(in);
}

TEST(AirportImport, FieldsOfEachAirport) {
    ImportResult r = importText(SMALL);
    ASSERT_EQ(r.records.size(), 6u);
    ASSERT_EQ(r.skipped.size(), 1u);
    EXPECT_EQ(r.skipped[0], "line 3: PADK Adak Airport: outside both map areas");

    const AirportRecord& mci = r.records[0];
    EXPECT_EQ(mci.airportName, "KANSAS CITY INTERNAT");  // upper case, cut to 20
    EXPECT_EQ(mci.state, "MO");
    EXPECT_EQ(mci.altitude, "1026");
    EXPECT_EQ(mci.notes, "KMCI Kansas City");
    EXPECT_EQ(mci.activeRunway, "");
    EXPECT_EQ(r.records[2].airportName, "GREENWOOD-LEFLORE AI");   // the dash folded
    EXPECT_EQ(r.records[3].airportName, "DANIEL K. INOUYE INT");   // quoted, with a comma
    EXPECT_EQ(r.records[4].altitude, "");                           // no elevation
}

TEST(AirportImport, MapCoordinatesComeBackToThePosition) {
    ImportResult r = importText(SMALL);
    struct Case {
        size_t index;
        double lat, lon;  // west-positive
        int area;
    } cases[] = {{0, 39.2976, 94.713898, 1}, {3, 21.32062, 157.924228, 2}, {5, 39.57009, 104.849, 1}};
    for (const Case& c : cases) {
        const AirportRecord& a = r.records[c.index];
        ASSERT_LE(a.north.size(), 5u);
        ASSERT_LE(a.east.size(), 5u);
        auto north = static_cast<float>(sky::toolkit::NumValue(a.north));
        auto east = static_cast<float>(sky::toolkit::NumValue(a.east));
        EXPECT_EQ(east > 60000 ? 2 : 1, c.area) << a.airportName;
        sky::nav::LatLon back = sky::nav::MAPTOLATLON(north, east);
        EXPECT_NEAR(back.lat, c.lat, 0.005) << a.airportName;
        EXPECT_NEAR(back.lon, c.lon, 0.005) << a.airportName;
    }
}

TEST(AirportImport, MalformedLinesNameTheirLine) {
    struct Case {
        std::string text;
        int line;
        const char* what;
    } cases[] = {
        {"", 1, "empty file"},
        {"ident,name,state\n", 1, "no column \"latitude_deg\""},
        {std::string(HEADER) + "KX,X,Name,Town,MO,t,39.1\n", 2, "7 fields, the header has 9"},
        {std::string(HEADER) + "KA,A,A,T,MO,t,39,-94,1\nKX,X,Name,Town,MO,t,north,-94.5,12\n", 3, "latitude"},
        {std::string(HEADER) + "KX,X,Name,Town,MO,t,39.1,,12\n", 2, "longitude"},
        {std::string(HEADER) + "KX,X,Name,Town,MO,t,39.1,-94.5,high\n", 2, "elevation"},
        {std::string(HEADER) + "KX,X,Name,Town,MO,t,95,-94.5,12\n", 2, "latitude"},
        {std::string(HEADER) + "KX,X,Name,Town,MO,t,nan,-94.5,12\n", 2, "latitude"},
        {std::string(HEADER) + "KX,X,\"Open quote,Town,MO,t,39.1,-94.5,12\n", 2, "unterminated"},
        {std::string(HEADER) + "KX,X,\"Name\"x,Town,MO,t,39.1,-94.5,12\n", 2, "after a closing quote"},
        {std::string(HEADER) + "KX,X,,Town,MO,t,39.1,-94.5,12\n", 2, "empty name"},
    };
    for (const Case& c : cases) {
        try {
            importText(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const CsvError& e) {
            EXPECT_EQ(e.line, c.line) << c.text;
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

// Not strict, every malformed line is passed over and named; the lines
// between them are taken, and so are the lines that a stray quote had
// drawn into its record (to the end of the file, or to a later quote).
TEST(AirportImport, MalformedLinesPassedOverWhenNotStrict) {
    const std::string text = std::string(HEADER) + "KA,A,Alpha,T,MO,t,39,-94,1\n" +
                             "KX,X,Name,Town,MO,t,north,-94.5,12\n" + "KY,Y,Short\n" + "KB,B,Beta,T,MO,t,39.1,-94,2\n" +
                             std::string(maxCsvLine + 1, 'x') + "\n" + "KC,C,Gamma,T,MO,t,39.2,-94,3\n" +
                             "KZ,Z,\"Open,T,MO,t,39,-94,1\nKD,D,Delta,T,MO,t,39.3,-94,4\n" +
                             "KW,W,Another\"x,T,MO,t,39,-94,1\nKF,F,Foxtrot,T,MO,t,39.5,-94,6\n" +
                             "KQ,Q,\"Open,T,MO,t,39,-94,1\nKG,G,Golf,T,MO,t,39.6,-94,7\n";
    std::istringstream in(text);
    const ImportResult r = importAirportCsv(in, CsvLines::skipMalformed);
    std::vector<std::string> names, why;
    for (const AirportRecord& a : r.records) names.push_back(sky::toolkit::STRIPBLK(a.airportName));
    for (const CsvError& e : r.malformed) why.push_back(e.what());
    EXPECT_EQ(names, (std::vector<std::string>{"ALPHA", "BETA", "GAMMA", "DELTA", "FOXTROT", "GOLF"}));
    ASSERT_EQ(why.size(), 6u);
    EXPECT_EQ(why[0].rfind("line 3: latitude", 0), 0u) << why[0];
    EXPECT_EQ(why[1], "line 4: 3 fields, the header has 9");
    EXPECT_EQ(why[2], "line 6: longer than 64 KB");
    EXPECT_EQ(why[3], "line 8: text after a closing quote");
    EXPECT_EQ(why[4], "line 10: quote inside an unquoted field");
    EXPECT_EQ(why[5], "line 12: unterminated quoted field");
    std::istringstream again(text);
    EXPECT_THROW(importAirportCsv(again, CsvLines::strict), CsvError);
}

TEST(AirportImport, KeysUpperCasedAsTheNamesAre) {
    // Code page 437 has both cases of these letters: 0xA4/0xA5, 0x81/0x9A,
    // 0x84/0x8E, 0x87/0x80, 0x82/0x90.
    EXPECT_EQ(upperCp437("\xC3\xB1" "andu"), "\xA5" "ANDU");
    EXPECT_EQ(upperCp437("\xC3\x91" "ANDU"), "\xA5" "ANDU");
    EXPECT_EQ(upperCp437("m\xC3\xBC" "nchen \xC3\xA4 \xC3\xA7\xC3\xA9"), "M\x9A" "NCHEN \x8E \x80\x90");
}

TEST(Utf8, ValidityAndReplacementAndFileNames) {
    struct Case {
        std::string bytes;
        bool valid;
        std::string cleaned;
        std::string cp437;  // as a file name
    } cases[] = {
        {"DAL-WIL.FPN", true, "DAL-WIL.FPN", "DAL-WIL.FPN"},
        {"DAL-\xC3\x91" "AN.FPN", true, "DAL-\xC3\x91" "AN.FPN", "DAL-\xA5" "AN.FPN"},
        {"BOB-\xA5" "AN.FPN", false, "BOB-\xEF\xBF\xBD" "AN.FPN", "BOB-\xA5" "AN.FPN"},
        {"\xC0\xAF", false, "\xEF\xBF\xBD\xEF\xBF\xBD", "\xC0\xAF"},          // overlong '/'
        {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", "\xED\xA0\x80"},  // a surrogate
        {"\xE2\x96", false, "\xEF\xBF\xBD\xEF\xBF\xBD", "\xE2\x96"},          // cut short
        {"\xE2\x96\x91", true, "\xE2\x96\x91", "\xB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(sky::text::isUtf8(c.bytes), c.valid);
        EXPECT_EQ(sky::text::validUtf8(c.bytes), c.cleaned);
        EXPECT_EQ(sky::text::fileNameCp437(c.bytes), c.cp437);
    }
}

TEST(AirportImport, QuotedLineEndsAndBlankLines) {
    ImportResult r = importText(std::string(HEADER) + "\nKX,X,\"Two\nLines\",Town,MO,t,39.1,-94.5,12\n\n");
    ASSERT_EQ(r.records.size(), 1u);
    EXPECT_EQ(r.records[0].airportName, "TWO LINES");
}

TEST(AirportImport, TextsInCodePage437) {
    EXPECT_EQ(upperCp437("Mayag\xC3\xBC" "ez"), "MAYAG\x9A" "EZ");  // u-umlaut has an upper case in 437
    EXPECT_EQ(upperCp437("S\xC3\xA3o Utqia\xC4\xA1vik"), "SAO UTQIAGVIK");
    EXPECT_EQ(upperCp437("bad \xFF byte"), "BAD ? BYTE");
    struct Case {
        double value;
        const char* text;
    } cases[] = {{17000.4, "17000"}, {812.46, "812.5"}, {9999.96, "10000"}, {99999.4, "99999"}, {99999.6, ""}, {-1, ""}};
    for (const Case& c : cases) EXPECT_EQ(mapText(c.value), c.text) << c.value;
}

class Database : public ::testing::Test {
protected:
    fixture::TempDir dir;
    fixture::UseAirportDir use{dir.prefix()};
};

TEST_F(Database, ImportedAirportsReadBackByNumberAndName) {
    ImportResult r = importText(SMALL);
    StagedFiles files;
    stageDatabase(files, dir.prefix(), r.records);
    files.commit();
    EXPECT_EQ(dir.read("AIRPORT.DAT").size(), 6u * 267);
    EXPECT_EQ(dir.read("RECORD.IDX"), fixture::words({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(dir.read("K.IDX"), fixture::words({2, 1}));
    EXPECT_EQ(dir.read("C.IDX"), fixture::words({3, 2, 6}));  // CHARLES B..., CENTENNIAL: number order
    EXPECT_EQ(dir.read("Q.IDX"), fixture::words({1}));         // no airports

    std::optional<AirportRecord> a = READAIRPORT(sky::config::settings.airportPath, 4);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->airportName, "DANIEL K. INOUYE INT");
    EXPECT_EQ(a->state, "HI");
    EXPECT_EQ(a->notes.substr(0, 14), "PHNL Honolulu ");
    EXPECT_FALSE(READAIRPORT(sky::config::settings.airportPath, 7));

    LetterIndex c(sky::config::settings.airportPath, 'C');
    ASSERT_EQ(c.last(), 3);
    a = READAIRPORT(sky::config::settings.airportPath, c.entry(3));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->airportName, "CENTENNIAL AIRPORT  ");
}

TEST_F(Database, UncommittedFilesLeaveNothingBehind) {
    dir.write("AIRPORT.DAT", "old");
    {
        StagedFiles files;
        stageDatabase(files, dir.prefix(), importText(SMALL).records);
    }
    EXPECT_EQ(dir.read("AIRPORT.DAT"), "old");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

// ---- the skyutil command ----

class Skyutil : public ::testing::Test {
protected:
    fixture::TempDir dir;
    void SetUp() override {
        if (::access(skyutilPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no skyutil binary at " << skyutilPath();
    }
};

// The command table: each row's forms in --help name it, and its name
// reaches it (a stray option is its own usage error, not an unknown
// command); --help is the table's text wherever it stands.
TEST_F(Skyutil, OneTableGivesDispatchAndHelp) {
    std::set<std::string_view> names;
    for (const sky::util::Command& c : sky::util::commands()) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_TRUE(names.insert(c.name).second) << "twice in the table";
        EXPECT_EQ(c.usage.rfind("  " + std::string(c.name) + " ", 0), 0u) << c.usage;
        EXPECT_EQ(c.usage.back(), '\n');
        std::istringstream lines{std::string(c.usage)};
        for (std::string line; std::getline(lines, line);) {
            if (line.size() > 2 && line[2] != ' ') {
                EXPECT_EQ(line.rfind("  " + std::string(c.name) + " ", 0), 0u) << "a form of another command: " << line;
            }
        }
        const Outcome r = skyutilHere(std::string(c.name) + " --nosuch", dir);
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_EQ(r.err.find("unknown command"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    const std::string help = sky::util::helpText();
    EXPECT_EQ(help.rfind("usage: skyutil COMMAND [ARGUMENTS]\n\nSet-up:\n  init ", 0), 0u) << help;
    for (const char* args : {"--help", "-h", "help", "plan list --help", "nosuch -h"}) {
        SCOPED_TRACE(args);
        const Outcome r = skyutilHere(args, dir);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, help);
        EXPECT_EQ(r.err, "");
    }
    const struct {
        const char* args;
        int status;
        const char* err;
    } refused[] = {
        {"", 2, "skyutil: no command given (see skyutil --help)\n"},
        {"fly", 2, "skyutil: unknown command \"fly\" (see skyutil --help)\n"},
        {"Wind 1 2 3 4", 2, "skyutil: unknown command \"Wind\" (see skyutil --help)\n"},
        {"plan help", 2, "skyutil: unknown plan command \"help\" (list, show, export, navlog, import)\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args);
        const Outcome r = skyutilHere(c.args, dir);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(skyutilHere("--version", dir).out, "skyutil " SKY_VERSION "\n");
}

TEST_F(Skyutil, ImportListFindShow) {
    dir.write("small.csv", SMALL);
    Outcome imp = skyutilHere("airports import small.csv db", dir);
    EXPECT_EQ(imp.status, 0) << imp.err;
    EXPECT_NE(imp.err.find("line 3: PADK Adak Airport: outside both map areas"), std::string::npos) << imp.err;
    EXPECT_NE(imp.out.find("6 airports"), std::string::npos) << imp.out;

    Outcome find = skyutilHere("airports find kansas db", dir);
    EXPECT_EQ(find.status, 0);
    EXPECT_NE(find.out.find("    1  KANSAS CITY INTERNAT MO"), std::string::npos) << find.out;
    Outcome none = skyutilHere("airports find zulu db", dir);
    EXPECT_EQ(none.status, 1);
    Outcome show = skyutilHere("airports show 6 db", dir);
    EXPECT_EQ(show.status, 0);
    EXPECT_NE(show.out.find("airportName   CENTENNIAL AIRPORT\n"), std::string::npos) << show.out;
    Outcome list = skyutilHere("airports list db", dir);
    EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 6);

    // A name with a letter of two UTF-8 bytes keeps the columns.
    fixture::TempDir other;
    fixture::AirportDb().add(1, fixture::airport("MAYAG\x9A" "EZ", "PR")).writeTo(other);
    list = skyutilHere("airports list '" + other.path() + "'", dir);
    EXPECT_EQ(list.out.rfind("    1  MAYAG\xC3\x9C" "EZ             PR  1026 17000 16500", 0), 0u) << list.out;
}

TEST_F(Skyutil, BadInputFailsWithoutWriting) {
    dir.write("bad.csv", std::string(HEADER) + "KA,A,Alpha,T,MO,t,39,-94,1\nKB,B,Beta,T,MO,t,39,west,1\n");
    ::mkdir(dir.file("db").c_str(), 0755);
    dir.write("db/AIRPORT.DAT", "keep");
    dir.write("header.csv", HEADER);
    ::mkdir(dir.file("empty").c_str(), 0755);
    struct Case {
        std::string args;
        int status;
        const char* message;
    } cases[] = {
        {"airports import --strict bad.csv db", 1, "bad.csv: line 3: longitude"},
        {"airports import header.csv db", 1, "header.csv: no line gives an airport (0 airports, 0 lines skipped)"},
        {"airports import missing.csv db", 1, "cannot read missing.csv"},
        {"airports import", 2, "usage"},
        {"airports fly", 2, "unknown airports command"},
        {"airports show x db", 1, "no airport with the ident x"},
        {"airports show 0 db", 2, "between 1 and 32767"},
        {"airports find '' db", 2, "ident or the beginning of a name"},
        {"sun 1 db --date 1993-02-29", 2, "--date must be a date"},
        {"sun 1 db --date 2100-01-01", 2, "--date must be a date"},
        {"sun 1 db --date 93-06-21", 2, "--date must be a date"},
        {"sun KXYZ db", 1, "no airport with the ident KXYZ"},
        {"sun", 2, "usage"},
        {"plan fly", 2, "unknown plan command"},
        {"plan show", 2, "usage"},
        {"plan show nosuch.FPN", 1, "cannot read the plan file nosuch.FPN"},
        {"plan export nosuch.FPN", 2, "--gpx"},
        {"wind 0 0 90 10", 1, "cannot hold the course in this wind (ground speed 0)"},
        {"wind 90 50 90 60", 1, "(ground speed -10)"},
        {"airports show 99 db", 1, "no airport number 99"},
        {"airports list nosuchdir", 1, "no directory nosuchdir"},
        {"airports list empty", 1, "no airport database in empty/"},
        {"airports find KMCI empty", 1, "no airport database in empty/"},
        {"sun 1 empty", 1, "no airport database in empty/"},
        {"course --airports 1 2 empty", 1, "no airport database in empty/"},
        {"airports import db db2", 1, "cannot read db: it is a directory"},
        {"init --csv db work", 1, "cannot read db: it is a directory"},
        {"init bad.csv", 1, "bad.csv is not a directory"},
        {"aircraft list nosuchdir", 1, "no directory nosuchdir"},
        {"settings set nosuch 1 nofile.ovl", 2, "no setting \"nosuch\""},
        {"settings set backColour 8 nofile.ovl", 2, "backColour must be between 0 and 7 (got 8)"},
        {"course 91 0 0 0", 2, "LAT1 must be between -90 and 90 (got 91)"},
        {"course 10S 5 20 -400", 2, "LON2 must be between -360 and 360 (got -400)"},
        {"course -10N 5 20 1", 2, "LAT1 takes a sign or a letter N/S, not both: \"-10N\""},
        {"course 10 5E 20 1X", 2, "LON2 must be a number, not \"1X\""},
        {"locate --map 95N 10", 2, "LAT must be between -90 and 90 (got 95N)"},
        {"wind 400 100 0 0", 2, "COURSE must be between 0 and 360 (got 400)"},
        {"frobnicate", 2, "unknown command"},
        {"", 2, "no command"},
        {"locate 1 2 3", 2, "usage"},
        {"locate 0x10 5", 2, "NORTH must be a number"},
        {"locate 17000 1e40", 2, "too large"},
        {"wind 90 120 0", 2, "usage"},
        {"settings show nofile.ovl", 1, "cannot read nofile.ovl"},
        {"settings show db", 1, "cannot read db"},
        {"aircraft add db --name X", 2, "needs --id"},
        {"aircraft add db --name X --id TOOLONG --fuel 1 --arm 1 --payload 1 --empty 1", 2, "--id"},
        {"aircraft add db --name X --id N1 --fuel 12a --arm 1 --payload 1 --empty 1", 2, "--fuel"},
        {"aircraft add db --name X --id N1 --fuel -5 --arm 1 --payload 1 --empty 1", 2,
         "--fuel must be 0 or more (got -5)"},
    };
    for (const Case& c : cases) {
        Outcome r = skyutilHere(c.args, dir);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
    EXPECT_EQ(dir.read("db/AIRPORT.DAT"), "keep");
    EXPECT_EQ(dir.read("db/RECORD.IDX"), "");
}

TEST_F(Skyutil, CsvMustBeABoundedRegularFile) {
    ASSERT_EQ(::mkfifo(dir.file("fifo.csv").c_str(), 0644), 0);
    // Sparse: no disk is used for it.
    dir.write("huge.csv", "");
    ASSERT_EQ(::truncate(dir.file("huge.csv").c_str(), (off_t{256} << 20) + 1), 0);
    dir.write("longline.csv", std::string(HEADER) + "KA,A," + std::string(70000, 'X') + ",T,MO,t,39,-94,1\n");
    struct Case {
        std::string csv;
        const char* message;
    } cases[] = {
        {"/dev/zero", "cannot read /dev/zero: it is a device, not a regular file"},
        {"fifo.csv", "cannot read fifo.csv: it is a FIFO, not a regular file"},
        {"huge.csv", "cannot read huge.csv: larger than 256 MB"},
        {"longline.csv", "longline.csv: line 2: longer than 64 KB"},
    };
    for (const Case& c : cases) {
        for (const std::string& command : {"airports import " + c.csv + " db", "init --csv " + c.csv + " work"}) {
            SCOPED_TRACE(command);
            const auto start = std::chrono::steady_clock::now();
            Outcome r = skyutil(command, dir);
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            EXPECT_FALSE(std::filesystem::exists(dir.file("db")));
            EXPECT_FALSE(std::filesystem::exists(dir.file("work")));
        }
    }
}

TEST_F(Skyutil, OutputThatCannotBeWrittenFails) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    for (const char* args : {"--help", "locate 17000 16500"}) {
        int raw = std::system(("'" + skyutilPath() + "' " + args + " >/dev/full 2>/dev/null").c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << args;
    }
}

TEST_F(Skyutil, UnwritableDirectoryIsReported) {
    dir.write("small.csv", SMALL);
    dir.write("plainfile", "x");
    Outcome r = skyutil("airports import small.csv plainfile", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot create the directory plainfile: File exists"), std::string::npos) << r.err;
    if (::geteuid() == 0) return;  // root writes anywhere
    ::mkdir(dir.file("ro").c_str(), 0555);
    r = skyutil("airports import small.csv ro", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
}

TEST_F(Skyutil, InitMakesAWorkingDirectory) {
    dir.write("small.csv", SMALL);
    Outcome r = skyutil("init --csv small.csv --pilot 'Jane Q Pilot' work", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* f : {"PARM.OVL", "ZUMARA.EXE", "SKYACF.EXE", "AIRPORTS/AIRPORT.DAT", "AIRPORTS/K.IDX",
                          "AIRCRAFT/AIRCRAFT.DAT", "AIRCRAFT/RECORD.IDX"})
        EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("work/") + f))) << f;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("work/PLANS")));
    EXPECT_EQ(::access(dir.file("work/ZUMARA.EXE").c_str(), X_OK), 0);

    sky::config::Settings s = sky::config::parseSettingsText(dir.read("work/PARM.OVL"));
    EXPECT_EQ(s.pilotName, "Jane Q Pilot");
    EXPECT_EQ(s.airportPath, "AIRPORTS/");
    EXPECT_EQ(dir.read("work/AIRCRAFT/AIRCRAFT.DAT").size() % 236, 0u);

    // Airport 1 through the programs' reader, from the working directory.
    fixture::UseAirportDir use(dir.file("work/") + s.airportPath);
    EXPECT_EQ(READAIRPORT(sky::config::settings.airportPath, 1).value_or(AirportRecord{}).airportName, "KANSAS CITY INTERNAT");

    Outcome again = skyutil("init --csv small.csv work", dir);
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("--force"), std::string::npos);
    EXPECT_EQ(skyutil("init --force --csv small.csv work", dir).status, 0);
}

// Bad lines are told with their numbers and counted; --strict stops at
// the first and writes nothing.
TEST_F(Skyutil, ImportGoesOnPastBadLines) {
    dir.write("bad.csv", std::string(SMALL) + "KX,X,Name,Town,MO,t,north,-94.5,12\nKY,Y,Short\n" +
                             "XNAN,NAN,\xC3\x91" "andu Ranch,Town,TX,t,33.2,-97.1,650\n");
    Outcome r = skyutilHere("airports import bad.csv db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "db: 7 airports, 3 lines skipped\n");
    EXPECT_NE(r.err.find("skyutil: bad.csv: line 9: latitude is not a number of degrees: \"north\" (skipped)\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("skyutil: bad.csv: line 10: 3 fields, the header has 9 (skipped)\n"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("line 3: PADK Adak Airport: outside both map areas"), std::string::npos) << r.err;

    // The key typed in UTF-8 finds the name in any case; none of A-Z
    // indexes it.
    for (const char* key : {"\xC3\xB1" "andu", "\xC3\x91" "ANDU", "xnan"}) {
        Outcome found = skyutilHere(std::string("airports find --json '") + key + "' db", dir);
        EXPECT_EQ(found.status, 0) << key << found.err;
        EXPECT_NE(found.out.find("\"ident\": \"XNAN\", \"airportName\": \"\xC3\x91" "ANDU RANCH\""), std::string::npos)
            << key << found.out;
    }

    dir.write("db/AIRPORT.DAT", "keep");
    Outcome strict = skyutilHere("airports import --strict bad.csv db", dir);
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.err, "skyutil: bad.csv: line 9: latitude is not a number of degrees: \"north\"\n");
    EXPECT_EQ(dir.read("db/AIRPORT.DAT"), "keep");
    dir.write("none.csv", std::string(HEADER) + "KY,Y,Short\n");
    Outcome none = skyutilHere("airports import none.csv db", dir);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("none.csv: no line gives an airport (0 airports, 1 line skipped)"), std::string::npos)
        << none.err;
}

// Files written anew take the umask; files written over keep their bits
// but never set-user-ID; -o never names the plan itself.
TEST_F(Skyutil, WrittenFilesKeepTheirModes) {
    dir.write("small.csv", SMALL);
    const mode_t saved = ::umask(027);
    Outcome r = skyutil("init --csv small.csv work", dir);
    ::umask(saved);
    ASSERT_EQ(r.status, 0) << r.err;
    auto mode = [&](const std::string& name) {
        struct stat st {};
        return ::stat(dir.file(name).c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
    };
    EXPECT_EQ(mode("work/PARM.OVL"), 0640u);
    EXPECT_EQ(mode("work/ZUMARA.EXE"), 0750u);
    EXPECT_EQ(mode("work/AIRPORTS/AIRPORT.DAT"), 0640u);
    ::chmod(dir.file("work/PARM.OVL").c_str(), 0600);
    ::chmod(dir.file("work/AIRPORTS/AIRPORT.DAT").c_str(), 04664);
    EXPECT_EQ(skyutil("settings set pilotName Kim work/PARM.OVL", dir).status, 0);
    EXPECT_EQ(mode("work/PARM.OVL"), 0600u);
    EXPECT_EQ(skyutil("airports import small.csv work/AIRPORTS", dir).status, 0);
    EXPECT_EQ(mode("work/AIRPORTS/AIRPORT.DAT"), 0664u);
}

TEST_F(Skyutil, InitWritesASamplePlanAndCleansUpAFailure) {
    // The bundled list: Dallas Love Field to Will Rogers World.
    Outcome r = skyutil("init --quiet work", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(", the sample plan DAL-WIL.FPN\n"), std::string::npos) << r.out;
    Outcome list = skyutil("plan list", dir, "work");
    EXPECT_EQ(list.out.rfind("DAL-WIL.FPN   DALLAS LOVE FIELD    WILL ROGERS WORLD AI     157   2   110\n", 0), 0u)
        << list.out << list.err;
    Outcome show = skyutil("plan show DAL-WIL.FPN", dir, "work");
    EXPECT_NE(show.out.find("DENTON"), std::string::npos) << show.out;
    EXPECT_NE(show.out.find("ARDMORE"), std::string::npos) << show.out;
    // The planner's writer wrote it.
    sky::planner::FlightPlan p;
    sky::planner::readPlanFileText(dir.read("work/PLANS/DAL-WIL.FPN"), p);
    EXPECT_EQ(sky::planner::planFileText(p), dir.read("work/PLANS/DAL-WIL.FPN"));
    EXPECT_EQ(p.checkpointCount, 2);

    // --force never replaces a plan; -o never names the plan itself.
    dir.write("work/PLANS/DAL-WIL.FPN", dir.read("work/PLANS/DAL-WIL.FPN") + "\r\n");
    const std::string edited = dir.read("work/PLANS/DAL-WIL.FPN");
    r = skyutil("init --quiet --force work", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("sample plan"), std::string::npos) << r.out;
    EXPECT_EQ(dir.read("work/PLANS/DAL-WIL.FPN"), edited);
    ASSERT_EQ(::symlink("PLANS/DAL-WIL.FPN", dir.file("work/same.FPN").c_str()), 0);
    for (const char* out : {"PLANS/DAL-WIL.FPN", "same.FPN", "./PLANS/../PLANS/DAL-WIL.FPN"}) {
        Outcome gpx = skyutil(std::string("plan export --gpx DAL-WIL.FPN -o ") + out, dir, "work");
        EXPECT_EQ(gpx.status, 2) << out;
        EXPECT_NE(gpx.err.find("is the plan file itself"), std::string::npos) << gpx.err;
        EXPECT_EQ(dir.read("work/PLANS/DAL-WIL.FPN"), edited);
    }

    // A failed init removes what it made and keeps what was there.
    ::mkdir(dir.file("half").c_str(), 0755);
    dir.write("half/PLANS", "a file in the way");
    dir.write("half/notes.txt", "mine");
    r = skyutil("init --quiet half", dir);
    EXPECT_EQ(r.status, 1);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("half"))) left.push_back(e.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"PLANS", "notes.txt"})) << r.err;
    EXPECT_EQ(dir.read("half/PLANS"), "a file in the way");
    EXPECT_EQ(skyutil("init --csv missing.csv fresh", dir).status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("fresh")));
}

TEST_F(Skyutil, SettingsAndAircraft) {
    dir.write("small.csv", SMALL);
    ASSERT_EQ(skyutil("init --csv small.csv work", dir).status, 0);
    fixture::TempDir& d = dir;
    Outcome set = skyutilHere("settings set pilotName 'Amelia, E' work/PARM.OVL", d);
    EXPECT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(skyutilHere("settings set planPath /tmp/plans work/PARM.OVL", d).status, 0);
    EXPECT_EQ(skyutilHere("settings set textColour 16 work/PARM.OVL", d).status, 2);
    EXPECT_EQ(skyutilHere("settings set nosuch 1 work/PARM.OVL", d).status, 2);
    sky::config::Settings s = sky::config::parseSettingsText(d.read("work/PARM.OVL"));
    EXPECT_EQ(s.pilotName, "Amelia, E");
    EXPECT_EQ(s.planPath, "/tmp/plans/");
    EXPECT_EQ(s.textColour, 15);

    Outcome add = skyutilHere("aircraft add work/AIRCRAFT --name 'Piper Cub' --id N3C --fuel 12 --arm 25 --payload 190 --empty 680", d);
    EXPECT_EQ(add.status, 0) << add.err;
    EXPECT_NE(add.out.find("aircraft 7 added"), std::string::npos) << add.out;
    std::string data = d.read("work/AIRCRAFT/AIRCRAFT.DAT");
    ASSERT_EQ(data.size(), 7u * 236);
    std::string rec = data.substr(6 * 236);
    EXPECT_EQ(rec.substr(0, 20), "PIPER CUB           ");
    EXPECT_EQ(rec.substr(22, 5), "N3C  ");
    EXPECT_EQ(rec.substr(96, 5), "12   ");
    EXPECT_EQ(rec.substr(113, 3), "25 ");
    EXPECT_EQ(rec.substr(116, 4), "190 ");
    EXPECT_EQ(rec.substr(138, 6), "680   ");
    EXPECT_EQ(d.read("work/AIRCRAFT/RECORD.IDX"), fixture::words({1, 2, 3, 4, 5, 6, 7}));
    Outcome list = skyutilHere("aircraft list work/AIRCRAFT", d);
    EXPECT_NE(list.out.find("    7  PIPER CUB"), std::string::npos) << list.out;
}

// Every setting by its name lands in its own field and in its place in the
// file; show lists them in file order.
TEST_F(Skyutil, EverySettingByName) {
    dir.write("PARM.OVL", ",,,,,,7,0,\r\n,,\r\n");
    const std::vector<std::pair<std::string, std::string>> sets = {
        {"suitePath", "/s"},   {"planPath", "/p"},      {"spare3", "three"},     {"airportPath", "/a"},
        {"aircraftPath", "/c"}, {"pilotName", "Jo Doe"}, {"textColour", "14"},   {"backColour", "3"},
        {"spare9", "nine"},    {"spare10", "ten"},      {"spare11", "eleven"},   {"spare12", "twelve"},
    };
    for (const auto& [name, value] : sets) {
        SCOPED_TRACE(name);
        Outcome set = skyutilHere("settings set " + name + " '" + value + "'", dir);
        EXPECT_EQ(set.status, 0) << set.err;
    }
    EXPECT_EQ(dir.read("PARM.OVL"), "\"/s/\",\"/p/\",\"three\",\"/a/\",\"/c/\",\"Jo Doe\",14,3,\"nine\"\r\n"
                                    "\"ten\",\"eleven\",\"twelve\"\r\n");
    Outcome show = skyutilHere("settings show", dir);
    EXPECT_EQ(show.status, 0) << show.err;
    EXPECT_EQ(show.out,
              "suitePath     /s/\nplanPath      /p/\nspare3        three\nairportPath   /a/\naircraftPath  /c/\n"
              "pilotName     Jo Doe\ntextColour    14\nbackColour    3\nspare9        nine\nspare10       ten\n"
              "spare11       eleven\nspare12       twelve\n");
    Outcome back = skyutilHere("settings set backColour 8", dir);
    EXPECT_EQ(back.status, 2);
    EXPECT_NE(back.err.find("backColour must be between 0 and 7 (got 8)"), std::string::npos) << back.err;
}

TEST_F(Skyutil, NavigationCommands) {
    dir.write("small.csv", SMALL);
    ASSERT_EQ(skyutilHere("airports import small.csv db", dir).status, 0);
    struct Case {
        std::string args;
        const char* output;
    } cases[] = {
        {"locate 17000 16500", "area 1\nlatitude 41.45806 N\nlongitude 88.04742 W\nposition 41.27 / 88:2\n"},
        {"locate 30000 70000", "area 2\nlatitude 57.60"},
        {"locate --map 41.45806 -88.04742", "area 1\nnorth 17000.0\neast 16500.0\n"},
        {"locate --map 41.45806n 88.04742W", "area 1\nnorth 17000.0\neast 16500.0\n"},
        {"course 41.45N 88.03333W 41.45 -88.03333", "distanceNm 0\n"},
        {"course 41.45 -88.03333 41.45 -88.03333", "distanceNm 0\n"},
        {"course --airports 1 1 db", "distanceNm 0\ndistanceKm 0\nheading 90\n"},
        {"wind 90 120 0 0", "heading 90\ngroundSpeedKt 120\n"},
        {"wind 0 100 90 10", "heading 6\ngroundSpeedKt 100\n"},
    };
    for (const Case& c : cases) {
        Outcome r = skyutilHere(c.args, dir);
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(r.out.rfind(c.output, 0), 0u) << c.args << " gave:\n" << r.out;
    }
    Outcome none = skyutilHere("locate --map 51.88 -176.6", dir);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("outside both map areas"), std::string::npos);
}

}  // namespace

namespace {

// The JSON number of a member, NaN when it is not there.
double jsonMember(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\": ";
    const size_t at = json.find(key);
    return at == std::string::npos ? std::nan("") : std::strtod(json.c_str() + at + key.size(), nullptr);
}

TEST_F(Skyutil, AirportsByIdentNumberOrName) {
    dir.write("small.csv", SMALL);
    ASSERT_EQ(skyutilHere("airports import small.csv db", dir).status, 0);
    // find: the ident exactly (any case), then names beginning with the key.
    struct Case {
        std::string args;
        int status;
        std::vector<std::string> numbers;  // the lines' numbers, in order
    } cases[] = {
        {"airports find kmci db", 0, {"1"}},
        {"airports find KMKC db", 0, {"2"}},         // ident only: no name begins with it
        {"airports find KANSAS db", 0, {"1"}},       // name prefix
        {"airports find charles db", 0, {"2"}},
        {"airports find K db", 0, {"1"}},            // no ident K; KANSAS CITY by its name
        {"airports find KMC db", 1, {}},             // an ident is matched whole
        {"airports find 'KMCI Kansas' db", 1, {}},   // the first word of the notes only
        {"airports find 1 db", 1, {}},               // a number is no ident and no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        Outcome r = skyutilHere(c.args, dir);
        EXPECT_EQ(r.status, c.status) << r.err;
        std::vector<std::string> numbers;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) numbers.push_back(line.substr(0, 5).erase(0, line.find_first_not_of(' ')));
        EXPECT_EQ(numbers, c.numbers) << r.out;
        if (c.status == 1) {
            EXPECT_NE(r.err.find("no airport has the ident"), std::string::npos) << r.err;
        }
    }
    // show and course take a number or an ident alike.
    for (const char* word : {"4", "phnl", "PHNL"}) {
        SCOPED_TRACE(word);
        Outcome show = skyutilHere(std::string("airports show ") + word + " db", dir);
        EXPECT_EQ(show.status, 0) << show.err;
        EXPECT_EQ(show.out.rfind("number        4\nairportName   DANIEL K. INOUYE INT\n", 0), 0u) << show.out;
    }
    EXPECT_EQ(skyutilHere("course --airports kmci 2 db", dir).out, skyutilHere("course --airports 1 KMKC db", dir).out);
    Outcome far = skyutilHere("course --airports KMCI KXYZ db", dir);
    EXPECT_EQ(far.status, 1);
    EXPECT_NE(far.err.find("no airport with the ident KXYZ"), std::string::npos) << far.err;

    // find and show give one record the same members.
    Outcome json = skyutilHere("airports find --json kapa db", dir);
    EXPECT_EQ(json.out.rfind("[{\"number\": 6, \"ident\": \"KAPA\", \"airportName\": \"CENTENNIAL AIRPORT\", "
                             "\"state\": \"CO\", \"altitudeFt\": 5885, \"activeRunway\": null, \"north\": ",
                             0),
              0u)
        << json.out;
    const std::string one = skyutilHere("airports show --json 6 db", dir).out;
    EXPECT_EQ(json.out, "[" + one.substr(0, one.size() - 1) + "]\n");
    Outcome none = skyutilHere("airports find --json zulu db", dir);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "[]\n");
    Outcome shown = skyutilHere("airports show --json KDAL db", dir);
    EXPECT_NE(shown.out.find("\"number\": 5, \"ident\": \"KDAL\", \"airportName\": \"DALLAS LOVE FIELD\""),
              std::string::npos) << shown.out;
    EXPECT_NEAR(jsonMember(shown.out, "lat"), 32.847099, 0.01);
    EXPECT_NEAR(jsonMember(shown.out, "lon"), -96.851799, 0.01);
    Outcome text = skyutilHere("airports show KDAL db", dir);
    EXPECT_NE(text.out.find("\nlongitude     96.85"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" W\n"), std::string::npos) << text.out;

    // sun by ident, as JSON: the same figures as the text, in ISO 8601; the
    // sunset's GMT falls on the next day.
    Outcome sun = skyutilHere("sun kmci db --date 1993-06-21", dir);
    EXPECT_EQ(sun.status, 0) << sun.err;
    EXPECT_EQ(sun.out.rfind("airport   KANSAS CITY INTERNAT, MO\ndate      MONDAY , JUNE 21  1993\n", 0), 0u)
        << sun.out;
    Outcome sunJson = skyutilHere("sun --json KMCI db --date 1993-06-21", dir);
    const std::string rise = sun.out.substr(sun.out.find("sunrise   ") + 10, 5);
    const std::string gmt = sun.out.substr(sun.out.find("sunrise   ") + 21, 5);
    const std::string setGmt = sun.out.substr(sun.out.find("sunset    ") + 21, 5);
    EXPECT_NE(sunJson.out.find("\"date\": \"1993-06-21\""), std::string::npos) << sunJson.out;
    EXPECT_NE(sunJson.out.find("\"risesAndSets\": true, \"sunrise\": \"1993-06-21T" + rise +
                               "-06:00\", \"sunriseUtc\": \"1993-06-21T" + gmt + "Z\""),
              std::string::npos)
        << sunJson.out << sun.out;
    EXPECT_NE(sunJson.out.find("\"sunsetUtc\": \"1993-06-22T" + setGmt + "Z\""), std::string::npos) << sunJson.out;
    EXPECT_EQ(sunJson.out.rfind("{\"airport\": {\"number\": 1, \"ident\": \"KMCI\", ", 0), 0u) << sunJson.out;
}

// GeographicLib's own worked inverse problems: JFK to LHR (its Geodesic
// example) and JFK to Singapore Changi (its GeodSolve example).
TEST_F(Skyutil, CourseGivesTheWgs84Geodesic) {
    struct Case {
        const char* route;
        std::string args;
        double km, course;
    } cases[] = {
        {"JFK-LHR", "40.6 -73.8 51.6 -0.5", 5551.759400, 51.198881},
        {"JFK-SIN", "40.639722 -73.778889 1.359167 103.989444", 15347.628, 3.308306},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.route);
        Outcome json = skyutilHere("course --json " + c.args, dir);
        ASSERT_EQ(json.status, 0) << json.err;
        EXPECT_NEAR(jsonMember(json.out, "geodesicKm"), c.km, 0.002) << json.out;
        EXPECT_NEAR(jsonMember(json.out, "geodesicNm"), c.km / 1.852, 0.002) << json.out;
        EXPECT_NEAR(jsonMember(json.out, "trueCourse"), c.course, 0.0001) << json.out;
        // The planner's own figures stay as they are, first.
        Outcome text = skyutilHere("course " + c.args, dir);
        const std::string planner = text.out.substr(0, text.out.find("geodesicNm "));
        EXPECT_EQ(json.out.find("\"distanceNm\": " + planner.substr(11, planner.find('\n') - 11)), 1u) << json.out;
        char geodesic[80];
        std::snprintf(geodesic, sizeof geodesic, "geodesicNm %.1f\ngeodesicKm %.3f\ntrueCourse %.2f\n",
                      c.km / 1.852, c.km, c.course);
        EXPECT_EQ(text.out.substr(planner.size(), std::strlen(geodesic)), geodesic);
    }
}

}  // namespace

namespace {

namespace planner = sky::planner;

// A working directory with the small airport list and one saved plan from
// Kansas City International (1) to the downtown airport (2), with two
// checkpoints, written as the planner writes it.
class SkyutilPlans : public Skyutil {
protected:
    void SetUp() override {
        Skyutil::SetUp();
        if (IsSkipped()) return;
        dir.write("small.csv", SMALL);
        ASSERT_EQ(skyutil("init --csv small.csv --pilot 'Jane Q Pilot' work", dir).status, 0);
        const planner::FlightPlan p = fixture::twoCheckpointPlan();
        dir.write("work/PLANS/" + planner::planFileName(p), planner::planFileText(p));
    }
    // Runs skyutil in the working directory.
    Outcome inWork(const std::string& args) { return skyutilHere(args, dir, "work"); }
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(SkyutilPlans, ShowIsThePrintedPage) {
    // The page the planner prints for the plan loaded from its library.
    sky::config::settings = sky::config::parseSettingsText(dir.read("work/PARM.OVL"));
    sky::config::settings.planPath = dir.file("work/PLANS/");
    sky::config::settings.airportPath = dir.file("work/AIRPORTS/");
    planner::NEWPLAN(planner::flightPlan);
    planner::windState = {};
    planner::LOADPLAN(sky::planner::flightPlan, sky::config::settings, "KAN-CHA.FPN");
    std::vector<std::string> page = planner::planPage(planner::flightPlan, planner::windState, planner::pilotName(sky::planner::plannerRecords, sky::config::settings), "DATE", "TIME");
    for (std::string& line : page) line = sky::text::toUtf8(line);

    for (const char* file : {"KAN-CHA.FPN", "kan-cha.fpn", "PLANS/KAN-CHA.FPN"}) {
        SCOPED_TRACE(file);
        Outcome r = inWork(std::string("plan show ") + file);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<std::string> shown = linesOf(r.out);
        ASSERT_EQ(shown.size(), page.size()) << r.out;
        // The date and the time filed are today's and now.
        EXPECT_EQ(shown[2].rfind("  FLIGHT PLAN FOR ...  ", 0), 0u) << shown[2];
        EXPECT_EQ(shown[3].size(), std::string("  TIME FILED: hh:mm:ss").size()) << shown[3];
        shown[2] = page[2];
        shown[3] = page[3];
        EXPECT_EQ(shown, page);
    }
    EXPECT_NE(page[15].find("KANSAS CITY INTERNAT - Lat/Long =  39.17 / 94:42"), std::string::npos) << page[15];

    Outcome json = inWork("plan show --json KAN-CHA.FPN");
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"checkpoints\": [{\"name\": \"RIVER & <BEND>\", \"distanceNm\": 4, \"toGoNm\": 5, "
                            "\"timeMin\": 2, \"cumTimeMin\": 2, \"fuel\": 0.333333, \"cumFuel\": 0.333333}"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"  Pilot   :  Jane Q Pilot\""), std::string::npos) << json.out;
}

TEST_F(SkyutilPlans, ListAndDamagedFiles) {
    Outcome list = inWork("plan list");
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "KAN-CHA.FPN   KANSAS CITY INTERNAT CHARLES B. WHEELER D      10   2   120\n");

    const std::string whole = dir.read("work/PLANS/KAN-CHA.FPN");
    auto edited = [&](const char* from, const char* to) {
        std::string bytes = whole;
        return bytes.replace(bytes.find(from), std::strlen(from), to);
    };
    struct Case {
        std::string bytes;
        std::string error;  // the line and the error
    } cases[] = {
        {"\"x\"\r\n", "line 2: not a readable plan file (error 62"},  // ends inside the first lines
        {std::string("\"a\0b\"\r\n", 7), "line 1: not a readable plan file (error 52"},  // not a text file
        {edited("\r\n120,", "\r\n99999999,"), "line 3: not a readable plan file (error 6 ("},  // the ground speed past 16 bits
        {whole.substr(0, whole.rfind("\r\n\"", whole.size() - 3) + 2), "line 7: not a readable plan file (error 62"},  // cut at a line end
        {edited("\r\n2\r\n", "\r\n-5\r\n"), "line 5: not a readable plan file (error 52"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const std::string& bytes = c.bytes;
        dir.write("work/PLANS/BAD.FPN", bytes);
        for (const char* args : {"plan show BAD.FPN", "plan export --gpx BAD.FPN"}) {
            Outcome r = inWork(args);
            EXPECT_EQ(r.status, 1) << args;
            EXPECT_EQ(r.out, "") << args;
            EXPECT_EQ(r.err.rfind("skyutil: PLANS/BAD.FPN: " + c.error, 0), 0u)
                << args << ": " << r.err;
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
        // The list goes on past a damaged file and says so.
        list = inWork("plan list");
        EXPECT_EQ(list.status, 1);
        EXPECT_NE(list.out.find("KAN-CHA.FPN"), std::string::npos);
        EXPECT_NE(list.err.find("PLANS/BAD.FPN: " + c.error), std::string::npos) << list.err;
    }
}

// -o onto a link or a pipe writes through it and leaves it in place (a file
// renamed over /dev/stdout, or over a device as root, would replace it);
// a directory or a full device is refused.
TEST_F(SkyutilPlans, GpxOutputThroughALinkOrAPipe) {
    const std::string route = inWork("plan export --gpx KAN-CHA.FPN").out;
    ASSERT_NE(route.find("<rte>"), std::string::npos);
    dir.write("kept.gpx", "old");
    ASSERT_EQ(::symlink("kept.gpx", dir.file("link.gpx").c_str()), 0);
    Outcome r = inWork("plan export --gpx KAN-CHA.FPN -o ../link.gpx");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.gpx")));
    EXPECT_EQ(dir.read("kept.gpx"), route);

    // The test itself is the pipe's reader (the route fits its buffer).
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    const int reader = ::open(dir.file("pipe").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    r = inWork("plan export --gpx KAN-CHA.FPN -o ../pipe");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("pipe")));
    std::string fromPipe(route.size() + 1, '\0');
    const ssize_t got = ::read(reader, fromPipe.data(), fromPipe.size());
    ::close(reader);
    fromPipe.resize(got > 0 ? static_cast<size_t>(got) : 0);
    EXPECT_EQ(fromPipe, route);

    ::mkdir(dir.file("PLANSDIR").c_str(), 0755);
    r = inWork("plan export --gpx KAN-CHA.FPN -o ../PLANSDIR");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write ../PLANSDIR: Is a directory"), std::string::npos) << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("PLANSDIR")));
}

TEST_F(SkyutilPlans, GpxRouteReadsBackThroughGpsbabel) {
    ASSERT_EQ(std::system("command -v gpsbabel >/dev/null"), 0) << "gpsbabel is missing (scripts/setup test)";
    Outcome r = inWork("plan export --gpx KAN-CHA.FPN -o ../route.gpx");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(inWork("plan export --gpx KAN-CHA.FPN").out, dir.read("route.gpx"));
    ASSERT_EQ(std::system(("cd '" + dir.path() +
                           "' && gpsbabel -r -i gpx -f route.gpx -o unicsv -F back.csv 2>gpsbabel.err")
                              .c_str()),
              0)
        << dir.read("gpsbabel.err");
    std::vector<std::string> lines = linesOf(dir.read("back.csv"));
    ASSERT_EQ(lines.size(), 5u) << dir.read("back.csv");
    EXPECT_EQ(lines[0].substr(0, lines[0].find_last_not_of("\r") + 1), "No,Latitude,Longitude,Name,Altitude,Notes");

    // The airports where the database puts them, with their elevations.
    auto position = [&](int number) {
        fixture::UseAirportDir use(dir.file("work/AIRPORTS/"));
        const AirportRecord a = READAIRPORT(sky::config::settings.airportPath, number).value();
        return sky::nav::mapPosition(static_cast<float>(sky::toolkit::NumValue(a.north)),
                                    static_cast<float>(sky::toolkit::NumValue(a.east)));
    };
    const sky::nav::AirportPosition from = position(1), to = position(2);
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    double routeMetres = 0, routeCourse = 0, back = 0;
    wgs84.Inverse(from.lat, -from.lon, to.lat, -to.lon, routeMetres, routeCourse, back);
    // An airport by its ident, its name in the notes (the description).
    struct Point {
        const char* name;
        double nm;  // cumulative log distance; < 0: the destination
        const char* metres;
        const char* notes;
    } points[] = {{"KMCI", 0, "312.7", "KANSAS CITY INTERNAT"}, {"RIVER & <BEND>", 4, "", ""}, {"TOWER", 9, "", ""},
                  {"KMKC", -1, "231.3", "CHARLES B. WHEELER D"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(points[i].name);
        const std::vector<std::string> f = fixture::csvFields(lines[i + 1]);
        ASSERT_EQ(f.size(), 6u) << lines[i + 1];
        EXPECT_EQ(f[3], points[i].name);
        EXPECT_EQ(f[4], points[i].metres);
        EXPECT_EQ(f[5], points[i].notes);
        const double lat = std::stod(f[1]), lon = std::stod(f[2]);
        double metres = 0, course = 0;
        wgs84.Inverse(from.lat, -from.lon, lat, lon, metres, course, back);
        if (points[i].nm < 0) {
            EXPECT_NEAR(lat, to.lat, 1e-6);
            EXPECT_NEAR(lon, -to.lon, 1e-6);
        } else {
            // The plan's 10 NM is the whole trip: each point at its share of the geodesic.
            EXPECT_NEAR(metres, points[i].nm / 10 * routeMetres, 0.5);
            if (points[i].nm > 0) {
                EXPECT_NEAR(course, routeCourse, 1e-4);
            }
        }
    }
    EXPECT_NE(dir.read("route.gpx").find("<rte>\n    <name>KANSAS CITY INTERNAT - CHARLES B. WHEELER D</name>"),
              std::string::npos);
}

}  // namespace
