// The calendar on the scripted platform: the month grid, cursor moves and
// their wraps, paging, selecting and leaving, and its place in the
// calculator's main menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/calendar.h"
#include "common/keys.h"
#include "programs/calcmain.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "tests/programstate.h"

using namespace sky::calc;
using namespace sky::toolkit;
using namespace sky::screentest;
namespace config = sky::config;
using sky::platform::Key;

namespace {

struct DayCell {
    int row = 0, col = 0;
    std::string text;
    bool operator==(const DayCell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const DayCell& c) {
    return out << "(" << c.row << "," << c.col << ") \"" << c.text << "\"";
}

class CalendarScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        style = &calculatorStyle;
        config::settings.textColour = 15;
        config::settings.backColour = 1;
        normal = NormalColours{15, 1};
        setColour(15, 1);
        clearScreen();
        today(1993, 6, 21);
        calendarDate = CalendarDate{6, 21, 93, 1, " 93", false};
    }
    static void today(int year, int month, int day) { script::state.start = {year, month, day, 0, 14, 5, 9, 0}; }
    static bool run(const std::vector<Key>& ks) {
        for (Key k : ks) push(k);
        return runFeature([] { sky::calc::CALENDAR(sky::calc::calendarDate); });
    }
    // The day cells drawn blinking: exactly one while the calendar is open.
    static std::vector<DayCell> blinking() {
        std::vector<DayCell> found;
        for (int row = 6; row <= 16; row += 2)
            for (int col = 27; col <= 51; col += 4)
                if ((attrAt(row, col) & 0x80) || (attrAt(row, col + 1) & 0x80))
                    found.push_back({row, col, textAt(row, col, 2)});
        return found;
    }
    static std::string title() {
        std::string t = textAt(2, 26, 27);
        t.erase(0, t.find_first_not_of(' '));
        t.erase(t.find_last_not_of(' ') + 1);
        return t;
    }
};

const Key right = ext(sky::keys::RIGHT), left = ext(sky::keys::LEFT), up = ext(sky::keys::UP), down = ext(sky::keys::DOWN),
          pgUp = ext(sky::keys::PGUP), pgDn = ext(sky::keys::PGDN), esc = ch('\x1b'), space = ch(' ');

TEST_F(CalendarScreen, OpensOnTheSystemMonth) {
    calendarDate = CalendarDate{2, 29, 92, 6, "92", false};
    EXPECT_FALSE(run({}));
    EXPECT_SCREEN_ATTRS("calendar_june1993");
    EXPECT_EQ(calendarDate.month, 6);
    EXPECT_EQ(calendarDate.day, 1);
    EXPECT_EQ(calendarDate.yearsSince1900, 93);
    EXPECT_EQ(calendarDate.yearText, "1993");
    EXPECT_EQ(blinking(), (std::vector<DayCell>{{6, 35, " 1"}}));
    EXPECT_FALSE(screen.cursorVisible);
}

TEST_F(CalendarScreen, OpensOnDecember2026) {
    today(2026, 12, 25);
    EXPECT_FALSE(run({}));
    EXPECT_EQ(textAt(2, 25, 29), "\xBA       DECEMBER - 2026     \xBA");
    // The 1st is a Tuesday, the 31st a Thursday.
    const char* const weeks[] = {
        "\xBA   \xB3   \xB3  1\xB3  2\xB3  3\xB3  4\xB3  5\xBA", "\xBA  6\xB3  7\xB3  8\xB3  9\xB3 10\xB3 11\xB3 12\xBA",
        "\xBA 13\xB3 14\xB3 15\xB3 16\xB3 17\xB3 18\xB3 19\xBA", "\xBA 20\xB3 21\xB3 22\xB3 23\xB3 24\xB3 25\xB3 26\xBA",
        "\xBA 27\xB3 28\xB3 29\xB3 30\xB3 31\xB3   \xB3   \xBA", "\xBA   \xB3   \xB3   \xB3   \xB3   \xB3   \xB3   \xBA"};
    for (int w = 0; w < 6; ++w) EXPECT_EQ(textAt(6 + 2 * w, 25, 29), weeks[w]) << "week " << w + 1;
    EXPECT_EQ(calendarDate.yearsSince1900, 126);
    EXPECT_EQ(calendarDate.weekday, 2);
    EXPECT_EQ(blinking(), (std::vector<DayCell>{{6, 35, " 1"}}));
    EXPECT_EQ(script::state.beeps, 0);
}

TEST_F(CalendarScreen, SixWeekRowsForAMonthStartingOnSaturday) {
    today(1992, 8, 10);
    EXPECT_FALSE(run({left}));
    EXPECT_SCREEN("calendar_august1992");
    EXPECT_EQ(blinking(), (std::vector<DayCell>{{16, 31, "31"}}));
}

TEST_F(CalendarScreen, CursorMovesAndWraps) {
    // June 1993: the 1st is a Tuesday (column 35), the 30th a Wednesday on row 14.
    struct Case {
        const char* what;
        std::vector<Key> keys;
        int day;
        DayCell cell;
    };
    const std::vector<Case> cases = {
        {"right", {right}, 2, {6, 39, " 2"}},
        {"capital M is Right", {ch('M')}, 2, {6, 39, " 2"}},
        {"left from the 1st goes to the last day", {left}, 30, {14, 39, "30"}},
        {"capital K is Left", {ch('K')}, 30, {14, 39, "30"}},
        {"right from the last day wraps to the 1st", {left, right}, 1, {6, 35, " 1"}},
        {"right past Saturday starts the next row", {right, right, right, right, right}, 6, {8, 27, " 6"}},
        {"left past Sunday ends the row above", {right, right, right, right, right, left}, 5, {6, 51, " 5"}},
        {"up from the first week goes to the last day", {up}, 30, {14, 39, "30"}},
        {"capital H is Up", {right, ch('H')}, 30, {14, 39, "30"}},
        {"up before the 1st goes to the 1st", {right, right, right, right, right, up}, 1, {6, 35, " 1"}},
        {"down a week", {down}, 8, {8, 35, " 8"}},
        {"capital P is Down", {ch('P'), ch('P')}, 15, {10, 35, "15"}},
        {"down from the last week goes to the 1st", {down, down, down, down, down}, 1, {6, 35, " 1"}},
        {"down past the last day goes to the last day", {right, right, down, down, down, down}, 30, {14, 39, "30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        SetUp();
        EXPECT_FALSE(run(c.keys));
        EXPECT_EQ(calendarDate.day, c.day);
        EXPECT_EQ(blinking(), std::vector<DayCell>{c.cell});
        EXPECT_EQ(script::state.beeps, 0);
    }
}

TEST_F(CalendarScreen, Paging) {
    struct Case {
        int year, month;
        std::vector<Key> keys;
        const char* title;
        int16_t newMonth, newYear;
        const char* yearText;
        int beeps;
    };
    const std::vector<Case> cases = {
        {1993, 12, {pgUp}, "JANUARY - 1994", 1, 94, "1994", 0},
        {1993, 1, {pgDn}, "DECEMBER - 1992", 12, 92, "1992", 0},
        {1905, 2, {pgUp}, "MARCH - 1905", 3, 5, "1905", 0},
        {1993, 6, {ch('I')}, "JULY - 1993", 7, 93, "1993", 0},
        {1993, 6, {ch('Q')}, "MAY - 1993", 5, 93, "1993", 0},
        {1993, 6, {right, right, pgUp, pgDn}, "JUNE - 1993", 6, 93, "1993", 0},
        {2000, 1, {}, "JANUARY - 2000", 1, 100, "2000", 0},
        {1999, 12, {pgUp}, "JANUARY - 2000", 1, 100, "2000", 0},
        {2000, 1, {pgDn}, "DECEMBER - 1999", 12, 99, "1999", 0},
        {2026, 11, {pgUp}, "DECEMBER - 2026", 12, 126, "2026", 0},
        {2099, 11, {pgUp}, "DECEMBER - 2099", 12, 199, "2099", 0},
        // The calendar stays within 1901-2099.
        {1901, 1, {pgDn}, "JANUARY - 1901", 1, 1, "1901", 1},
        {2099, 12, {pgUp}, "DECEMBER - 2099", 12, 199, "2099", 1},
        {2099, 12, {pgUp, pgDn}, "NOVEMBER - 2099", 11, 199, "2099", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        resetAll();
        SetUp();
        today(c.year, c.month, 15);
        EXPECT_FALSE(run(c.keys));
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(textAt(2, 25 + 15 - static_cast<int>(std::string(c.title).size()) / 2, 3),
                  std::string(c.title).substr(0, 3));
        EXPECT_EQ(calendarDate.month, c.newMonth);
        EXPECT_EQ(calendarDate.yearsSince1900, c.newYear);
        EXPECT_EQ(calendarDate.yearText, c.yearText);
        EXPECT_EQ(calendarDate.day, 1);
        ASSERT_EQ(blinking().size(), 1u);
        EXPECT_EQ(blinking()[0].text, " 1");
        EXPECT_EQ(script::state.beeps, c.beeps);
    }
}

TEST_F(CalendarScreen, PagedMonthIsDrawnAnew) {
    today(1993, 5, 1);
    EXPECT_FALSE(run({left, pgUp}));  // from May 31 to June
    EXPECT_SCREEN_ATTRS("calendar_june1993");
}

TEST_F(CalendarScreen, SpaceSelectsTheDay) {
    std::vector<Key> ks(20, right);
    ks.push_back(space);
    EXPECT_TRUE(run(ks));
    EXPECT_EQ(calendarDate.day, 21);
    EXPECT_EQ(calendarDate.month, 6);
    EXPECT_EQ(calendarDate.yearsSince1900, 93);
    EXPECT_EQ(calendarDate.weekday, 1);
    EXPECT_FALSE(calendarDate.dateError);
}

TEST_F(CalendarScreen, EscapeKeepsTheMovedDayWithItsWeekday) {
    today(1992, 1, 5);
    EXPECT_TRUE(run({pgUp, left, left, esc}));
    EXPECT_EQ(calendarDate.month, 2);
    EXPECT_EQ(calendarDate.day, 28);
    EXPECT_EQ(calendarDate.yearsSince1900, 92);
    EXPECT_EQ(calendarDate.weekday, 5);
}

TEST_F(CalendarScreen, OtherKeysBeep) {
    EXPECT_FALSE(run({}));
    const std::string before = screenText() + screenAttrs();
    resetAll();
    SetUp();
    EXPECT_TRUE(run({ch('x'), ext(sky::keys::F1), ch('\r'), ch('m'), ext(sky::keys::HOME), esc}));
    EXPECT_EQ(script::state.beeps, 5);
    EXPECT_EQ(screenText() + screenAttrs(), before);
    EXPECT_EQ(calendarDate.day, 1);
}

TEST_F(CalendarScreen, SystemDateOutside1901To2099OpensNothing) {
    for (int year : {2100, 1900}) {
        SCOPED_TRACE(year);
        resetAll();
        SetUp();
        today(year, 6, 1);
        const std::string before = screenText() + screenAttrs();
        EXPECT_TRUE(run({}));
        EXPECT_EQ(script::state.beeps, 1);
        EXPECT_EQ(screenText() + screenAttrs(), before);
        EXPECT_EQ(calendarDate.day, 21);
        EXPECT_EQ(calendarDate.weekday, 1);
    }
}

const std::string parmFile =
    "\"\",\"PLANS\\\",\"\",\"\",\"ACF\\\",\"Jane Q Pilot\",15,1,\"\"\r\n\"\",\"\",\"\"\r\n";

TEST_F(CalendarScreen, MenuRestoresItsScreenAndStartsAtTheFirstItem) {
    config::settings = config::parseSettingsText(parmFile);
    EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
    const std::string menu = screenText() + screenAttrs();
    resetAll();
    style = &calculatorStyle;
    normal = NormalColours{15, 1};
    sky::screentest::keys("c");
    push(right);
    push(space);
    EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
    EXPECT_EQ(screenText() + screenAttrs(), menu);
    EXPECT_TRUE(script::state.tones.empty());
    // The picked day stays selected: the menu does not set today after it.
    EXPECT_EQ(calendarDate.day, 2);
    EXPECT_EQ(calendarDate.weekday, 3);
}

}  // namespace
