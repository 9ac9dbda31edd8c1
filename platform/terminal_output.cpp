// The terminal's output: the text palette as curses colour pairs, the grid
// drawn through curses (only the cells that changed), the message of a
// terminal too small for it, and the bytes that write a grid back to the
// normal screen.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/terminal.h"
#include "platform/terminal_parts.h"
#include "text/cp437.h"

namespace sky::platform {

namespace detail {

Grid shown{};
int shownRow = 1, shownCol = 1;
bool shownCursor = false;
int lastRows = screenRows, lastCols = screenCols;

namespace {

// Curses colour of each text palette colour 0-7.
constexpr short cursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
// ANSI colour digit of each text palette colour 0-7 (the same map).
constexpr char ANSI_DIGIT[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

short pairOf(uint8_t attr, attr_t& extra) {
    int fg = attr & 15, bg = (attr >> 4) & 7;
    extra = (attr & 0x80) ? A_BLINK : A_NORMAL;
    switch (term.colours) {
    case ColourMode::Sixteen:
        return static_cast<short>(1 + fg * 8 + bg);
    case ColourMode::Eight:
        if (fg & 8) extra |= A_BOLD;
        return static_cast<short>(1 + (fg & 7) * 8 + bg);
    case ColourMode::EightShared:
        // 64 pairs only: light grey on black is pair 0 (the assumed default).
        if (fg & 8) extra |= A_BOLD;
        return static_cast<short>((((fg & 7) ^ 7) << 3) | bg);
    case ColourMode::None:
        if (fg & 8) extra |= A_BOLD;
        if (bg != 0 && (fg & 7) == 0) extra |= A_REVERSE;
        return 0;
    }
    return 0;
}

bool tooSmall() { return LINES < screenRows || ::COLS < screenCols; }

// The too-small message, each part wrapped at word boundaries to the
// terminal's width; the sizes each have a line of their own.
std::vector<std::string> sizeMessage(int cols, int rows, int width) {
    const std::string parts[] = {"This program needs a terminal of at least", "80 columns by 25 rows.", "This one has",
                                 std::to_string(cols) + " columns by " + std::to_string(rows) + " rows:",
                                 "please make it larger."};
    const std::size_t room = width > 0 ? static_cast<std::size_t>(width) : 1;
    std::vector<std::string> lines;
    for (const std::string& part : parts) {
        std::string line;
        std::size_t at = 0;
        while (at < part.size()) {
            std::size_t end = part.find(' ', at);
            if (end == std::string::npos) end = part.size();
            const std::string word = part.substr(at, std::min(end - at, room));
            if (!line.empty() && line.size() + 1 + word.size() > room) {
                lines.push_back(line);
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
            at = end + 1;
        }
        lines.push_back(line);
    }
    return lines;
}

void showSizeMessage() {
    erase();
    attrset(A_NORMAL);
    const std::vector<std::string> lines = sizeMessage(::COLS, LINES, ::COLS);
    const int count = static_cast<int>(lines.size());
    const int top = LINES > count ? (LINES - count) / 2 : 0;
    for (int i = 0; i < count && top + i < LINES; ++i) {
        const int len = static_cast<int>(lines[static_cast<std::size_t>(i)].size());
        mvaddnstr(top + i, ::COLS > len ? (::COLS - len) / 2 : 0, lines[static_cast<std::size_t>(i)].c_str(), -1);
    }
    curs_set(0);
    term.cursorShown = 0;
    refresh();
    term.drawnValid = false;
}

// Asks a terminal smaller than the grid to become 80x25 (the window-size
// request many terminal emulators honour) and waits briefly for it: true
// when it did. Once for each time the terminal is found too small; keys
// typed meanwhile are dropped. The size before is kept for the way out.
bool askedThisTime = false;
bool askForGridSize() {
    if (askedThisTime) return false;
    askedThisTime = true;
    const int rows = LINES, cols = ::COLS;
    char request[32];
    const int n = std::snprintf(request, sizeof request, "\033[8;%d;%dt", screenRows, screenCols);
    std::fflush(term.out);
    writeAll(term.outFd, request, static_cast<std::size_t>(n));
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        const long spent = (t.tv_sec - start.tv_sec) * 1000 + (t.tv_nsec - start.tv_nsec) / 1000000;
        if (!tooSmall() || spent >= resizeWaitMs) break;
        wint_t wc;
        readCurses(static_cast<int>(resizeWaitMs - spent), wc);
    }
    if (tooSmall()) return false;
    noteResizedFrom(rows, cols);
    return true;
}

void drawGrid(bool full) {
    if (full || !term.drawnValid) {
        erase();
        term.drawnValid = false;
    }
    for (int r = 0; r < screenRows; ++r)
        for (int c = 0; c < platform::screenCols; ++c) {
            const Cell& cell = shown[r][c];
            if (term.drawnValid && term.drawn[r][c] == cell) continue;
            attr_t extra;
            short pair = pairOf(cell.attr, extra);
            wchar_t glyph[2] = {static_cast<wchar_t>(text::cp437Table[cell.ch]), 0};
            cchar_t cc;
            setcchar(&cc, glyph, extra, pair, nullptr);
            mvadd_wch(r, c, &cc);
            term.drawn[r][c] = cell;
        }
    term.drawnValid = true;
    int want = shownCursor ? 1 : 0;
    if (want != term.cursorShown) {
        curs_set(want);
        term.cursorShown = want;
    }
    int row = shownRow < 1 ? 0 : (shownRow > screenRows ? screenRows - 1 : shownRow - 1);
    int col = shownCol < 1 ? 0 : (shownCol > platform::screenCols ? platform::screenCols - 1 : shownCol - 1);
    move(row, col);
    refresh();
}

}  // namespace

void setupColours() {
    term.colours = ColourMode::None;
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS > 128) {
        term.colours = ColourMode::Sixteen;
        for (int fg = 0; fg < 16; ++fg)
            for (int bg = 0; bg < 8; ++bg)
                init_pair(static_cast<short>(1 + fg * 8 + bg),
                          static_cast<short>(cursesColour[fg & 7] + (fg & 8)), cursesColour[bg]);
    } else if (COLOR_PAIRS > 64) {
        term.colours = ColourMode::Eight;
        for (int fg = 0; fg < 8; ++fg)
            for (int bg = 0; bg < 8; ++bg)
                init_pair(static_cast<short>(1 + fg * 8 + bg), cursesColour[fg], cursesColour[bg]);
    } else if (COLOR_PAIRS >= 64) {
        term.colours = ColourMode::EightShared;
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (int p = 1; p < 64; ++p)
            init_pair(static_cast<short>(p), cursesColour[(p >> 3) ^ 7], cursesColour[p & 7]);
    }
}

void noteSize() {
    lastRows = LINES;
    lastCols = ::COLS;
}

// Draw the grid; in a terminal too small for it, say so and wait for a
// resize first (keys typed meanwhile are dropped).
void redraw(bool full) {
    noteSize();
    if (!tooSmall()) askedThisTime = false;
    if (tooSmall() && askForGridSize()) {
        noteSize();
        full = true;
    }
    while (tooSmall()) {
        showSizeMessage();
        wint_t wc;
        readCurses(-1, wc);
        noteSize();
        full = true;
    }
    askedThisTime = false;
    drawGrid(full);
}

}  // namespace detail

using namespace detail;

void present(const Grid& grid, int cursorRow, int cursorCol, bool cursorVisible) {
    std::memcpy(shown, grid, sizeof shown);
    shownRow = cursorRow;
    shownCol = cursorCol;
    shownCursor = cursorVisible;
    if (term.active) redraw(false);
}

// ---------------------------------------------------------------- write-back

namespace {

struct Out {
    char* buf;
    std::size_t cap;
    std::size_t n = 0;
    void put(char c) {
        if (n < cap) buf[n++] = c;
    }
    void put(const char* s) {
        while (*s) put(*s++);
    }
    void num(int v) {
        char d[12];
        int k = 0;
        if (v <= 0) d[k++] = '0';
        while (v > 0) {
            d[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        while (k > 0) put(d[--k]);
    }
};

void sgr(Out& o, uint8_t attr, bool sixteen) {
    int fg = attr & 15, bg = (attr >> 4) & 7;
    o.put("\x1b[0");
    if (fg & 8) {
        if (sixteen) {
            o.put(";9");
        } else {
            o.put(";1;3");
        }
    } else {
        o.put(";3");
    }
    o.put(ANSI_DIGIT[fg & 7]);
    o.put(";4");
    o.put(ANSI_DIGIT[bg]);
    if (attr & 0x80) o.put(";5");
    o.put('m');
}

}  // namespace

std::size_t terminal::encodeGrid(char* buf, std::size_t cap, const Grid& grid, int cursorRow, int cursorCol,
                                 int termRows, int termCols, bool sixteenColours) {
    Out o{buf, cap};
    o.put("\x1b[0m\x1b[H\x1b[2J");
    int rows = termRows < screenRows ? termRows : screenRows;
    int cols = termCols < platform::screenCols ? termCols : platform::screenCols;
    for (int r = 0; r < rows; ++r) {
        o.put("\x1b[");
        o.num(r + 1);
        o.put(";1H");
        int attr = -1;
        for (int c = 0; c < cols; ++c) {
            const Cell& cell = grid[r][c];
            if (cell.attr != attr) {
                sgr(o, cell.attr, sixteenColours);
                attr = cell.attr;
            }
            char bytes[3];
            const int count = text::utf8Of(cell.ch, bytes);
            for (int k = 0; k < count; ++k) o.put(bytes[k]);
        }
    }
    o.put("\x1b[0m");
    // The prompt follows on the cursor's row when the cursor stands at its
    // start, otherwise on the next row.
    int row = cursorRow < 1 ? 1 : (cursorRow > rows ? rows : cursorRow);
    bool scroll = false;
    if (cursorCol > 1 && ++row > termRows) {
        row = termRows;
        scroll = true;
    }
    o.put("\x1b[");
    o.num(row < 1 ? 1 : row);
    o.put(";1H");
    if (scroll) o.put("\r\n");
    o.put("\x1b[?25h");
    return o.n;
}

}  // namespace sky::platform
