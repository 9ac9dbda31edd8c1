#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screentest.h"
#include "toolkit/screen.h"
#include "toolkit/window.h"

using namespace sky::toolkit;
using namespace sky::screentest;

namespace {

class Window : public ScreenTest {};

TEST_F(Window, MenuWindowFrameAndShadow) {
    PRINTAT(1, 1, repeat('.', 2000), 7);  // to see what is cleared
    WINDOW({.box = {18, 5, 21, 76}, .fg = 15, .bg = 1, .shadow = true, .title = " Menu "});
    EXPECT_EQ(textAt(17, 4, 10), "\xC9[ Menu ]\xCD");
    EXPECT_EQ(textAt(17, 6, 6), " Menu ");
    EXPECT_EQ(charAt(17, 77), 0xBB);
    EXPECT_EQ(textAt(18, 5, 72), repeat(' ', 72));
    EXPECT_EQ(attrAt(18, 5), ATTRIB(15, 1));
    EXPECT_EQ(textAt(22, 4, 74), "\xC8" + repeat('\xCD', 72) + "\xBC");
    for (int r = 18; r <= 22; ++r) {
        EXPECT_EQ(textAt(r, 2, 2), "\xB0\xB0");
        EXPECT_EQ(attrAt(r, 2), 0);
        EXPECT_EQ(attrAt(r, 3), 0);
        EXPECT_EQ(charAt(r, 1), '.');
    }
    EXPECT_EQ(textAt(23, 2, 74), repeat('\xB0', 74));
    EXPECT_EQ(attrAt(23, 75), 0);
    EXPECT_EQ(textAt(23, 76, 2), "..");
    EXPECT_EQ(charAt(17, 3), '.');  // no shadow above row 18
    EXPECT_FALSE(screen.cursorVisible);
    EXPECT_SCREEN_ATTRS("window_menu");
}

TEST_F(Window, FiveStyles) {
    WINDOW({.box = {3, 3, 4, 12}, .style = Frame::Single, .fg = 7, .bg = 0});
    WINDOW({.box = {3, 18, 4, 27}, .fg = 7, .bg = 0});
    WINDOW({.box = {3, 33, 4, 42}, .style = Frame::DoubleSides, .fg = 7, .bg = 0});
    WINDOW({.box = {3, 48, 4, 57}, .style = Frame::DoubleRules, .fg = 7, .bg = 0});
    PRINTAT(8, 1, repeat('.', 80), 7);
    PRINTAT(9, 1, repeat('.', 80), 7);
    WINDOW({.box = {9, 63, 9, 72}, .style = Frame::None, .fg = 0, .bg = 7});
    // Style 0 is style 5.
    WINDOW({.box = {9, 3, 9, 12}, .style = static_cast<Frame>(0), .fg = 0, .bg = 7});
    EXPECT_EQ(textAt(2, 2, 12), "\xDA" + repeat('\xC4', 10) + "\xBF");
    EXPECT_EQ(textAt(3, 2, 12), "\xB3" + repeat(' ', 10) + "\xB3");
    EXPECT_EQ(textAt(5, 2, 12), "\xC0" + repeat('\xC4', 10) + "\xD9");
    EXPECT_EQ(textAt(2, 32, 12), "\xD6" + repeat('\xC4', 10) + "\xB7");
    EXPECT_EQ(textAt(5, 47, 12), "\xD4" + repeat('\xCD', 10) + "\xBE");
    for (int r = 8; r <= 10; ++r) {
        EXPECT_EQ(textAt(r, 62, 12), repeat(' ', 12));
        EXPECT_EQ(attrAt(r, 62), 0x70);
        EXPECT_EQ(charAt(r, 61), r == 10 ? ' ' : '.');
        EXPECT_EQ(textAt(r, 2, 12), repeat(' ', 12));
    }
    EXPECT_SCREEN_ATTRS("window_styles");
}

TEST_F(Window, TitleRules) {
    // Interior width 10: a title of 7 (w - 3) fits, one of 8 does not.
    WINDOW(
        {.box = {3, 5, 4, 14}, .style = Frame::Single, .fg = 7, .bg = 0, .title = "1234567"});
    EXPECT_EQ(textAt(2, 4, 12), "\xDA[1234567]\xC4\xBF");
    WINDOW(
        {.box = {8, 5, 9, 14}, .style = Frame::Single, .fg = 7, .bg = 0, .title = "12345678"});
    EXPECT_EQ(textAt(7, 4, 12), "\xDA" + repeat('\xC4', 10) + "\xBF");

    // Its own colour: the brackets keep the frame colour.
    WINDOW({.box = {13, 5, 14, 24}, .fg = 15, .bg = 1, .titleFg = 14, .title = " Pick "});
    EXPECT_EQ(textAt(12, 4, 9), "\xC9[ Pick ]");
    EXPECT_EQ(attrAt(12, 5), ATTRIB(15, 1));
    for (int c = 6; c <= 11; ++c) EXPECT_EQ(attrAt(12, c), ATTRIB(14, 1)) << c;
    EXPECT_EQ(attrAt(12, 12), ATTRIB(15, 1));
    // A title that does not fit is not drawn in its colour either.
    WINDOW({.box = {18, 5, 19, 8}, .fg = 15, .bg = 1, .titleFg = 14, .title = " Pick "});
    EXPECT_EQ(textAt(17, 4, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");
    EXPECT_EQ(attrAt(17, 6), ATTRIB(15, 1));
    EXPECT_SCREEN_ATTRS("window_titles");
}

TEST_F(Window, GrowthFromTheCentre) {
    // Interior 5-15 x 10-69: the centre box is not drawn; the title
    // " Menu " (6) needs a box 9 wide, so the first drawing has none.
    auto frames = windowFrames({5, 10, 15, 69}, true, 6);
    const std::vector<WindowFrame> expected = {
        {9, 37, 11, 42, false},  {8, 34, 12, 45, true},  {7, 31, 13, 48, true},   {6, 28, 14, 51, true},
        {5, 25, 15, 54, true},   {5, 22, 15, 57, true},  {5, 19, 15, 60, true},   {5, 16, 15, 63, true},
        {5, 13, 15, 66, true},   {5, 10, 15, 69, true},
    };
    EXPECT_EQ(frames, expected);
    EXPECT_EQ(windowFrames({5, 10, 15, 69}, false, 6), (std::vector<WindowFrame>{{5, 10, 15, 69, true}}));
    // A single cell grows in no steps and is drawn once.
    EXPECT_EQ(windowFrames({5, 10, 5, 10}, true, 0), (std::vector<WindowFrame>{{5, 10, 5, 10, false}}));

    PRINTAT(1, 1, repeat('.', 2000), 7);
    WindowSpec menu{.box = {5, 10, 15, 69},
                    .fg = 15,
                    .bg = 1,
                    .grow = true,
                    .shadow = true,
                    .titleFg = 14,
                    .title = " Menu "};
    WINDOW(menu);
    EXPECT_SCREEN_ATTRS("window_grown");
    // Drawn grown or straight away, the window ends the same.
    std::string grown = screenAttrs() + screenText();
    PRINTAT(1, 1, repeat('.', 2000), 7);
    menu.grow = false;
    WINDOW(menu);
    EXPECT_EQ(screenAttrs() + screenText(), grown);
}

TEST_F(Window, StyleFiveWithShadow) {
    PRINTAT(1, 1, repeat('.', 2000), 7);
    WINDOW({.box = {10, 20, 12, 40}, .style = Frame::None, .fg = 7, .bg = 4, .shadow = true});
    for (int r = 9; r <= 13; ++r) {
        EXPECT_EQ(textAt(r, 19, 23), repeat(' ', 23)) << r;
        EXPECT_EQ(attrAt(r, 19), ATTRIB(7, 4));
        EXPECT_EQ(charAt(r, 42), '.');
    }
    EXPECT_EQ(charAt(8, 19), '.');
    EXPECT_EQ(textAt(14, 17, 23), repeat('\xB0', 23));
    EXPECT_SCREEN_ATTRS("window_plain_shadow");
}

TEST_F(Window, ShadowAttribute) {
    WINDOW({.box = {10, 20, 11, 30},
            .style = Frame::Single,
            .fg = 7,
            .bg = 0,
            .shadow = true,
            .shadowAttr = 0x08});
    EXPECT_EQ(charAt(10, 17), 0xB0);
    EXPECT_EQ(attrAt(10, 17), 0x08);
    EXPECT_EQ(attrAt(13, 29), 0x08);  // two columns left of the frame's corner
    EXPECT_EQ(charAt(13, 30), ' ');
}

// A window with its colours and style left out draws exactly what the same
// window with every one of them given draws: the frame in the normal
// colours, double lines, the title in the frame colour.
TEST_F(Window, LeftOutMeansTheNormalDrawing) {
    struct Case {
        const char* what;
        WindowSpec leftOut, given;
    };
    const std::vector<Case> cases = {
        {"menu window, normal colours",
         {.box = {18, 5, 20, 76}, .shadow = true, .title = " Menu "},
         {.box = {18, 5, 20, 76}, .fg = 15, .bg = 1, .shadow = true, .titleFg = 15,
          .title = " Menu "}},
        {"growing, single, own colours",
         {.box = {8, 10, 12, 70}, .style = Frame::Single, .fg = Color::yellow,
          .bg = Color::black, .grow = true, .titleFg = Color::white, .title = " Temperature "},
         {.box = {8, 10, 12, 70}, .style = Frame::Single, .fg = 14, .bg = 0, .grow = true,
          .titleFg = 15, .title = " Temperature "}},
        {"no frame, shadow attribute",
         {.box = {3, 30, 5, 50}, .style = Frame::None, .fg = Color::lightGrey,
          .bg = Color::red, .shadow = true, .shadowAttr = 0x08},
         {.box = {3, 30, 5, 50}, .style = Frame::None, .fg = 7, .bg = 4, .shadow = true,
          .shadowAttr = 0x08}},
        {"double sides, blinking",
         {.box = {3, 3, 4, 20}, .style = Frame::DoubleSides, .fg = Color::lightGrey | Color::blink},
         {.box = {3, 3, 4, 20}, .style = Frame::DoubleSides, .fg = 23, .bg = 1}},
        {"double rules", {.box = {3, 3, 4, 20}, .style = Frame::DoubleRules},
         {.box = {3, 3, 4, 20}, .style = Frame::DoubleRules, .fg = 15, .bg = 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        normal = NormalColours{15, 1};
        WINDOW(c.given);
        const std::string text = screenText(), attrs = screenAttrs();
        resetAll();
        normal = NormalColours{15, 1};
        WINDOW(c.leftOut);
        EXPECT_EQ(screenText(), text);
        EXPECT_EQ(screenAttrs(), attrs);
    }
}

}  // namespace
