#include "toolkit/screen.h"

#include <algorithm>
#include <climits>

#include "text/cp437.h"
#include "toolkit/screenstate.h"

namespace sky::toolkit {

namespace {

bool onScreen(int row, int col) { return row >= 1 && row <= screenRows && col >= 1 && col <= screenCols; }

Cell& at(int row, int col) { return screen.cells[row - 1][col - 1]; }

int clampCoord(long long v, int lo, int hi) { return static_cast<int>(std::clamp<long long>(v, lo, hi)); }

// Scroll rows top..bottom up by one; the bottom row becomes blanks.
void scrollUp(int top, int bottom) {
    top = std::max(top, 1);
    bottom = std::min(bottom, screenRows);
    if (top > bottom) return;
    for (int r = top; r < bottom; ++r)
        for (int c = 1; c <= screenCols; ++c) at(r, c) = at(r + 1, c);
    for (int c = 1; c <= screenCols; ++c) at(bottom, c) = Cell{32, currentAttr()};
}

// Cursor to the next row: at the bottom of the scrolling region the region
// scrolls; on the last screen row it stays.
void nextLine() {
    screen.col = 1;
    if (screen.row == screen.scrollBottom) {
        scrollUp(screen.scrollTop, screen.scrollBottom);
    } else if (screen.row < screenRows) {
        ++screen.row;
    }
}

}  // namespace

void setColour(int fg, int bg) {
    screen.fg = fg;
    screen.bg = bg;
}

uint8_t currentAttr() { return ATTRIB(screen.fg, screen.bg); }

void moveCursor(int row, int col) {
    justWrapped = false;
    screen.row = std::clamp(row, 1, screenRows);
    screen.col = std::clamp(col, 1, screenCols);
}

void PRINT(std::string_view text) {
    uint8_t a = currentAttr();
    for (char c : text) {
        if (onScreen(screen.row, screen.col)) at(screen.row, screen.col) = Cell{static_cast<uint8_t>(c), a};
        if (++screen.col > screenCols) nextLine();
    }
    // A text that ended in column 80 has already moved to the next row
    // (an empty text leaves that as it is).
    if (!text.empty()) justWrapped = screen.col == 1;
}

void printLine(std::string_view text) {
    PRINT(text);
    if (!justWrapped) nextLine();
    justWrapped = false;
}

void moveAndPrint(int row, int col, std::string_view text) {
    moveCursor(row, col);
    PRINT(text);
}

void scrollRegion(int top, int bottom) {
    top = std::clamp(top, 1, screenRows);
    bottom = std::clamp(bottom, 1, screenRows);
    if (top > bottom) std::swap(top, bottom);
    screen.scrollTop = top;
    screen.scrollBottom = bottom;
    justWrapped = false;
    screen.row = top;
    screen.col = 1;
}

void clearScreen() {
    Cell blank{32, currentAttr()};
    for (auto& row : screen.cells)
        for (auto& cell : row) cell = blank;
    justWrapped = false;
    screen.row = 1;
    screen.col = 1;
}

void showCursor(bool visible) { screen.cursorVisible = visible; }

void PRINTAT(int row, int col, std::string_view text, uint8_t attr) {
    // Cells run on from column 80 to column 1 of the next row; cells left
    // of column 1 or off the grid are not written.
    long long r = row, c = col;
    if (c > screenCols) {
        r += (c - 1) / screenCols;
        c = (c - 1) % screenCols + 1;
    }
    for (char ch : text) {
        if (c > screenCols) {
            c = 1;
            ++r;
        }
        if (r > screenRows) return;
        if (r >= 1 && c >= 1) at(static_cast<int>(r), static_cast<int>(c)) = Cell{static_cast<uint8_t>(ch), attr};
        ++c;
    }
}

void PAINTAT(const Rect& area, uint8_t attr) {
    for (int r = std::max(area.top, 1); r <= std::min(area.bottom, screenRows); ++r)
        for (int c = std::max(area.left, 1); c <= std::min(area.right, screenCols); ++c) at(r, c).attr = attr;
}

int rectSize(const Rect& area) {
    if (area.empty()) return -1;
    long long h = static_cast<long long>(area.bottom) - area.top + 1,
              w = static_cast<long long>(area.right) - area.left + 1;
    if (h > INT_MAX || w > INT_MAX || h * w > INT_MAX) return INT_MAX;
    return static_cast<int>(h * w);
}

namespace {
// Rectangles are saved and restored as far as they lie on the screen, so
// the same coordinates always give the same buffer layout.
Rect clipped(const Rect& area) {
    return {std::max(area.top, 1), std::max(area.left, 1), std::min(area.bottom, screenRows),
            std::min(area.right, screenCols)};
}
}  // namespace

void SAVESCREEN(ScreenBuffer& buffer, const Rect& area) {
    buffer.clear();
    const Rect on = clipped(area);
    if (on.empty()) return;
    buffer.reserve(static_cast<size_t>(rectSize(on)));
    for (int r : on.rows())
        for (int c : on.columns()) buffer.push_back(at(r, c));
}

void RESTSCREEN(const ScreenBuffer& buffer, const Rect& area) {
    const Rect on = clipped(area);
    if (on.empty()) return;
    size_t i = 0;
    for (int r : on.rows())
        for (int c : on.columns()) {
            if (i >= buffer.size()) return;
            at(r, c) = buffer[i++];
        }
}

void saveWholeScreen() { SAVESCREEN(wholeScreen, fullScreen); }
void restoreWholeScreen() { RESTSCREEN(wholeScreen, fullScreen); }

void Notice::show(std::string_view text, uint8_t attr) {
    if (!shown_) SAVESCREEN(saved_, bottomRow);  // a second notice gives back the first's row too
    shown_ = true;
    PRINTAT(25, 1, std::string(80, ' '), attr);
    const int col = (80 - static_cast<int>(text.size())) / 2;
    PRINTAT(25, col < 1 ? 1 : col, text.substr(0, 80), attr);
}

void Notice::clear() {
    if (shown_) RESTSCREEN(saved_, bottomRow);
    shown_ = false;
}

void WIPESCREEN(uint8_t attr) {
    static constexpr int order[8] = {0, 7, 1, 6, 2, 5, 3, 4};
    for (int pass : order) {
        for (int r = 1; r <= screenRows; ++r)
            for (int g = 0; g < screenCols; g += 8) at(r, g + pass + 1) = Cell{32, attr};
        present();
        platform::sleepTicks(0.5 * 18.2 / 8);
    }
}

void CENTERLINE(int row, std::string_view text) {
    if (text.size() >= screenCols) {
        // A full-width text from column 1, cut at column 80: it must not
        // wrap and scroll the screen.
        moveCursor(row, 1);
        PRINTAT(screen.row, 1, text.substr(0, screenCols), currentAttr());
        moveCursor(screen.row, screenCols);
        return;
    }
    int col = (screenCols - static_cast<int>(text.size())) / 2;
    moveCursor(row, std::max(col, 1));
    PRINT(text);
}

void BOXFRAME(const Rect& frame, int divider) {
    int top = frame.top, left = frame.left, bottom = frame.bottom, right = frame.right;
    if (right - static_cast<long long>(left) < 1) return;
    // Off-screen parts are clipped: corners beyond the grid are not drawn.
    const uint8_t a = currentAttr();
    const long long dividers[2] = {top + 3LL, bottom - 2LL};
    top = clampCoord(top, 0, screenRows + 1);
    bottom = clampCoord(bottom, 0, screenRows + 1);
    left = clampCoord(left, 0, screenCols + 1);
    right = clampCoord(right, 0, screenCols + 1);
    // A side is drawn only where its column is on the grid (a box wholly
    // left or right of it has neither).
    const bool leftSide = left >= 1 && left <= screenCols, rightSide = right >= 1 && right <= screenCols;
    auto line = [&](long long row, char l, char m, char r) {
        if (row < 1 || row > screenRows) return;
        int y = static_cast<int>(row);
        if (leftSide) at(y, left) = Cell{static_cast<uint8_t>(l), a};
        for (int c = std::max(left + 1, 1); c <= std::min(right - 1, screenCols); ++c)
            at(y, c) = Cell{static_cast<uint8_t>(m), a};
        if (rightSide) at(y, right) = Cell{static_cast<uint8_t>(r), a};
    };
    line(top, '\xC9', '\xCD', '\xBB');
    for (int r = std::max(top + 1, 1); r <= std::min(bottom - 1, screenRows); ++r) {
        if (leftSide) at(r, left) = Cell{0xBA, a};
        if (rightSide) at(r, right) = Cell{0xBA, a};
    }
    line(bottom, '\xC8', '\xCD', '\xBC');
    long long last = bottom;
    if (divider > 0) {
        line(dividers[0], '\xCC', '\xCD', '\xB9');
        line(dividers[1], '\xCC', '\xCD', '\xB9');
        last = dividers[1];
    }
    // The cursor ends after the last line drawn, as a console write leaves it.
    moveCursor(clampCoord(last, 1, screenRows), clampCoord(right + 1LL, 1, screenCols));
}

uint8_t charAt(int row, int col) { return onScreen(row, col) ? at(row, col).ch : 32; }
uint8_t attrAt(int row, int col) { return onScreen(row, col) ? at(row, col).attr : 0; }

std::string textAt(int row, int col, int length) {
    std::string s;
    for (long long c = col; c < static_cast<long long>(col) + length; ++c)
        s += static_cast<char>(c <= screenCols ? charAt(row, static_cast<int>(c)) : 32);
    return s;
}

void present() { platform::present(screen.cells, screen.row, screen.col, screen.cursorVisible); }

std::string screenText() {
    std::string out;
    for (auto& row : screen.cells) {
        for (auto& cell : row) text::appendUtf8(out, cell.ch);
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
    justWrapped = false;
    for (auto& row : screen.cells)
        for (auto& cell : row) cell = Cell{32, 7};
}

}  // namespace sky::toolkit
