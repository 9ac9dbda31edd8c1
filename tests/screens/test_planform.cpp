#include <gtest/gtest.h>

#include <string>

#include "planner/plan.h"
#include "planner/planfile.h"
#include "planner/planform.h"
#include "planfixture.h"
#include "tests/programstate.h"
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

class PlanForm : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        config::settings.pilotName = "Jane Q Pilot";
        toolkit::normal = {15, 1};
        toolkit::dateText = toolkit::DATETEXT();  // Monday June  21, 1993
        fillSamplePlan(flightPlan);
    }
};

}  // namespace

TEST_F(PlanForm, WholeFormFromThePlan) {
    planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    EXPECT_SCREEN_ATTRS("planform");
    EXPECT_EQ(flightPlan.nauticalMiles, "563");
}

TEST_F(PlanForm, EveryFieldValueStandsWhereTheEditorReadsIt) {
    planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    const auto texts = planner::planFieldTexts(flightPlan);
    ASSERT_EQ(planner::planFields.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const toolkit::FormField& f = planner::planFields[i];
        const std::string& value = *texts[i];
        EXPECT_EQ(textAt(f.row, f.column, static_cast<int>(value.size())), value) << "field " << (i + 1);
        // Values keep the text colours; the label before them is painted.
        EXPECT_EQ(toolkit::attrAt(f.row, f.column), toolkit::ATTRIB(15, 1)) << "field " << (i + 1);
    }
}

TEST_F(PlanForm, EmptyPlanShowsLabelsOnly) {
    planner::NEWPLAN(planner::flightPlan);
    flightPlan.departure.latLongText.clear();
    flightPlan.destination.latLongText.clear();
    planner::PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    EXPECT_EQ(textAt(5, 6, 22), "Departure Airport...  ");
    EXPECT_EQ(textAt(16, 26, 19), " Dept -  \xFE  Dest - ");
    EXPECT_EQ(toolkit::attrAt(16, 44), toolkit::ATTRIB(4, 7));
    EXPECT_EQ(toolkit::attrAt(16, 45), toolkit::ATTRIB(15, 1));
}
