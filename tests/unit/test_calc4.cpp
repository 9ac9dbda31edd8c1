// The chain calculator's state machine: key sequences against the display
// field, the accumulator and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "calculator/calc4.h"

using namespace sky::calc;

namespace {

struct Pressed {
    ChainState state;
    std::string display = "             0";  // as the screen starts
    ChainShow lastShow = ChainShow::Zero;
    int beeps = 0, refusals = 0;
    bool left = false;
};

// Keys as characters; '\r' is Enter, '\x1b' Escape, '\0' an extended key.
Pressed press(const std::string& keys) {
    Pressed r;
    for (char c : keys) {
        ChainStep step = chainKey(r.state, static_cast<uint8_t>(c));
        r.beeps += step.beep;
        r.refusals += step.refused;
        r.left = r.left || step.leave;
        if (step.show != ChainShow::Unchanged) {
            r.display = chainDisplay(r.state, step.show);
            r.lastShow = step.show;
        }
    }
    return r;
}

std::string field(const std::string& text) { return std::string(14 - text.size(), ' ') + text; }

TEST(ChainCalculator, Sequences) {
    struct Case {
        const char* keys;
        const char* shown;     // the display field, without its left blanks
        double accumulator;
        ChainShow show;
    } cases[] = {
        {"5+3=", "8", 8, ChainShow::Accumulator},
        {"5+3==", "11", 11, ChainShow::Accumulator},      // = repeats + 3
        {"5+3==+2=", "16", 16, ChainShow::Accumulator},   // + applies the kept 3 once more
        {"7/2=", "3.5", 3.5, ChainShow::Accumulator},
        {"2*3=", "6", 6, ChainShow::Accumulator},
        {"2*3\r", "6", 6, ChainShow::Accumulator},        // Enter is =
        {"5-5=", "0", 0, ChainShow::Accumulator},
        {"5-5=+", "0", 5, ChainShow::Accumulator},        // the next operator loads 5 anew
        {"5-5=+2=", "7", 7, ChainShow::Accumulator},
        {"5+", "5", 5, ChainShow::Entry},                 // loading leaves the display
        {"5+3", "3", 5, ChainShow::Entry},
        {"3-10=", "-7", -7, ChainShow::Accumulator},
        {"1.5*1.5=", "2.25", 2.25, ChainShow::Accumulator},
        {".5+.25=", ".75", .75, ChainShow::Accumulator},  // no zero before the point
        {"5=", "5", 5, ChainShow::Entry},                 // nothing held: 5 is loaded
        {"5==", "5", 5, ChainShow::Accumulator},          // no operation pending
        {"+", "0", 0, ChainShow::Zero},                   // empty entry loads 0
        {"5+3=4", "34", 8, ChainShow::Entry},             // the kept entry grows
        {"12C", "0", 0, ChainShow::Zero},
        {"5+12C", "0", 5, ChainShow::Zero},               // one C cancels the entry only
        {"5+12CC", "0", 0, ChainShow::Zero},              // a second clears the accumulator
        {"5+C", "0", 0, ChainShow::Zero},                 // C after an operator clears it too
        {"5+12c=", "0", 5, ChainShow::Zero},              // lower-case c; = has no entry
        {"40000+1=", "0", 0, ChainShow::Accumulator},     // refused at 32000 and more
        {"31999+1=", "32000", 32000, ChainShow::Accumulator},
        {"31999+1=+", "0", 0, ChainShow::Accumulator},    // the + refuses at 32000
        {"8/0=", "0", 0, ChainShow::Accumulator},         // division by nothing refused
        {"1/3=", ".333333333333", 1.0 / 3, ChainShow::Accumulator},
        {"2/3=", ".666666666667", 2.0 / 3, ChainShow::Accumulator},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Pressed r = press(c.keys);
        if (c.show != ChainShow::Unchanged) {
            EXPECT_EQ(r.lastShow, c.show);
        }
        EXPECT_EQ(r.display, field(c.shown));
        EXPECT_DOUBLE_EQ(r.state.accumulator, c.accumulator);
    }
}

TEST(ChainCalculator, RefusalsSoundTheToneAndEmptyTheEntry) {
    Pressed r = press("40000+1=");
    EXPECT_EQ(r.refusals, 1);
    EXPECT_TRUE(r.state.entry.empty());
    EXPECT_EQ(r.beeps, 0);
    // After the refusal the next entry starts afresh and is loaded.
    r = press("40000+1=7+1=");
    EXPECT_EQ(r.display, field("8"));
    EXPECT_EQ(press("8/0=").refusals, 1);
}

TEST(ChainCalculator, EntryLimits) {
    Pressed r = press("123456789012345");
    EXPECT_EQ(r.beeps, 1);  // the 15th digit
    EXPECT_EQ(r.state.entry, "12345678901234");
    EXPECT_EQ(r.display, "12345678901234");

    r = press("1.2.3");
    EXPECT_EQ(r.beeps, 1);  // the second point
    EXPECT_EQ(r.state.entry, "1.23");
    EXPECT_TRUE(r.state.point);

    r = press("1.2+.5.");  // the operator emptied the entry and its point
    EXPECT_EQ(r.beeps, 1);
    EXPECT_EQ(r.state.entry, ".5");
}

TEST(ChainCalculator, OtherKeysBeepAndEscapeLeaves) {
    Pressed r = press(std::string("5x\0 %", 5));
    EXPECT_EQ(r.beeps, 4);
    EXPECT_EQ(r.state.entry, "5");
    EXPECT_FALSE(r.left);
    EXPECT_TRUE(press("12+\x1b").left);
}

TEST(ChainCalculator, PendingOperation) {
    struct Case {
        char key;
        int16_t op;
    } cases[] = {{'+', 1}, {'-', 2}, {'*', 3}, {'/', 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Pressed r = press(std::string("9") + c.key);
        EXPECT_EQ(r.state.pendingOp, c.op);
        EXPECT_TRUE(r.state.entry.empty());
    }
}

TEST(ChainCalculator, LongResultsFitTheDisplay) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {8, " 8"},
        {-7, "-7"},
        {1.0 / 3, " .333333333333"},
        {-1.0 / 3, "-.333333333333"},
        {1e20 / 3, " 3.3333333E+19"},
        {-1e20 / 3, "-3.3333333E+19"},
        {1e-5 / 3, " 3.3333333E-06"},
        {12345678901234.0, " 12345678901234"},  // 15 characters: one digit less
        {1234567890123.0, " 1234567890123"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string t = fittedText(c.x);
        EXPECT_LE(t.size(), 14u);
        if (std::string(c.text).size() <= 14) {
            EXPECT_EQ(t, c.text);
        }
    }
    EXPECT_EQ(fittedText(12345678901234.0), " 1.2345679E+13");
}

}  // namespace
