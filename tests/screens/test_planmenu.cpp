// The plan menu under the form: Edit and what it puts into the plan, the
// fuel warning, Wind and the form update after it, Save, Delete and the
// save question on leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../unit/test_airport_fixture.h"
#include "planner/plan.h"
#include "planner/planfile.h"
#include "planner/planform.h"
#include "planner/planmenu.h"
#include "planfixture.h"
#include "tests/programstate.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

using namespace sky::screentest;
namespace config = sky::config;
namespace planner = sky::planner;
namespace toolkit = sky::toolkit;
namespace scan = sky::keys;
using sky::planner::flightPlan;
using sky::planner::windState;
using sky::toolkit::textAt;

namespace {

class PlanMenu : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        config::settings.pilotName = "Jane Q Pilot";
        config::settings.planPath = plans.prefix();
        toolkit::normal = {15, 1};
        toolkit::dateText = toolkit::DATETEXT();  // Monday June  21, 1993
        windState = {};
        planner::FlightPlan& p = flightPlan;
        fillSamplePlan(p);
        p.departHour = "9";  // the departure time has two digits all the same
        p.departTime.clear();
        p.groundSpeed = 125;
        p.fuelBurnRate = 9;
        p.checkpointCount = 1;
        p.checkpoints[1].pointName = "CHAMPAIGN";
        p.checkpoints[1].legDistance = 50;
    }
    // The form as the menu finds it, then the menu with the keys given.
    bool menu() {
        planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
        return runFeature([] { sky::planner::PLANMENU(sky::planner::plannerRecords, sky::config::settings); });
    }
    static void walkToEnd() {  // PgDn, then Enter on the last field
        push(ext(scan::PGDN));
        keys("\r");
    }
    std::string planFile() const { return plans.file("MEI-RAL.FPN"); }
    bool saved() const { return std::filesystem::exists(planFile()); }
    int tonesOf(int hz) const {
        int n = 0;
        for (const auto& t : script::state.tones) n += t.hz == hz;
        return n;
    }
    sky::fixture::TempDir plans;
};

}  // namespace

TEST_F(PlanMenu, MenuUnderTheForm) {
    EXPECT_FALSE(menu());
    EXPECT_SCREEN_ATTRS("planmenu");
}

TEST_F(PlanMenu, EditTakesTheFormIntoThePlan) {
    // Edit, to the purpose, a new one in lower case, then to the end.
    keys("E");
    for (int i = 0; i < 3; ++i) push(ext(scan::DOWN));
    keys("business\r");
    walkToEnd();
    EXPECT_FALSE(menu());  // back on the bar
    const planner::FlightPlan& p = flightPlan;
    EXPECT_TRUE(p.modified);
    EXPECT_EQ(p.purpose, "BUSINESS");
    EXPECT_EQ(p.departure.airportName, "MEIGS FIELD");
    EXPECT_EQ(p.departHour, "9");
    EXPECT_EQ(p.departTime, "09:30:00");
    EXPECT_EQ(p.groundSpeed, 125);
    EXPECT_EQ(p.fuelBurnRate, 9);
    EXPECT_EQ(p.generalHeading, "ESE 123\xF8");
    EXPECT_EQ(p.checkpoints[1].legTime, 24);  // the legs follow the ground speed
    EXPECT_EQ(tonesOf(50), 0);
    // The menu is drawn again over the help lines.
    EXPECT_EQ(textAt(22, 10, 6), " Edit ");
    EXPECT_EQ(textAt(23, 6, 70), std::string(70, ' '));
}

TEST_F(PlanMenu, EditKeepsAnEightCharacterHeadingWhole) {
    flightPlan.generalHeading = "WNW 292\xF8";
    keys("E");
    walkToEnd();
    EXPECT_FALSE(menu());
    EXPECT_EQ(flightPlan.generalHeading, "WNW 292\xF8");
}

TEST_F(PlanMenu, EscapeDropsTheEditButQuitAsks) {
    keys("E");
    push(ext(scan::DOWN));
    keys("nowhere");
    push(ch(27));  // Escape in the field walk
    keys("Q");
    EXPECT_FALSE(menu());  // waits for Y or N
    EXPECT_EQ(flightPlan.destination.airportName, "RALEIGH DURHAM");
    EXPECT_EQ(flightPlan.departTime, "");
    EXPECT_EQ(textAt(6, 27, 22), "RALEIGH DURHAM        ");  // the form shows the plan again
    EXPECT_SCREEN("planmenu_quit_question");
    EXPECT_FALSE(flightPlan.modified);  // cleared before the answer
    ASSERT_FALSE(script::state.tones.empty());
    EXPECT_EQ(script::state.tones.back(), (script::Tone{100, 1}));
}

TEST_F(PlanMenu, CancelledEditShowsWhatSaveWrites) {
    // New texts in two fields, the walk left with Escape, then Save: every
    // field shows its plan text again, and the file holds those texts.
    keys("E");
    for (int i = 0; i < 3; ++i) push(ext(scan::DOWN));
    keys("night xc");
    push(ext(scan::DOWN));
    keys("99");
    push(ch(27));
    keys("S");
    EXPECT_FALSE(menu());
    const planner::FlightPlan& p = flightPlan;
    EXPECT_EQ(p.purpose, "PLEASURE");
    for (const planner::PlanFormLine& line : planner::planFormTable) {
        if (!line.hasField()) continue;
        SCOPED_TRACE(std::string(line.label));
        std::string shown = planner::fieldText(line, p);
        shown.resize(std::max(shown.size(), static_cast<size_t>(line.width)), ' ');
        EXPECT_EQ(textAt(line.row, line.fieldColumn(), static_cast<int>(shown.size())), shown);
    }
    std::ifstream in(planFile(), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("\"PLEASURE\""), std::string::npos);
    EXPECT_EQ(file.find("NIGHT"), std::string::npos);
    EXPECT_EQ(file, planner::planFileText(p));
}

TEST_F(PlanMenu, TypedAccentedLettersAreStoredAsCapitals) {
    for (int i = 0; i < 3; ++i) push(ext(scan::DOWN));
    script::typeUtf8("\xC3\xB1" "andu \xC3\xA9t\xC3\xA9");  // ñandu été
    walkToEnd();
    planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    EXPECT_TRUE(runFeature([] { sky::planner::EDITPLAN(sky::planner::flightPlan); }));
    EXPECT_EQ(flightPlan.purpose, "\xA5" "ANDU \x90T\x90");
}

TEST_F(PlanMenu, FuelWarning) {
    struct Case {
        const char *est, *estMin, *fuel, *fuelMin, *groundSpeed, *burn;
        bool warning;
        int lowTones;  // 50 Hz: no ground speed or no fuel burn
    };
    const Case cases[] = {
        {"02", "30", "02", "30", "125", "9", true, 0},
        {"03", "00", "02", "30", "125", "9", true, 0},
        {"02", "29", "02", "30", "125", "9", false, 0},
        {"02", "30", "02", "30", "0", "9", false, 1},
        {"02", "30", "02", "30", "125", "0", false, 1},
        {"02", "30", "02", "30", "", "", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.est) + ":" + c.estMin + " " + c.fuel + ":" + c.fuelMin + " gs " +
                     c.groundSpeed + " burn " + c.burn);
        resetAll();
        SetUp();
        planner::FlightPlan& p = flightPlan;
        p.estHour = c.est;
        p.estMin = c.estMin;
        p.fuelHour = c.fuel;
        p.fuelMin = c.fuelMin;
        p.groundSpeedText = c.groundSpeed;
        p.fuelBurn = c.burn;
        bool shown = false;
        script::state.onPresent = [&](const sky::platform::Grid&) {
            shown = shown || textAt(11, 54, 12) == "FUEL WARNING";
        };
        planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
        walkToEnd();
        EXPECT_TRUE(runFeature([] { sky::planner::EDITPLAN(sky::planner::flightPlan); }));
        EXPECT_EQ(shown, c.warning);
        EXPECT_EQ(tonesOf(50), c.lowTones);
        // Gone again, the form around it intact: where the box stood is
        // as the form draws it (blank, but for a field added there).
        std::vector<std::string> box;
        for (int row = 9; row <= 13; ++row) box.push_back(textAt(row, 49, 22));
        planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
        for (int row = 9; row <= 13; ++row) EXPECT_EQ(box[static_cast<size_t>(row - 9)], textAt(row, 49, 22)) << row;
        EXPECT_EQ(textAt(14, 27, 25), "DIRECT VIA VICTOR AIRWAYS");
        EXPECT_EQ(textAt(10, 37, 4), "Min:");
    }
}

TEST_F(PlanMenu, FuelWarningBox) {
    flightPlan.fuelHour = "04";
    bool seen = false;
    script::state.onPresent = [&](const sky::platform::Grid&) {
        if (seen || textAt(11, 54, 12) != "FUEL WARNING") return;
        seen = true;
        EXPECT_SCREEN_ATTRS("planmenu_fuelwarning");
    };
    planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    walkToEnd();
    EXPECT_TRUE(runFeature([] { sky::planner::EDITPLAN(sky::planner::flightPlan); }));
    EXPECT_TRUE(seen);
}

TEST_F(PlanMenu, WindUpdatesTheForm) {
    keys("W120\r90\r20\r0\r ");
    EXPECT_FALSE(menu());
    EXPECT_SCREEN_ATTRS("planmenu_postwind");
    const planner::FlightPlan& p = flightPlan;
    EXPECT_TRUE(p.modified);
    EXPECT_EQ(p.groundSpeed, 118);
    EXPECT_EQ(p.groundSpeedText, "118");
    EXPECT_EQ(p.trueAirSpeed, "120");  // as the form shows it
    EXPECT_EQ(p.estHour, "04");        // 563 / 118 = 4 h 46.3 min
    EXPECT_EQ(p.estMin, "46");
    EXPECT_EQ(windState.courseCorrection, " 80\xF8 ");
    EXPECT_TRUE(saved());
}

TEST_F(PlanMenu, EstimatedTimeAfterWind) {
    struct Case {
        int groundSpeed;
        const char* miles;
        const char *hours, *minutes;
    };
    const Case cases[] = {
        {120, "184", "01", "32"}, {100, "250", "02", "30"}, {100, "199.9", "02", "00"},
        {120, "239", "02", "00"},  // 59.5 minutes round to 60: the next hour
        {60, "30", "00", "30"},    {10, "1234", "123", "24"},
    };
    windState.windTas = 130;
    windState.windHeading = 7;
    windState.windFrom = 350;
    windState.windSpeed = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miles);
        flightPlan.groundSpeed = static_cast<int16_t>(c.groundSpeed);
        flightPlan.nauticalMiles = c.miles;
        planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
        planner::POSTWIND(sky::planner::flightPlan, sky::planner::windState);
        EXPECT_EQ(flightPlan.estHour, c.hours);
        EXPECT_EQ(flightPlan.estMin, c.minutes);
        EXPECT_EQ(textAt(11, 32, static_cast<int>(flightPlan.estHour.size())), flightPlan.estHour);
        EXPECT_EQ(textAt(11, 41, 2), flightPlan.estMin);
        EXPECT_EQ(textAt(5, 67, 6), std::to_string(c.groundSpeed) + std::string(6 - std::to_string(c.groundSpeed).size(), ' '));
        EXPECT_EQ(textAt(9, 27, 4), "130 ");
        EXPECT_EQ(textAt(7, 50, 24), "Course Correction:  7\xF8  ");
        EXPECT_EQ(textAt(8, 50, 20), "Wind FROM 350 @ 20  ");
    }
}

TEST_F(PlanMenu, NoGroundSpeedAfterWind) {
    windState.windTas = 130;
    flightPlan.groundSpeed = 0;
    planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    const std::string before = toolkit::screenText();
    planner::POSTWIND(sky::planner::flightPlan, sky::planner::windState);
    EXPECT_EQ(flightPlan.groundSpeedText, "");
    EXPECT_EQ(flightPlan.estHour, "04");
    EXPECT_EQ(toolkit::screenText(), before);
}

TEST_F(PlanMenu, WindLeftAtOnceKeepsTheForm) {
    // No correction in this run yet: the form keeps its TAS and has no
    // wind lines; the ground speed and flight time are brought up to date.
    keys("W0\r");
    EXPECT_FALSE(menu());
    EXPECT_EQ(textAt(9, 27, 4), "125 ");
    EXPECT_EQ(textAt(7, 50, 20), std::string(20, ' '));
    EXPECT_EQ(windState.courseCorrection, "");
    EXPECT_EQ(flightPlan.groundSpeedText, "125");
    EXPECT_EQ(textAt(11, 32, 2), "04");
    EXPECT_EQ(textAt(11, 41, 2), "30");  // 563 / 125 = 4 h 30.2 min
    EXPECT_FALSE(saved());
}

TEST_F(PlanMenu, LeavingThePlan) {
    struct Case {
        const char* keys;
        bool savedAfter;
        int questionTones;  // 100 Hz before the question
    };
    const Case cases[] = {
        {"Q", false, 0},  // unchanged: no question
        {"\x1b", false, 0},
        {"E\x1bQN", false, 1},  // Escape on the first field of the walk
        {"E\x1bQY", true, 1},
        {"E\x1b\x1bY", true, 1},  // Escape on the bar is Quit
        {"E\x1b\x1bn", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        resetAll();
        SetUp();
        std::filesystem::remove(planFile());
        keys(c.keys);
        EXPECT_TRUE(menu());
        EXPECT_EQ(saved(), c.savedAfter);
        EXPECT_EQ(tonesOf(100), c.questionTones);
        EXPECT_FALSE(flightPlan.modified);
    }
}

TEST_F(PlanMenu, SaveThenDelete) {
    keys("S");
    EXPECT_FALSE(menu());
    EXPECT_TRUE(saved());
    EXPECT_EQ(flightPlan.planFile, planFile());
    script::reset();
    keys("D");
    flightPlan.modified = true;  // Delete leaves without a question
    EXPECT_TRUE(runFeature([] { sky::planner::PLANMENU(sky::planner::plannerRecords, sky::config::settings); }));
    EXPECT_FALSE(saved());
    EXPECT_TRUE(script::state.tones.empty());
}

// A Delete the file system refuses is told as a refused save is told; the
// plan menu stays, with the plan in the form.
TEST_F(PlanMenu, RefusedDeleteKeepsThePlanAndTellsWhy) {
    planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    const std::string form = textAt(5, 1, 80) + textAt(14, 1, 80);
    // A file that even the superuser cannot remove.
    flightPlan.planFile = "/proc/version";
    keys("D");
    EXPECT_FALSE(runFeature([] { sky::planner::PLANMENU(sky::planner::plannerRecords, sky::config::settings); }));  // the menu is back
    const std::string notice = " Plan not deleted - Error 70: permission denied ";
    EXPECT_EQ(textAt(25, (80 - static_cast<int>(notice.size())) / 2, static_cast<int>(notice.size())), notice);
    EXPECT_EQ(script::state.tones.back(), (script::Tone{100, 3}));
    EXPECT_EQ(textAt(22, 11, 4), "Edit");
    EXPECT_EQ(textAt(5, 1, 80) + textAt(14, 1, 80), form);
    EXPECT_TRUE(std::filesystem::exists("/proc/version"));
    EXPECT_EQ(flightPlan.planFile, "/proc/version");
}

TEST_F(PlanMenu, DeleteOfAPlanNeverSaved) {
    plans.write("MEI-RAL.FPN", "kept");
    keys("D");
    EXPECT_TRUE(menu());
    EXPECT_TRUE(saved());
}

TEST_F(PlanMenu, CheckpointsOfAnIncompletePlan) {
    struct Case {
        const char *groundSpeed, *burn;
    };
    for (const Case& c : {Case{"10", "9"}, Case{"125", "0"}, Case{"", ""}}) {
        SCOPED_TRACE(std::string(c.groundSpeed) + " " + c.burn);
        resetAll();
        SetUp();
        flightPlan.groundSpeedText = c.groundSpeed;
        flightPlan.fuelBurn = c.burn;
        EXPECT_FALSE(menu());
        const std::string before = toolkit::screenText() + toolkit::screenAttrs();
        std::string message;
        script::state.onPresent = [&](const sky::platform::Grid&) {
            if (message.empty() && textAt(22, 10, 4) == "You ") message = textAt(22, 10, 59);
        };
        keys("C");
        EXPECT_FALSE(runFeature([] { sky::planner::PLANMENU(sky::planner::plannerRecords, sky::config::settings); }));
        EXPECT_EQ(message, "You MUST fill out the flightplan before adding checkpoints.");
        EXPECT_GE(script::state.clockTicks, 36);  // two seconds
        // The bar again, the form as it was.
        EXPECT_EQ(toolkit::screenText() + toolkit::screenAttrs(), before);
    }
}

TEST_F(PlanMenu, CheckpointsComeBackToTheForm) {
    flightPlan.freshCheckpoints = true;
    bool entryShown = false;
    script::state.onPresent = [&](const sky::platform::Grid&) {
        entryShown = entryShown || textAt(14, 18, 13) == "<C>heckpoints";
    };
    keys("CQ");  // the entry box, then its Quit
    EXPECT_FALSE(menu());
    EXPECT_TRUE(entryShown);
    EXPECT_SCREEN_ATTRS("planmenu");
}

TEST_F(PlanMenu, PrintFromTheMenu) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        resetAll();
        SetUp();
        script::state.printerIsReady = ready;
        keys("P");
        EXPECT_FALSE(menu());
        EXPECT_EQ(script::state.pages.size(), ready ? 1u : 0u);
        if (ready) {
            EXPECT_SCREEN("planmenu");
        }
    }
}

TEST_F(PlanMenu, RefusedSaveKeepsThePlanAndTellsWhy) {
    // Save, the save offered on Quit and the wind window's save, into a
    // plan directory that is missing; then the same once it is there.
    struct Case {
        const char* what;
        const char* keys;
    };
    const Case cases[] = {{"Save", "S"}, {"Quit", "E\x1bQY"}, {"Escape", "E\x1b\x1bY"}, {"Wind", "W120\r90\r20\r0\r "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        SetUp();
        config::settings.planPath = plans.prefix() + "GONE/";
        planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
        const std::string text = planner::planFileText(flightPlan);
        keys(c.keys);
        EXPECT_FALSE(runFeature([] { sky::planner::PLANMENU(sky::planner::plannerRecords, sky::config::settings); }));  // the menu is back
        const std::string notice = " Plan not saved - Error 76: path not found ";
        EXPECT_EQ(textAt(25, (80 - static_cast<int>(notice.size())) / 2, static_cast<int>(notice.size())), notice);
        EXPECT_EQ(script::state.tones.back(), (script::Tone{100, 3}));
        EXPECT_EQ(textAt(22, 11, 4), "Edit");
        if (std::string(c.what) != "Wind") {
            EXPECT_EQ(planner::planFileText(flightPlan), text);
        }
        EXPECT_TRUE(flightPlan.modified || std::string(c.what) == "Save");
        EXPECT_EQ(flightPlan.planFile, "");

        // The next choice clears the notice; Quit asks again, and the save
        // now writes the file.
        std::filesystem::create_directory(plans.file("GONE"));
        flightPlan.modified = true;
        keys("QY");
        EXPECT_TRUE(runFeature([] { sky::planner::PLANMENU(sky::planner::plannerRecords, sky::config::settings); }));
        EXPECT_TRUE(std::filesystem::exists(plans.file("GONE/MEI-RAL.FPN")));
        EXPECT_EQ(textAt(25, 4, 3), "\xC8\xCD\xCD");  // the menu's frame again
        std::filesystem::remove_all(plans.file("GONE"));
    }
}

TEST_F(PlanMenu, PageRefusedByTheQueueBringsTheMenuBack) {
    planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    const std::string before = toolkit::screenText() + toolkit::screenAttrs();
    script::state.printerAccepts = false;
    keys("P");
    EXPECT_FALSE(runFeature([] { sky::planner::PLANMENU(sky::planner::plannerRecords, sky::config::settings); }));
    const std::string notice = " Plan not printed - Error 25: device fault ";
    EXPECT_EQ(textAt(25, (80 - static_cast<int>(notice.size())) / 2, static_cast<int>(notice.size())), notice);
    EXPECT_EQ(script::state.tones.back(), (script::Tone{100, 3}));
    script::state.printerAccepts = true;
    keys("P");
    EXPECT_FALSE(runFeature([] { sky::planner::PLANMENU(sky::planner::plannerRecords, sky::config::settings); }));
    EXPECT_EQ(script::state.pages.size(), 1u);
    EXPECT_SCREEN("planmenu");
}

TEST_F(PlanMenu, PrintAfterWindCarriesTheNewAirSpeed) {
    keys("W120\r90\r20\r0\r P");
    EXPECT_FALSE(menu());
    ASSERT_EQ(script::state.pages.size(), 1u);
    EXPECT_EQ(script::state.pages[0][11], "  True Air Speed : 120    Est Groundspeed : 118");
    EXPECT_NE(plans.read("MEI-RAL.FPN").find(",\"118\",\"120\","), std::string::npos);
}
