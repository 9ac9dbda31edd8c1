#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/keys.h"
#include "toolkit/input.h"

using namespace sky::toolkit;
using sky::platform::Key;
namespace kc = sky::keys;

namespace {

TEST(DigitsOnly, Cases) {
    struct Case {
        const char* text;
        bool notNumber;
        int number;
    };
    const Case cases[] = {
        {"123", false, 123}, {"12345", false, 1234}, {"12A", true, 0}, {"", false, 0},
        {"0042", false, 42}, {" 12", true, 0},       {"-1", true, 0},  {"9999", false, 9999},
    };
    for (const Case& c : cases) {
        DigitsResult r = DIGITSONLY(c.text);
        EXPECT_EQ(r.notNumber, c.notNumber) << c.text;
        if (!c.notNumber) {
            EXPECT_EQ(r.number, c.number) << c.text;
        }
    }
}

TEST(LinePromptParse, WholeNumbers) {
    struct Case {
        const char* line;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"12", true, 12},       {"  -7 ", true, -7},     {"", true, 0},          {"32767", true, 32767},
        {"-32768", true, -32768}, {"32768", false, 0},   {"-32769", false, 0},   {"2.5", true, 2},
        {"3.5", true, 4},       {"1E3", true, 1000},     {"abc", false, 0},      {"12a", false, 0},
        {"1,2", false, 0},      {"+5", true, 5},         {".", false, 0},        {"1e", false, 0},
        {"32767.4", true, 32767}, {"32767.5", false, 0},
    };
    for (const Case& c : cases) {
        int16_t v = -99;
        EXPECT_EQ(parseInt(c.line, v), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.line;
        }
    }
}

TEST(LinePromptParse, RealNumbers) {
    struct Case {
        const char* line;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"12.5", true, 12.5f}, {" .5", true, 0.5f},  {"-3.", true, -3.0f}, {"", true, 0.0f},
        {"1D2", true, 100.0f}, {"1e39", false, 0},   {"x", false, 0},      {"1.2.3", false, 0},
        {"0.1", true, 0.1f},
    };
    for (const Case& c : cases) {
        float v = -99;
        EXPECT_EQ(parseReal(c.line, v), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.line;
        }
    }
}

TEST(LinePromptParse, Texts) {
    struct Case {
        const char* line;
        bool ok;
        const char* value;
    };
    const Case cases[] = {
        {"KSFO", true, "KSFO"},         {"  San Jose  ", true, "San Jose"}, {"A,B", false, ""},
        {"A,", false, ""},              {"\"A, B\"", true, "A, B"},         {" \"open", true, "open"},
        {"\"A\" x", false, ""},         {"\"A\"  ", true, "A"},             {"", true, ""},
    };
    for (const Case& c : cases) {
        std::string v = "?";
        EXPECT_EQ(parseText(c.line, v), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.line;
        }
    }
}

// ---- the field editor's key machine ----

Key ch(char c) { return Key{static_cast<uint8_t>(c), 0}; }
Key ext(uint8_t scan) { return Key{0, scan}; }

const Key ENTER = ch('\r'), ESC = ch('\x1b'), BS = ch('\b'), CTRLC = ch('\x03'), R = ext(kc::RIGHT),
          L = ext(kc::LEFT), HOME = ext(kc::HOME), END = ext(kc::END), INS = ext(kc::INS), DEL = ext(kc::DEL),
          CEND = ext(kc::CTRL_END), CR = ext(kc::CTRL_RIGHT), CL = ext(kc::CTRL_LEFT), DOWN = ext(kc::DOWN);

// Keys applied one by one up to the first that ends the edit.
struct Edited {
    FieldState state;
    FieldStep last;
    size_t taken = 0;
};

Edited edit(std::string_view text, int width, const std::vector<Key>& keys) {
    Edited e{FieldState(text, width), {}, 0};
    for (Key k : keys) {
        e.last = fieldKey(e.state, k);
        ++e.taken;
        if (e.last.end != FieldEnd::None) break;
    }
    return e;
}

std::string padded(const std::string& text, int width) { return text + std::string(static_cast<size_t>(width) - text.size(), ' '); }

TEST(FieldKeys, StartState) {
    struct Case {
        const char* text;
        int width;
        std::string field;
        int used;
    } cases[] = {
        {"", 5, "     ", 0},
        {"   ", 5, "     ", 0},
        {"AB  ", 6, "AB    ", 2},
        {"ABCDEFG", 4, "ABCD", 7},               // longer than the field: used beyond it
        {"OLD NAME               ", 22, padded("OLD NAME", 22), 23},  // as the form editor passes it
        {"A B", 3, "A B", 3},
        {"ABC", 0, "", 3},
        {"ABC", -2, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        FieldState s(c.text, c.width);
        EXPECT_EQ(s.field, c.field);
        EXPECT_EQ(s.used, c.used);
        EXPECT_EQ(s.cursor, 1);
        EXPECT_FALSE(s.insert);
        EXPECT_EQ(s.value(), c.field.substr(0, static_cast<size_t>(std::min(c.used, std::max(c.width, 0)))));
    }
}

TEST(FieldKeys, Sequences) {
    const std::string oldName = "OLD NAME" + std::string(15, ' ');  // 23 characters for 22 cells
    struct Case {
        const char* why;
        std::string text;
        int width;
        std::vector<Key> keys;
        int cursor, used;
        std::string value;
        FieldEnd end;
        size_t taken;
    } cases[] = {
        {"Enter keeps the whole field", oldName, 22, {ENTER}, 1, 23, padded("OLD NAME", 22), FieldEnd::Accepted, 1},
        {"End on the last cell", oldName, 22, {END}, 22, 23, padded("OLD NAME", 22), FieldEnd::None, 1},
        {"typing at cell 1 replaces", oldName, 22, {ch('X'), ENTER}, 2, 1, "X", FieldEnd::Accepted, 2},
        {"short field full", "12", 2, {ch('A'), ch('B'), ch('Q')}, 3, 2, "AB", FieldEnd::Accepted, 2},
        {"short field after Right", "12 ", 2, {R, ch('Z'), ch('Q')}, 3, 3, "1Z", FieldEnd::Accepted, 2},
        {"one-cell field", "", 1, {ch('A')}, 2, 1, "A", FieldEnd::Accepted, 1},
        {"typing past the end ignored", "", 3, {ch('A'), ch('B'), ch('C'), ch('D')}, 4, 3, "ABC", FieldEnd::None, 4},
        {"Right stops before the last", "ABC", 10, {R, R, R}, 2, 3, "ABC", FieldEnd::None, 3},
        {"Left stops at cell 1", "ABC", 10, {L, L}, 1, 3, "ABC", FieldEnd::None, 2},
        {"End of an empty field", "", 10, {END}, 1, 0, "", FieldEnd::None, 1},
        {"insert moves the rest", "ABC", 10, {R, INS, ch('X'), ch('Y')}, 4, 5, "AXYBC", FieldEnd::None, 4},
        {"insert refused when full", "ABCD", 4, {R, INS, ch('X')}, 2, 4, "ABCD", FieldEnd::None, 3},
        {"Home ends insert", "ABC", 10, {R, INS, HOME, R, ch('X')}, 3, 3, "AXC", FieldEnd::None, 5},
        {"Backspace closes up", "ABCD", 10, {R, R, BS}, 2, 3, "ACD", FieldEnd::None, 3},
        {"Backspace at cell 1", "ABC", 10, {BS}, 1, 3, "ABC", FieldEnd::None, 1},
        {"Del of a blank past the value", "AB", 10, {CR, DEL}, 3, 2, "AB", FieldEnd::None, 2},
        {"Ctrl-End cuts the rest", "AB CD", 10, {CR, CEND}, 4, 3, "AB ", FieldEnd::None, 2},
        {"word right, word left", "AB CD EF", 10, {CR, CR, CL}, 4, 8, "AB CD EF", FieldEnd::None, 3},
        {"word right to the end", "AB", 10, {CR}, 3, 2, "AB", FieldEnd::None, 1},
        {"word right at the end leaves", "AB", 10, {CR, CR, ch('X')}, 3, 2, "AB", FieldEnd::Left, 2},
        {"Esc", "AB", 10, {ch('X'), ESC}, 2, 1, "X", FieldEnd::Left, 2},
        {"Down", "AB", 10, {DOWN, ch('X')}, 1, 2, "AB", FieldEnd::Left, 1},
        {"Ctrl-C", "ABC", 4, {R, ch('X'), CTRLC, ch('Y')}, 3, 3, "AXC", FieldEnd::Stopped, 3},
        {"control characters ignored", "AB", 10, {ch('\x01'), ch('\x7f'), ch('\t')}, 1, 2, "AB", FieldEnd::None, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Edited e = edit(c.text, c.width, c.keys);
        EXPECT_EQ(e.state.cursor, c.cursor);
        EXPECT_EQ(e.state.used, c.used);
        EXPECT_EQ(e.state.value(), c.value);
        EXPECT_EQ(e.last.end, c.end);
        EXPECT_EQ(e.taken, c.taken);
        EXPECT_EQ(e.state.field.size(), static_cast<size_t>(c.width));
    }
}

// What the screen loop draws after each kind of key.
TEST(FieldKeys, WhatToDraw) {
    struct Case {
        const char* why;
        std::vector<Key> before;
        Key key;
        bool blanked;
        int typedCell;
        FieldShow show;
        FieldEnd end;
        int exitKey;
    } cases[] = {
        {"typing at cell 1", {}, ch('X'), true, 1, FieldShow::Field, FieldEnd::None, 0},
        {"typing further on", {R}, ch('X'), false, 2, FieldShow::Field, FieldEnd::None, 0},
        {"typing in insert mode", {INS}, ch('X'), false, 0, FieldShow::Field, FieldEnd::None, 0},
        {"insert mode on", {}, INS, false, 0, FieldShow::Field, FieldEnd::None, 0},
        {"insert mode off", {INS}, INS, false, 0, FieldShow::Nothing, FieldEnd::None, 0},
        {"Right", {}, R, false, 0, FieldShow::Cursor, FieldEnd::None, 0},
        {"Left at cell 1", {}, L, false, 0, FieldShow::Cursor, FieldEnd::None, 0},
        {"Home", {R}, HOME, false, 0, FieldShow::Cursor, FieldEnd::None, 0},
        {"End", {}, END, false, 0, FieldShow::Cursor, FieldEnd::None, 0},
        {"word right", {}, CR, false, 0, FieldShow::Cursor, FieldEnd::None, 0},
        {"word left", {CR}, CL, false, 0, FieldShow::Cursor, FieldEnd::None, 0},
        {"Del", {}, DEL, false, 0, FieldShow::Field, FieldEnd::None, 0},
        {"Ctrl-End", {}, CEND, false, 0, FieldShow::Field, FieldEnd::None, 0},
        {"Backspace", {R}, BS, false, 0, FieldShow::Field, FieldEnd::None, 0},
        {"Backspace at cell 1", {}, BS, false, 0, FieldShow::Nothing, FieldEnd::None, 0},
        {"a control character", {}, ch('\x01'), false, 0, FieldShow::Nothing, FieldEnd::None, 0},
        {"Enter", {}, ENTER, false, 0, FieldShow::Nothing, FieldEnd::Accepted, 0},
        {"Esc", {}, ESC, false, 0, FieldShow::Nothing, FieldEnd::Left, 27},
        {"Down", {}, DOWN, false, 0, FieldShow::Nothing, FieldEnd::Left, 80},
        {"PgUp", {}, ext(kc::PGUP), false, 0, FieldShow::Nothing, FieldEnd::Left, 73},
        {"word left at cell 1", {}, CL, false, 0, FieldShow::Nothing, FieldEnd::Left, 115},
        {"Ctrl-C", {}, CTRLC, false, 0, FieldShow::Nothing, FieldEnd::Stopped, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FieldState s = edit("AB CD", 10, c.before).state;
        FieldStep step = fieldKey(s, c.key);
        EXPECT_EQ(step.blanked, c.blanked);
        EXPECT_EQ(step.typedCell, c.typedCell);
        EXPECT_EQ(step.show, c.show);
        EXPECT_EQ(step.end, c.end);
        EXPECT_EQ(step.exitKey, c.exitKey);
    }
    // A short field filled ends after drawing its last character.
    FieldState s("", 2);
    fieldKey(s, ch('A'));
    FieldStep step = fieldKey(s, ch('B'));
    EXPECT_EQ(step.typedCell, 2);
    EXPECT_EQ(step.end, FieldEnd::Accepted);
}

// ---- the line entry's key machine ----

TEST(LineKeys, Sequences) {
    struct Case {
        const char* why;
        std::vector<Key> keys;
        std::string text;
        std::vector<LineAction> actions;
    } cases[] = {
        {"typed and ended", {ch('A'), ch('B'), BS, ch('C'), ENTER}, "AC",
         {LineAction::Typed, LineAction::Typed, LineAction::RubbedOut, LineAction::Typed, LineAction::Done}},
        {"Esc starts over", {ch('H'), ch('I'), ESC, ch('X'), ENTER}, "X",
         {LineAction::Typed, LineAction::Typed, LineAction::Cleared, LineAction::Typed, LineAction::Done}},
        {"Esc on nothing", {ESC}, "", {LineAction::Abandoned}},
        {"Enter on nothing", {ENTER}, "", {LineAction::Done}},
        {"refused keys", {BS, DOWN, ch('\t'), ch('\x7f'), CTRLC, ch(' '), ch('~')}, " ~",
         {LineAction::Refused, LineAction::Refused, LineAction::Refused, LineAction::Refused, LineAction::Refused,
          LineAction::Typed, LineAction::Typed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::string text;
        std::vector<LineAction> actions;
        for (Key k : c.keys) actions.push_back(lineKey(text, k).action);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(actions, c.actions);
    }
    // Esc blanks the text and the arrow after it.
    std::string text = "ABC";
    LineStep step = lineKey(text, ESC);
    EXPECT_EQ(step.cleared, 4u);
    EXPECT_EQ(text, "");
}

}  // namespace
