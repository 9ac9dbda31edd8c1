#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "../unit/test_airport_fixture.h"
#include "planner/plan.h"
#include "planner/planfile.h"
#include "tests/programstate.h"
#include "common/keys.h"
#include "programs/plannermain.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

using namespace sky;
using namespace sky::screentest;
using sky::planner::flightPlan;
using sky::toolkit::textAt;

namespace {

// A plan file that loads without reading the airports again (no ground
// speed).
const char* const dallasHouston =
    "\" 0\",\"DALLAS LOVE FIELD   \",\"487  \",\"114.3 \",\"\",\"120.3 \",\"13R   \",\"\",\"\",\"TX\"\r\n"
    "\" 0\",\"HOUSTON HOBBY       \",\"46   \",\"113.9 \",\"\",\"124.6 \",\"12R   \",\"\",\"\",\"TX\"\r\n"
    "0,\"215\",\"PLEASURE\",\"09\",\"05\",\"01\",\"47\",\"04\",\"30\",\"9\",\"DAL,ACT,HOU\",\"C172\",\"0\","
    "\"125\",\"SSE 151\xF8\"\r\n"
    "\"LOVE\"\r\n"
    "1\r\n"
    "\"WACO\",60\r\n";

class Library : public ScreenTest {
protected:
    fixture::TempDir plans;
    config::Settings saved = config::settings;

    void SetUp() override {
        ScreenTest::SetUp();
        config::settings = config::parseSettingsText("\"\",\"\",\"\",\"\",\"\",\"Jane Q Pilot  \",15,1,\"\"\r\n\"\",\"\",\"\"\r\n");
        config::settings.planPath = plans.prefix();
        toolkit::normal = {15, 1};
        planner::NEWPLAN(planner::flightPlan);
        plans.write("MEI-RAL.FPN", dallasHouston);
        plans.write("DAL-HOU.FPN", dallasHouston);
        plans.write("NOTES.TXT", "x");
    }
    void TearDown() override { config::settings = saved; }
};

}  // namespace

TEST_F(Library, Screen) {
    EXPECT_FALSE(runFeature([] { sky::planner::PLANLIBRARY(sky::planner::plannerRecords, sky::config::settings); }));
    EXPECT_SCREEN_ATTRS("library");
    // The name loses its trailing blanks for the rest of the run; the
    // settings stay as read.
    EXPECT_EQ(planner::pilotName(sky::planner::plannerRecords, sky::config::settings), "Jane Q Pilot");
    EXPECT_EQ(config::settings.pilotName, "Jane Q Pilot  ");
}

TEST_F(Library, EscapeLoadsNothing) {
    push(ext(sky::keys::DOWN));
    push(ch(27));
    toolkit::Outcome outcome = toolkit::Outcome::chosen;
    EXPECT_TRUE(runFeature([&] { outcome = planner::PLANLIBRARY(sky::planner::plannerRecords, sky::config::settings).outcome; }));
    EXPECT_EQ(outcome, toolkit::Outcome::backToMenu);
    EXPECT_TRUE(flightPlan.planFile.empty());
    EXPECT_TRUE(flightPlan.route.empty());
}

TEST_F(Library, EnterLoadsTheChosenPlan) {
    push(ext(sky::keys::DOWN));
    push(ch(13));
    toolkit::Outcome outcome = toolkit::Outcome::backToMenu;
    EXPECT_TRUE(runFeature([&] { outcome = planner::PLANLIBRARY(sky::planner::plannerRecords, sky::config::settings).outcome; }));
    EXPECT_EQ(outcome, toolkit::Outcome::chosen);
    EXPECT_EQ(flightPlan.planFile, plans.prefix() + "MEI-RAL.FPN");
    EXPECT_EQ(flightPlan.route, "DAL,ACT,HOU");
    EXPECT_EQ(flightPlan.checkpointCount, 1);
    // The list window is gone; the library's texts stay.
    EXPECT_EQ(textAt(4, 3, 16), std::string(16, ' '));
    EXPECT_EQ(textAt(20, 39, 16), " ESCape to EXIT ");
}

TEST_F(Library, FromTheMainMenu) {
    // Load Old Plan, then Escape: the menu screen is back as it was.
    push(ch(27));
    EXPECT_FALSE(runFeature([] { sky::programs::PLANNERMAIN(sky::planner::plannerRecords, sky::config::settings); }));
    const std::string menu = toolkit::screenText() + toolkit::screenAttrs();
    resetAll();
    toolkit::normal = {15, 1};
    screentest::keys("l");
    push(ch(27));
    EXPECT_FALSE(runFeature([] { sky::programs::PLANNERMAIN(sky::planner::plannerRecords, sky::config::settings); }));
    EXPECT_EQ(toolkit::screenText() + toolkit::screenAttrs(), menu);

    // Load Old Plan, then Enter: the loaded plan on the form, under the
    // plan menu.
    resetAll();
    toolkit::normal = {15, 1};
    screentest::keys("l\r");
    EXPECT_FALSE(runFeature([] { sky::programs::PLANNERMAIN(sky::planner::plannerRecords, sky::config::settings); }));
    EXPECT_EQ(textAt(5, 6, 38), "Departure Airport... DALLAS LOVE FIELD");
    EXPECT_EQ(textAt(14, 6, 32), "Route of Flight..... DAL,ACT,HOU");
    EXPECT_EQ(flightPlan.planFile, plans.prefix() + "DAL-HOU.FPN");
}

// A damaged plan file picked in Load Old Plan: the main menu as Escape
// leaves it, the reader's error told on row 25, nothing loaded, the file
// untouched.
TEST_F(Library, DamagedFileIsToldAndNotLoaded) {
    push(ch(27));
    EXPECT_FALSE(runFeature([] { sky::programs::PLANNERMAIN(sky::planner::plannerRecords, sky::config::settings); }));
    const std::string menu = toolkit::screenText();
    const std::string full = dallasHouston;
    struct Case {
        const char* what;
        std::string bytes;
        const char* notice;
    } cases[] = {
        {"cut short", full.substr(0, 100), " Plan not loaded - Error 62: reading past the end of a file "},
        {"empty", "", " Plan not loaded - Error 62: reading past the end of a file "},
        {"a field of 1 MB", "\"" + std::string(1 << 20, 'A') + "\"\r\n",
         " Plan not loaded - Error 14: out of text storage "},
        {"a NUL byte", full.substr(0, 10) + '\0' + full.substr(10),
         " Plan not loaded - Error 52: bad file name or file number "},
        {"cut at a line end", full.substr(0, full.rfind("\r\n\"", full.size() - 3) + 2),
         " Plan not loaded - Error 62: reading past the end of a file "},
        {"a count of 99", std::string(full).replace(full.find("\r\n1\r\n"), 5, "\r\n99\r\n"),
         " Plan not loaded - Error 62: reading past the end of a file "},
        {"a count of -5", std::string(full).replace(full.find("\r\n1\r\n"), 5, "\r\n-5\r\n"),
         " Plan not loaded - Error 52: bad file name or file number "},
        {"a leg of twelve digits", std::string(full).replace(full.find(",60\r\n"), 3, ",999999999999"),
         " Plan not loaded - Error 6: arithmetic overflow "},
        {"a FIFO", "", " Plan not loaded - Error 75: path or file access error "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        toolkit::normal = {15, 1};
        planner::NEWPLAN(planner::flightPlan);
        std::filesystem::remove(plans.file("ABC-BAD.FPN"));
        if (std::string(c.what) == "a FIFO")
            ASSERT_EQ(::mkfifo(plans.file("ABC-BAD.FPN").c_str(), 0644), 0);
        else
            plans.write("ABC-BAD.FPN", c.bytes);
        screentest::keys("l\r");  // the first file of the list
        EXPECT_FALSE(runFeature([] { sky::programs::PLANNERMAIN(sky::planner::plannerRecords, sky::config::settings); }));
        const std::string notice = c.notice;
        const int col = (80 - static_cast<int>(notice.size())) / 2;
        EXPECT_EQ(textAt(25, col, static_cast<int>(notice.size())), notice);
        EXPECT_EQ(toolkit::screenText().substr(0, 24 * 81), menu.substr(0, 24 * 81));
        EXPECT_EQ(script::state.tones.back(), (script::Tone{100, 3}));
        EXPECT_TRUE(flightPlan.planFile.empty());
        if (std::string(c.what) != "a FIFO") {
            EXPECT_EQ(plans.read("ABC-BAD.FPN"), c.bytes);
        }
    }
}
