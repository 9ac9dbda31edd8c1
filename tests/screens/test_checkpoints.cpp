#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../unit/test_airport_fixture.h"
#include "planfixture.h"
#include "planner/checkpoints.h"
#include "planner/leglog.h"
#include "planner/plan.h"
#include "tests/programstate.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"

namespace planner = sky::planner;
namespace platform = sky::platform;
namespace toolkit = sky::toolkit;
using namespace sky::screentest;
using sky::planner::flightPlan;
using sky::toolkit::textAt;

namespace {

class Checkpoints : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fillPlan();
        sky::config::settings.planPath = plans.prefix();  // the wind window saves the plan
        flightPlan.freshCheckpoints = true;
        planner::windState.windFrom = 270;
        planner::windState.windSpeed = 15;
        planner::windState.windHeading = 128;
    }
    static bool run() { return runFeature([] { sky::planner::CHECKPOINTS(sky::planner::plannerRecords, sky::config::settings); }); }
    // Keys that enter the worked two checkpoints and end the entry.
    static void enterTwo() { keys("Ca\r30\rYb\r45\rN"); }
    sky::fixture::TempDir plans;
};

}  // namespace

TEST_F(Checkpoints, EntryBoxWithSpeedsAndLastWind) {
    EXPECT_FALSE(run());
    EXPECT_SCREEN_ATTRS("checkpoints_entry");
    EXPECT_EQ(flightPlan.takeoffName, "MEIGS FIELD");
}

TEST_F(Checkpoints, NamePromptCoversTheNumbersPoint) {
    keys("C");
    EXPECT_FALSE(run());
    EXPECT_SCREEN("checkpoints_name_prompt");
}

TEST_F(Checkpoints, WorkedEntryShowsTheLegLog) {
    enterTwo();
    EXPECT_FALSE(run());
    EXPECT_SCREEN("checkpoints_leglog");
    const planner::FlightPlan& p = flightPlan;
    ASSERT_EQ(p.checkpointCount, 2);
    EXPECT_EQ(p.checkpoints[1].pointName, "A");
    EXPECT_EQ(p.checkpoints[2].pointName, "B");
    EXPECT_EQ(planner::legFigures(p).rows[2].cumTime, 38);
    EXPECT_EQ(planner::legFigures(p).rows[1].toGo, 45);
    EXPECT_EQ(planner::legFigures(p).checkpointTotal, 75);
}

TEST_F(Checkpoints, SummaryBoxAfterTheLog) {
    enterTwo();
    keys(" ");
    EXPECT_FALSE(run());
    EXPECT_SCREEN_ATTRS("checkpoints_summary");
}

TEST_F(Checkpoints, KeepingTheListReturnsUnmodified) {
    enterTwo();
    keys(" N");
    EXPECT_TRUE(run());
    EXPECT_EQ(flightPlan.checkpointCount, 2);
    EXPECT_FALSE(flightPlan.freshCheckpoints);
    EXPECT_FALSE(flightPlan.modified);
}

TEST_F(Checkpoints, ReenteringStartsAfreshAndMarksThePlan) {
    enterTwo();
    keys(" Y");
    EXPECT_FALSE(run());
    EXPECT_SCREEN_ATTRS("checkpoints_entry");
    EXPECT_EQ(flightPlan.checkpointCount, 0);
    EXPECT_EQ(planner::legFigures(flightPlan).checkpointTotal, 0);
    EXPECT_EQ(flightPlan.checkpoints[1].pointName, "");
    EXPECT_EQ(flightPlan.checkpoints[2].legDistance, 0);

    resetAll();
    fillPlan();
    flightPlan.freshCheckpoints = true;
    enterTwo();
    keys(" YQ");
    EXPECT_TRUE(run());
    EXPECT_TRUE(flightPlan.modified);
    EXPECT_FALSE(flightPlan.freshCheckpoints);
    EXPECT_EQ(flightPlan.checkpointCount, 0);
}

TEST_F(Checkpoints, QuitAtTheBoxLeavesThePlanAsItWas) {
    keys("Q");
    EXPECT_TRUE(run());
    EXPECT_EQ(flightPlan.checkpointCount, 0);
    EXPECT_FALSE(flightPlan.freshCheckpoints);  // the next visit shows the (empty) log
    EXPECT_FALSE(flightPlan.modified);
}

TEST_F(Checkpoints, EmptyNameEndsEntryAndTheNextVisitShowsOneRowOfZeros) {
    keys("C\r");
    EXPECT_TRUE(run());
    EXPECT_EQ(flightPlan.checkpointCount, 1);
    EXPECT_TRUE(script::state.tones.empty());
    EXPECT_FALSE(run());  // straight to the log, which waits for a key
    EXPECT_SCREEN("checkpoints_log_zero_row");
}

TEST_F(Checkpoints, ZeroDistanceEndsEntryWithoutWorkingOutTheLegs) {
    storedCheckpoints({{"OLD", 50}});
    keys("Ca\r30\rYb\r0\r");
    EXPECT_TRUE(run());
    const planner::FlightPlan& p = flightPlan;
    EXPECT_EQ(p.checkpointCount, 2);
    EXPECT_EQ(p.checkpoints[1].pointName, "A");
    EXPECT_EQ(p.checkpoints[2].pointName, "b");  // ended before the upper-casing
    EXPECT_EQ(p.checkpoints[1].legTime, 0);
    EXPECT_EQ(planner::legFigures(p).checkpointTotal, 0);
}

TEST_F(Checkpoints, NotANumberAtTheDistanceAsksAgain) {
    keys("CA\rfar\r");
    EXPECT_FALSE(run());
    EXPECT_EQ(textAt(16, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(17, 1, 43), "What is the distance to this checkpoint? ? ");
}

TEST_F(Checkpoints, NoGroundSpeedSoundsAndReturns) {
    flightPlan.groundSpeed = 0;
    keys("C");
    EXPECT_TRUE(run());
    EXPECT_EQ(script::state.tones, (std::vector<script::Tone>{{100, 2}}));
    EXPECT_EQ(flightPlan.checkpointCount, 0);
}

TEST_F(Checkpoints, IncompletePlanDoesNothing) {
    for (auto [speed, burn] : {std::pair{"10", "10"}, std::pair{"120", "0"}}) {
        resetAll();
        fillPlan();
        sky::config::settings.planPath = plans.prefix();  // the wind window saves the plan
        flightPlan.freshCheckpoints = true;
        flightPlan.groundSpeedText = speed;
        flightPlan.fuelBurn = burn;
        toolkit::PRINTAT(1, 1, "form", 7);
        EXPECT_TRUE(run());
        EXPECT_EQ(textAt(1, 1, 4), "form");  // the screen was not cleared
        EXPECT_TRUE(flightPlan.freshCheckpoints);
    }
}

TEST_F(Checkpoints, StoredLogIsShownFirst) {
    flightPlan.freshCheckpoints = false;
    storedCheckpoints({{"KANKAKEE", 40}, {"LAFAYETTE", 25}, {"MUNCIE", 65}});
    EXPECT_FALSE(run());
    EXPECT_SCREEN("checkpoints_stored_log");
}

TEST_F(Checkpoints, ThirtyFirstCheckpointIsRefusedAndTheLogFollows) {
    keys("C");
    for (int i = 1; i <= 30; ++i) keys("P" + std::to_string(i) + "\r10\rY");
    std::string messageSeen;
    script::state.onPresent = [&](const platform::Grid&) {
        const std::string row = textAt(14, 1, 80);
        if (row.find("The log is full") != std::string::npos) messageSeen = row;
    };
    EXPECT_FALSE(run());
    script::state.onPresent = nullptr;
    EXPECT_EQ(messageSeen, repeat(' ', 23) + "The log is full: 30 checkpoints" + repeat(' ', 26));
    EXPECT_EQ(script::state.tones, (std::vector<script::Tone>{{100, 2}}));
    EXPECT_EQ(flightPlan.checkpointCount, 30);
    EXPECT_EQ(planner::legFigures(flightPlan).checkpointTotal, 300);
    EXPECT_EQ(planner::legFigures(flightPlan).rows[30].cumTime, 150);
    EXPECT_SCREEN("checkpoints_log_full");
}

TEST_F(Checkpoints, WindCorrectionRedrawsTheBoxWithTheNewValues) {
    keys("W130\r90\r20\r270\r ");
    EXPECT_FALSE(run());
    EXPECT_SCREEN("checkpoints_entry_after_wind");
    EXPECT_EQ(planner::windState.windFrom, 270);
    EXPECT_EQ(flightPlan.groundSpeed, 150);
    EXPECT_TRUE(std::filesystem::exists(plans.file("MEI-RAL.FPN")));
    EXPECT_EQ(flightPlan.checkpointCount, 0);
    EXPECT_TRUE(std::filesystem::exists(plans.file("MEI-RAL.FPN")));
}

TEST_F(Checkpoints, RefusedWindSaveIsToldOverTheEntryBox) {
    sky::config::settings.planPath = plans.prefix() + "GONE/";
    keys("W130\r90\r20\r270\r ");
    EXPECT_FALSE(run());
    const std::string notice = " Plan not saved - Error 76: path not found ";
    EXPECT_EQ(textAt(25, (80 - static_cast<int>(notice.size())) / 2, static_cast<int>(notice.size())), notice);
    EXPECT_EQ(script::state.tones.back(), (script::Tone{100, 3}));
    EXPECT_EQ(textAt(14, 18, 13), "<C>heckpoints");
    EXPECT_EQ(flightPlan.groundSpeed, 150);
    EXPECT_EQ(flightPlan.trueAirSpeed, "125");  // the form, restored after, keeps it too
    // The next key takes the notice away.
    resetAll();
    SetUp();
    sky::config::settings.planPath = plans.prefix() + "GONE/";
    keys("W130\r90\r20\r270\r C");
    EXPECT_FALSE(run());  // at the first checkpoint's name
    EXPECT_EQ(textAt(25, 1, 80), std::string(80, ' '));
}
