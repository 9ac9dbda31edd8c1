// skyutil's small edges: its own stale temporary files, why a plan file
// cannot be read, the pilot's name from the account.
#include <gtest/gtest.h>
#include <strings.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "test_skyutil_run.h"

namespace {

namespace fs = std::filesystem;
using namespace sky;
using fixture::Outcome;

class SkyutilEdges : public ::testing::Test {
protected:
    fixture::TempDir dir;
    void SetUp() override { ASSERT_EQ(fixture::skyutilHere("init --quiet --pilot Jane work", dir).status, 0); }
    Outcome inWork(const std::string& args) { return fixture::skyutilHere(args, dir, "work"); }
    void age(const std::string& name, int seconds) {
        fs::last_write_time(dir.file(name), fs::file_time_type::clock::now() - std::chrono::seconds(seconds));
    }
    bool exists(const std::string& name) { return fs::exists(fs::symlink_status(dir.file(name))); }
};

TEST_F(SkyutilEdges, WritesSweepTheirOwnStaleTemporaryFiles) {
    struct File {
        std::string name;
        int ageSeconds;
        bool swept;
    } files[] = {
        {"work/AIRPORTS/AIRPORT.DAT.tmp0a1b2c", 120, true},
        {"work/AIRPORTS/K.IDX.tmp123456", 120, true},
        {"work/AIRPORTS/RECORD.IDX.tmp123456", 10, false},   // young: a write may be running
        {"work/AIRPORTS/RECORD.IDX.tmpabcdef", -120, false}, // ahead of the clock
        {"work/AIRPORTS/NOTES.TXT.tmp123456", 120, false},   // not skyutil's
        {"work/AIRPORTS/AIRPORT.DAT.tmpXYZ123", 120, false}, // not as the writes name them
        {"work/AIRCRAFT/AIRCRAFT.DAT.tmp00ff00", 120, true},
        {"work/PARM.OVL.tmp0000aa", 120, true},
        {"work/PLANS/DAL-WIL.FPN.tmp3288b6", 120, true},
        {"work/route.gpx.tmp111111", 120, true},             // the -o target of the export below
        {"work/other.gpx.tmp111111", 120, false},
    };
    for (const File& f : files) {
        dir.write(f.name, "x");
        age(f.name, f.ageSeconds);
    }
    fs::create_directory(dir.file("work/AIRPORTS/A.IDX.tmp222222"));
    age("work/AIRPORTS/A.IDX.tmp222222", 120);
    ASSERT_EQ(inWork("plan export --gpx DAL-WIL.FPN -o route.gpx").status, 0);
    ASSERT_EQ(inWork("airports import ../airports.csv AIRPORTS").status, 1);  // no CSV: nothing swept yet
    dir.write("airports.csv", "ident,iata,name,municipality,state,type,latitude_deg,longitude_deg,elevation_ft\n"
                              "KDAL,DAL,Dallas Love Field,Dallas,TX,large_airport,32.847,-96.851,487\n");
    ASSERT_EQ(inWork("airports import ../airports.csv AIRPORTS").status, 0);
    ASSERT_EQ(inWork("aircraft add --name X --id N1 --fuel 10 --arm 40 --payload 300 --empty 1000").status, 0);
    ASSERT_EQ(inWork("settings set pilotName Jo").status, 0);
    ASSERT_EQ(inWork("init --force --quiet --pilot Jo .").status, 0);
    for (const File& f : files) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(exists(f.name), !f.swept);
    }
    EXPECT_TRUE(fs::is_directory(dir.file("work/AIRPORTS/A.IDX.tmp222222")));
}

TEST_F(SkyutilEdges, ImportsSweepTheTemporaryFilesOfWhatTheyWrite) {
    dir.write("work/nav.dat", "I\n810 Version\n\n3  32.19442 -97.16664  675 11340 130  8.000 TTT  TEST VOR-DME\n99\n");
    dir.write("work/route.gpx", "<gpx version=\"1.1\"><rte><rtept lat=\"32.85\" lon=\"-96.85\"><name>KDAL</name>"
                                "</rtept><rtept lat=\"35.39\" lon=\"-97.6\"><name>KOKC</name></rtept></rte></gpx>");
    struct Case {
        std::string args, stale;
    } cases[] = {
        {"navdata import nav.dat", "work/AIRPORTS/NAVDATA.DAT.tmp1a2b3c"},
        {"plan import route.gpx --name ROUTE", "work/PLANS/OLD-ONE.FPN.tmp4d5e6f"},
        {"init --force --quiet --pilot Jane .", "work/AIRPORTS/NAVDATA.DAT.tmp777777"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        dir.write(c.stale, "x");
        age(c.stale, 120);
        EXPECT_EQ(inWork(c.args).status, 0);
        EXPECT_FALSE(exists(c.stale));
    }
}

TEST_F(SkyutilEdges, AnUnreadablePlanFileSaysWhy) {
    fs::create_directory(dir.file("work/PLANS/DIR-ECT.FPN"));
    fs::create_symlink("LOO-P2.FPN", dir.file("work/PLANS/LOO-P1.FPN"));
    fs::create_symlink("LOO-P1.FPN", dir.file("work/PLANS/LOO-P2.FPN"));
    struct Case {
        std::string args, why;
    } cases[] = {
        {"plan show PLANS/DIR-ECT.FPN", "cannot read the plan file PLANS/DIR-ECT.FPN: it is a directory"},
        {"plan show PLANS/LOO-P1.FPN", "cannot read the plan file PLANS/LOO-P1.FPN: Too many levels of symbolic links"},
        {"plan navlog PLANS/NOS-UCH.FPN", "cannot read the plan file PLANS/NOS-UCH.FPN: No such file or directory"},
        // A bare name is the plan directory's entry, whatever stops it.
        {"plan show DIR-ECT.FPN", "cannot read the plan file PLANS/DIR-ECT.FPN: it is a directory"},
        {"plan export --gpx LOO-P1.FPN", "cannot read the plan file PLANS/LOO-P1.FPN: Too many levels of symbolic links"},
        {"plan navlog loo-p2.fpn", "cannot read the plan file PLANS/loo-p2.fpn: Too many levels of symbolic links"},
        {"plan show NOS-UCH.FPN", "cannot read the plan file NOS-UCH.FPN: No such file or directory"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    if (::geteuid() != 0) {  // root reads whatever the mode says
        dir.write("work/PLANS/LOC-KED.FPN", "x");
        ::chmod(dir.file("work/PLANS/LOC-KED.FPN").c_str(), 0);
        all.push_back({"plan show PLANS/LOC-KED.FPN", "cannot read the plan file PLANS/LOC-KED.FPN: Permission denied"});
        all.push_back({"plan show LOC-KED.FPN", "cannot read the plan file PLANS/LOC-KED.FPN: Permission denied"});
    }
    for (const Case& c : all) {
        SCOPED_TRACE(c.args);
        Outcome r = inWork(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "skyutil: " + c.why + "\n");
    }
    // plan list goes on past them, each told.
    Outcome list = inWork("plan list");
    EXPECT_EQ(list.status, 1);
    EXPECT_NE(list.err.find("PLANS/DIR-ECT.FPN: it is a directory"), std::string::npos) << list.err;
    EXPECT_NE(list.out.find("DAL-WIL.FPN"), std::string::npos) << list.out;
}

TEST_F(SkyutilEdges, ThePilotIsTheAccountsFullName) {
    ASSERT_EQ(fixture::skyutilHere("init --quiet mine", dir).status, 0);
    const struct passwd* pw = ::getpwuid(::getuid());
    std::string full = pw && pw->pw_gecos ? pw->pw_gecos : "";
    full = full.substr(0, full.find(','));
    if (pw && pw->pw_name && strcasecmp(full.c_str(), pw->pw_name) == 0) full.clear();  // root's "root"
    Outcome shown = fixture::skyutilHere("settings show mine/PARM.OVL", dir);
    EXPECT_NE(shown.out.find("pilotName     " + (full.empty() ? std::string("Demo Pilot") : full) + "\n"),
              std::string::npos)
        << shown.out;
    // --pilot still names the pilot.
    EXPECT_NE(fixture::skyutilHere("settings show work/PARM.OVL", dir).out.find("pilotName     Jane\n"),
              std::string::npos);
}

}  // namespace
