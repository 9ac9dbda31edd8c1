#include <gtest/gtest.h>

#include "common/keys.h"
#include "screentest.h"
#include "toolkit/form.h"
#include "toolkit/input.h"

using namespace sky::toolkit;
using namespace sky::screentest;
namespace kc = sky::keys;

namespace {

// Three fields on rows 5, 7 and 9: a heading of width 7 that shows eight
// characters, a name of width 22, and a two-character field.
const std::vector<FormField> fields = {{20, 5, 7}, {20, 7, 22}, {20, 9, 2}};

class FormEdit : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        lockShown = 0;
        normal = {14, 1};
        setColour(14, 1);
        clearScreen();
        PRINTAT(5, 20, "NORTHEAS", ATTRIB(14, 1));
        PRINTAT(7, 20, "OLD NAME", ATTRIB(14, 1));
        PRINTAT(9, 20, "12", ATTRIB(14, 1));
    }
    const sky::platform::Key up = ext(kc::UP), down = ext(kc::DOWN), pgup = ext(kc::PGUP),
                             pgdn = ext(kc::PGDN), enter = ch('\r'), esc = ch('\x1b');
    FormResult walk(const std::vector<sky::platform::Key>& ks) {
        for (auto k : ks) push(k);
        return FORMEDIT(fields);
    }
};

TEST_F(FormEdit, PlannerHelpLines) {
    EXPECT_FALSE(runFeature([] { FORMEDIT(fields); }));
    EXPECT_SCREEN_ATTRS("form_planner_help");
    ASSERT_FALSE(script::state.tones.empty());
    EXPECT_EQ(script::state.tones[0], (script::Tone{80, 0.03}));
}

TEST_F(FormEdit, CalculatorHelpLines) {
    style = &calculatorStyle;
    EXPECT_FALSE(runFeature([] { FORMEDIT(fields); }));
    EXPECT_SCREEN_ATTRS("form_calculator_help");
}

TEST_F(FormEdit, PlannerReadsEveryFieldBackFromTheScreen) {
    FormResult r = walk({enter, enter, enter});
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.texts, (std::vector<std::string>{"NORTHEAS", "OLD NAME", "12"}));
}

TEST_F(FormEdit, PlannerKeepsEditsOfFieldsLeftWithArrows) {
    std::vector<sky::platform::Key> ks = {down};
    for (char c : std::string("new one")) ks.push_back(ch(c));
    ks.insert(ks.end(), {up, ch('s'), pgdn, enter});
    FormResult r = walk(ks);
    EXPECT_TRUE(r.completed);
    // The eighth character of the heading is not part of the field: it
    // stays on the screen and is read back with it.
    EXPECT_EQ(r.texts, (std::vector<std::string>{"S      S", "NEW ONE", "12"}));
    // The screen shows what was typed, in the normal colours.
    EXPECT_EQ(textAt(7, 20, 9), "new one  ");
    EXPECT_EQ(attrAt(7, 20), ATTRIB(14, 1));
}

TEST_F(FormEdit, ShortFieldFilledEndsTheWalk) {
    FormResult r = walk({pgdn, ch('a'), ch('b')});
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.texts[2], "AB");
}

TEST_F(FormEdit, UpOnTheFirstAndDownOnTheLastStay) {
    FormResult r = walk({up, ch('x'), enter, pgdn, down, ch('9'), ch('9')});
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.texts, (std::vector<std::string>{"X      S", "OLD NAME", "99"}));
}

TEST_F(FormEdit, EscCancels) {
    FormResult r = walk({down, ch('Q'), esc});
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(textAt(7, 20, 2), "Q ");
    EXPECT_TRUE(script::state.keys.empty());
}

TEST_F(FormEdit, CalculatorKeepsTheTextsOfTheWalk) {
    style = &calculatorStyle;
    // Field 2 is edited and left with Down: it keeps what it showed before.
    FormResult r = walk({ext(kc::END), ch('T'), enter, ch('N'), ch('E'), ch('W'), down, ch('7'), ch('7')});
    EXPECT_TRUE(r.completed);
    ASSERT_EQ(r.texts.size(), 3u);
    EXPECT_EQ(r.texts[0], "NORTHET");
    EXPECT_EQ(r.texts[1], "OLD NAME" + std::string(15, ' '));
    EXPECT_EQ(r.texts[2], "77");
    EXPECT_EQ(textAt(7, 20, 4), "NEW ");
}

TEST_F(FormEdit, CalculatorEnterKeepsBlanks) {
    style = &calculatorStyle;
    FormResult r = walk({enter, enter, enter});
    EXPECT_EQ(r.texts[0], "NORTHEA");
    EXPECT_EQ(r.texts[1], "OLD NAME" + std::string(14, ' '));
    EXPECT_EQ(r.texts[2], "12");
}

TEST_F(FormEdit, CalculatorEscSetsTheNormalColours) {
    style = &calculatorStyle;
    FormResult r = walk({esc});
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(screen.fg, 14);
    EXPECT_EQ(screen.bg, 1);
}

}  // namespace
