// The planner's wind window: its screen, the bearing checks, and what a
// correction does to the plan.
#include <gtest/gtest.h>

#include <string>

#include "../unit/test_airport_fixture.h"
#include "planner/leglog.h"
#include "planner/plan.h"
#include "planner/planfile.h"
#include "tests/programstate.h"
#include "planner/wind.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

using namespace sky::screentest;
namespace config = sky::config;
namespace planner = sky::planner;
namespace toolkit = sky::toolkit;
using sky::planner::flightPlan;
using sky::planner::windState;
using sky::toolkit::textAt;

namespace {

// The wind window as the plan menu runs it (the form follows).
void windFromMenu() { planner::WINDSCREEN(sky::planner::flightPlan, sky::planner::windState, sky::config::settings, planner::FormUpdate::Follows); }

class WindScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        toolkit::normal = {15, 1};
        config::settings.planPath = plans.prefix();
        planner::NEWPLAN(planner::flightPlan);
        windState = {};
        flightPlan.departure.airportName = "MEIGS FIELD";
        flightPlan.destination.airportName = "RALEIGH DURHAM";
        flightPlan.generalHeading = "ESE 123\xF8";
        flightPlan.trueAirSpeed = "125";
        flightPlan.groundSpeed = 110;
        flightPlan.fuelBurnRate = 12;
        flightPlan.checkpointCount = 1;
        flightPlan.checkpoints[1].pointName = "CHAMPAIGN";
        flightPlan.checkpoints[1].legDistance = 60;
        toolkit::setColour(15, 1);
        toolkit::clearScreen();
    }
    // The four answers, each ended with Enter.
    static void answers(const std::string& tas, const std::string& course, const std::string& speed,
                        const std::string& from) {
        keys(tas + "\r" + course + "\r" + speed + "\r" + from + "\r");
    }
    bool saved() const { return std::filesystem::exists(plans.file("MEI-RAL.FPN")); }
    sky::fixture::TempDir plans;
};

}  // namespace

TEST_F(WindScreen, ResultBeforeTheKey) {
    answers("120", "90", "20", "0");
    EXPECT_FALSE(runFeature(windFromMenu));  // waits on "Press any Key"
    EXPECT_SCREEN_ATTRS("windscreen_result");
}

TEST_F(WindScreen, CorrectionSetsThePlanAndWorksTheLegsOut) {
    answers("120", "90", "20", "0");
    keys(" ");
    EXPECT_TRUE(runFeature(windFromMenu));
    EXPECT_EQ(windState.windTas, 120);
    EXPECT_EQ(windState.windCourse, 90);
    EXPECT_EQ(windState.windSpeed, 20);
    EXPECT_EQ(windState.windFrom, 0);
    EXPECT_EQ(windState.windHeading, 80);
    EXPECT_EQ(flightPlan.groundSpeed, 118);
    // 60 / 118 * 60 = 30.5 minutes, up to 31.
    EXPECT_EQ(flightPlan.checkpoints[1].legTime, 31);
    EXPECT_FLOAT_EQ(planner::legFigures(flightPlan).checkpointTotal, 60);
    EXPECT_TRUE(windState.courseCorrection.empty());  // the form update sets it
    EXPECT_TRUE(saved());
}

TEST_F(WindScreen, ReloadKeepsTheCorrection) {
    // Ground speed and flight time typed before the correction must not
    // come back from the saved file.
    flightPlan.groundSpeedText = "110";
    flightPlan.nauticalMiles = "236";
    flightPlan.estHour = "03";
    flightPlan.estMin = "10";
    answers("120", "90", "20", "0");
    keys(" ");
    EXPECT_TRUE(runFeature(windFromMenu));
    EXPECT_EQ(flightPlan.groundSpeedText, "118");
    planner::NEWPLAN(planner::flightPlan);
    planner::LOADPLAN(sky::planner::flightPlan, sky::config::settings, "MEI-RAL.FPN");
    EXPECT_EQ(flightPlan.groundSpeed, 118);
    EXPECT_EQ(flightPlan.groundSpeedText, "118");
    EXPECT_EQ(flightPlan.estHour, "02");  // 236 / 118 h
    EXPECT_EQ(flightPlan.estMin, "00");
    EXPECT_EQ(flightPlan.checkpoints[1].legTime, 31);
}

TEST_F(WindScreen, SavingAgainAsksFirst) {
    for (char answer : {'N', 'Y'}) {
        plans.write("MEI-RAL.FPN", "old");
        answers("120", "90", "20", "0");
        keys(std::string(" ") + answer);
        EXPECT_TRUE(runFeature(windFromMenu));
        EXPECT_EQ(plans.read("MEI-RAL.FPN") == "old", answer == 'N');
    }
}

TEST_F(WindScreen, NumbersStandBetweenBlanks) {
    answers("45", "270", "100", "300");  // a headwind stronger than the TAS
    EXPECT_FALSE(runFeature(windFromMenu));
    const std::string speed = textAt(12, 15, 40);
    EXPECT_EQ(speed.substr(0, 30), "The resultant ground speed is ");
    EXPECT_EQ(speed[30], '-');
    EXPECT_EQ(textAt(13, 15, 33), "The required airplane heading is ");
    EXPECT_NE(textAt(13, 15, 60).find("  degrees"), std::string::npos);
}

TEST_F(WindScreen, NoGroundSpeedLeavesTheLegsAlone) {
    answers("80", "180", "100", "180");
    keys(" ");
    EXPECT_TRUE(runFeature(windFromMenu));
    EXPECT_EQ(flightPlan.groundSpeed, -20);
    EXPECT_EQ(windState.windHeading, 180);
    EXPECT_EQ(flightPlan.checkpoints[1].legTime, 0);
    EXPECT_EQ(planner::legFigures(flightPlan).checkpointTotal, 0);
    EXPECT_TRUE(saved());  // saved all the same
}

TEST_F(WindScreen, NoTasLeavesAtOnce) {
    windState.windTas = 130;
    windState.windHeading = 95;
    for (const char* tas : {"0", "-5"}) {
        keys(std::string(tas) + "\r");
        EXPECT_TRUE(runFeature(windFromMenu)) << tas;
        EXPECT_EQ(windState.windTas, 130) << tas;
        EXPECT_EQ(windState.windHeading, 95) << tas;
        EXPECT_EQ(flightPlan.groundSpeed, 110) << tas;
        EXPECT_EQ(flightPlan.checkpoints[1].legTime, 0) << tas;
    }
    EXPECT_FALSE(saved());
    EXPECT_EQ(textAt(8, 15, 5), "     ");  // the course was not asked
}

TEST_F(WindScreen, BearingOutOfRangeIsAskedAgain) {
    struct Case {
        const char* typed;  // up to the refused bearing
        int row;
        const char* message;
    };
    const Case cases[] = {
        {"120\r400\r", 8, "Bearing is larger than 360 degree. Re-enter please!"},
        {"120\r-5\r", 8, "Bearing is less than 0 degree. Re-enter please!"},
        {"120\r90\r20\r361\r", 10, "Bearing is larger than 360 degree. Re-enter please!"},
        {"120\r90\r20\r-1\r", 10, "Bearing is less than 0 degree. Re-enter please!"},
    };
    for (const Case& c : cases) {
        resetAll();
        SetUp();
        keys(c.typed);
        EXPECT_FALSE(runFeature(windFromMenu));  // waits for the bearing again
        const std::string message = c.message;
        const int width = static_cast<int>(message.size());
        EXPECT_EQ(textAt(24, (80 - width) / 2, width), message) << c.typed;
        ASSERT_EQ(script::state.tones.size(), 1u) << c.typed;
        EXPECT_EQ(script::state.tones[0], (script::Tone{50, 3}));
        // The refused answer is gone; the prompt waits again on its row.
        const std::string prompt = c.row == 8 ? "Enter TRUE course in degree (0-360)? "
                                              : "Enter wind FROM bearing in degree (0-360)? ";
        EXPECT_EQ(textAt(c.row, 15, static_cast<int>(prompt.size()) + 5), prompt + "     ");
    }
}

TEST_F(WindScreen, RefusedCourseThenAccepted) {
    answers("120", "400\r90", "20", "0");
    EXPECT_FALSE(runFeature(windFromMenu));
    ASSERT_SCREEN("windscreen_result");  // same as without the refused course
}
