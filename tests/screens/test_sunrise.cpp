// Sunrise and sunset on the scripted platform: the opening screen, the
// result for the selected date, no sunrise, an airport without map
// coordinates, an abandoned lookup, and the date the main menu hands on.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../unit/test_airport_fixture.h"
#include "../unit/test_skyutil_run.h"
#include "airports/airportfile.h"
#include "airports/lookup.h"
#include "calculator/calendar.h"
#include "calculator/sun.h"
#include "common/keys.h"
#include "programs/calcmain.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/stripblk.h"
#include "tests/programstate.h"

namespace fixture = sky::fixture;
namespace config = sky::config;
using namespace sky::calc;
using namespace sky::toolkit;
using namespace sky::screentest;

namespace {

// The calculator's one 20-field record, which the sunrise lookup leaves
// its airport in, as an airport record.
sky::airports::AirportRecord sheetRecord() {
    sky::airports::AirportRecord r;
    for (int i = 1; i <= sky::airports::airportFieldCount; ++i)
        r.field(i) = calcRecords.aircraft[static_cast<size_t>(i - 1)];
    return r;
}

const std::string parmFile =
    "\"\",\"PLANS\\\",\"\",\"\",\"ACF\\\",\"Jane Q Pilot\",15,1,\"\"\r\n\"\",\"\",\"\"\r\n";

class Sunrise : public ScreenTest {
protected:
    fixture::TempDir dir;
    fixture::UseAirportDir use{dir.prefix()};

    void SetUp() override {
        ScreenTest::SetUp();
        style = &calculatorStyle;
        const std::string airportPath = config::settings.airportPath;
        config::settings = config::parseSettingsText(parmFile);
        config::settings.airportPath = airportPath;
        normal = NormalColours{15, 1};
        select(6, 21, 93);
        fixture::AirportDb db;
        // 40.05 north, 75.05 west; 70.05 north, 75.05 west.
        db.add(1, fixture::airport("PHILADELPHIA TEST", "PA", "", "16727", "20770"))
            .add(2, fixture::airport("POLAR FIELD", "AK", "", "30407", "18736"))
            .add(3, fixture::airport("NO NORTH", "NN", "", "    0", "20770"))
            .add(4, fixture::airport("NO EAST", "NE", "", "16727", "     "));
        db.writeTo(dir);
    }
    // The selected date as the calendar leaves it; year since 1900.
    static void select(int month, int day, int year) {
        calendarDate = WEEKDAYOF(CalendarDate{static_cast<int16_t>(month), static_cast<int16_t>(day),
                                              static_cast<int16_t>(year), 0, std::to_string(1900 + year), false});
    }
    static bool run() { return runFeature([] { sky::calc::SUNTIMES(sky::calc::calcRecords, sky::config::settings); }); }
};

TEST_F(Sunrise, OpeningScreenAsksForTheAirport) {
    calcRecords.aircraft[0] = "LEFT OVER";
    EXPECT_FALSE(run());
    EXPECT_SCREEN_ATTRS("sunrise_opening");
    // The lookup empties the record first.
    keys("\r");
    EXPECT_TRUE(run());
    EXPECT_EQ(sheetRecord().airportName, "");
}

TEST_F(Sunrise, ResultScreen) {
    keys("1\r");
    EXPECT_FALSE(run());
    EXPECT_SCREEN_ATTRS("sunrise_result");
    SetUp();
    keys("1\r ");
    EXPECT_TRUE(run());
    // The record keeps the airport, its name and coordinates stripped.
    EXPECT_EQ(sheetRecord().airportName, "PHILADELPHIA TEST");
    EXPECT_EQ(sheetRecord().north, "16727");
}

TEST_F(Sunrise, TimesForTheSelectedDate) {
    struct Case {
        int month, day, year;
        const char* dateLine;
        const char* sunrise;
        const char* sunset;
    };
    const Case cases[] = {
        {6, 21, 93, " MONDAY , JUNE 21  1993", "TIME OF SUNRISE: 04:38 LST     09:38 GMT",
         "TIME OF SUNSET : 07:27 LST     00:27 GMT"},
        {12, 21, 93, " TUESDAY , DECEMBER 21  1993", "TIME OF SUNRISE: 07:19 LST     12:19 GMT",
         "TIME OF SUNSET : 04:40 LST     21:40 GMT"},
        // Week 51 as on 21 December.
        {12, 25, 126, " FRIDAY , DECEMBER 25  2026", "TIME OF SUNRISE: 07:19 LST     12:19 GMT",
         "TIME OF SUNSET : 04:40 LST     21:40 GMT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateLine);
        SetUp();
        select(c.month, c.day, c.year);
        keys("1\r");
        EXPECT_FALSE(run());
        const int length = static_cast<int>(std::string(c.dateLine).size());
        EXPECT_EQ(textAt(18, (80 - length) / 2, length), c.dateLine);
        EXPECT_EQ(textAt(20, 21, 40), c.sunrise);
        EXPECT_EQ(textAt(21, 21, 40), c.sunset);
        EXPECT_EQ(textAt(10, 21, 37), "LATITUDE: 40.04      LONGITUDE: 75.04");
    }
}

TEST_F(Sunrise, NoSunriseOrSunset) {
    for (int month : {6, 12}) {
        SCOPED_TRACE(month);
        SetUp();
        select(month, 21, 93);
        keys("2\r");
        EXPECT_FALSE(run());
        EXPECT_EQ(textAt(22, 25, 20), "NO SUNRISE OR SUNSET");
        EXPECT_EQ(textAt(20, 21, 15), std::string(15, ' '));
    }
    EXPECT_SCREEN("sunrise_polar");
}

// skyutil sun gives the figures the screen shows for the same airport and
// date (with the hemisphere), before its exact ones: rising and setting in summer, winter and after a leap day, and
// none at the polar field.
TEST_F(Sunrise, SkyutilSunGivesTheScreensFigures) {
    if (::access(fixture::skyutilPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no skyutil binary";
    struct Case {
        const char* airport;
        int month, day, year;
    } cases[] = {{"1", 6, 21, 93}, {"1", 12, 21, 93}, {"1", 3, 1, 92}, {"2", 6, 21, 93}, {"2", 12, 21, 93}};
    for (const Case& c : cases) {
        char date[16];
        std::snprintf(date, sizeof date, "19%02d-%02d-%02d", c.year, c.month, c.day);
        SCOPED_TRACE(std::string(c.airport) + " " + date);
        SetUp();
        select(c.month, c.day, c.year);
        std::string opening;
        script::state.onPresent = [&](const sky::platform::Grid&) {
            if (opening.empty()) opening = TRIMBLK(textAt(9, 11, 59), 3);
        };
        keys(std::string(c.airport) + "\r ");
        EXPECT_TRUE(run());
        const sky::airports::AirportRecord airport = sheetRecord();
        const std::string position = textAt(10, 3, 74);
        const size_t lat = position.find("LATITUDE: ") + 10, lon = position.find("LONGITUDE: ") + 11;
        auto word = [&](size_t at) { return position.substr(at, position.find(' ', at) - at); };
        std::string want = "airport   " + TRIMBLK(airport.airportName, 3) + ", " + airport.state +
                           "\ndate      " + opening + "\nlatitude  " + word(lat) + " N\nlongitude " + word(lon) + " W\n";
        if (textAt(22, 25, 20) == "NO SUNRISE OR SUNSET") {
            want += "no sunrise or sunset\n";
        } else {
            EXPECT_EQ(TRIMBLK(textAt(18, 5, 72), 3), opening);
            for (int row : {20, 21}) {
                const std::string t = textAt(row, 21, 40);  // "TIME OF SUNRISE: 04:38 LST     09:38 GMT"
                want += std::string(row == 20 ? "sunrise" : "sunset ") + "   " + t.substr(17, 5) + " LST  " +
                        t.substr(31, 5) + " GMT\n";
            }
        }
        const fixture::Outcome r = fixture::skyutil(std::string("sun ") + c.airport + " . --date " + date, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        // The screen's figures first; the exact ones follow them.
        EXPECT_EQ(r.out.substr(0, want.size()), want);
        EXPECT_EQ(r.out.compare(want.size(), 5, "exact"), 0) << r.out;
    }
}

TEST_F(Sunrise, AirportWithoutMapCoordinates) {
    for (const char* entry : {"3\r", "4\r"}) {
        SCOPED_TRACE(entry);
        SetUp();
        std::string shown;
        script::state.onPresent = [&](const sky::platform::Grid&) {
            if (shown.empty() && textAt(22, 18, 4) == "Your") shown = textAt(22, 10, 60);
        };
        keys(entry);
        EXPECT_TRUE(run());
        EXPECT_EQ(shown, "        Your Airport File has no FS Map coordinates.        ");
        EXPECT_EQ(script::state.tones, (std::vector<script::Tone>{{50, 2}}));
        EXPECT_EQ(textAt(22, 10, 60), std::string(60, ' '));
    }
}

TEST_F(Sunrise, AbandonedLookupBlanksTheUpperScreen) {
    keys("\r");
    EXPECT_TRUE(run());
    for (int r = 3; r <= 15; ++r) EXPECT_EQ(textAt(r, 1, 80), std::string(80, ' ')) << r;
    EXPECT_TRUE(script::state.tones.empty());
}

TEST_F(Sunrise, DateLineFromTheSystemDateAndTheCalendar) {
    struct Case {
        int year, month, day;
        int rights;  // -1: no calendar; else Right presses from the 1st, then Space
        const char* dateLine;
    };
    const Case cases[] = {
        {2026, 12, 25, -1, " FRIDAY , DECEMBER 25  2026"},
        {2026, 12, 25, 24, " FRIDAY , DECEMBER 25  2026"},
        {2000, 2, 29, -1, " TUESDAY , FEBRUARY 29  2000"},
        {2000, 1, 10, 0, " SATURDAY , JANUARY 1  2000"},
        {2099, 12, 31, -1, " THURSDAY , DECEMBER 31  2099"},
        // Outside 1901-2099 the date is no date of the calculator.
        {2100, 6, 1, -1, " ERROR , JUNE 1  2100"},
        {1900, 6, 1, -1, " ERROR , JUNE 1  1900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateLine);
        SetUp();
        script::state.start = {c.year, c.month, c.day, 0, 12, 0, 0, 0};
        if (c.rights >= 0) {
            sky::screentest::keys("c");
            for (int i = 0; i < c.rights; ++i) push(ext(sky::keys::RIGHT));
            push(ch(' '));
        }
        sky::screentest::keys("s");
        EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
        const int length = static_cast<int>(std::string(c.dateLine).size());
        EXPECT_EQ(textAt(9, (80 - length) / 2, length), c.dateLine);
        EXPECT_EQ(script::state.beeps, 0);
    }
}

TEST_F(Sunrise, MenuHandsOnThePickedDateAndThenResetsIt) {
    // Calendar: the 2nd of June picked; Sunrise shows it.
    sky::screentest::keys("c");
    push(ext(sky::keys::RIGHT));
    push(ch(' '));
    sky::screentest::keys("s");
    EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
    EXPECT_EQ(textAt(9, 27, 25), " WEDNESDAY , JUNE 2  1993");
    // Back from Sunrise the menu is drawn anew with today's date.
    SetUp();
    EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
    const std::string menu = screenText() + screenAttrs();
    SetUp();
    select(6, 2, 93);
    sky::screentest::keys("s\r");
    EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
    EXPECT_EQ(screenText() + screenAttrs(), menu);
    EXPECT_EQ(calendarDate.day, 21);
    EXPECT_EQ(calendarDate.weekday, 1);
}

}  // namespace
