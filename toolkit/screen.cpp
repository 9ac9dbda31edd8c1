#include "toolkit/screen.h"

#include <algorithm>

#include "platform/cp437.h"

namespace sky::toolkit {

Screen screen;
ScreenBuffer wholeScreen(ROWS * COLS);

namespace {

bool onScreen(int row, int col) { return row >= 1 && row <= ROWS && col >= 1 && col <= COLS; }

Cell& at(int row, int col) { return screen.cells[row - 1][col - 1]; }

// Scroll rows top..bottom up by one; the bottom row becomes blanks.
void scrollUp(int top, int bottom) {
    top = std::max(top, 1);
    bottom = std::min(bottom, ROWS);
    if (top > bottom) return;
    for (int r = top; r < bottom; ++r)
        for (int c = 1; c <= COLS; ++c) at(r, c) = at(r + 1, c);
    for (int c = 1; c <= COLS; ++c) at(bottom, c) = Cell{32, currentAttr()};
}

// Cursor to the next row: at the bottom of the scrolling region the region
// scrolls; on the last screen row it stays.
void nextLine() {
    screen.col = 1;
    if (screen.row == screen.scrollBottom) {
        scrollUp(screen.scrollTop, screen.scrollBottom);
    } else if (screen.row < ROWS) {
        ++screen.row;
    }
}

}  // namespace

uint8_t ATTRIB(int fg, int bg) {
    return static_cast<uint8_t>(((fg & 16) * 8) | ((bg & 7) * 16) | (fg & 15));
}

void COLOR(int fg, int bg) {
    screen.fg = fg;
    screen.bg = bg;
}

uint8_t currentAttr() { return ATTRIB(screen.fg, screen.bg); }

void LOCATE(int row, int col) {
    screen.row = std::clamp(row, 1, ROWS);
    screen.col = std::clamp(col, 1, COLS);
}

void PRINT(std::string_view text) {
    uint8_t a = currentAttr();
    for (char c : text) {
        if (onScreen(screen.row, screen.col)) at(screen.row, screen.col) = Cell{static_cast<uint8_t>(c), a};
        if (++screen.col > COLS) nextLine();
    }
}

void PRINTLN(std::string_view text) {
    PRINT(text);
    nextLine();
}

void VIEWPRINT(int top, int bottom) {
    top = std::clamp(top, 1, ROWS);
    bottom = std::clamp(bottom, 1, ROWS);
    if (top > bottom) std::swap(top, bottom);
    screen.scrollTop = top;
    screen.scrollBottom = bottom;
    screen.row = top;
    screen.col = 1;
}

void CLS() {
    Cell blank{32, currentAttr()};
    for (auto& row : screen.cells)
        for (auto& cell : row) cell = blank;
    screen.row = 1;
    screen.col = 1;
}

void CURSOR(bool visible) { screen.cursorVisible = visible; }

void PRINTAT(std::string_view text, int row, int col, uint8_t attr) {
    while (col > COLS) {
        col -= COLS;
        ++row;
    }
    for (char c : text) {
        if (col > COLS) {
            col = 1;
            ++row;
        }
        if (row > ROWS) return;
        if (onScreen(row, col)) at(row, col) = Cell{static_cast<uint8_t>(c), attr};
        ++col;
    }
}

void PAINTAT(int top, int left, int bottom, int right, uint8_t attr) {
    for (int r = std::max(top, 1); r <= std::min(bottom, ROWS); ++r)
        for (int c = std::max(left, 1); c <= std::min(right, COLS); ++c) at(r, c).attr = attr;
}

int RECTSIZE(int top, int left, int bottom, int right) {
    if (bottom < top || right < left) return -1;
    return (bottom - top + 1) * (right - left + 1);
}

void SAVESCREEN(ScreenBuffer& buffer, int top, int left, int bottom, int right) {
    int n = RECTSIZE(top, left, bottom, right);
    buffer.assign(n > 0 ? static_cast<size_t>(n) : 0, Cell{});
    size_t i = 0;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c, ++i)
            if (onScreen(r, c)) buffer[i] = at(r, c);
}

void RESTSCREEN(const ScreenBuffer& buffer, int top, int left, int bottom, int right) {
    size_t i = 0;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c, ++i) {
            if (i >= buffer.size()) return;
            if (onScreen(r, c)) at(r, c) = buffer[i];
        }
}

void SAVEWHOLE() { SAVESCREEN(wholeScreen, 1, 1, ROWS, COLS); }
void RESTWHOLE() { RESTSCREEN(wholeScreen, 1, 1, ROWS, COLS); }

void WIPESCREEN(uint8_t attr) {
    static constexpr int order[8] = {0, 7, 1, 6, 2, 5, 3, 4};
    for (int pass : order) {
        for (int r = 1; r <= ROWS; ++r)
            for (int g = 0; g < COLS; g += 8) at(r, g + pass + 1) = Cell{32, attr};
        present();
        platform::sleepTicks(0.5 * 18.2 / 8);
    }
}

void CENTERLINE(int row, std::string_view text) {
    int col = (COLS - static_cast<int>(text.size())) / 2;
    LOCATE(row, std::max(col, 1));
    PRINT(text);
}

void BOXFRAME(int top, int left, int bottom, int right, int divider) {
    uint8_t a = currentAttr();
    int w = right - left - 1;
    if (w < 0) return;
    auto line = [&](int row, char l, char m, char r) {
        std::string s(1, l);
        s.append(static_cast<size_t>(w), m);
        s += r;
        PRINTAT(s, row, left, a);
    };
    line(top, '\xC9', '\xCD', '\xBB');
    for (int r = top + 1; r < bottom; ++r) {
        PRINTAT("\xBA", r, left, a);
        PRINTAT("\xBA", r, right, a);
    }
    line(bottom, '\xC8', '\xCD', '\xBC');
    if (divider > 0) {
        line(top + 3, '\xCC', '\xCD', '\xB9');
        line(bottom - 2, '\xCC', '\xCD', '\xB9');
    }
    LOCATE(bottom, right);
}

uint8_t charAt(int row, int col) { return onScreen(row, col) ? at(row, col).ch : 32; }
uint8_t attrAt(int row, int col) { return onScreen(row, col) ? at(row, col).attr : 0; }

std::string textAt(int row, int col, int length) {
    std::string s;
    for (int i = 0; i < length; ++i) s += static_cast<char>(charAt(row, col + i));
    return s;
}

void present() { platform::present(screen.cells, screen.row, screen.col, screen.cursorVisible); }

std::string screenText() {
    std::string out;
    for (auto& row : screen.cells) {
        for (auto& cell : row) platform::appendUtf8(out, cell.ch);
        out += '\n';
    }
    return out;
}

std::string screenAttrs() {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    for (auto& row : screen.cells) {
        for (auto& cell : row) {
            out += hex[cell.attr >> 4];
            out += hex[cell.attr & 15];
        }
        out += '\n';
    }
    return out;
}

void resetScreen() {
    screen = Screen{};
    for (auto& row : screen.cells)
        for (auto& cell : row) cell = Cell{32, 7};
}

}  // namespace sky::toolkit
