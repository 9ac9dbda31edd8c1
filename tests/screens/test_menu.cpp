#include <gtest/gtest.h>

#include <stdexcept>

#include <string>
#include <utility>

#include "common/keys.h"
#include "screentest.h"
#include "toolkit/menu.h"

using namespace sky::toolkit;
using namespace sky::screentest;
namespace kc = sky::keys;

namespace {

const std::vector<std::string> plannerItems = {" Open Flight Plan ", " Load Old Plan ", " ZUMARA ", " DOS "};
const std::vector<std::string> calcItems = {" Numbers ", " Sunrise ", " Calendar ", " Dew Point ",
                                            " Time ",    " ZUMARA ",  " Quit "};

const uint8_t normalA = 0x1F, highA = 0x70, titleA = 0x07;

// A bar at row, column with perRow items a row, in the colours above.
MenuSpec bar(int row, int column, int perRow, std::string title = "") {
    return {.row = row,
            .column = column,
            .perRow = perRow,
            .title = std::move(title),
            .normalAttr = normalA,
            .highlightAttr = highA,
            .titleAttr = titleA};
}

class MenuBar : public ScreenTest {
protected:
    int planner() { return MENUBAR(plannerItems, bar(20, 14, 4)); }
    int calculator() {
        style = &calculatorStyle;
        return MENUBAR(calcItems, bar(19, 9, 7));
    }
};

TEST_F(MenuBar, PlannerLayout) {
    EXPECT_FALSE(runFeature([&] { planner(); }));
    EXPECT_EQ(textAt(20, 13, 18), " Open Flight Plan ");
    EXPECT_EQ(textAt(20, 32, 15), " Load Old Plan ");
    EXPECT_EQ(textAt(20, 48, 8), " ZUMARA ");
    EXPECT_EQ(textAt(20, 57, 5), " DOS ");
    EXPECT_EQ(attrAt(20, 13), highA);
    EXPECT_EQ(attrAt(20, 32), normalA);
    EXPECT_EQ(attrAt(20, 31), 7);  // the gap is not written
    EXPECT_EQ(textAt(24, 14, 52), "Use TAB Key or SPACE Bar to Select - ENTER to Choose");
}

TEST_F(MenuBar, CalculatorLayout) {
    EXPECT_FALSE(runFeature([&] { calculator(); }));
    const int columns[] = {8, 18, 28, 39, 51, 58, 67};
    for (size_t k = 0; k < calcItems.size(); ++k)
        EXPECT_EQ(textAt(19, columns[k], static_cast<int>(calcItems[k].size())), calcItems[k]) << k;
    EXPECT_EQ(textAt(24, 13, 53), "Use TAB Key or SPACE Bar to Select - ENTER to Execute");
}

TEST_F(MenuBar, Choices) {
    struct Case {
        const char* name;
        std::vector<sky::platform::Key> keys;
        int choice;
    };
    const Case cases[] = {
        {"enter", {ch('\r')}, 1},
        {"esc", {ch('\x1b')}, 0},
        {"tab", {ch('\t'), ch('\r')}, 2},
        {"space", {ch(' '), ch(' '), ch('\r')}, 3},
        {"tabWrapsToFirst", {ch('\t'), ch('\t'), ch('\t'), ch('\t'), ch('\r')}, 1},
        {"backspaceWrapsToLast", {ch('\b'), ch('\r')}, 4},
        {"delMovesBack", {ch('\t'), ch('\t'), ext(kc::DEL), ch('\r')}, 2},
        {"hotKeyLower", {ch('l')}, 2},
        {"hotKeyUpper", {ch('D')}, 4},
        {"unknownLetterIgnored", {ch('x'), ch('\r')}, 1},
        {"questionMark", {ch('\t'), ch('?')}, 2},
        {"extendedIgnored", {ext(kc::RIGHT), ext(kc::DOWN), ch('\r')}, 1},
    };
    for (const Case& c : cases) {
        resetAll();
        for (auto k : c.keys) push(k);
        EXPECT_EQ(planner(), c.choice) << c.name;
    }
}

TEST_F(MenuBar, HighlightFollowsAndStays) {
    keys("\t\t\r");
    EXPECT_EQ(planner(), 3);
    EXPECT_EQ(attrAt(20, 13), normalA);
    EXPECT_EQ(attrAt(20, 48), highA);
}

TEST_F(MenuBar, HotKeyChoosesWithoutMovingTheHighlight) {
    keys("z");
    EXPECT_EQ(planner(), 3);
    EXPECT_EQ(attrAt(20, 13), highA);
    EXPECT_EQ(attrAt(20, 48), normalA);
}

TEST_F(MenuBar, CalculatorHotKeys) {
    keys("s");
    EXPECT_EQ(calculator(), 2);
    keys("Z");
    EXPECT_EQ(calculator(), 6);
    // Two items begin with the letter: the first one wins.
    std::vector<std::string> items = {" Alpha ", " Beta ", " Bravo "};
    keys("b");
    EXPECT_EQ(MENUBAR(items, bar(5, 5, 3)), 2);
}

TEST_F(MenuBar, HotKeyNeedsExactlyOneLeadingBlank) {
    std::vector<std::string> items = {"Xray", "  Yoke", " zulu", "W ", " Quit"};
    keys("xyzwq");
    EXPECT_EQ(MENUBAR(items, bar(5, 5, 5)), 5);
    // An item of the letter alone has it as its hot key.
    std::vector<std::string> single = {" Go ", "Q"};
    keys("q");
    EXPECT_EQ(MENUBAR(single, bar(5, 5, 2)), 2);
}

TEST_F(MenuBar, TitleAndSecondRow) {
    std::vector<std::string> items = {" A ", " B ", " C ", " D ", " E ", " F "};
    EXPECT_FALSE(runFeature([&] { MENUBAR(items, bar(10, 1, 2, "Menu:")); }));
    // Column 1 becomes 2; the title takes (10, 1) and pushes the items right.
    EXPECT_EQ(textAt(10, 1, 5), "Menu:");
    EXPECT_EQ(attrAt(10, 1), titleA);
    EXPECT_EQ(textAt(10, 6, 8), " A   B  ");
    // Items past perRow go to the next row, once only.
    EXPECT_EQ(textAt(11, 6, 15), " C   D   E   F ");
    EXPECT_EQ(textAt(12, 6, 3), "   ");
}

// A bar with perRow and colours left out lays out and answers as the bar
// with them given: every item on one row, the normal colours.
TEST_F(MenuBar, SpecAndTable) {
    normal = NormalColours{15, 1};
    keys("  ");
    EXPECT_FALSE(runFeature([&] { MENUBAR(calcItems, bar(19, 9, 7)); }));
    const std::string text = screenText(), attrs = screenAttrs();
    resetAll();
    normal = NormalColours{15, 1};
    keys("  ");
    EXPECT_FALSE(runFeature([&] { MENUBAR(calcItems, MenuSpec{.row = 19, .column = 9}); }));
    EXPECT_EQ(screenText(), text);
    EXPECT_EQ(screenAttrs(), attrs);

    // A table: the chosen row's action, and nothing for Esc.
    std::vector<std::string> ran;
    const MenuTable table = {
        {" Open ", [&] { ran.push_back("open"); return MenuNext::Stay; }},
        {" Quit ", [&] { ran.push_back("quit"); return MenuNext::Leave; }},
    };
    keys(" \r");
    const MenuItem* item = menuChoice(table, {.row = 5, .column = 5});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->action(), MenuNext::Leave);
    EXPECT_EQ(ran, std::vector<std::string>{"quit"});
    EXPECT_EQ(textAt(5, 4, 13), " Open   Quit ");
    keys("\x1b");
    EXPECT_EQ(menuChoice(table, {.row = 5, .column = 5}), nullptr);
}

// A bar that leaves its window, or two items with one hot key, is a fault
// of the table: runMenu refuses it, naming the table, before drawing.
TEST_F(MenuBar, TablesThatDoNotFitOrShareAHotKeyAreRefused) {
    auto item = [](const char* label) { return MenuItem{label, [] { return MenuNext::Leave; }}; };
    const Rect window{18, 5, 20, 76};
    const MenuTable fits = {item(" Open "), item(" Quit ")};
    EXPECT_EQ(menuProblem(fits, {.row = 19, .column = 9}, window), "");
    const struct Case {
        const char* what;
        MenuTable table;
        MenuSpec bar;
        std::string problem;
    } cases[] = {
        {"past the right edge", {item(" Open "), item(std::string(64, 'x').c_str())}, {.row = 19, .column = 9},
         "item \"" + std::string(64, 'x') + "\" stands at row 19, columns 15-78, outside rows 18-20, columns 5-76"},
        {"below the window", {item(" Open "), item(" Quit ")}, {.row = 20, .column = 9, .perRow = 1},
         "item \" Quit \" stands at row 21, columns 8-13, outside rows 18-20, columns 5-76"},
        {"one hot key twice", {item(" Open "), item(" Quit "), item(" Output ")}, {.row = 19, .column = 9},
         "items \" Open \" and \" Output \" share the hot key O"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(menuProblem(c.table, c.bar, window), c.problem);
        try {
            runMenu(c.table, {.name = "the test's menu", .within = window, .bar = c.bar});
            ADD_FAILURE() << "runMenu ran the table";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), "menu the test's menu: " + c.problem);
        }
        EXPECT_EQ(textAt(24, 1, 80), std::string(80, ' '));  // no bar, no help line
    }
    // Labels without a leading blank have no hot key, so they never clash.
    EXPECT_EQ(menuProblem({item("Open"), item("Only")}, {.row = 19, .column = 9}, window), "");
    // Escape's item must be one of the table's.
    EXPECT_EQ(menuProblem(fits, {.row = 19, .column = 9}, window, " Quit "), "");
    EXPECT_EQ(menuProblem(fits, {.row = 19, .column = 9}, window, " Quit"), "no item \" Quit\" for Escape");
}

// Escape runs the item the menu names for it, wherever it stands: a row
// added after it does not take its place.
TEST_F(MenuBar, EscapeRunsTheNamedItem) {
    std::vector<std::string> ran;
    auto item = [&](const char* label, MenuNext next) {
        return MenuItem{label, [&ran, label, next] {
                            ran.push_back(label);
                            return next;
                        }};
    };
    const MenuTable table = {item(" Open ", MenuNext::Stay), item(" Quit ", MenuNext::Leave),
                             item(" Later ", MenuNext::Stay)};
    bool escaped = false;
    keys("\x1b");
    EXPECT_TRUE(runFeature([&] {
        runMenu(table, {.name = "the test's menu",
                        .within = {18, 5, 20, 76},
                        .bar = {.row = 19, .column = 9},
                        .escapeItem = " Quit ",
                        .escape = [&] {
                            escaped = true;
                            return MenuNext::Leave;
                        }});
    }));
    EXPECT_EQ(ran, std::vector<std::string>{" Quit "});
    EXPECT_FALSE(escaped);
}

// A line of key choices: the labels centred, a key outside them ignored,
// a small letter taken as its capital.
TEST_F(MenuBar, KeyChoices) {
    int ran = 0;
    const MenuTable table = {
        {"<A>lpha", [&] { ran = 1; return MenuNext::Leave; }},
        {"<B>ravo", [&] { ran = 2; return MenuNext::Leave; }},
    };
    keys("xb");
    const MenuItem* item = keyChoice(table, {.name = "the test's choices", .within = {10, 10, 14, 70}, .row = 12});
    ASSERT_NE(item, nullptr);
    item->action();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(textAt(12, 31, 18), "<A>lpha    <B>ravo");
    EXPECT_TRUE(script::state.keys.empty());
}

// A line of key choices past its window, or two items with one key, is a
// fault of the table: keyChoice refuses it, naming the table, before drawing.
TEST_F(MenuBar, KeyChoicesThatDoNotFitOrShareAKeyAreRefused) {
    auto item = [](std::string label) { return MenuItem{std::move(label), [] { return MenuNext::Leave; }}; };
    const Rect window{10, 10, 14, 70};
    const MenuTable fits = {item("<A>lpha"), item("<B>ravo")};
    EXPECT_EQ(keyChoiceProblem(fits, {.name = "fits", .within = window, .row = 12}), "");
    const std::string wide(57, 'x');
    const std::string full(80, 'x');
    const struct Case {
        const char* what;
        MenuTable table;
        int row;
        std::string problem;
    } cases[] = {
        {"past the window's sides", {item("<A>lpha"), item(wide)}, 12,
         "the line \"<A>lpha    " + wide + "\" stands at row 12, columns 6-73, outside rows 10-14, columns 10-70"},
        {"as wide as the screen", {item(full)}, 12,
         "the line \"" + full + "\" stands at row 12, columns 1-80, outside rows 10-14, columns 10-70"},
        {"below the window", fits, 15,
         "the line \"<A>lpha    <B>ravo\" stands at row 15, columns 31-48, outside rows 10-14, columns 10-70"},
        {"one key twice", {item("<A>lpha"), item("<B>ravo"), item("<A>nother")}, 12,
         "items \"<A>lpha\" and \"<A>nother\" share the key A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyChoiceRun run{.name = "the test's choices", .within = window, .row = c.row};
        EXPECT_EQ(keyChoiceProblem(c.table, run), c.problem);
        try {
            keyChoice(c.table, run);
            ADD_FAILURE() << "keyChoice ran the table";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(std::string(e.what()), "key choices the test's choices: " + c.problem);
        }
        EXPECT_EQ(textAt(c.row, 1, 80), std::string(80, ' '));  // no line drawn
    }
}

}  // namespace
