// skyutil navdata import, navaids find|near, and the simulators' airports
// through airports import and init --sim: the command lines as a user
// types them, with their files, messages and exit status.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>

#include "test_simdata_fixture.h"
#include "test_skyutil_run.h"
#include "tools/navdata.h"

namespace sky {
namespace {

using fixture::Outcome;
using fixture::skyutilHere;

void writeGzip(const std::string& path, const std::string& text) {
    gzFile gz = gzopen(path.c_str(), "wb");
    ASSERT_NE(gz, nullptr);
    ASSERT_EQ(gzwrite(gz, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
    gzclose(gz);
}

class SkyutilNavdata : public ::testing::Test {
protected:
    fixture::TempDir dir;
    void SetUp() override { std::filesystem::create_directory(dir.file("db")); }
};

TEST_F(SkyutilNavdata, ImportAFileThenTheOtherKeepsTheFirst) {
    dir.write("nav.dat", fixture::NAV810);
    dir.write("fix.dat", fixture::FIX600);
    Outcome r = skyutilHere("navdata import nav.dat db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "db/: 8 navaids (nav.dat 810), 0 lines skipped\n");
    EXPECT_EQ(r.err, "");
    r = skyutilHere("navdata import fix.dat db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "db/: 2 fixes (fix.dat 600), 8 navaids kept, 0 lines skipped\n");
    const std::optional<util::NavDatabase> db = util::NavDatabase::open(dir.file("db"));
    ASSERT_TRUE(db);
    EXPECT_EQ(db->navaidCount(), 8u);
    EXPECT_EQ(db->fixCount(), 2u);
}

TEST_F(SkyutilNavdata, SimulatorFoldersOfEachKind) {
    // FlightGear: $FG_ROOT/Navaids/*.dat.gz, the airports in Airports/.
    std::filesystem::create_directories(dir.file("fgdata/Navaids"));
    std::filesystem::create_directories(dir.file("fgdata/Airports"));
    writeGzip(dir.file("fgdata/Navaids/nav.dat.gz"), fixture::NAV810);
    writeGzip(dir.file("fgdata/Navaids/fix.dat.gz"), fixture::FIX600);
    writeGzip(dir.file("fgdata/Airports/apt.dat.gz"), fixture::APT1100);
    Outcome r = skyutilHere("navdata import fgdata db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "db/: 8 navaids (nav.dat 810), 2 fixes (fix.dat 600), 0 lines skipped\n");
    // X-Plane: Custom Data takes precedence over the default data.
    std::filesystem::create_directories(dir.file("X-Plane 12/Custom Data"));
    std::filesystem::create_directories(dir.file("X-Plane 12/Resources/default data"));
    dir.write("X-Plane 12/Custom Data/earth_nav.dat", fixture::NAV1150);
    dir.write("X-Plane 12/Resources/default data/earth_nav.dat", fixture::NAV810);
    dir.write("X-Plane 12/Resources/default data/earth_fix.dat", fixture::FIX1200);
    r = skyutilHere("navdata import 'X-Plane 12' db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "db/: 6 navaids (nav.dat 1150), 3 fixes (fix.dat 1200), 0 lines skipped\n");
    // The default data folder itself.
    r = skyutilHere("navdata import 'X-Plane 12/Resources/default data' db", dir);
    EXPECT_EQ(r.out, "db/: 8 navaids (nav.dat 810), 3 fixes (fix.dat 1200), 0 lines skipped\n");

    // init --sim: both databases from the folder.
    r = skyutilHere("init --quiet --sim fgdata fly", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("fly is ready: 4 airports, 0 lines skipped"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("navigation data: 8 navaids (nav.dat 810), 2 fixes (fix.dat 600)"), std::string::npos)
        << r.out;
    r = skyutilHere("navaids find sea", dir, "fly");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("VORTAC  SEA   SEATTLE"), std::string::npos) << r.out;
    r = skyutilHere("airports find kbfi", dir, "fly");
    EXPECT_NE(r.out.find("BOEING FLD KING CO I WA"), std::string::npos) << r.out;
    // X-Plane's airports: 12 keeps them in Global Scenery; 11 in Custom
    // Scenery, its older file in default scenery.
    const struct {
        const char* folder;
        const char* aptDat;
        const char* ready;
    } xplanes[] = {
        {"X-Plane 12", "X-Plane 12/Global Scenery/Global Airports/Earth nav data/apt.dat", "xp12 is ready: 4 airports"},
        {"X-Plane 11", "X-Plane 11/Custom Scenery/Global Airports/Earth nav data/apt.dat", "xp11 is ready: 4 airports"},
    };
    std::filesystem::create_directories(dir.file("X-Plane 11/Resources/default scenery/default apt dat/Earth nav data"));
    dir.write("X-Plane 11/Resources/default scenery/default apt dat/Earth nav data/apt.dat", fixture::APT810);
    std::filesystem::create_directories(dir.file("X-Plane 11/Resources/default data"));
    dir.write("X-Plane 11/Resources/default data/earth_nav.dat", fixture::NAV810);
    for (const auto& x : xplanes) {
        SCOPED_TRACE(x.folder);
        std::filesystem::create_directories(std::filesystem::path(dir.file(x.aptDat)).parent_path());
        dir.write(x.aptDat, fixture::APT1100);
        const std::string into = std::string(x.folder) == "X-Plane 12" ? "xp12" : "xp11";
        r = skyutilHere("init --quiet --sim '" + std::string(x.folder) + "' " + into, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out.rfind(x.ready, 0), 0u) << r.out;
    }
    // A folder without the files says where it looked; nothing is made.
    std::filesystem::create_directories(dir.file("empty"));
    r = skyutilHere("init --sim empty fly2", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "skyutil: --sim empty: no apt.dat in it (give it with --airports FILE)\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("fly2")));
    r = skyutilHere("init --csv a.csv --airports b.csv fly3", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "skyutil: --csv and --airports name the same file: give one\n");
    r = skyutilHere("navdata import empty db", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("skyutil: empty: no nav.dat or fix.dat in it (looked for earth_nav.dat", 0), 0u) << r.err;
}

TEST_F(SkyutilNavdata, BadFilesAreRefusedAndNothingIsWritten) {
    dir.write("nav.dat", fixture::NAV810);
    ASSERT_EQ(skyutilHere("navdata import nav.dat db", dir).status, 0);
    const std::string before = dir.read("db/NAVDATA.DAT");
    dir.write("bad.dat", "I\n810 Version\n2 47.5 -122.3 20 362 25 0 BF NOLLA NDB\n3 47.4 -122.3\n99\n");
    dir.write("old.dat", "I\n740 Version\n2 47.5 -122.3 20 362 25 0 BF NOLLA NDB\n99\n");
    dir.write("apt.dat", fixture::APT810);
    dir.write("cut.dat.gz", "");
    {
        writeGzip(dir.file("whole.gz"), fixture::NAV810);
        const std::string whole = dir.read("whole.gz");
        dir.write("cut.dat.gz", whole.substr(0, whole.size() - 30));
        // The check sum at its end spoilt.
        std::string spoilt = whole;
        spoilt[spoilt.size() - 8] ^= 0x5A;
        dir.write("corrupt.gz", spoilt);
    }
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    {
        // A 2 GB file, sparse.
        const int fd = ::open(dir.file("huge.dat").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
        ::close(fd);
    }
    const struct {
        const char* args;
        int status;
        const char* err;
    } cases[] = {
        {"navdata import --strict bad.dat db", 1,
         "skyutil: bad.dat: line 4: truncated row: 3 fields, 8 expected for a VOR: \"3 47.4 -122.3\"\n"},
        {"navdata import old.dat db", 1,
         "skyutil: old.dat: line 2: nav.dat version 740 is not read (only 810, 1100, 1150, 1200)\n"},
        {"navdata import apt.dat db", 1, "skyutil: apt.dat: an apt.dat (airports): skyutil airports import reads it\n"},
        {"navdata import cut.dat.gz db", 1,
         "skyutil: cut.dat.gz: the compressed data is cut short (a truncated .gz file)\n"},
        {"navdata import corrupt.gz db", 1,
         "skyutil: corrupt.gz: the compressed data is corrupt (incorrect data check)\n"},
        {"navdata import fifo db", 1, "skyutil: fifo: it is a FIFO, not a regular file\n"},
        {"navdata import huge.dat db", 1, "skyutil: huge.dat: larger than 1024 MB\n"},
        {"navdata import missing.dat db", 1, "skyutil: missing.dat: cannot read it: No such file or directory\n"},
        {"navdata import", 2, nullptr},
        {"navdata import nav.dat", 2,
         "skyutil: no working directory here (no ./PARM.OVL): give DIR, the airport directory\n"},
        {"navdata export x", 2, "skyutil: unknown navdata command \"export\" (import)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = skyutilHere(c.args, dir);
        EXPECT_EQ(r.status, c.status);
        if (c.err) {
            EXPECT_EQ(r.err, c.err);
        }
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(dir.read("db/NAVDATA.DAT"), before);
    }
    // Not strict: the bad row is told and the rest imported.
    const Outcome r = skyutilHere("navdata import bad.dat db", dir);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "skyutil: bad.dat: line 4: truncated row: 3 fields, 8 expected for a VOR: \"3 47.4 -122.3\" (skipped)\n");
    EXPECT_EQ(r.out, "db/: 1 navaid (nav.dat 810), 1 line skipped\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("db")))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(SkyutilNavdata, FindAndNearInTextAndJson) {
    dir.write("nav.dat", fixture::NAV1150);
    dir.write("fix.dat", fixture::FIX1200);
    ASSERT_EQ(skyutilHere("navdata import nav.dat db", dir).status, 0);
    ASSERT_EQ(skyutilHere("navdata import fix.dat db", dir).status, 0);
    Outcome r = skyutilHere("navaids find sea db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "TYPE    IDENT NAME                FREQUENCY  LATITUDE  LONGITUDE   ELEV   DECL\n"
              "VORTAC  SEA   SEATTLE             116.80 MHz 47.4354 N 122.3096 W   356 19.0 E\n");
    r = skyutilHere("navaids find BF db --json", dir);
    EXPECT_EQ(r.out,
              "[{\"type\": \"NDB\", \"ident\": \"BF\", \"name\": \"NOLLA\", \"region\": \"K1\", \"airport\": null, "
              "\"frequencyKhz\": 362, \"frequencyMhz\": null, \"lat\": 47.54678, \"lon\": -122.31383, "
              "\"elevationFt\": 20, \"declinationDeg\": null}]\n");
    // Duplicate idents, nearest first from a place.
    r = skyutilHere("navaids find may --near 52.7N 8.9W db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "   NM TYPE    IDENT NAME          FREQUENCY  LATITUDE  LONGITUDE   ELEV   DECL\n"
              " 72.8 VOR-DME MAY   MAYO          115.20 MHz 53.9100 N 8.8180 W     280  5.0 W\n"
              " 2755 VOR     MAY   MAY           115.20 MHz 39.9000 N 75.1500 W     20 11.0 W\n");
    r = skyutilHere("navaids find may --near 39.9N 75.2W db --json", dir);
    EXPECT_EQ(r.out.find("[{\"type\": \"VOR\", \"ident\": \"MAY\", \"name\": \"MAY\", \"region\": \"K6\""), 0u) << r.out;
    EXPECT_NE(r.out.find("\"distanceNm\": 2.3"), std::string::npos) << r.out;
    r = skyutilHere("navaids find alpha --near=-33.9 151.2E db", dir);
    EXPECT_NE(r.out.find("  3.0 FIX     ALPHA ALPHA VFR POI            33.9461 S 151.1772 E\n"), std::string::npos) << r.out;
    r = skyutilHere("navaids near 47.5N 122.3W --within 5 db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "   NM TYPE    IDENT NAME          FREQUENCY  LATITUDE  LONGITUDE   ELEV   DECL\n"
              "  2.9 NDB     BF    NOLLA         362 kHz    47.5468 N 122.3138 W    20\n"
              "  3.9 VORTAC  SEA   SEATTLE       116.80 MHz 47.4354 N 122.3096 W   356 19.0 E\n"
              "  4.1 ILS     ISNQ  KSEA 16L ILS- 110.30 MHz 47.4314 N 122.3081 W   350\n");
    const struct {
        const char* args;
        int status;
        const char* err;
    } refused[] = {
        {"navaids find zzz db", 1, "skyutil: no navaid or fix has the ident zzz\n"},
        {"navaids find sea empty", 1, "skyutil: no directory empty\n"},
        {"navaids near 95 0 db", 2, "skyutil: LAT must be between -90 and 90 (got 95)\n"},
        {"navaids near 47N 122W --within 900 db", 2, "skyutil: --within must be between 0 and 500 (got 900)\n"},
        {"navaids find sea --near", 2, "skyutil: --near needs an airport or LAT LON\n"},
        {"navaids list", 2, "skyutil: unknown navaids command \"list\" (find, near)\n"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args);
        r = skyutilHere(c.args, dir);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
    }
    std::filesystem::create_directory(dir.file("none"));
    r = skyutilHere("navaids near 47N 122W none", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "skyutil: no navigation data in none/ (skyutil navdata import PATH imports a simulator's "
                     "nav.dat and fix.dat)\n");
}

TEST_F(SkyutilNavdata, NearAnAirportOfTheDatabase) {
    dir.write("apt.dat", fixture::APT1100);
    dir.write("nav.dat", fixture::NAV1150);
    Outcome r = skyutilHere("airports import apt.dat db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "db: 4 airports, 0 lines skipped\n");
    ASSERT_EQ(skyutilHere("navdata import nav.dat db", dir).status, 0);
    r = skyutilHere("navaids find isnq --near KSEA db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  1.2 ILS     ISNQ  KSEA 16L ILS-"), std::string::npos) << r.out;
    r = skyutilHere("navaids find isnq --near KXYZ db", dir);
    EXPECT_EQ(r.status, 1);
}

// FAA idents of small fields start with a digit, and some read as a
// latitude: they are airports unless a longitude follows.
TEST_F(SkyutilNavdata, NearAnAirportWhoseIdentStartsWithADigit) {
    dir.write("apt.dat",
              "I\n1100 Version\n"
              "1 108 0 0 0S9 Jefferson County Intl\n1302 datum_lat 48.053806\n1302 datum_lon -122.810639\n"
              "1 599 0 0 12N Aeroflex-Andover\n1302 datum_lat 41.008597\n1302 datum_lon -74.737886\n"
              "99\n");
    dir.write("nav.dat", fixture::NAV1150);
    ASSERT_EQ(skyutilHere("airports import apt.dat db", dir).status, 0);
    ASSERT_EQ(skyutilHere("navdata import nav.dat db", dir).status, 0);
    const struct {
        const char* args;
        const char* nearest;  // the start of the first row after the heading
    } cases[] = {
        {"navaids find sea --near 0S9 db", " 42.3 VORTAC  SEA"},
        {"navaids find sea --near=0s9 db", " 42.3 VORTAC  SEA"},
        {"navaids find may --near 12N db", " 69.1 VOR     MAY"},
        {"navaids find may --near 12N 74W db", " 1670 VOR     MAY"},
        {"navaids find may --near 48.05N 122.81W db", " 2087 VOR     MAY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = skyutilHere(c.args, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        const size_t row = r.out.find('\n');
        ASSERT_NE(row, std::string::npos) << r.out;
        EXPECT_EQ(r.out.compare(row + 1, std::string(c.nearest).size(), c.nearest), 0) << r.out;
    }
    const Outcome r = skyutilHere("navaids find sea --near 47.5 db", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "skyutil: --near LAT LON needs the longitude too\n");
}

// An apt.dat's bad rows and airports the map cannot hold, as for a CSV.
TEST_F(SkyutilNavdata, AirportsImportOfAnAptDat) {
    dir.write("apt.dat",
              "I\n1100 Version\n"
              "1 433 0 0 KSEA Seattle-Tacoma Intl\n1302 datum_lat 47.449889\n1302 datum_lon -122.311778\n"
              "1 18 0 0 PADK Adak\n1302 datum_lat 51.883564\n1302 datum_lon -176.642681\n"
              "1 10 0 0 BAD\x1b]0;x\x07\n"
              "99\n");
    Outcome r = skyutilHere("airports import apt.dat db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "skyutil: apt.dat: line 9: bad ident \"BAD\\x1b]0;x\\x07\": \"1 10 0 0 BAD\\x1b]0;x\\x07\" (skipped)\n"
              "skyutil: apt.dat: skipped line 6: PADK Adak: outside both map areas\n");
    EXPECT_EQ(r.out, "db: 1 airport, 2 lines skipped\n");
    r = skyutilHere("airports import --quiet apt.dat db", dir);
    EXPECT_EQ(r.err.find("outside both map areas"), std::string::npos) << r.err;
    // Names without the kind's marker, found by their letter; closed ones
    // left out and counted.
    dir.write("marked.dat",
              "I\n1000 Version\n"
              "17 300 0 0 WA09 [H] Harborview Medical Center\n1302 datum_lat 47.6037\n1302 datum_lon -122.3238\n"
              "1 593 0 0 CGX [X] Meigs Field\n1302 datum_lat 41.8597\n1302 datum_lon -87.6082\n"
              "99\n");
    r = skyutilHere("airports import marked.dat db3", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "db3: 1 airport, 0 lines skipped, 1 closed left out\n");
    r = skyutilHere("airports find harborview db3", dir);
    EXPECT_NE(r.out.find("HARBORVIEW MEDICAL C"), std::string::npos) << r.out;
    r = skyutilHere("airports import --strict apt.dat db2", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("db2/AIRPORT.DAT")));
}

// What is told comes in the file's order, and a missing end row is told
// without being counted as a line passed over.
TEST_F(SkyutilNavdata, ProblemsInLineOrderAndAMissingEndRowSkipsNoLine) {
    dir.write("apt.dat",
              "I\n1100 Version\n"
              "17 300 0 0 WA09 Harborview Heliport\n"      // 3: no position
              "1302 datum_lat 97.6\n"                      // 4: latitude
              "1 433 0 0 KSEA Seattle-Tacoma Intl\n1302 datum_lat 47.449889\n1302 datum_lon -122.311778\n");
    Outcome r = skyutilHere("airports import apt.dat db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "skyutil: apt.dat: line 3: airport WA09 has no position (no datum_lat and datum_lon, no runway) "
              "(skipped)\n"
              "skyutil: apt.dat: line 4: datum_lat 97.6 is out of range: \"1302 datum_lat 97.6\" (skipped)\n"
              "skyutil: apt.dat: line 7: no end row 99: the file may be cut short\n");
    EXPECT_EQ(r.out, "db: 1 airport, 2 lines skipped\n");
    dir.write("nav.dat", "I\n810 Version\n2  47.54678 -122.31383    20   362  25    0.000 BF   NOLLA NDB\n");
    r = skyutilHere("navdata import nav.dat db", dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "skyutil: nav.dat: line 3: no end row 99: the file may be cut short\n");
    EXPECT_EQ(r.out, "db/: 1 navaid (nav.dat 810), 0 lines skipped\n");
    // Strict: a file that may be cut short is refused.
    r = skyutilHere("navdata import --strict nav.dat db2", dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "skyutil: nav.dat: line 3: no end row 99: the file may be cut short\n");
}

// Debian's flightgear-data-base, where it is installed: its real files.
TEST(FlightGearData, ImportsTheInstalledFiles) {
    const std::string root = "/usr/share/games/flightgear";
    if (!std::filesystem::exists(root + "/Navaids/nav.dat.gz"))
        GTEST_SKIP() << "FlightGear's data (Debian's flightgear-data-base) is not installed: " << root
                     << "/Navaids/nav.dat.gz";
    fixture::TempDir dir;
    const Outcome r = skyutilHere("navdata import " + root + " " + dir.path(), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::optional<util::NavDatabase> db = util::NavDatabase::open(dir.path());
    ASSERT_TRUE(db);
    // Of its 27,000 rows, the stations: glideslopes, markers and the DMEs
    // of VORs and ILSs are parts of others.
    EXPECT_GT(db->navaidCount(), 15000u);
    EXPECT_GT(db->fixCount(), 100000u);
    const std::optional<util::Navaid> sea = db->nearest("SEA", {47.45, -122.31});
    ASSERT_TRUE(sea);
    EXPECT_EQ(sea->kind, util::NavKind::vortac);
    EXPECT_EQ(sea->frequencyKhz, 116800);
    EXPECT_LT(util::distanceNm(sea->position, {47.4354, -122.3096}), 1.0);
    const std::optional<util::Navaid> lax = db->nearest("LAX", {33.94, -118.41});
    ASSERT_TRUE(lax);
    EXPECT_EQ(lax->frequencyKhz, 113600);
    // Seattle-Tacoma's ILS 16L and the Boeing Field NDB.
    const std::optional<util::Navaid> ils = db->nearest("ISNQ", {47.45, -122.31});
    ASSERT_TRUE(ils);
    EXPECT_EQ(ils->kind, util::NavKind::ils);
    EXPECT_EQ(ils->airport, "KSEA");
    EXPECT_EQ(ils->frequencyKhz, 110300);
    // Every row was read.
    EXPECT_NE(r.out.find(", 0 lines skipped"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
}

// Its apt.dat: the small fields are there, names are found by their letter
// (no "[H] " left before them), closed airports are left out.
TEST(FlightGearData, ImportsTheInstalledAirports) {
    const std::string aptDat = "/usr/share/games/flightgear/Airports/apt.dat.gz";
    if (!std::filesystem::exists(aptDat))
        GTEST_SKIP() << "FlightGear's data (Debian's flightgear-data-base) is not installed: " << aptDat;
    fixture::TempDir dir;
    Outcome r = skyutilHere("airports import --quiet " + aptDat + " db", dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" closed left out"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "");
    r = skyutilHere("airports list db", dir);
    EXPECT_GT(std::count(r.out.begin(), r.out.end(), '\n'), 20000);
    EXPECT_EQ(r.out.find("  ["), std::string::npos);
    const struct {
        const char* ident;
        const char* name;
    } fields[] = {{"UT02", "SANDY RANCH"}, {"49B", "STURGIS MUNI"}, {"KSEA", "SEATTLE TACOMA INTL"}};
    for (const auto& f : fields) {
        SCOPED_TRACE(f.ident);
        r = skyutilHere(std::string("airports show ") + f.ident + " db", dir);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(std::string("airportName   ") + f.name), std::string::npos) << r.out;
    }
}

}  // namespace
}  // namespace sky
