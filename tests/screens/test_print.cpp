#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "planfixture.h"
#include "planner/leglog.h"
#include "planner/plan.h"
#include "planner/print.h"
#include "tests/programstate.h"
#include "settings/loadsettings.h"
#include "text/cp437.h"
#include "screentest.h"
#include "settings/settings.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"

namespace planner = sky::planner;
namespace platform = sky::platform;
namespace toolkit = sky::toolkit;
using namespace sky::screentest;
using sky::planner::flightPlan;
using sky::planner::windState;
using sky::toolkit::textAt;

namespace {

// A printed page in golden form: its lines as UTF-8, trailing blanks kept
// (they are part of what the printer gets).
std::string pageText(const std::vector<std::string>& page) {
    std::string out;
    for (const std::string& line : page) out += sky::text::toUtf8(line) + "\n";
    return out;
}

::testing::AssertionResult pageMatches(const std::string& name, const std::vector<std::string>& page) {
    const std::string path = detail::goldenPath(name);
    const std::string actual = pageText(page);
    if (detail::regenerating()) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << actual;
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream want;
    want << in.rdbuf();
    if (want.str() == actual) return ::testing::AssertionSuccess();
    const std::vector<std::string> w = detail::splitLines(want.str()), g = detail::splitLines(actual);
    std::ostringstream report;
    bool differs = false;
    detail::diffBlock(report, "page", w, g, differs);
    return ::testing::AssertionFailure() << "page differs from " << path << ":\n" << report.str();
}

class Print : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        fillPlan();
        planner::FlightPlan& p = flightPlan;
        p.departure.ils = "110.30";
        windState = {125, 123, 15, 270, 128, " 128\xF8 "};
    }
    // The one page printed by PRINTPLAN.
    static std::vector<std::string> printOnce() {
        planner::PRINTPLAN(sky::planner::flightPlan, sky::planner::windState, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
        EXPECT_EQ(script::state.pages.size(), 1u);
        return script::state.pages.empty() ? std::vector<std::string>{} : script::state.pages.back();
    }
};

}  // namespace

TEST_F(Print, WholePage) {
    storedCheckpoints({{"KANKAKEE", 40}, {"LAFAYETTE", 25}, {"MUNCIE", 65}});
    EXPECT_TRUE(pageMatches("print_page", printOnce()));
}

TEST_F(Print, WithoutWindCorrectionOrCheckpoints) {
    windState = {};
    const std::vector<std::string> page = printOnce();
    EXPECT_TRUE(pageMatches("print_page_plain", page));
    EXPECT_EQ(page[10], "  Wind Bearing FROM : 0\xF8  @ Windspeed : 0 MPH");
    EXPECT_EQ(page[13], "  Wind Course correction - FLY : No Correction Entered");
    EXPECT_EQ(windState.courseCorrection, "");  // the page says so; the wind is as it was
    // Takeoff row, its rule, then at once the arrival line.
    ASSERT_EQ(page.size(), 48u);
    EXPECT_EQ(page[47], std::string(45, ' ') + "===== Arrival Time");
}

TEST_F(Print, LogStopsAtTheCheckpointWithNothingToGo) {
    // The legs after C add up to nothing: C leaves nothing to go.
    storedCheckpoints({{"A", 10}, {"B", 20}, {"C", 30}, {"D", 40}, {"E", -40}});
    const std::vector<std::string> page = printOnce();
    ASSERT_EQ(page.size(), 48u + 3 * 3);
    EXPECT_EQ(page[54].substr(0, 8), "       C");
    EXPECT_EQ(page[56], std::string(45, ' ') + "===== Arrival Time");
    EXPECT_EQ(planner::legFigures(flightPlan).rows[3].toGo, 0);
}

// An absurd leg from a plan file and a very long pilot's name: the page
// keeps to its 80 columns, the leg in the overflow form up to the edge.
TEST_F(Print, LongTextsStayOnThePage) {
    const std::string pilot(200, 'P'), saved = sky::config::settings.pilotName;
    sky::config::settings.pilotName = pilot;
    storedCheckpoints({{"WACO", -3e38f}, {"HOBBY", 60}});
    const std::vector<std::string> page = printOnce();
    for (const std::string& line : page) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(page[5], ("  Pilot   :  " + pilot).substr(0, 80));
    const auto leg = std::find_if(page.begin(), page.end(), [](const std::string& l) {
        return l.rfind(std::string(21, ' ') + "%-3.", 0) == 0;
    });
    EXPECT_NE(leg, page.end());
    sky::config::settings.pilotName = saved;
}

TEST_F(Print, MessageWhilePrintingThenCleared) {
    std::string seen;
    uint8_t attr = 0;
    script::state.onPresent = [&](const platform::Grid&) {
        if (script::state.pageLines.empty() && script::state.pages.empty()) {
            seen = textAt(19, 28, 24);
            attr = toolkit::attrAt(19, 28);
        }
    };
    printOnce();
    script::state.onPresent = nullptr;
    EXPECT_EQ(seen, "Printing Flight Plan....");
    EXPECT_EQ(attr, toolkit::ATTRIB(30, 0));
    EXPECT_EQ(textAt(19, 1, 80), repeat(' ', 80));
    EXPECT_EQ(toolkit::attrAt(19, 40), toolkit::ATTRIB(15, 1));
}

TEST_F(Print, PrinterNotReadyPrintsNothing) {
    script::state.printerIsReady = false;
    planner::PRINTPLAN(sky::planner::flightPlan, sky::planner::windState, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    EXPECT_TRUE(script::state.pages.empty());
    EXPECT_TRUE(script::state.pageLines.empty());
    EXPECT_EQ(textAt(20, 29, 22), " Printer is not ready ");
    EXPECT_EQ(textAt(19, 1, 80), repeat(' ', 80));
    EXPECT_EQ(script::state.tones, (std::vector<script::Tone>{{100, 1}}));
    EXPECT_EQ(windState.courseCorrection, " 128\xF8 ");

    script::state.printerIsReady = true;  // the next Print checks again
    printOnce();
}

TEST_F(Print, PrintingTwiceDiffersOnlyInTheTimeFiled) {
    storedCheckpoints({{"KANKAKEE", 40}, {"LAFAYETTE", 25}});
    std::vector<std::string> first = printOnce();
    script::state.clockTicks += 18.2 * 75;  // 75 seconds on
    planner::PRINTPLAN(sky::planner::flightPlan, sky::planner::windState, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    ASSERT_EQ(script::state.pages.size(), 2u);
    std::vector<std::string> second = script::state.pages[1];
    EXPECT_EQ(first[3], "  TIME FILED: 14:05:09");
    EXPECT_EQ(second[3], "  TIME FILED: 14:06:24");
    first[3] = second[3] = "";
    EXPECT_EQ(first, second);
}

TEST_F(Print, PageRefusedByTheQueueIsReturned) {
    script::state.printerAccepts = false;
    std::string shownWhileSent;
    script::state.onPresent = [&](const platform::Grid&) { shownWhileSent = textAt(19, 28, 24); };
    const planner::Refused refused = planner::PRINTPLAN(sky::planner::flightPlan, sky::planner::windState, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    script::state.onPresent = nullptr;
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->error, sky::err::deviceFault);
    EXPECT_EQ(planner::refusalText(*refused), " Plan not printed - Error 25: device fault ");
    // The message was shown while the job went to the queue, and is gone.
    EXPECT_EQ(shownWhileSent, "Printing Flight Plan....");
    EXPECT_EQ(textAt(19, 1, 80), repeat(' ', 80));
    EXPECT_TRUE(script::state.pages.empty());
}
