// The checkpoints' positions of a plan file through the planner: loaded,
// kept through Edit, Wind and Save, and gone from a checkpoint entered
// again.
#include <gtest/gtest.h>

#include <string>

#include "../unit/test_airport_fixture.h"
#include "planfixture.h"
#include "planner/checkpoints.h"
#include "planner/planfile.h"
#include "planner/planform.h"
#include "planner/planmenu.h"
#include "planner/plantext.h"
#include "tests/programstate.h"
#include "screentest.h"
#include "settings/settings.h"

using namespace sky::screentest;
namespace config = sky::config;
namespace planner = sky::planner;
namespace scan = sky::keys;
using sky::planner::flightPlan;

namespace {

// Airport numbers 0: the plan loads without the airport files.
const std::string withPositions =
    "\" 0\",\"MEIGS FIELD\",\"592  \",\"113.00\",\"\",\"121.25\",\"36    \",\"\",\"\",\"IL\"\r\n"
    "\" 0\",\"RALEIGH DURHAM\",\"592  \",\"113.00\",\"\",\"121.25\",\"36    \",\"\",\"\",\"NC\"\r\n"
    "120,\"100\",\"PLEASURE\",\"09\",\"30\",\"00\",\"50\",\"05\",\"15\",\"10\",\"DIRECT\",\"C172\",\"120\","
    "\"125\",\"ESE 123\xF8\"\r\n"
    "\"MEIGS FIELD\"\r\n"
    "2\r\n"
    "\"CHAMPAIGN\",50\r\n"
    "\"RALEIGH DURHAM\",50\r\n"
    "\"POSITIONS\",1,40.0392,-88.2781,2,35.877602,-78.787498\r\n";

class PlanPositions : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        config::settings.pilotName = "Jane Q Pilot";
        config::settings.planPath = plans.prefix();
        planner::NEWPLAN(flightPlan);
        plans.write("MEI-RAL.FPN", withPositions);
    }
    void expectPositions() {
        ASSERT_EQ(flightPlan.checkpointCount, 2);
        ASSERT_TRUE(flightPlan.checkpoints[1].position);
        ASSERT_TRUE(flightPlan.checkpoints[2].position);
        EXPECT_EQ(*flightPlan.checkpoints[1].position, (planner::GeoPosition{40.0392, -88.2781}));
        EXPECT_EQ(*flightPlan.checkpoints[2].position, (planner::GeoPosition{35.877602, -78.787498}));
    }
    sky::fixture::TempDir plans;
};

}  // namespace

TEST_F(PlanPositions, KeptThroughLoadEditWindAndSave) {
    EXPECT_EQ(planner::LOADPLAN(sky::planner::flightPlan, sky::config::settings, "MEI-RAL.FPN"), sky::toolkit::Outcome::chosen);
    expectPositions();
    // Edit the purpose, a wind correction (which saves), then Save again.
    keys("E");
    for (int i = 0; i < 3; ++i) push(ext(scan::DOWN));
    keys("business\r");
    push(ext(scan::PGDN));
    keys("\r");
    keys("W120\r90\r20\r0\r Y");
    keys("SY");
    planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    EXPECT_FALSE(runFeature([] { sky::planner::PLANMENU(sky::planner::plannerRecords, sky::config::settings); }));
    EXPECT_EQ(flightPlan.purpose, "BUSINESS");
    expectPositions();
    const std::string saved = plans.read("MEI-RAL.FPN");
    EXPECT_NE(saved.find("\"BUSINESS\""), std::string::npos) << saved;
    EXPECT_EQ(saved.substr(saved.find("\"POSITIONS\"")), "\"POSITIONS\",1,40.0392,-88.2781,2,35.877602,-78.787498\r\n");
}

TEST_F(PlanPositions, ACheckpointEnteredAgainHasNone) {
    EXPECT_EQ(planner::LOADPLAN(sky::planner::flightPlan, sky::config::settings, "MEI-RAL.FPN"), sky::toolkit::Outcome::chosen);
    // The stored log, re-entered from scratch: one checkpoint, then the log.
    keys(" Y");
    keys("Cchampaign\r50\rN");
    keys(" N");
    EXPECT_TRUE(runFeature([] { sky::planner::CHECKPOINTS(sky::planner::plannerRecords, sky::config::settings); }));
    ASSERT_EQ(flightPlan.checkpointCount, 1);
    EXPECT_EQ(flightPlan.checkpoints[1].pointName, "CHAMPAIGN");
    EXPECT_FALSE(flightPlan.checkpoints[1].position);
    EXPECT_FALSE(flightPlan.checkpoints[2].position);
    EXPECT_EQ(planner::planFileText(flightPlan).find("POSITIONS"), std::string::npos);
}
