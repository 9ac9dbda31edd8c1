#include <gtest/gtest.h>

#include "screentest.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

using namespace sky::toolkit;
using namespace sky::screentest;

namespace {

class ErrorTrap : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Whatever the failed feature left behind.
        setColour(14, 1);
        clearScreen();
        PRINTAT(5, 5, "leftover", 0x4F);
        showCursor(true);
        script::state.locks = sky::platform::Locks{true, true, true, true};
    }
};

TEST_F(ErrorTrap, Planner) {
    style = &plannerStyle;
    ERRTRAP(53);
    EXPECT_EQ(textAt(12, 29, 22), "Undetected Error =  53");
    EXPECT_EQ(attrAt(12, 29), 7);
    EXPECT_EQ(attrAt(1, 1), 7);
    EXPECT_FALSE(screen.cursorVisible);
    EXPECT_SCREEN_ATTRS("errtrap_planner");
}

TEST_F(ErrorTrap, CalculatorOverflow) {
    style = &calculatorStyle;
    ERRTRAP(6);
    EXPECT_EQ(textAt(12, 27, 25), "Undetected Error Overflow");
    EXPECT_EQ(script::state.locks, sky::platform::Locks{});
    EXPECT_EQ(attrAt(1, 1), 7);
    EXPECT_SCREEN_ATTRS("errtrap_calculator");
}

TEST_F(ErrorTrap, CalculatorNumber) {
    style = &calculatorStyle;
    ERRTRAP(61);
    EXPECT_EQ(textAt(12, 30, 20), "Undetected Error  61");
    EXPECT_EQ(textAt(14, 13, 54), "Please notify Corvane and document what you were doing");
    EXPECT_EQ(textAt(15, 12, 56), "when the error occurred. Please note Series & SKYCAL.EXE");
    EXPECT_EQ(textAt(16, 13, 54), "time and date stamps. We will send you a FREE update  ");
    EXPECT_EQ(textAt(17, 13, 54), "if the error is due to software code problems.        ");
    EXPECT_EQ(textAt(20, 34, 12), "Thank you...");
}

}  // namespace
