// The 80x25 text screen: the grid of cells, the console state, and the
// drawing services every screen is built from. Texts are code page 437
// bytes. Rows and columns count from 1. Nothing here writes outside the
// grid: coordinates off the screen are clipped.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "toolkit/colours.h"

namespace sky::toolkit {

using platform::Cell;
constexpr int screenRows = platform::screenRows;
constexpr int screenCols = platform::screenCols;

// The rows or columns first to last of a rectangle, for a range-for.
struct LineRange {
    int first = 1, last = 0;
    struct Iterator {
        int at;
        int operator*() const { return at; }
        Iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator==(const Iterator&) const = default;
    };
    Iterator begin() const { return {first}; }
    Iterator end() const { return {std::max(first, last + 1)}; }
    bool empty() const { return last < first; }
};

// A rectangle of the screen, rows top..bottom and columns left..right
// (empty when bottom is above top or right left of left).
struct Rect {
    int top = 1, left = 1, bottom = 1, right = 1;
    bool operator==(const Rect&) const = default;

    bool empty() const { return bottom < top || right < left; }
    // The rectangle larger by n on every side (smaller for n below 0).
    Rect grow(int n) const { return {top - n, left - n, bottom + n, right + n}; }
    // What lies inside a frame drawn on the rectangle's edge.
    Rect interior() const { return grow(-1); }
    bool contains(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    // Its rows top..bottom and columns left..right, none when empty.
    LineRange rows() const { return {top, bottom}; }
    LineRange columns() const { return {left, right}; }
};

struct Screen {
    platform::Grid cells;
    int row = 1, col = 1;          // cursor
    bool cursorVisible = false;
    int fg = 7, bg = 0;            // current colour pair (fg 0-31)
    int scrollTop = 1, scrollBottom = 24;
};

// The one screen of the program (in the program state).
extern Screen& screen;

// Console operations: cursor based, in the current colour.
void setColour(int fg, int bg);
void moveCursor(int row, int col);
void PRINT(std::string_view text);         // cursor moves past the text
void printLine(std::string_view text = {});  // then ends the line
// moveCursor, then PRINT.
void moveAndPrint(int row, int col, std::string_view text);
void scrollRegion(int top, int bottom);       // scrolling region
void clearScreen();
void showCursor(bool visible);
uint8_t currentAttr();

// Direct operations: no cursor movement, current colour ignored.
void PRINTAT(int row, int col, std::string_view text, uint8_t attr);
void PAINTAT(const Rect& area, uint8_t attr);

// The whole screen and its bottom row.
constexpr Rect fullScreen{1, 1, screenRows, screenCols};
constexpr Rect bottomRow{screenRows, 1, screenRows, screenCols};

using ScreenBuffer = std::vector<Cell>;
int rectSize(const Rect& area);  // -1 when empty
void SAVESCREEN(ScreenBuffer& buffer, const Rect& area);
void RESTSCREEN(const ScreenBuffer& buffer, const Rect& area);
// The whole screen, rows 1-25, columns 1-80, into the program's buffer.
extern ScreenBuffer& wholeScreen;
void saveWholeScreen();
void restoreWholeScreen();

// A short notice on row 25 over what was there, kept until clear()
// puts that back.
class Notice {
public:
    void show(std::string_view text, uint8_t attr);
    void clear();

private:
    ScreenBuffer saved_;
    bool shown_ = false;
};

void WIPESCREEN(uint8_t attr);
void CENTERLINE(int row, std::string_view text);
// A double frame on the rectangle's edge; divider above 0 adds two rules
// across it, three rows below its top and two above its bottom.
void BOXFRAME(const Rect& frame, int divider);

// Reading the screen.
uint8_t charAt(int row, int col);
uint8_t attrAt(int row, int col);
std::string textAt(int row, int col, int length);  // characters shown there

// Hand the grid to the terminal (done before every wait).
void present();

// Tests: the grid as 25 lines of UTF-8 text, and the attributes as 25
// lines of 80 hex-digit pairs.
std::string screenText();
std::string screenAttrs();

// Fill the whole grid with blanks in attribute 7 and reset the console.
void resetScreen();

}  // namespace sky::toolkit
