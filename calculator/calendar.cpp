#include "calculator/calendar.h"

#include <cmath>
#include <string>

#include "common/keys.h"
#include "platform/platform.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace sky::calc {

using namespace toolkit;

namespace {

// The four-digit year of a year since 1900.
std::string fullYear(int year) { return std::to_string(1900 + year); }

bool inCalendar(int fullYear) { return fullYear >= 1900 + firstCalendarYear && fullYear <= 1900 + lastCalendarYear; }

}  // namespace

void SETTODAY(CalendarDate& calendarDate) {
    const DateTime today = platform::now();
    calendarDate = dateOf(today.year - 1900, today.month, today.day);
}

namespace {

constexpr int firstRow = 6, firstCol = 27, lastCol = 51;

// A grid rule: the left end, seven cells of three, six joints, the right end.
std::string rule(char left, char fill, char joint, char right) {
    std::string cell(3, fill);
    std::string line(1, left);
    for (int i = 0; i < 7; ++i) {
        if (i > 0) line += joint;
        line += cell;
    }
    return line + right;
}

void drawGrid() {
    normalColours();
    for (int row = 1; row <= 23; ++row) moveAndPrint(row, 25, std::string(30, ' '));
    moveAndPrint(1, 25, "\xC9" + std::string(27, '\xCD') + "\xBB");
    moveAndPrint(2, 25, "\xBA" + std::string(27, ' ') + "\xBA");
    moveAndPrint(3, 25, rule('\xC7', '\xC4', '\xC2', '\xB6'));
    std::string names = "\xBA";
    for (const char* name : {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"}) {
        if (names.size() > 1) names += '\xB3';
        names += name;
    }
    moveAndPrint(4, 25, names + "\xBA");
    moveAndPrint(5, 25, rule('\xCC', '\xCD', '\xD8', '\xB9'));
    for (int row = 6; row <= 16; ++row)
        moveAndPrint(row, 25, row % 2 == 0 ? rule('\xBA', ' ', '\xB3', '\xBA') : rule('\xC7', '\xC4', '\xC5', '\xB6'));
    moveAndPrint(17, 25, rule('\xC8', '\xCD', '\xCF', '\xBC'));
}

// A day as two characters, a blank before a single digit.
std::string dayText(int day) { return (day <= 9 ? " " : "") + std::to_string(day); }

struct Cell {
    int row = firstRow;
    int col = firstCol;
};

// The month on show (of the date the calendar moves) and the cursor.
struct MonthGrid {
    explicit MonthGrid(CalendarDate& shown) : date(shown) {}
    CalendarDate& date;
    Cell first;      // the 1st
    Cell last;       // the last day
    Cell cursor;
    Cell drawn;      // the cell last drawn blinking
    int drawnDay = 1;
    int lastDay() const { return monthLength(date.month, date.yearsSince1900); }
};

void fillMonth(MonthGrid& g, const std::string& title) {
    normalColours();
    moveAndPrint(2, 26, std::string(27, ' '));
    moveAndPrint(2, 25 + (15 - static_cast<int>(title.size()) / 2), title);
    for (int row = firstRow; row <= 16; row += 2)
        for (int col = firstCol; col <= lastCol; col += 4) moveAndPrint(row, col, "  ");
    Cell at{firstRow, firstCol + 4 * (g.date.weekday % 7)};
    g.first = at;
    for (int day = 1; day <= g.lastDay(); ++day) {
        if (day <= 9)
            moveAndPrint(at.row, at.col + 1, std::to_string(day));
        else
            moveAndPrint(at.row, at.col, std::to_string(day));
        g.last = at;
        at.col += 4;
        if (at.col > lastCol) {
            at.col = firstCol;
            at.row += 2;
        }
    }
}

void redraw(MonthGrid& g) {
    normalColours();
    moveAndPrint(g.drawn.row, g.drawn.col, dayText(g.drawnDay));
    setColour(normal.text + Color::blink, normal.back);
    moveAndPrint(g.cursor.row, g.cursor.col, dayText(g.date.day));
    normalColours();
    g.drawn = g.cursor;
    g.drawnDay = g.date.day;
}

void toFirst(MonthGrid& g) {
    g.cursor = g.first;
    g.drawn = g.cursor;
    redraw(g);
}

void helpBox() {
    normalColours();
    for (int row = 19; row <= 22; ++row) moveAndPrint(row, 27, std::string(26, ' '));
    moveAndPrint(19, 28, "Arrow Keys Move Cursor");
    const Rect help{.top = 18, .left = 25, .bottom = 23, .right = 53};
    BOXFRAME(help, 0);
    moveAndPrint(20, 28, "Space Bar Selects Day");
    moveAndPrint(21, 28, "PGUP/PGDN Scrolls Month");
    moveAndPrint(22, 32, "ESCape To Exit");
    PAINTAT(help, ATTRIB(Color::black, Color::cyan));
}

// PgUp (+1) and PgDn (-1) within 1901-2099; beyond them the key beeps.
void page(MonthGrid& g, int step) {
    CalendarDate& d = g.date;
    if ((step > 0 && d.month == 12 && d.yearsSince1900 >= lastCalendarYear) ||
        (step < 0 && d.month == 1 && d.yearsSince1900 <= firstCalendarYear)) {
        ringBell();
        return;
    }
    d.month = static_cast<int16_t>(d.month + step);
    if (d.month > 12) {
        d.month = 1;
        ++d.yearsSince1900;
    } else if (d.month < 1) {
        d.month = 12;
        --d.yearsSince1900;
    }
    d.yearText = fullYear(d.yearsSince1900);
    d.day = 1;
    d = WEEKDAYOF(d);
    fillMonth(g, monthTitle(d.month, d.yearText));
    toFirst(g);
}

void toLast(MonthGrid& g) {
    g.date.day = static_cast<int16_t>(g.lastDay());
    g.cursor = g.last;
}

void toFirstDay(MonthGrid& g) {
    g.date.day = 1;
    g.cursor = g.first;
}

void right(MonthGrid& g) {
    int16_t& day = g.date.day;
    ++day;
    g.cursor.col += 4;
    if (g.cursor.col > lastCol) {
        g.cursor.col = firstCol;
        g.cursor.row += 2;
    }
    if (day > g.lastDay()) toFirstDay(g);
}

void left(MonthGrid& g) {
    int16_t& day = g.date.day;
    --day;
    g.cursor.col -= 4;
    if (g.cursor.col < firstCol) {
        g.cursor.col = lastCol;
        g.cursor.row -= 2;
    }
    if (day < 1) toLast(g);
}

void down(MonthGrid& g) {
    int16_t& day = g.date.day;
    day = static_cast<int16_t>(day + 7);
    g.cursor.row += 2;
    if (g.cursor.row > g.last.row) toFirstDay(g);
    if (day > g.lastDay()) toLast(g);
}

void up(MonthGrid& g) {
    int16_t& day = g.date.day;
    day = static_cast<int16_t>(day - 7);
    g.cursor.row -= 2;
    if (g.cursor.row < firstRow) toLast(g);
    if (day < 1) toFirstDay(g);
}

}  // namespace

void CALENDAR(CalendarDate& calendarDate) {
    const DateTime today = platform::now();
    // A system date outside the calendar's years: nothing to show.
    if (!inCalendar(today.year)) {
        ringBell();
        return;
    }
    showCursor(false);
    drawGrid();
    const std::string monthText =
        (today.month <= 9 ? "0" : "") + std::to_string(today.month) + "-" + std::to_string(today.year);
    const std::optional<CalendarDate> month = readMonth(monthText, calendarDate);
    if (month)
        calendarDate = *month;
    else
        ringBell();
    const std::string title = month ? monthTitle(month->month, month->yearText) : "";
    calendarDate = WEEKDAYOF(calendarDate);
    MonthGrid g(calendarDate);
    fillMonth(g, title);
    helpBox();
    toFirst(g);
    for (;;) {
        const platform::Key key = getKey();
        if (!key.extended() && (key.ascii == keys::ESC || key.ascii == ' ')) {
            // Both keep the day under the cursor, with its weekday.
            calendarDate = WEEKDAYOF(calendarDate);
            return;
        }
        switch (key.extended() ? key.scan : key.ascii) {
            case keys::PGUP: page(g, 1); continue;
            case keys::PGDN: page(g, -1); continue;
            case keys::LEFT: left(g); break;
            case keys::UP: up(g); break;
            case keys::RIGHT: right(g); break;
            case keys::DOWN: down(g); break;
            default: ringBell(); continue;
        }
        redraw(g);
    }
}

}  // namespace sky::calc
