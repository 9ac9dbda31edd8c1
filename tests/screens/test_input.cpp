#include <gtest/gtest.h>

#include "common/keys.h"
#include "screentest.h"
#include "toolkit/input.h"
#include "toolkit/texts.h"

using namespace sky::toolkit;
using namespace sky::screentest;
namespace kc = sky::keys;

namespace {

class LineIn : public ScreenTest {};

TEST_F(LineIn, BackspaceEditsAndEnterLeavesTheText) {
    normal = {14, 1};
    moveCursor(10, 20);
    keys("AB\bC\r");
    EXPECT_EQ(LINEIN(), "AC");
    EXPECT_EQ(textAt(10, 20, 4), "AC  ");
    EXPECT_EQ(attrAt(10, 20), ATTRIB(14, 1));
    EXPECT_EQ(script::state.beeps, 0);
}

TEST_F(LineIn, BlinkingArrowFollowsTheText) {
    normal = {14, 1};
    moveCursor(10, 20);
    keys("AB");
    EXPECT_FALSE(runFeature([] { LINEIN(); }));
    EXPECT_EQ(textAt(10, 20, 3), "AB\x10");
    EXPECT_EQ(attrAt(10, 22), ATTRIB(30, 1));
    EXPECT_EQ(screen.col, 23);
    EXPECT_EQ(screen.fg, 14);
    EXPECT_EQ(screen.bg, 1);
}

TEST_F(LineIn, EscClearsTheEntryAndStartsOver) {
    moveCursor(5, 10);
    keys("HELLO\x1bXY\r");
    EXPECT_EQ(LINEIN(), "XY");
    EXPECT_EQ(textAt(5, 10, 7), "XY     ");
}

TEST_F(LineIn, EscOnAnEmptyEntryReturnsNothing) {
    PRINTAT(5, 10, "zzz", 7);
    moveCursor(5, 10);
    keys("\x1b");
    EXPECT_EQ(LINEIN(), "");
    EXPECT_EQ(textAt(5, 10, 3), "  z");
}

TEST_F(LineIn, RefusedKeysBeep) {
    moveCursor(5, 10);
    keys("\b");
    push(ext(kc::UP));
    keys("\t1\r");
    EXPECT_EQ(LINEIN(), "1");
    EXPECT_EQ(script::state.beeps, 3);
}

TEST_F(LineIn, ContinuesOnTheNextRow) {
    moveCursor(5, 78);
    keys("ABCD");
    runFeature([] { LINEIN(); });
    EXPECT_EQ(textAt(5, 78, 3), "ABC");
    EXPECT_EQ(textAt(6, 1, 2), "D\x10");
}

TEST_F(LineIn, BackspaceAcrossTheRowEnd) {
    moveCursor(5, 79);
    keys("ABC\b\b\r");
    EXPECT_EQ(LINEIN(), "A");
    EXPECT_EQ(textAt(5, 79, 2), "A ");
    EXPECT_EQ(textAt(6, 1, 2), "  ");
}

TEST_F(LineIn, NeverWritesPastTheLastCell) {
    PRINTAT(24, 77, "keep", 7);
    moveCursor(25, 79);
    keys("ABCDEF\b\r");
    EXPECT_EQ(LINEIN(), "ABCDE");
    EXPECT_EQ(textAt(25, 79, 2), "AB");
    EXPECT_EQ(textAt(24, 77, 4), "keep");
    EXPECT_EQ(textAt(25, 1, 4), "    ");
}

// ---------------------------------------------------------------- FIELDIN

class FieldIn : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        lockShown = 0;
        normal = {15, 1};
    }
    // A field shown on the screen at row 5, column 10, as the form editor
    // passes it: the W + 1 characters from its first column.
    FieldResult edit(std::string_view shown, int width) {
        PRINTAT(5, 10, shown, ATTRIB(15, 1));
        moveCursor(5, 10);
        return FIELDIN(textAt(5, 10, width + 1), width);
    }
};

TEST_F(FieldIn, EnterReturnsTheWholeFieldWithItsBlanks) {
    keys("\r");
    FieldResult r = edit("OLD NAME", 22);
    EXPECT_EQ(r.text, "OLD NAME" + std::string(14, ' '));
    EXPECT_FALSE(r.ended);
}

TEST_F(FieldIn, TypingAtTheFirstCellReplacesTheValue) {
    keys("X\r");
    FieldResult r = edit("OLD NAME", 22);
    EXPECT_EQ(r.text, "X");
    EXPECT_EQ(textAt(5, 10, 22), "X" + std::string(21, ' '));
    EXPECT_EQ(attrAt(5, 10), ATTRIB(15, 1));
    EXPECT_FALSE(screen.cursorVisible);
}

TEST_F(FieldIn, EndGoesToTheLastCell) {
    push(ext(kc::END));
    runFeature([&] { edit("OLD NAME", 22); });
    EXPECT_EQ(screen.row, 5);
    EXPECT_EQ(screen.col, 10 + 21);
    EXPECT_TRUE(screen.cursorVisible);
    EXPECT_EQ(attrAt(5, 10), ATTRIB(1, 15));  // the normal colours reversed
}

TEST_F(FieldIn, TypingOverTheMiddle) {
    push(ext(kc::RIGHT));
    push(ext(kc::RIGHT));
    push(ext(kc::RIGHT));
    push(ext(kc::RIGHT));
    keys("MAN\r");
    EXPECT_EQ(edit("OLD NAME", 22).text, "OLD MANE" + std::string(14, ' '));
}

TEST_F(FieldIn, ShortFieldEndsWhenFull) {
    keys("AB");
    keys("Q");
    FieldResult r = edit("12", 2);
    EXPECT_EQ(r.text, "AB");
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(script::state.keys.size(), 1u);
}

TEST_F(FieldIn, ShortFieldAfterMovingRightTakesOneCharacter) {
    push(ext(kc::RIGHT));
    keys("Z");
    keys("Q");
    FieldResult r = edit("12", 2);
    EXPECT_EQ(r.text, "1Z");
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(script::state.keys.size(), 1u);
}

TEST_F(FieldIn, ExitKeys) {
    struct Case {
        sky::platform::Key key;
        int exitKey;
    };
    const Case cases[] = {
        {ext(kc::DOWN), 80}, {ext(kc::UP), 72},   {ext(kc::PGUP), 73},
        {ext(kc::PGDN), 81}, {ext(kc::F1), 59},   {ch('\x1b'), 27},
        {ext(kc::CTRL_LEFT), 115},  // at the first cell
    };
    for (const Case& c : cases) {
        resetAll();
        push(c.key);
        FieldResult r = edit("ABC", 10);
        EXPECT_TRUE(r.ended) << c.exitKey;
        EXPECT_EQ(r.exitKey, c.exitKey);
        EXPECT_EQ(r.text, "ABC" + std::string(7, ' ')) << c.exitKey;
    }
}

// Fields given straight (not from the screen): L is the text's length
// without its trailing blanks.
struct EditCase {
    const char* name;
    std::string text;
    int width;
    std::vector<sky::platform::Key> keys;
    std::string result;
};

class FieldEdits : public FieldIn, public ::testing::WithParamInterface<EditCase> {};

TEST_P(FieldEdits, Result) {
    const EditCase& c = GetParam();
    for (auto k : c.keys) push(k);
    push(ch('\r'));
    moveCursor(5, 10);
    FieldResult r = FIELDIN(c.text, c.width);
    EXPECT_EQ(r.text, c.result);
    EXPECT_FALSE(r.ended);
}

const sky::platform::Key R = ext(kc::RIGHT), CR = ext(kc::CTRL_RIGHT), CL = ext(kc::CTRL_LEFT),
                         INS = ext(kc::INS), DEL = ext(kc::DEL), CEND = ext(kc::CTRL_END),
                         BS = ch('\b'), HOME = ext(kc::HOME), END = ext(kc::END);

INSTANTIATE_TEST_SUITE_P(
    Keys, FieldEdits,
    ::testing::Values(
        EditCase{"empty", "", 5, {}, ""},
        EditCase{"blanks", "   ", 5, {}, ""},
        EditCase{"trailingBlanksCut", "AB  ", 6, {}, "AB"},
        EditCase{"tooLongCutToWidth", "ABCDEFG", 4, {}, "ABCD"},
        EditCase{"insertInTheMiddle", "ABC", 10, {R, INS, ch('X')}, "AXBC"},
        EditCase{"insertIgnoredWhenFull", "ABCD", 4, {R, INS, ch('X')}, "ABCD"},
        EditCase{"homeEndsInsert", "ABC", 10, {R, INS, HOME, R, ch('X')}, "AXC"},
        EditCase{"backspaceAfterWordRight", "ABC", 10, {CR, BS}, "AB"},
        EditCase{"backspaceAtFirstIgnored", "ABC", 10, {BS}, "ABC"},
        EditCase{"delAtCursor", "ABC", 10, {DEL}, "BC"},
        EditCase{"delPastTheTextKeepsIt", "", 10, {ch('A'), ch('B'), DEL}, "AB"},
        EditCase{"ctrlEndCutsTheRest", "AB CD", 10, {CR, CEND}, "AB "},
        EditCase{"wordRightThenType", "AB CD", 10, {CR, ch('X')}, "AB XD"},
        EditCase{"wordLeft", "AB CD", 10, {CR, CR, CL, ch('X')}, "AB XD"},
        EditCase{"rightStopsBeforeTheLast", "ABC", 10, {R, R, R, ch('X')}, "AXC"},
        EditCase{"endOnTheLastButOne", "ABCD", 10, {END, ch('X')}, "ABXD"},
        EditCase{"typingLengthens", "AB", 10, {CR, ch('C'), ch('D')}, "ABCD"},
        EditCase{"controlCharactersIgnored", "AB", 10, {ch('\x01'), ch('\x7f')}, "AB"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(FieldIn, CtrlCReturnsTheWholeFieldAsItStands) {
    keys("AB\x03");
    FieldResult r = edit("OLD", 6);
    EXPECT_EQ(r.text, "AB    ");
    EXPECT_FALSE(r.ended);
    EXPECT_EQ(attrAt(5, 10), ATTRIB(1, 15));  // no final drawing
    EXPECT_EQ(screen.fg, 1);
}

TEST_F(FieldIn, CalculatorColours) {
    style = &calculatorStyle;
    push(ext(kc::RIGHT));
    runFeature([&] { edit("ABC", 5); });
    EXPECT_EQ(attrAt(5, 10), ATTRIB(0, 14));
    keys("\r");
    edit("ABC", 5);
    EXPECT_EQ(attrAt(5, 10), ATTRIB(14, 0));
    EXPECT_EQ(screen.fg, 14);
    keys("\x03");
    edit("ABC", 5);
    EXPECT_EQ(screen.fg, 15);
    EXPECT_EQ(screen.bg, 1);
}

TEST_F(FieldIn, CapsLockShowsTheIndicatorWithAClick) {
    keys("A");
    script::lockChange({false, true, false, false});
    keys("\r");
    EXPECT_EQ(edit("OLD", 6).text, "A");
    EXPECT_EQ(textAt(25, 73, 7), "CAP\xDB\xDB\xDB\xDB");
    EXPECT_EQ(attrAt(25, 73), ATTRIB(1, 15));
    ASSERT_EQ(script::state.tones.size(), 1u);
    EXPECT_EQ(script::state.tones[0], (script::Tone{464, 0.3}));

    // The next call knows it is shown already.
    PRINTAT(25, 73, "       ", 7);
    keys("\r");
    edit("OLD", 6);
    EXPECT_EQ(textAt(25, 73, 7), "       ");
    EXPECT_EQ(script::state.tones.size(), 1u);

    // Both off again: the empty strip.
    script::lockChange({false, false, false, false});
    keys("\r");
    edit("OLD", 6);
    EXPECT_EQ(textAt(25, 73, 7), LOCKSTRIP[0]);
    EXPECT_EQ(script::state.tones.back(), (script::Tone{400, 0.3}));
}

TEST_F(FieldIn, FirstCallShowsOnlyALockThatIsOn) {
    keys("\r");
    edit("OLD", 6);
    EXPECT_EQ(textAt(25, 73, 7), "       ");
    EXPECT_TRUE(script::state.tones.empty());

    script::state.locks.num = true;
    script::state.locks.caps = true;
    keys("\r");
    edit("OLD", 6);
    EXPECT_EQ(textAt(25, 73, 7), LOCKSTRIP[3]);
    EXPECT_EQ(script::state.tones.back(), (script::Tone{496, 0.3}));
}

// ---------------------------------------------------------- line prompts

class LinePrompt : public ScreenTest {};

TEST_F(LinePrompt, NumberAfterRedo) {
    moveCursor(7, 15);
    keys("abc\r40000\r1,2\r12\r");
    EXPECT_EQ(inputInt("Enter airplane TAS please "), 12);
    EXPECT_EQ(textAt(7, 15, 31), "Enter airplane TAS please ? abc");
    EXPECT_EQ(textAt(8, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(9, 1, 33), "Enter airplane TAS please ? 40000");
    EXPECT_EQ(textAt(10, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(11, 1, 31), "Enter airplane TAS please ? 1,2");
    EXPECT_EQ(textAt(12, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(13, 1, 30), "Enter airplane TAS please ? 12");
    EXPECT_EQ(screen.row, 14);
    EXPECT_EQ(screen.col, 1);
}

TEST_F(LinePrompt, EditingTheLine) {
    moveCursor(14, 18);
    keys("KXX\b\bLAX\x1bKSFO  \r");
    EXPECT_EQ(inputText("Name"), "KSFO");
    EXPECT_EQ(textAt(14, 18, 14), "Name? KSFO    ");
}

TEST_F(LinePrompt, TextWithTwoItemsRepeats) {
    moveCursor(3, 1);
    keys("A,B\r\"A,B\"\r");
    EXPECT_EQ(inputText("Where"), "A,B");
    EXPECT_EQ(textAt(4, 1, 15), "Redo from start");
    EXPECT_EQ(textAt(5, 1, 12), "Where? \"A,B\"");
}

TEST_F(LinePrompt, RealNumber) {
    moveCursor(15, 18);
    keys("12.5.\r-12.5\r");
    EXPECT_FLOAT_EQ(inputReal("What is the distance to this checkpoint? "), -12.5f);
    EXPECT_EQ(textAt(16, 1, 15), "Redo from start");
}

// ------------------------------------------------- keys typed as UTF-8

// What a UTF-8 terminal types: each character the code page holds is that
// character in every line and field input; one it lacks (the euro sign, a
// smiley, which the code page has only as the picture of a control code)
// beeps and gives nothing.
TEST(TypedKeys, Utf8CharactersInEveryInput) {
    const std::string typed = "\xC3\x91" "a\xE2\x82\xAC" "\xC3\xA9\xC3\xBC\xE2\x98\xBA\xC2\xB0\xC3\x9F";  // Ña€éü☺°ß
    const std::string want = "\xA5" "a\x82\x81\xF8\xE1";
    struct Case {
        const char* what;
        std::string (*input)();
    } cases[] = {
        {"LINEIN", [] { return LINEIN(); }},
        {"FIELDIN", [] { return FIELDIN("", 10).text; }},
        {"line prompt", [] { return inputText("Name"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshStart();
        moveCursor(5, 10);
        script::typeUtf8(typed + "\r");
        EXPECT_EQ(c.input(), want);
        EXPECT_EQ(script::state.beeps, 2);
    }
}

}  // namespace
