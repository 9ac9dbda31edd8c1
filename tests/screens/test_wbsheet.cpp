// The weight-and-balance sheet: selecting an aircraft, editing its inputs,
// the path error, the calculator and the aircraft module from its menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "../unit/test_airport_fixture.h"
#include "airports/airportfile.h"
#include "airports/lookup.h"
#include "calculator/aircraft.h"
#include "calculator/wbsheet.h"
#include "common/keys.h"
#include "programs/calcmain.h"
#include "calcsettings.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "tests/programstate.h"

using namespace sky::toolkit;
using namespace sky::screentest;
namespace calc = sky::calc;
namespace config = sky::config;
namespace fixture = sky::fixture;
using Tones = std::vector<script::Tone>;

namespace {

calc::AircraftFields aircraft(const std::string& name, const std::string& id, const std::string& smoh,
                              const std::string& fuel, const std::string& arm, const std::string& payload,
                              const std::string& empty) {
    calc::AircraftFields f;
    f[0] = name;
    f[2] = id;
    f[5] = smoh;
    f[9] = fuel;
    f[12] = arm;
    f[13] = payload;
    f[17] = empty;
    return f;
}

class Sheet : public ScreenTest {
protected:
    fixture::TempDir dir;
    void SetUp() override {
        ScreenTest::SetUp();
        useCalculatorSettings();
        config::settings.aircraftPath = dir.prefix();
        config::settings.suitePath = dir.prefix();
        calc::calcRecords.aircraft = {};
        // Aircraft 1 is record 2, aircraft 2 has none, aircraft 7 is record 1.
        dir.write("RECORD.IDX", fixture::words({2, 0, 0, 0, 0, 0, 1}));
        dir.write("AIRCRAFT.DAT",
                  calc::encodeAircraft(aircraft("PIPER PA-28 ARCHER", "N4321", "1240", "48", "88", "400", "1450")) +
                      calc::encodeAircraft(aircraft("CESSNA 172 SKYHAWK", "N738X", "850", "40", "40", "340", "1500")));
    }
    void TearDown() override { config::settings = config::Settings{}; }
    static bool sheet() { return runFeature([] { sky::calc::WBSHEET(sky::calc::calcRecords.aircraft, sky::config::settings); }); }
};

TEST_F(Sheet, FrameAndMenu) {
    EXPECT_FALSE(sheet());
    EXPECT_SCREEN_ATTRS("wbsheet_menu");
}

TEST_F(Sheet, SelectAircraftPrompt) {
    keys("\r12");
    EXPECT_FALSE(sheet());
    EXPECT_SCREEN("wbsheet_prompt");
}

// The aircraft number takes no more characters than the box holds: the
// rest beep, and the frame stays whole.
TEST_F(Sheet, AircraftNumberStaysInItsBox) {
    keys("\r" + std::string(20, '7'));
    EXPECT_FALSE(sheet());
    EXPECT_EQ(textAt(20, 66, 13), std::string(12, '7') + "\x10");
    EXPECT_EQ(charAt(20, 79), 0xBA);
    EXPECT_EQ(script::state.beeps, 8);
}

TEST_F(Sheet, WorkedAircraft) {
    keys("S1\r");
    EXPECT_FALSE(sheet());
    EXPECT_SCREEN_ATTRS("wbsheet_loaded");
    EXPECT_EQ(calc::calcRecords.aircraft[2], "N738X");
    EXPECT_TRUE(script::state.tones.empty());
}

TEST_F(Sheet, AircraftNumberEntries) {
    struct Case {
        const char* keys;
        const char* id;  // what the record holds after
        int beeps;
    } cases[] = {
        {"S7\r", "N4321", 0},
        {"S0007\r", "N4321", 0},
        {"S12345\r", "", 0},        // aircraft 1234: beyond the index
        {"S70000\r", "", 0},        // aircraft 7000
        {"S12a\r1\r", "N738X", 1},  // refused, then a new entry
        {"S0\r1\r", "N738X", 1},    // there is no aircraft 0
        {"S2\r", "", 0},            // RECORD.IDX holds 0: nothing loaded
        {"S\r", "", 0},             // empty entry
        {"S12a\r\r", "", 1},        // refused, then nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        resetAll();
        SetUp();
        keys(c.keys);
        EXPECT_FALSE(sheet());
        EXPECT_EQ(calc::calcRecords.aircraft[2], c.id);
        EXPECT_EQ(script::state.beeps, c.beeps);
        EXPECT_TRUE(script::state.tones.empty());
        // The prompt is gone and the bar is offered again.
        EXPECT_EQ(textAt(19, 1, 80).find("Please enter"), std::string::npos);
        EXPECT_EQ(textAt(20, 7, 15), "Select Aircraft");
    }
}

TEST_F(Sheet, ANumberWithoutAircraftShowsTheRecordHeld) {
    keys("S2\r");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(textAt(5, 55, 4), " 0  ");
    EXPECT_EQ(textAt(12, 68, 4), " 0  ");
}

TEST_F(Sheet, PathError) {
    config::settings.aircraftPath = dir.prefix() + "NOWHERE\\";
    keys("S1\r");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(script::state.tones, (Tones{{50, 2}}));
    EXPECT_EQ(script::state.clockTicks, 18);  // one second's pause
    // The values are written over the message, which keeps what they leave.
    EXPECT_SCREEN("wbsheet_path_error");
}

TEST_F(Sheet, MissingAircraftDat) {
    std::filesystem::remove(dir.file("AIRCRAFT.DAT"));
    keys("S7\r");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(script::state.tones, (Tones{{50, 2}}));
    EXPECT_NE(screenText().find("Your AIRCRAFT directory PATH is"), std::string::npos);
    // A number without an aircraft is told before AIRCRAFT.DAT is looked for.
    resetAll();
    SetUp();
    std::filesystem::remove(dir.file("AIRCRAFT.DAT"));
    keys("S2\r");
    EXPECT_FALSE(sheet());
    EXPECT_TRUE(script::state.tones.empty());
}

TEST_F(Sheet, EditDataRecomputes) {
    // Fuel 60 (typed over 40), the arm left with Down, then the last two
    // accepted as they are.
    keys("S1\rE60\r");
    push(ext(sky::keys::DOWN));
    keys("\r\r");
    EXPECT_FALSE(sheet());
    EXPECT_SCREEN("wbsheet_edited");
    EXPECT_EQ(calc::calcRecords.aircraft[9], "60");
    EXPECT_EQ(textAt(6, 55, 6), " 360  ");
}

TEST_F(Sheet, EditDataEscapeKeepsTheRecord) {
    keys("S1\rE60\r\x1b");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(calc::calcRecords.aircraft[9], "40   ");
    EXPECT_EQ(textAt(6, 14, 5), "40   ");  // shown again from the record
    EXPECT_EQ(textAt(6, 55, 6), " 240  ");
}

TEST_F(Sheet, EditDataEscapeShowsTheSheetFromTheRecord) {
    // Texts typed into two fields, then Escape: the sheet is as after an
    // edit left at once, cells and colours, with or without an aircraft.
    auto sheetArea = [] {  // rows 1 to 16: the sheet above its menu
        std::string area = screenAttrs().substr(0, 16 * 161);
        for (int row = 1; row <= 16; ++row) area += textAt(row, 1, 80);
        return area;
    };
    for (const char* select : {"", "S1\r"}) {
        SCOPED_TRACE(select);
        resetAll();
        SetUp();
        keys(std::string(select) + "E\x1b");
        EXPECT_FALSE(sheet());
        const std::string before = sheetArea();
        resetAll();
        SetUp();
        keys(std::string(select) + "E12345");
        push(ext(sky::keys::DOWN));
        keys("777");
        push(ch(27));
        EXPECT_FALSE(sheet());
        EXPECT_EQ(sheetArea(), before);
    }
}

TEST_F(Sheet, EditBeforeAnySelectionUsesTheSharedRecord) {
    // What the sunrise lookup leaves in the record.
    calc::calcRecords.aircraft = calc::recordFields(fixture::airport("KANSAS CITY"));
    keys("E\r\r\r\r");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(textAt(5, 18, 20), "KANSAS CITY         ");
    EXPECT_EQ(textAt(3, 21, 5), "1026 ");
}

TEST_F(Sheet, ShorterValuesLeaveNothingBehind) {
    keys("S1\rE9\r\r\r1\r");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(textAt(5, 55, 10), " 1        ");
    EXPECT_EQ(textAt(8, 55, 10), " 395      ");
}

TEST_F(Sheet, EscapeAndMenu) {
    keys("\x1bM");
    EXPECT_TRUE(sheet());
    EXPECT_EQ(script::state.tones, (Tones{{100, 3}}));
}

TEST_F(Sheet, LocksOffEachTimeTheBarIsOffered) {
    script::state.locks = sky::platform::Locks{true, true, true, true};
    EXPECT_FALSE(sheet());
    EXPECT_EQ(script::state.locks, sky::platform::Locks{});
}

TEST_F(Sheet, CalculatorAndBack) {
    keys("S1\rCM");
    EXPECT_FALSE(sheet());
    std::string withSheet = screenText();
    resetAll();
    SetUp();
    keys("S1\rC");
    EXPECT_FALSE(sheet());
    EXPECT_SCREEN("calcmenu");
    // Chain calculator, a sum, Escape: the sheet comes back as it was.
    resetAll();
    SetUp();
    keys("S1\rCC5+3=\x1b");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(screenText(), withSheet);
    EXPECT_EQ(script::state.locks.num, false);
}

TEST_F(Sheet, AircraftModuleAbsent) {
    keys("S1\rA");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(script::state.tones, (Tones{{50, 1}}));
    EXPECT_TRUE(script::state.execs.empty());
    EXPECT_EQ(textAt(3, 21, 5), "N738X");
}

TEST_F(Sheet, AircraftModuleStarted) {
    dir.write("SKYACF.EXE", "#!/bin/sh\n");
    ::chmod(dir.file("SKYACF.EXE").c_str(), 0755);
    keys("A");
    EXPECT_FALSE(sheet());
    ASSERT_EQ(script::state.execs.size(), 1u);
    EXPECT_EQ(script::state.execs[0], dir.file("SKYACF.EXE"));
    EXPECT_SCREEN("wbsheet_handover");
}

TEST_F(Sheet, AircraftModuleFailing) {
    dir.write("SKYACF.EXE", "not a program");
    script::state.execFails = true;
    keys("S1\rA");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(script::state.tones, (Tones{{50, 1}}));
    EXPECT_EQ(textAt(25, 1, 80).find("SKYACF.EXE cannot be started"), 25u);
    EXPECT_EQ(textAt(3, 21, 5), "N738X");  // the sheet is back
    // The notice goes with the next choice.
    resetAll();
    SetUp();
    dir.write("SKYACF.EXE", "not a program");
    script::state.execFails = true;
    keys("S1\rA\x1b");
    EXPECT_FALSE(sheet());
    EXPECT_EQ(textAt(25, 1, 80), std::string(80, ' '));
}

TEST_F(Sheet, NumbersFromTheMainMenu) {
    keys("NM");
    EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
    // Back on the main menu, drawn anew.
    EXPECT_NE(screenText().find("Jane's Flight Calculator"), std::string::npos);
}

}  // namespace
