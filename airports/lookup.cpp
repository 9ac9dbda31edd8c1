#include "airports/lookup.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airports/airportfile.h"
#include "airports/database.h"
#include "airports/namesearch.h"
#include "common/keys.h"
#include "settings/settings.h"
#include "text/cp437.h"
#include "toolkit/input.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/style.h"
#include "toolkit/stripblk.h"
#include "toolkit/window.h"

namespace sky::airports {

using namespace toolkit;

namespace {

constexpr int maxKey = 20;

// The entry's room: columns 60 to 75, which the blanks clearing the prompt
// cover, its arrow in 76, inside both programs' frames.
constexpr int entryColumn = 60;
constexpr size_t entryRoom = 16;

// Blanks in the current colour, written straight into the cells.
void blanksAt(int row, int col, int count) {
    PRINTAT(row, col, std::string(static_cast<size_t>(count), ' '), currentAttr());
}
void blankRows(int from, int to) {
    for (int r = from; r <= to; ++r) blanksAt(r, 1, screenCols);
}

// What a line of the match list shows of an airport.
struct ListLine {
    int16_t number = 0;
    std::string name, state, notes;
    void take(int16_t n, const AirportRecord& a) {
        number = n;
        name = a.airportName;
        state = a.state;
        notes = a.notes;
    }
};

// The match list's rows 18 to 25, scrolling; and room for the lines not
// drawn yet, more than the rows below the cursor and the region hold.
constexpr int listTop = 18, listBottom = 25, listRows = listBottom - listTop + 1;
constexpr size_t pendingRoom = 2 * listRows;

// One lookup: the airport directory, the record each read passes
// through, the prompt row and whether a match list is on the screen.
// Lines added to the list are drawn when the screen is next shown: of a
// long list only its last lines, which are all that stay.
struct Lookup {
    explicit Lookup(const std::string& dir) : airportPath(dir) {}
    const std::string& airportPath;
    AirportRecord record;
    int promptRow = 20;
    bool listShown = false;
    int matches = 0;
    int16_t firstNumber = 0;
    AirportRecord first;
    std::array<ListLine, pendingRoom> pending;
    size_t added = 0;  // lines added since the list was last drawn
};

// A line of the match list, on the cursor's row of the scrolling region.
void matchLine(const ListLine& l) {
    int row = screen.row;
    uint8_t attr = currentAttr();
    PRINTAT(row, 2, FormatTemplate("####", {static_cast<double>(l.number)}), attr);
    PRINTAT(row, 8, l.name + " " + l.state, attr);
    if (style->lookup.ruled) PRINTAT(row, 53, l.notes.substr(0, static_cast<size_t>(screenCols - 52)), attr);
}

void addLine(Lookup& lk, int16_t number, const AirportRecord& a) {
    lk.pending[lk.added++ % pendingRoom].take(number, a);
}

// The lines added, drawn as one by one they would be: each on a new line
// of the region, which scrolls up when it is full. When they scroll the
// whole region, it holds the last of them on rows scrolled in blank.
void drawAdded(Lookup& lk) {
    const size_t n = lk.added;
    lk.added = 0;
    const auto below = static_cast<size_t>(listBottom - screen.row);
    const size_t first = n > below + listRows - 1 ? n - listRows : 0;
    if (first > 0) {
        blankRows(listTop, listBottom);
        for (size_t i = first; i < n; ++i) {
            moveCursor(listTop + static_cast<int>(i - first), 1);
            matchLine(lk.pending[i % pendingRoom]);
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        printLine();
        matchLine(lk.pending[i % pendingRoom]);
    }
}

void openList(Lookup& lk) {
    blankRows(lk.listShown ? 18 : 17, 24);
    if (style->lookup.ruled) moveAndPrint(17, 1, "\xC0" + std::string(77, '\xC4') + "\xD9");
    lk.listShown = true;
    moveAndPrint(17, 1, style->lookup.heading);
    scrollRegion(listTop, listBottom);
    moveCursor(listTop, 1);
    ListLine line;
    line.take(lk.firstNumber, lk.first);
    matchLine(line);
}

void closeList(Lookup& lk) {
    if (!lk.listShown) return;
    const LookupLook& look = style->lookup;
    blankRows(17, look.clearTo);
    lk.listShown = false;
    blanksAt(24, 15, look.row24Blanks);
    if (look.ruled) moveAndPrint(16, 1, "\xC8" + std::string(77, '\xCD') + "\xBC");
    BOXFRAME({.top = 18, .left = look.frameLeft, .bottom = look.frameBottom, .right = look.frameRight}, 0);
    blankRows(24, 24);
}

// A key pressed during the search pauses it, the list drawn as it stands;
// Esc as the next key stops it.
bool stopRequested(Lookup& lk) {
    if (!platform::keyWaiting()) return false;
    drawAdded(lk);
    getKey();
    return getKey().ascii == keys::ESC;
}

// A letter a name can begin with: A-Z, a-z and the code page's letters
// (the accented ones and sharp s).
bool isLetter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0x9A) || (c >= 0xA0 && c <= 0xA5) ||
           c == 0xE1;
}

// What an entry names: an airport number (0 for none, which is no error)
// and whether RECORD.IDX has that airport (its record is then the
// lookup's).
struct Named {
    int16_t number = 0;
    bool found = false;
};

// Airport number into the lookup's record; false, with the record as it
// was, when the number has no airport.
bool readInto(Lookup& lk, int16_t number) { return readAirportInto(lk.airportPath, number, lk.record); }

// An entry that may be an airport's ident: three to seven characters
// without a blank.
bool identLike(std::string_view entry) {
    return entry.size() >= 3 && entry.size() <= 7 && entry.find(' ') == std::string_view::npos;
}

// The airport a name search chose: its only match, or number 0 for none
// or several. The airports whose ident the entry is come first, then those
// whose names begin with it. Each record read passes through the
// lookup's record.
Named nameSearch(Lookup& lk, const std::string& entry) {
    const std::string& dir = lk.airportPath;
    auto match = [&](int16_t number, const AirportRecord& a) {
        ++lk.matches;
        if (lk.matches == 1) {
            lk.firstNumber = number;
            lk.first = a;
        } else {
            if (lk.matches == 2) openList(lk);
            addLine(lk, number, a);
        }
    };
    // Esc during either search ends both.
    bool stopped = false;
    auto stop = [&] { return stopped = stopped || stopRequested(lk); };
    std::vector<int16_t> byIdent;
    if (identLike(entry)) byIdent = searchIdent(dir, entry, lk.record, stop);
    for (int16_t number : byIdent)
        if (readInto(lk, number)) match(number, lk.record);
    // Capitals as the names are stored: the code page's accented letters
    // too (n with a tilde to its capital, a with a circumflex to A).
    const std::string key = upperCp437(text::toUtf8(entry));
    if (!stopped)
        searchNames(
            dir, key, lk.record,
            [&](int16_t number, const AirportRecord& a) {
                if (std::find(byIdent.begin(), byIdent.end(), number) == byIdent.end()) match(number, a);
            },
            stop);
    drawAdded(lk);
    scrollRegion(1, 24);
    blankRows(25, 25);
    if (lk.matches == 0) {
        setColour(normal.text + Color::blink, normal.back);
        moveAndPrint(25, 34, " NO MATCHES ");
        normalColours();
        PAUSE(1);
        moveAndPrint(25, 34, std::string(12, ' '));
    }
    if (lk.matches != 1) return {};
    return {lk.firstNumber, readInto(lk, lk.firstNumber)};
}

Named classify(Lookup& lk, const std::string& entry) {
    lk.matches = 0;
    if (entry.empty()) return {};
    char c = entry[0];
    if (c >= '0' && c <= '9') {
        DigitsResult d = DIGITSONLY(entry);
        if (d.notNumber) return {};
        const auto number = static_cast<int16_t>(d.number);
        return {number, readInto(lk, number)};
    }
    if (isLetter(static_cast<uint8_t>(c))) return nameSearch(lk, entry.substr(0, maxKey));
    return {};
}

}  // namespace

AirportLookup FINDAIRPORT(const config::Settings& settings) {
    normalColours();
    Lookup lk(settings.airportPath);
    for (;;) {
        moveAndPrint(20, 59, std::string(17, ' '));
        moveAndPrint(lk.promptRow, 12, "Enter AIRPORT NAME or NUMBER and/or press [RET]");
        moveCursor(lk.promptRow, entryColumn);
        std::string entry = LINEIN(entryRoom);
        blankRows(25, 25);
        if (entry.empty()) {
            closeList(lk);
            return {std::nullopt, std::move(lk.record)};
        }
        entry = STRIPBLK(entry);
        if (lk.listShown) moveAndPrint(lk.promptRow, 12, std::string(64, ' '));
        const Named named = classify(lk, entry);
        if (lk.listShown) lk.promptRow = 25;
        if (named.number == 0) continue;
        if (named.found) {
            closeList(lk);
            return {named.number, std::move(lk.record)};
        }
        moveAndPrint(24, 29, "No such AIRPORT number");
        PAUSE(1);
        moveAndPrint(24, 29, std::string(22, '\xCD'));
    }
}

void SHOWAIRPORT(const AirportRecord& airport, bool withHeading, int16_t airportNumber) {
    normalColours();
    if (withHeading) {
        clearScreen();
        moveAndPrint(1, 2, std::string(78, ' '));
        moveAndPrint(1, 6, "AIRPORT FILES  " + dateText);
        moveAndPrint(1, 62, "RECORD # ");
    }
    const WindowSpec record{.box = {.top = 4, .left = 5, .bottom = 8, .right = 75}, .grow = true, .shadow = true};
    WINDOW(record);
    normalColours();
    BOXFRAME({.top = 18, .left = 5, .bottom = 22, .right = 78}, 0);
    if (airportNumber >= 2) {
        moveAndPrint(1, 70, " ");
        PRINT(NumText(airportNumber));
        PRINT(" ");
    }
    const AirportRecord& a = airport;
    moveAndPrint(5, 6, "Airport :" + a.airportName);
    moveAndPrint(5, 45, "State :" + a.state);
    moveAndPrint(5, 60, "Altitude :" + a.altitude);
    moveAndPrint(6, 6, "Active Runway :" + a.activeRunway);
    moveAndPrint(6, 45, "North :" + a.north);
    moveAndPrint(6, 60, "East :" + a.east);
    moveAndPrint(7, 6, "Notes :" + a.notes);
    PAINTAT(record.frame(), ATTRIB(Color::red, Color::lightGrey));
    normalColours();
}

}  // namespace sky::airports
