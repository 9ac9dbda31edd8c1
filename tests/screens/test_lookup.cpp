// The airport lookup on the scripted platform: a number, a name with one
// or several matches, no match, a number without airport, Esc during a
// search, both programs' match lists, and the planner's record screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "../unit/test_airport_fixture.h"
#include "airports/airportfile.h"
#include "airports/lookup.h"
#include "common/keys.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"
#include "tests/programstate.h"

namespace fixture = sky::fixture;
using namespace sky::airports;
using namespace sky::toolkit;
using namespace sky::screentest;

namespace {

class Lookup : public ScreenTest {
protected:
    fixture::TempDir dir;
    fixture::UseAirportDir use{dir.prefix()};
    // What the last lookup gave: the chosen number (0 for none), or that
    // the user abandoned it.
    int16_t airportNumber = 0;
    bool abandon = false;
    AirportRecord record;  // what it ended with

    void SetUp() override {
        ScreenTest::SetUp();
        normal = NormalColours{15, 1};
        dateText = "Monday June  21, 1993";
        fixture::AirportDb db;
        db.add(1, fixture::airport("KANSAS CITY INTL", "MO", "KMCI Kansas City (816) 243-5237", "16131", "14290"))
            .add(2, fixture::airport("ZULU FIELD", "ZZ", "Z1"))
            .add(3, fixture::airport("KEARNEY REGIONAL", "NE", "KEAR Kearney"))
            .add(4, fixture::airport("KANSAS CITY DOWNTOWN", "MO", "KMKC Kansas City"))
            .add(6, fixture::airport("KALAMAZOO BATTLE CRK", "MI", "KAZO Kalamazoo"))
            .add(7, fixture::airport("kansas lower case", "KS", "only upper-case names match"))
            .add(1234, fixture::airport("KILO TEST", "TX", "number 1234"));
        for (int i = 10; i <= 19; ++i)
            db.add(i, fixture::airport("KILO " + std::to_string(i), "TX", "kilo notes " + std::to_string(i)));
        db.writeTo(dir);
    }

    // The planner's departure screen around the lookup, with the record
    // window showing `shown` (the departure empties it first).
    void plannerScreen(const AirportRecord& shown = {}) {
        setColour(normal.text, normal.back);
        clearScreen();
        SHOWAIRPORT(shown, false, 0);
        CENTERLINE(16, "Jane, please select your DEPARTURE AIRPORT ");
    }

    // The calculator's sunrise screen: a window framed on rows 17-22.
    void calculatorScreen() {
        style = &calculatorStyle;
        setColour(normal.text, normal.back);
        clearScreen();
        WINDOW({.box = {18, 5, 21, 76}, .fg = normal.text, .bg = normal.back});
        setColour(normal.text, normal.back);
    }

    // Run the lookup; true when it returned by itself.
    bool find() {
        airportNumber = 0;
        abandon = false;
        return runFeature([this] {
            AirportLookup chosen = FINDAIRPORT(sky::config::settings);
            airportNumber = chosen.number.value_or(0);
            abandon = !chosen.number;
            record = std::move(chosen.record);
        });
    }

    // Keys for several prompts: none of them counts as typed during a search.
    void laterKeys() { script::state.quietPolls = INT_MAX; }
};

TEST_F(Lookup, NameWithOneMatchChoosesIt) {
    for (const char* entry : {"zulu\r", "Zulu\r", "  ZULU F \r"}) {
        SetUp();
        plannerScreen();
        keys(entry);
        ASSERT_TRUE(find()) << entry;
        EXPECT_FALSE(abandon);
        EXPECT_EQ(airportNumber, 2) << entry;
        EXPECT_EQ(record.airportName, "ZULU FIELD          ");
    }
    SHOWAIRPORT(record, true, airportNumber);
    EXPECT_SCREEN_ATTRS("lookup_record_screen");
}

TEST_F(Lookup, NameIsCutTo20Characters) {
    plannerScreen();
    keys("kansas city downtownXYZ\r");
    ASSERT_TRUE(find());
    EXPECT_EQ(airportNumber, 4);
}

// The entry keeps to the cells the prompt's clearing blanks cover (columns
// 60 to 75, its arrow in 76) in both programs' boxes: the keys past them
// beep, and nothing of them is left on the screen after the search.
TEST_F(Lookup, EntryKeepsToItsBox) {
    for (bool planner : {true, false}) {
        SCOPED_TRACE(planner ? "planner" : "calculator");
        auto prompt = [&](const std::string& typed) {
            resetAll();
            SetUp();
            if (planner)
                plannerScreen();
            else
                calculatorScreen();
            keys(typed);
            EXPECT_FALSE(find());  // waits at the prompt
            std::string shown;
            for (int row = 1; row <= 25; ++row) shown += textAt(row, 1, 80) + "\n";
            return shown;
        };
        const std::string untyped = prompt("");
        const std::string typing = prompt(std::string(25, 'q'));
        EXPECT_EQ(textAt(20, 60, 18), std::string(16, 'q') + "\x10" + untyped.substr(19 * 81 + 76, 1));
        EXPECT_EQ(script::state.beeps, 9);
        // Searched (no match), then the prompt again: the screen as before.
        EXPECT_EQ(prompt(std::string(25, 'q') + "\r"), untyped);
    }
}

// A name typed with the code page's letters (from a UTF-8 terminal) finds
// the name stored with them, in either case.
TEST_F(Lookup, NameWithAnAccentedLetter) {
    fixture::AirportDb db;
    db.add(1, fixture::airport("DALLAS LOVE FIELD", "TX", "KDAL Dallas"))
        .add(2, fixture::airport("\xA5" "ANDU RANCH", "TX", "XNAN"))
        .add(3, fixture::airport("NANTUCKET MEMORIAL", "MA", "KACK"));
    db.writeTo(dir);
    for (const char* typed : {"\xC3\x91" "AN\r", "\xC3\xB1" "an\r"}) {
        SCOPED_TRACE(typed);
        resetAll();
        plannerScreen();
        script::typeUtf8(typed);
        ASSERT_TRUE(find());
        EXPECT_EQ(airportNumber, 2);
        EXPECT_EQ(script::state.beeps, 0);
    }
}

// An entry that is exactly an airport's ident, in any case, finds that
// airport: at once when it is the only match, first in the list when
// names begin with the entry too. A name still finds its airport.
TEST_F(Lookup, IdentFindsItsAirport) {
    fixture::AirportDb db;
    db.add(1, fixture::airport("SEATTLE-TACOMA INTL", "WA", "KSEA Seattle"))
        .add(2, fixture::airport("HONOLULU INTL", "HI", "PHNL Honolulu"))
        .add(3, fixture::airport("KILO ONE", "TX", "K001 Kilo"))
        .add(4, fixture::airport("KILO TWO", "TX", "K002 Kilo"))
        .add(5, fixture::airport("ZULU RANCH", "TX", "KILO Zulu"));
    db.writeTo(dir);
    struct Case {
        const char* typed;
        int16_t chosen;  // 0: a list, waiting at the next prompt
    } cases[] = {{"KSEA\r", 1}, {"phnl\r", 2}, {"PhNl\r", 2}, {"seattle\r", 1}, {"K00\r", 0}, {"kilo\r", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        resetAll();
        plannerScreen();
        keys(c.typed);
        EXPECT_EQ(find(), c.chosen != 0);
        EXPECT_EQ(airportNumber, c.chosen);
    }
    // The list of "kilo": the airport of that ident first, then the names.
    EXPECT_EQ(textAt(18, 1, 20), "    5  ZULU RANCH   ");
    EXPECT_EQ(textAt(19, 1, 20), "    3  KILO ONE     ");
    EXPECT_EQ(textAt(20, 1, 20), "    4  KILO TWO     ");
}

// Lists of every length around the region's eight rows: the screen after
// the search is that of the list scrolled line by line.
TEST_F(Lookup, LongListsKeepTheirLastLines) {
    // Each screen has in its record window the last airport of the list
    // before it.
    AirportRecord shown;
    for (int n : {9, 15, 16, 17, 40}) {
        SCOPED_TRACE(n);
        fixture::AirportDb db;
        for (int i = 1; i <= n; ++i) db.add(i, fixture::airport("KILO " + std::to_string(i), "TX", "notes " + std::to_string(i)));
        db.writeTo(dir);
        resetAll();
        plannerScreen(shown);
        shown = fixture::airport("KILO " + std::to_string(n), "TX", "notes " + std::to_string(n));
        keys("kilo\r");
        EXPECT_FALSE(find());
        EXPECT_SCREEN_ATTRS("lookup_list_" + std::to_string(n));
    }
}

// A key during a long search pauses it: the list stands as far as the
// search got, and Esc then ends it with the matches found so far.
TEST_F(Lookup, PausedLongListShowsItsLinesSoFar) {
    fixture::AirportDb db;
    for (int i = 1; i <= 40; ++i) db.add(i, fixture::airport("KILO " + std::to_string(i), "TX", "notes " + std::to_string(i)));
    db.writeTo(dir);
    plannerScreen();
    keys("kilo\rx\x1b");
    // The key is seen in the name search, past the ident search's 40 looks.
    script::state.quietPolls = 40 + 25;
    int presents = 0;
    bool paused = false;
    script::state.onPresent = [&](const sky::platform::Grid&) {
        if (++presents != 7) return;  // the entry's five, then the key taken and the wait
        paused = true;
        EXPECT_SCREEN_ATTRS("lookup_list_paused");
    };
    EXPECT_FALSE(find());
    EXPECT_TRUE(paused);
    EXPECT_SCREEN_ATTRS("lookup_list_stopped");
}

TEST_F(Lookup, RecordScreenShowsTheNumberFromTwoUp) {
    struct Case {
        int16_t number;
        const char* shown;
    } cases[] = {{1, "         "}, {2, "  2      "}, {1234, "  1234   "}};
    for (const Case& c : cases) {
        SHOWAIRPORT(READAIRPORT(sky::config::settings.airportPath, c.number).value(), true, c.number);
        EXPECT_EQ(textAt(1, 62, 9), "RECORD # ") << c.number;
        EXPECT_EQ(textAt(1, 70, 9), c.shown) << c.number;
    }
}

TEST_F(Lookup, SeveralMatchesListThemAndMoveThePrompt) {
    plannerScreen();
    keys("kansas\r");
    EXPECT_FALSE(find());  // waits at the next prompt
    EXPECT_EQ(airportNumber, 0);
    EXPECT_SCREEN_ATTRS("lookup_list_planner");
}

TEST_F(Lookup, NumberFromTheListChoosesItAndClosesTheList) {
    plannerScreen();
    laterKeys();
    keys("kansas\r4\r");
    ASSERT_TRUE(find());
    EXPECT_EQ(airportNumber, 4);
    EXPECT_EQ(record.airportName, "KANSAS CITY DOWNTOWN");
    EXPECT_SCREEN("lookup_list_closed_planner");
}

TEST_F(Lookup, NewNameWithTheListShownSearchesAgainBelowIt) {
    plannerScreen();
    laterKeys();
    keys("kansas\rkilo 1\r");
    EXPECT_FALSE(find());
    EXPECT_SCREEN("lookup_list_second_search");
}

TEST_F(Lookup, LongListScrollsAndLosesRow25) {
    plannerScreen();
    keys("KILO\r");
    EXPECT_FALSE(find());
    EXPECT_SCREEN("lookup_list_scrolled");
}

TEST_F(Lookup, CalculatorListAndClosing) {
    calculatorScreen();
    keys("kansas\r");
    EXPECT_FALSE(find());
    EXPECT_SCREEN("lookup_list_calculator");

    SetUp();
    calculatorScreen();
    laterKeys();
    keys("kansas\r1\r");
    ASSERT_TRUE(find());
    EXPECT_EQ(airportNumber, 1);
    EXPECT_SCREEN("lookup_list_closed_calculator");
}

TEST_F(Lookup, NoMatchPausesAndPromptsAgain) {
    plannerScreen();
    laterKeys();
    keys("kx\r");
    EXPECT_FALSE(find());
    EXPECT_EQ(airportNumber, 0);
    EXPECT_GE(script::state.clockTicks, 18.0);  // the pause with the message
    EXPECT_EQ(textAt(25, 1, 80), std::string(80, ' '));
    EXPECT_EQ(textAt(20, 12, 47), "Enter AIRPORT NAME or NUMBER and/or press [RET]");
}

TEST_F(Lookup, NumberWithoutAirportSaysSo) {
    plannerScreen();
    laterKeys();
    keys("5\r");
    EXPECT_FALSE(find());
    EXPECT_EQ(airportNumber, 0);
    EXPECT_GE(script::state.clockTicks, 18.0);
    EXPECT_SCREEN("lookup_no_such_number");
}

// An abandoned lookup ends with the last record it read: none after a
// number without an airport, the last of the letter's index after a name
// with several matches (the calculator's loading sheet shows it).
TEST_F(Lookup, AbandonedLookupGivesTheLastRecordRead) {
    plannerScreen();
    laterKeys();
    keys("5\r\r");
    ASSERT_TRUE(find());
    EXPECT_TRUE(abandon);
    EXPECT_EQ(record.airportName, "");

    SetUp();
    plannerScreen();
    laterKeys();
    keys("kansas\r\r");
    ASSERT_TRUE(find());
    EXPECT_TRUE(abandon);
    const LetterIndex k(sky::config::settings.airportPath, 'K');
    EXPECT_EQ(record.airportName, READAIRPORT(sky::config::settings.airportPath, k.entry(k.last()))->airportName);
}

TEST_F(Lookup, NumberEntries) {
    struct Case {
        const char* entry;
        int16_t chosen;  // 0: prompts again
    } cases[] = {{"12345\r", 1234}, {"0006\r", 6}, {"6\r", 6}, {"12A\r", 0}, {"0\r", 0}, {"-3\r", 0}, {"#1\r", 0}};
    for (const Case& c : cases) {
        SetUp();
        plannerScreen();
        laterKeys();
        keys(c.entry);
        bool returned = find();
        EXPECT_EQ(returned, c.chosen != 0) << c.entry;
        EXPECT_EQ(airportNumber, c.chosen) << c.entry;
        EXPECT_FALSE(abandon) << c.entry;
        if (c.chosen == 0) {
            EXPECT_EQ(script::state.clockTicks, 0.0) << c.entry << ": no message";
            EXPECT_EQ(textAt(24, 29, 22), std::string(22, ' ')) << c.entry;
        }
    }
}

TEST_F(Lookup, EmptyEntryAbandons) {
    plannerScreen();
    keys("\r");
    ASSERT_TRUE(find());
    EXPECT_TRUE(abandon);
    EXPECT_EQ(airportNumber, 0);
}

TEST_F(Lookup, EscDuringSearchKeepsTheMatchesSoFar) {
    // K.IDX lists 1, 3, 4, 6, 7, 10..19, 1234: the key arrives after the
    // first entry (one match) or after the third (two matches, a list).
    struct Case {
        int quiet;
        int16_t chosen;
        bool list;
    } cases[] = {{0, 0, false}, {1, 1, false}, {3, 0, true}};
    for (const Case& c : cases) {
        SetUp();
        plannerScreen();
        keys("k\r");
        push(ch(' '));
        push(ch(27));
        script::state.quietPolls = c.quiet;
        bool returned = find();
        EXPECT_EQ(returned, c.chosen != 0) << c.quiet;
        EXPECT_EQ(airportNumber, c.chosen) << c.quiet;
        EXPECT_EQ(textAt(17, 1, 8) == "RECORD #", c.list) << c.quiet;
    }
}

TEST_F(Lookup, OtherKeyDuringSearchResumesIt) {
    plannerScreen();
    keys("kansas\r");
    push(ch(' '));
    push(ch('x'));
    script::state.quietPolls = 1;
    EXPECT_FALSE(find());
    EXPECT_EQ(textAt(19, 1, 30), "    4  KANSAS CITY DOWNTOWN MO");
}

TEST_F(Lookup, DamagedLetterIndexFindsNothingAndDoesNotCrash) {
    plannerScreen();
    laterKeys();
    dir.write("Z.IDX", fixture::words({32767, 2}));  // V far beyond the file
    dir.write("K.IDX", fixture::words({-5, 1}));     // negative V
    keys("zulu\r");
    ASSERT_TRUE(find());
    EXPECT_EQ(airportNumber, 2);
    keys("kansas\r");
    EXPECT_FALSE(find());
    EXPECT_EQ(airportNumber, 0);
}

TEST_F(Lookup, LetterWithoutEntriesReadsNoOtherFile) {
    plannerScreen();
    laterKeys();
    dir.write("Q.IDX", fixture::words({1}));
    ASSERT_EQ(::symlink("AIRPORT.DAT", dir.file("LOOP").c_str()), 0);
    ::unlink(dir.file("AIRPORT.DAT").c_str());
    ASSERT_EQ(::rename(dir.file("LOOP").c_str(), dir.file("AIRPORT.DAT").c_str()), 0);  // opening it fails
    keys("q\r");
    EXPECT_FALSE(find());
    EXPECT_EQ(airportNumber, 0);
    EXPECT_GE(script::state.clockTicks, 18.0);  // " NO MATCHES " was shown
}

}  // namespace
