// The chain calculator's screen and display field, the choice window's
// keys, and the calculator's wind window.
#include <gtest/gtest.h>

#include "calculator/calc4.h"
#include "calculator/windcalc.h"
#include "common/keys.h"
#include "calcsettings.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "tests/programstate.h"

using namespace sky::toolkit;
using namespace sky::screentest;
namespace calc = sky::calc;
namespace config = sky::config;
using Tones = std::vector<script::Tone>;

namespace {

class Calculator : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        useCalculatorSettings();
    }
    void TearDown() override { config::settings = config::Settings{}; }
    static std::string display() { return textAt(2, 15, 14); }
};

TEST_F(Calculator, ChainScreen) {
    EXPECT_FALSE(runFeature(calc::CHAINCALC));
    EXPECT_SCREEN_ATTRS("chaincalc");
    EXPECT_TRUE(script::state.locks.num);
    EXPECT_FALSE(script::state.locks.caps || script::state.locks.insert || script::state.locks.scroll);
}

TEST_F(Calculator, ChainDisplayColours) {
    struct Case {
        const char* keys;
        const char* shown;
        uint8_t attr;
    } cases[] = {
        {"", "             0", ATTRIB(15, 0)},
        {"5+3", "             3", ATTRIB(15, 0)},  // an entry: white on black
        {"5+3=", "             8", ATTRIB(7, 1)},  // a result: the text colours
        {"5+3==+2=", "            16", ATTRIB(7, 1)},
        {"7/2=", "           3.5", ATTRIB(7, 1)},
        {"12C", "             0", ATTRIB(15, 0)},
        {"1/3=", " .333333333333", ATTRIB(7, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        resetAll();
        SetUp();
        keys(c.keys);
        EXPECT_FALSE(runFeature(calc::CHAINCALC));
        EXPECT_EQ(display(), c.shown);
        for (int col = 15; col <= 28; ++col) EXPECT_EQ(attrAt(2, col), c.attr) << col;
    }
}

TEST_F(Calculator, ChainRefusalsAndBeeps) {
    keys("40000+1=");
    EXPECT_FALSE(runFeature(calc::CHAINCALC));
    EXPECT_EQ(script::state.tones, (Tones{{100, 2}}));
    EXPECT_EQ(display(), "             0");

    resetAll();
    SetUp();
    keys("1.2.x");
    push(ext(sky::keys::UP));
    keys("34567890123456");
    EXPECT_FALSE(runFeature(calc::CHAINCALC));
    EXPECT_EQ(script::state.beeps, 6);  // second point, x, Up, three characters past 14
    EXPECT_EQ(display(), "1.234567890123");
}

TEST_F(Calculator, ChainEscapeClearsTheScreen) {
    keys("5+3=\x1b");
    EXPECT_TRUE(runFeature(calc::CHAINCALC));
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(textAt(row, 1, 80), std::string(80, ' ')) << row;
    EXPECT_EQ(attrAt(10, 10), ATTRIB(7, 1));
}

TEST_F(Calculator, MenuKeys) {
    keys("xM");
    EXPECT_TRUE(runFeature(calc::CALCMENU));
    EXPECT_EQ(script::state.beeps, 0);
    resetAll();
    SetUp();
    keys("c");
    EXPECT_FALSE(runFeature(calc::CALCMENU));
    EXPECT_EQ(textAt(2, 42, 26), "WIND TRIANGLE CALCULATIONS");
    resetAll();
    SetUp();
    keys("c\x1b");
    EXPECT_TRUE(runFeature(calc::CALCMENU));
    resetAll();
    SetUp();
    keys("w");
    EXPECT_FALSE(runFeature(calc::CALCMENU));
    EXPECT_NE(screenText().find("Course/Heading"), std::string::npos);
}

TEST_F(Calculator, WindPrompt) {
    EXPECT_FALSE(runFeature(calc::CALCWIND));
    EXPECT_SCREEN_ATTRS("calcwind_prompt");
}

TEST_F(Calculator, WindWorkedValues) {
    keys("120\r90\r20\r0\r");
    EXPECT_FALSE(runFeature(calc::CALCWIND));
    EXPECT_SCREEN_ATTRS("calcwind_result");
}

TEST_F(Calculator, WindResults) {
    struct Case {
        const char* keys;
        const char* speed;
        const char* heading;
    } cases[] = {
        {"100\r360\r20\r360\r", "The resultant ground speed is 80 and, to maintain a",
         "TRUE course, the required heading is 360 degrees."},
        {"80\r180\r100\r180\r", "The resultant ground speed is-20 and, to maintain a",
         "TRUE course, the required heading is 180 degrees."},
        {"0\r0\r10\r90\r", "The resultant ground speed is 0 and, to maintain a",
         "TRUE course, the required heading is 90 degrees."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        resetAll();
        SetUp();
        keys(c.keys);
        keys(" ");
        EXPECT_TRUE(runFeature(calc::CALCWIND));
        EXPECT_EQ(textAt(12, 10, static_cast<int>(std::string(c.speed).size())), c.speed);
        EXPECT_EQ(textAt(13, 10, static_cast<int>(std::string(c.heading).size())), c.heading);
        EXPECT_EQ(attrAt(12, 10), ATTRIB(15, 2));
    }
}

TEST_F(Calculator, WindBadCourseAsksTheTasAgain) {
    keys("120\r400\r");
    EXPECT_FALSE(runFeature(calc::CALCWIND));
    EXPECT_SCREEN_ATTRS("calcwind_bad_course");  // row 24 blank again, black on green
    EXPECT_EQ(script::state.tones, (Tones{{50, 3}}));

    resetAll();
    SetUp();
    keys("1500\r-5\r150\r45\r25\r90\r ");
    EXPECT_TRUE(runFeature(calc::CALCWIND));
    EXPECT_EQ(textAt(12, 10, 36), "The resultant ground speed is 131 an");
    EXPECT_EQ(textAt(13, 47, 3), "51 ");
    EXPECT_EQ(textAt(7, 15, 40), "Enter airplane TAS please? 150          ");  // the old 1500 is gone
}

TEST_F(Calculator, WindBadBearingAsksTheWindAgain) {
    keys("120\r90\r20\r361\r");
    EXPECT_FALSE(runFeature(calc::CALCWIND));
    EXPECT_SCREEN("calcwind_bad_bearing");
    EXPECT_EQ(script::state.tones, (Tones{{50, 3}}));

    resetAll();
    SetUp();
    keys("120\r90\r20\r-1\r20\r0\r ");
    EXPECT_TRUE(runFeature(calc::CALCWIND));
    EXPECT_EQ(textAt(12, 10, 33), "The resultant ground speed is 118");
    EXPECT_EQ(textAt(24, 1, 80).find("Bearing"), std::string::npos);  // cleared at the end
}

}  // namespace
