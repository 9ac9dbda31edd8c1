#include <string>
#include <vector>

#include "calculator/zones.h"
#include "common/keys.h"
#include "programs/calcmain.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "tests/programstate.h"

using namespace sky::toolkit;
using namespace sky::screentest;
namespace config = sky::config;
namespace calc = sky::calc;

namespace {

class ZoneClock : public ScreenTest {
protected:
    void SetUp() override { fresh(); }
    // The script ends at the first wait that finds no key, so the clock
    // stays where the test put it.
    static void fresh() {
        resetAll();
        style = &calculatorStyle;
        normal = NormalColours{15, 1};
        script::state.idleLimit = 0;
    }
    static bool zoneClock() { return runFeature([] { calc::ZONECLOCK(15, 1); }); }
    // The Zulu time and the four zone times as shown.
    static std::vector<std::string> shownTimes() {
        return {textAt(7, 40, 8), textAt(11, 11, 11), textAt(11, 28, 11), textAt(11, 44, 11), textAt(11, 60, 11)};
    }
};

TEST_F(ZoneClock, FirstQuestion) {
    EXPECT_FALSE(zoneClock());
    EXPECT_SCREEN_ATTRS("zoneclock_question");
}

TEST_F(ZoneClock, ZoneQuestionAfterOtherKeys) {
    keys("x1");
    push(ext(sky::keys::F1));
    keys("s");
    EXPECT_FALSE(zoneClock());
    EXPECT_SCREEN("zoneclock_zone_question");
}

// The clock of the worked example, 14:05:09 Eastern standard time, with
// the machine's time zone Eastern standard too.
TEST_F(ZoneClock, RunningClock) {
    script::state.utcOffsetMinutes = -5 * 60;
    keys("SE");
    EXPECT_FALSE(zoneClock());
    EXPECT_SCREEN_ATTRS("zoneclock_running");
}

TEST_F(ZoneClock, AnswersChooseTheOffsets) {
    // The machine's local time and its time zone (local less UTC, hours):
    // the zone picked, or UTC, or another zone; Zulu is the true UTC.
    struct Case {
        const char* answers;
        int hour, minute, second;
        int tzHours;
        std::vector<std::string> times;
    } cases[] = {
        {"SE", 14, 5, 9, -5, {"19:05:09", "11:05:09 AM", "12:05:09 PM", "01:05:09 PM", "02:05:09 PM"}},
        {"dp", 22, 30, 0, -7, {"05:30:00", "10:30:00 PM", "11:30:00 PM", "12:30:00 AM", "01:30:00 AM"}},
        {"qsxe", 1, 15, 0, -5, {"06:15:00", "10:15:00 PM", "11:15:00 PM", "12:15:00 AM", "01:15:00 AM"}},
        {"Dm", 19, 0, 0, -6, {"01:00:00", "06:00:00 PM", "07:00:00 PM", "08:00:00 PM", "09:00:00 PM"}},
        {"sc", 18, 0, 0, -6, {"24:00:00", "04:00:00 PM", "05:00:00 PM", "06:00:00 PM", "07:00:00 PM"}},
        {"SP", 8, 57, 24, 0, {"08:57:24", "12:57:24 AM", "01:57:24 AM", "02:57:24 AM", "03:57:24 AM"}},
        {"SP", 0, 10, 0, 0, {"24:10:00", "04:10:00 PM", "05:10:00 PM", "06:10:00 PM", "07:10:00 PM"}},
        {"DE", 14, 5, 9, 2, {"12:05:09", "05:05:09 AM", "06:05:09 AM", "07:05:09 AM", "08:05:09 AM"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        SCOPED_TRACE(c.hour);
        fresh();
        script::state.utcOffsetMinutes = c.tzHours * 60;
        script::state.start.hour = c.hour;
        script::state.start.minute = c.minute;
        script::state.start.second = c.second;
        keys(c.answers);
        EXPECT_FALSE(zoneClock());
        EXPECT_EQ(shownTimes(), c.times);
    }
}

// Between redraws the feature sleeps in the key wait until the next second
// is due, and shows each second as it comes.
TEST_F(ZoneClock, WaitsForTheNextSecond) {
    script::state.clockTicks = 9.1;  // half a second past 14:05:09
    script::state.utcOffsetMinutes = -5 * 60;
    keys("SE");
    std::vector<std::string> zulu;
    std::vector<double> ticks;
    script::state.onPresent = [&](const sky::platform::Grid&) {
        zulu.push_back(textAt(7, 40, 8));
        ticks.push_back(script::state.clockTicks);
    };
    script::state.idleLimit = 3;
    EXPECT_FALSE(zoneClock());
    // After the questions: 14:05:09, then 10, 11, 12, each one second on.
    ASSERT_GE(zulu.size(), 4u);
    const std::vector<std::string> last(zulu.end() - 4, zulu.end());
    EXPECT_EQ(last, (std::vector<std::string>{"19:05:09", "19:05:10", "19:05:11", "19:05:12"}));
    const std::vector<double> lastTicks(ticks.end() - 4, ticks.end());
    EXPECT_NEAR(lastTicks[0], 9.1, 1e-9);
    EXPECT_NEAR(lastTicks[1], 18.2, 1e-6);
    EXPECT_NEAR(lastTicks[2], 36.4, 1e-6);
    EXPECT_NEAR(lastTicks[3], 54.6, 1e-6);
}

TEST_F(ZoneClock, AnyKeyLeavesWithTheColoursBack) {
    for (auto key : {ch('x'), ext(sky::keys::F1), ch('\x1b')}) {
        fresh();
        keys("SE");
        push(key);
        EXPECT_TRUE(zoneClock());
        EXPECT_TRUE(script::state.keys.empty());
        EXPECT_EQ(screen.fg, 15);
        EXPECT_EQ(screen.bg, 1);
    }
}

TEST_F(ZoneClock, MenuRestoresItsScreen) {
    config::settings = config::Settings{};
    config::settings.textColour = 15;
    config::settings.backColour = 1;
    config::settings.textAttr = ATTRIB(15, 1);
    config::settings.pilotName = config::settings.pilotFirstName = "Jane";
    EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
    const std::string menu = screenText(), menuAttrs = screenAttrs();
    fresh();
    keys("TSEx");
    EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
    EXPECT_TRUE(script::state.keys.empty());
    EXPECT_EQ(screenText(), menu);
    EXPECT_EQ(screenAttrs(), menuAttrs);
}

}  // namespace
