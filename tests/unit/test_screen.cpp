#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/scripted.h"
#include "toolkit/screen.h"
#include "toolkit/window.h"

using namespace sky::toolkit;

namespace {

class Console : public ::testing::Test {
protected:
    void SetUp() override {
        sky::platform::script::reset();
        resetScreen();
    }
    // Row r as text.
    static std::string row(int r) { return textAt(r, 1, screenCols); }
    static std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
};

TEST(Attrib, ColourPairs) {
    struct Case {
        int fg, bg, attr;
    };
    const Case cases[] = {{15, 1, 31}, {0, 7, 112}, {7, 0, 7}, {30, 1, 158}, {16, 0, 128}, {31, 7, 255}, {0, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(ATTRIB(c.fg, c.bg), c.attr) << c.fg << " on " << c.bg;
}

TEST_F(Console, PrintWrapsAtColumn80) {
    setColour(14, 1);
    moveCursor(3, 78);
    PRINT("ABCDE");
    EXPECT_EQ(textAt(3, 78, 3), "ABC");
    EXPECT_EQ(textAt(4, 1, 2), "DE");
    EXPECT_EQ(screen.row, 4);
    EXPECT_EQ(screen.col, 3);
    EXPECT_EQ(attrAt(4, 1), ATTRIB(14, 1));
    EXPECT_EQ(attrAt(4, 3), 7);
}

TEST_F(Console, PrintlnEndsTheLine) {
    moveCursor(5, 10);
    printLine("AB");
    EXPECT_EQ(screen.row, 6);
    EXPECT_EQ(screen.col, 1);
    printLine();
    EXPECT_EQ(screen.row, 7);
    // A full row already moved the cursor on: no blank line after it.
    printLine(std::string(80, 'x'));
    EXPECT_EQ(screen.row, 8);
    EXPECT_EQ(screen.col, 1);
    // The same when the full row and the line end are two writes.
    PRINT(std::string(80, 'y'));
    printLine();
    EXPECT_EQ(screen.row, 9);
    // A cursor placed at column 1 after a full row ends its line as usual.
    PRINT(std::string(80, 'z'));
    moveCursor(12, 1);
    printLine();
    EXPECT_EQ(screen.row, 13);
}

TEST_F(Console, LineEndOnLastRowOfRegionScrolls) {
    for (int r = 1; r <= 25; ++r) PRINTAT(r, 1, std::string(1, static_cast<char>('A' + r - 1)), 7);
    setColour(7, 1);
    moveCursor(24, 5);
    printLine("z");
    EXPECT_EQ(charAt(1, 1), 'B');  // row 1 scrolled away
    EXPECT_EQ(charAt(22, 1), 'W');
    EXPECT_EQ(textAt(23, 1, 5), "X   z");
    EXPECT_EQ(row(24), blanks(80));
    EXPECT_EQ(attrAt(24, 1), ATTRIB(7, 1));  // the new row in the current colours
    EXPECT_EQ(charAt(25, 1), 'Y');           // outside the region
    EXPECT_EQ(screen.row, 24);
}

TEST_F(Console, ScrollingRegion) {
    for (int r = 1; r <= 25; ++r) PRINTAT(r, 1, std::string(1, static_cast<char>('A' + r - 1)), 7);
    scrollRegion(5, 10);
    EXPECT_EQ(screen.row, 5);
    moveCursor(10, 1);
    printLine("q");
    EXPECT_EQ(charAt(4, 1), 'D');
    EXPECT_EQ(charAt(5, 1), 'F');
    EXPECT_EQ(charAt(9, 1), 'q');
    EXPECT_EQ(charAt(10, 1), ' ');
    EXPECT_EQ(charAt(11, 1), 'K');
    // Writing to the end of the region's last row wraps and scrolls too.
    moveCursor(10, 79);
    PRINT("12");
    EXPECT_EQ(textAt(9, 79, 2), "12");
    EXPECT_EQ(screen.row, 10);
    // Below the region the cursor stays on row 25 without scrolling.
    scrollRegion(1, 24);
    moveCursor(25, 1);
    printLine("bottom");
    EXPECT_EQ(textAt(25, 1, 6), "bottom");
    EXPECT_EQ(screen.row, 25);
}

TEST_F(Console, ClsBlanksEverythingInCurrentColours) {
    PRINTAT(25, 77, "junk", 0x4F);
    scrollRegion(3, 8);
    setColour(15, 1);
    moveCursor(7, 7);
    clearScreen();
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(row(r), blanks(80));
        EXPECT_EQ(attrAt(r, 1), 31);
        EXPECT_EQ(attrAt(r, 80), 31);
    }
    EXPECT_EQ(screen.row, 1);
    EXPECT_EQ(screen.col, 1);
}

TEST_F(Console, PrintatAndPaintat) {
    PRINTAT(2, 79, "ABCD", 0x1E);
    EXPECT_EQ(textAt(2, 79, 2), "AB");
    EXPECT_EQ(textAt(3, 1, 2), "CD");
    EXPECT_EQ(attrAt(3, 2), 0x1E);
    EXPECT_EQ(screen.row, 1);  // no cursor movement
    PRINTAT(5, 5, "", 0x70);
    EXPECT_EQ(attrAt(5, 5), 7);
    PAINTAT({2, 79, 3, 80}, 0x70);
    EXPECT_EQ(charAt(2, 79), 'A');
    EXPECT_EQ(attrAt(2, 79), 0x70);
    EXPECT_EQ(attrAt(3, 80), 0x70);
    EXPECT_EQ(attrAt(3, 1), 0x1E);
}

TEST(Rect, InteriorGrowContainsAndRanges) {
    const Rect box{5, 10, 8, 14};
    EXPECT_EQ(box.interior(), (Rect{6, 11, 7, 13}));
    EXPECT_EQ(box.grow(2), (Rect{3, 8, 10, 16}));
    EXPECT_EQ(box.grow(1).interior(), box);
    struct Case {
        int row, col;
        bool inside;
    } cases[] = {{5, 10, true},  {8, 14, true},  {6, 12, true}, {4, 10, false},
                 {9, 14, false}, {5, 9, false}, {5, 15, false}};
    for (const Case& c : cases) EXPECT_EQ(box.contains(c.row, c.col), c.inside) << c.row << "," << c.col;
    std::vector<int> rows, cols;
    for (int r : box.rows()) rows.push_back(r);
    for (int c : box.columns()) cols.push_back(c);
    EXPECT_EQ(rows, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(cols, (std::vector<int>{10, 11, 12, 13, 14}));
    // A rectangle of one row and column has an empty interior, with no rows.
    const Rect cell{3, 3, 3, 3};
    EXPECT_FALSE(cell.empty());
    EXPECT_TRUE(cell.interior().empty());
    EXPECT_TRUE(cell.interior().rows().empty());
    EXPECT_TRUE(cell.grow(-3).columns().empty());
}

TEST_F(Console, SaveAndRestoreRectangles) {
    EXPECT_EQ(rectSize({1, 1, 25, 80}), 2000);
    EXPECT_EQ(rectSize({5, 10, 5, 10}), 1);
    EXPECT_EQ(rectSize({5, 10, 4, 10}), -1);
    EXPECT_EQ(rectSize({5, 10, 5, 9}), -1);
    EXPECT_EQ(rectSize({INT_MIN, INT_MIN, INT_MAX, INT_MAX}), INT_MAX);

    PRINTAT(10, 10, "hello", 0x1F);
    ScreenBuffer b;
    SAVESCREEN(b, {10, 10, 11, 14});
    EXPECT_EQ(static_cast<int>(b.size()), rectSize({10, 10, 11, 14}));
    EXPECT_EQ(b[0], (Cell{'h', 0x1F}));
    EXPECT_EQ(b[5], (Cell{' ', 7}));
    PRINTAT(10, 10, "XXXXX", 0x70);
    RESTSCREEN(b, {10, 10, 11, 14});
    EXPECT_EQ(textAt(10, 10, 5), "hello");
    EXPECT_EQ(attrAt(10, 14), 0x1F);

    saveWholeScreen();
    EXPECT_EQ(wholeScreen.size(), 2000u);
    setColour(7, 4);
    clearScreen();
    restoreWholeScreen();
    EXPECT_EQ(textAt(10, 10, 5), "hello");
    EXPECT_EQ(attrAt(1, 1), 7);
}

TEST_F(Console, CenterlineColumns) {
    struct Case {
        int length, column;
    };
    const Case cases[] = {{52, 14}, {27, 26}, {1, 39}, {22, 29}, {78, 1}, {79, 1}};
    for (const auto& c : cases) {
        resetScreen();
        CENTERLINE(12, std::string(static_cast<size_t>(c.length), 'x'));
        EXPECT_EQ(charAt(12, c.column), 'x') << c.length;
        if (c.column > 1) {
            EXPECT_EQ(charAt(12, c.column - 1), ' ') << c.length;
        }
        EXPECT_EQ(screen.col, c.column + c.length) << c.length;
    }
    resetScreen();
    CENTERLINE(7, "");
    EXPECT_EQ(screen.row, 7);
    EXPECT_EQ(screen.col, 40);
    EXPECT_EQ(row(7), blanks(80));

    // A full-width text stays on its row: no wrap, no scroll.
    resetScreen();
    PRINTAT(1, 1, "top", 7);
    CENTERLINE(24, std::string(85, 'w'));
    EXPECT_EQ(row(24), std::string(80, 'w'));
    EXPECT_EQ(textAt(1, 1, 3), "top");
    EXPECT_EQ(screen.row, 24);
}

TEST_F(Console, AbsurdCoordinatesStayOnTheGrid) {
    const int far[] = {INT_MIN, -100000, -3, 0, 26, 81, 100000, INT_MAX};
    for (int a : far)
        for (int b : far) {
            PRINTAT(a, b, "abc", 0x4F);
            PAINTAT({a, b, 25, 80}, 0x4F);
            PAINTAT({1, 1, a, b}, 0x4F);
            ScreenBuffer buf;
            SAVESCREEN(buf, {a, b, 25, 80});
            RESTSCREEN(buf, {a, b, 25, 80});
            BOXFRAME({a, b, 20, 60}, 1);
            BOXFRAME({3, 3, a, b}, 1);
            WINDOW({.box = {a, b, 20, 60},
                    .fg = 15,
                    .bg = 1,
                    .grow = true,
                    .shadow = true,
                    .titleFg = 14,
                    .title = "T"});
            WINDOW({.box = {3, 3, a, b},
                    .style = Frame::Single,
                    .fg = 15,
                    .bg = 1,
                    .shadow = true,
                    .shadowAttr = 0x08,
                    .titleFg = 14,
                    .title = "Title"});
            moveCursor(a, b);
            PRINT("x");
            CENTERLINE(a, "c");
        }
    PRINTAT(25, 79, "xyz", 7);  // the end of the grid
    EXPECT_EQ(textAt(25, 79, 2), "xy");
    EXPECT_EQ(charAt(0, 0), ' ');
    EXPECT_EQ(charAt(26, 81), ' ');
    EXPECT_EQ(textAt(1, INT_MAX - 1, 3), "   ");
}

// A box whose frame lies wholly beside or beyond the grid draws nothing: no
// side lands in a neighbouring row's cells. (BOXFRAME's corners are its
// coordinates; a window's frame lies one cell outside its interior.)
TEST_F(Console, BoxesOffTheGridDrawNothing) {
    const int frames[][4] = {
        {5, -5, 10, -2}, {5, INT_MIN, 10, 0}, {5, 81, 10, 90}, {5, 82, 10, INT_MAX},
        {-9, 10, 0, 20}, {26, 10, 30, 20}, {-9, -9, -2, -2}, {26, 81, 40, 99},
    };
    const std::string blank = screenText();
    for (const auto& b : frames) {
        BOXFRAME({b[0], b[1], b[2], b[3]}, 1);
        EXPECT_EQ(screenText(), blank) << "BOXFRAME " << b[0] << "," << b[1] << "," << b[2] << "," << b[3];
        const int interior[4] = {b[0] + 1, b[1] + 1, b[2] - 1, b[3] - 1};
        WINDOW({.box = {interior[0], interior[1], interior[2], interior[3]},
                .fg = 15,
                .bg = 1,
                .grow = true,
                .titleFg = 14,
                .title = "T"});
        EXPECT_EQ(screenText(), blank) << "WINDOW " << b[0] << "," << b[1] << "," << b[2] << "," << b[3];
    }
}

}  // namespace
