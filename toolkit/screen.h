// The 80x25 text screen: the grid of cells, the console state, and the
// drawing services every screen is built from. Texts are code page 437
// bytes. Rows and columns count from 1. Nothing here writes outside the
// grid: coordinates off the screen are clipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "toolkit/colours.h"

namespace sky::toolkit {

using platform::Cell;
constexpr int ROWS = platform::ROWS;
constexpr int COLS = platform::COLS;

// A rectangle of the screen, rows top..bottom and columns left..right.
struct Rect {
    int top = 1, left = 1, bottom = 1, right = 1;
    bool operator==(const Rect&) const = default;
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
void COLOR(int fg, int bg);
void LOCATE(int row, int col);
void PRINT(std::string_view text);         // cursor moves past the text
void PRINTLN(std::string_view text = {});  // then ends the line
// LOCATE, then PRINT.
void printAt(int row, int col, std::string_view text);
void VIEWPRINT(int top, int bottom);       // scrolling region
void CLS();
void CURSOR(bool visible);
uint8_t currentAttr();

// Direct operations: no cursor movement, current colour ignored.
void PRINTAT(int row, int col, std::string_view text, uint8_t attr);
void PAINTAT(int top, int left, int bottom, int right, uint8_t attr);

using ScreenBuffer = std::vector<Cell>;
int RECTSIZE(int top, int left, int bottom, int right);  // -1 when empty
void SAVESCREEN(ScreenBuffer& buffer, int top, int left, int bottom, int right);
void RESTSCREEN(const ScreenBuffer& buffer, int top, int left, int bottom, int right);
// The whole screen, rows 1-25, columns 1-80, into the program's buffer.
extern ScreenBuffer& wholeScreen;
void SAVEWHOLE();
void RESTWHOLE();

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
void BOXFRAME(int top, int left, int bottom, int right, int divider);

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
