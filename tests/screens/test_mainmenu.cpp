#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../unit/test_airport_fixture.h"
#include "planner/plan.h"
#include "tests/programstate.h"
#include "common/keys.h"
#include "programs/calcmain.h"
#include "programs/plannermain.h"
#include "programs/startup.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

using namespace sky::toolkit;
using namespace sky::screentest;
namespace fs = std::filesystem;
namespace config = sky::config;
namespace programs = sky::programs;

namespace {

// A scratch working directory, entered for the test and removed after it.
class ScratchDir {
public:
    ScratchDir() {
        char pattern[] = "/tmp/sky-menu-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    ~ScratchDir() {
        fs::current_path(old_);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const fs::path& path() const { return dir_; }
    void write(const std::string& name, const std::string& bytes, fs::perms perms = fs::perms::owner_read |
                                                                                     fs::perms::owner_write) {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
        fs::permissions(dir_ / name, perms);
    }

private:
    fs::path dir_, old_;
};

// The text centred on the row, as CENTERLINE places it.
std::string centred(int row, const std::string& text) {
    int length = static_cast<int>(text.size());
    return textAt(row, (80 - length) / 2, length);
}

const std::string parmFile =
    "\"\",\"PLANS\\\",\"\",\"\",\"ACF\\\",\"Jane Q Pilot\",15,1,\"\"\r\n\"\",\"\",\"\"\r\n";

class MainMenu : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        use(parmFile);
    }
    // Settings as LOADSETTINGS leaves them.
    void use(const std::string& bytes) {
        config::settings = config::parseSettingsText(bytes);
        normal = NormalColours{config::settings.textColour, config::settings.backColour};
    }
    void pilot(const std::string& name) {
        config::settings.pilotName = name;
        config::settings.pilotFirstName = config::firstNameOf(name);
    }
    static bool planner() { return runFeature([] { sky::programs::PLANNERMAIN(sky::planner::plannerRecords, sky::config::settings); }); }
    static bool calculator() {
        style = &calculatorStyle;
        return runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); });
    }
    static uint8_t highlight() { return ATTRIB(0, 7); }
    using Tones = std::vector<script::Tone>;
};

TEST_F(MainMenu, PlannerScreen) {
    EXPECT_FALSE(planner());
    EXPECT_SCREEN_ATTRS("mainmenu_planner");
    EXPECT_EQ(dateText, "Monday June  21, 1993");
    EXPECT_FALSE(screen.cursorVisible);
}

TEST_F(MainMenu, CalculatorScreen) {
    EXPECT_FALSE(calculator());
    EXPECT_SCREEN_ATTRS("mainmenu_calculator");
}

TEST_F(MainMenu, ColoursOutOfRangeArePassedOn) {
    use("a,b,c,d,e,Jane,-3,99,i\nj,k,l\n");
    keys("\x1b");
    EXPECT_FALSE(planner());
    const uint8_t attr = ATTRIB(-3, 99);  // the screen layer masks them
    EXPECT_EQ(config::settings.textAttr, attr);
    EXPECT_EQ(attrAt(1, 1), attr);
    EXPECT_EQ(attrAt(20, 32), attr);
    EXPECT_EQ(centred(12, "Jane's Flight Planner Series 9.3"), "Jane's Flight Planner Series 9.3");
}

TEST_F(MainMenu, BannerLines) {
    EXPECT_FALSE(planner());
    for (int row = 5; row <= 13; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(textAt(row, 11, 4), "    ");
        EXPECT_EQ(textAt(row, 66, 3), "   ");
    }
    EXPECT_EQ(charAt(11, 15), 0xC9);
    EXPECT_EQ(textAt(11, 16, 49), std::string(49, '\xCD'));
    EXPECT_EQ(charAt(11, 65), 0xBB);
    EXPECT_EQ(charAt(13, 15), 0xC8);
    EXPECT_EQ(charAt(13, 65), 0xBC);
}

TEST_F(MainMenu, Greetings) {
    struct Case {
        const char* name;
        const char* planner;
        const char* calculator;
    };
    const Case cases[] = {
        {"Jane Q Pilot", "Jane's Flight Planner Series 9.3", "Jane's Flight Calculator"},
        {"Maverick", "Maverick's Flight Planner Series 9.3", "Maverick's Flight Calculator"},
        {" Jane", "'s Flight Planner Series 9.3", "'s Flight Calculator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pilot(c.name);
        resetScreen();
        style = &plannerStyle;
        EXPECT_FALSE(planner());
        EXPECT_EQ(centred(12, c.planner), c.planner);
        resetScreen();
        EXPECT_FALSE(calculator());
        EXPECT_EQ(centred(12, c.calculator), c.calculator);
    }
}

TEST_F(MainMenu, LongestPilotNameStaysOnItsRow) {
    ScratchDir dir;
    dir.write("ZUMARA.EXE", "#!/bin/sh\n");
    pilot(std::string(config::maxField, 'W'));
    EXPECT_FALSE(planner());
    // The first name is cut so that the greeting stays inside the banner's
    // frame, which is whole.
    const std::string greeting = std::string(20, 'W') + "'s Flight Planner Series 9.3";
    EXPECT_EQ(textAt(12, 16, 48), greeting);
    for (int col : {1, 15, 65, 79}) EXPECT_EQ(charAt(12, col), 0xBA) << col;
    EXPECT_EQ(charAt(11, 1), 0xBA);  // the rows around are untouched
    EXPECT_EQ(charAt(13, 1), 0xBA);
    keys("z");
    EXPECT_FALSE(planner());
    EXPECT_EQ(textAt(12, 1, 80), "Returning to ZUMARA main menu " + std::string(50, 'W'));
    EXPECT_EQ(textAt(13, 1, 80), std::string(80, ' '));
    EXPECT_EQ(script::state.execs.size(), 1u);

    resetAll();
    pilot(std::string(200, 'W'));
    EXPECT_FALSE(calculator());
    EXPECT_EQ(textAt(12, 16, 48), std::string(28, 'W') + "'s Flight Calculator");
    for (int col : {15, 65}) EXPECT_EQ(charAt(12, col), 0xBA) << col;
}

TEST_F(MainMenu, PlannerEscTonesAndOffersTheBarAgain) {
    push(ch('\t'));
    push(ch(27));
    EXPECT_FALSE(planner());
    EXPECT_EQ(script::state.tones, (Tones{{100, 3}}));
    EXPECT_EQ(attrAt(20, 13), highlight());
    EXPECT_EQ(attrAt(20, 32), config::settings.textAttr);
}

TEST_F(MainMenu, PlannerHotKeys) {
    struct Case {
        const char* keys;
        bool returned;
        size_t tones;
    };
    const Case cases[] = {
        {"d", true, 0}, {"D", true, 0}, {"x", false, 0}, {"l", false, 0},
        {"o", false, 0}, {"z", false, 0},  // ZUMARA.EXE absent: nothing at all
        {"\t\t\t\r", true, 0},             // Enter on " DOS "
        {"\x08\r", true, 0},               // Backspace wraps to " DOS "
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        resetAll();
        use(parmFile);
        keys(c.keys);
        EXPECT_EQ(planner(), c.returned);
        EXPECT_EQ(script::state.tones.size(), c.tones);
        EXPECT_TRUE(script::state.execs.empty());
    }
}

TEST_F(MainMenu, PlannerAbandonedOpenRestoresTheScreen) {
    ScratchDir dir;  // no airport files: an empty entry gives up at once
    EXPECT_FALSE(planner());
    const std::string menu = screenText() + screenAttrs();
    resetAll();
    use(parmFile);
    keys("\t\to\r");
    EXPECT_FALSE(planner());
    EXPECT_EQ(screenText() + screenAttrs(), menu);  // restored, bar again at item 1
    EXPECT_TRUE(sky::planner::flightPlan.freshCheckpoints);
    EXPECT_TRUE(script::state.tones.empty());
}

TEST_F(MainMenu, PlannerCompletedOpenDrawsTheMenuAnewOnAnEmptyPlan) {
    sky::fixture::TempDir airports;
    sky::fixture::AirportDb{}.add(1, sky::fixture::airport("MEIGS FIELD", "IL")).writeTo(airports);
    config::settings.airportPath = airports.prefix();
    // Departure and destination 1, Y on the rose, then Quit on the plan menu.
    keys("\r1\rY1\rYYQ");
    EXPECT_FALSE(planner());
    EXPECT_SCREEN_ATTRS("mainmenu_planner");
    const sky::planner::FlightPlan& p = sky::planner::flightPlan;
    EXPECT_EQ(p.departure.airportName, "");
    EXPECT_EQ(p.destination.airportName, "");
    EXPECT_EQ(p.nauticalMiles, "");
    EXPECT_EQ(p.generalHeading, "");
    EXPECT_FALSE(p.freshCheckpoints);
}

TEST_F(MainMenu, CalculatorHotKeys) {
    struct Case {
        const char* keys;
        bool returned;
    };
    // Q quits; Esc is refused with its tone.
    const Case cases[] = {{"q", true}, {"Q", true}, {"\x1b", false}, {"\x08\r", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        resetAll();
        use(parmFile);
        keys(c.keys);
        EXPECT_EQ(calculator(), c.returned);
        EXPECT_EQ(script::state.tones, (c.returned ? Tones{} : Tones{{100, 2}}));
    }
}

TEST_F(MainMenu, CalculatorSwitchesTheLocksOffEachTime) {
    script::state.locks = sky::platform::Locks{true, true, true, true};
    EXPECT_FALSE(calculator());
    EXPECT_EQ(script::state.locks, sky::platform::Locks{});
}

TEST_F(MainMenu, PlannerLeavesTheLocksAlone) {
    script::state.locks = sky::platform::Locks{false, true, true, false};
    EXPECT_FALSE(planner());
    EXPECT_EQ(script::state.locks, (sky::platform::Locks{false, true, true, false}));
}

TEST_F(MainMenu, PlannerSuiteProgramAbsentChangesNothing) {
    ScratchDir dir;
    EXPECT_FALSE(planner());
    const std::string before = screenText() + screenAttrs();
    keys("z");
    EXPECT_FALSE(planner());
    EXPECT_EQ(screenText() + screenAttrs(), before);
    EXPECT_TRUE(script::state.tones.empty());
    EXPECT_TRUE(script::state.execs.empty());
}

TEST_F(MainMenu, CalculatorSuiteProgramAbsentTonesAndRedraws) {
    ScratchDir dir;
    PRINTAT(1, 1, "stray", 0x4F);
    keys("z");
    EXPECT_FALSE(calculator());
    EXPECT_EQ(script::state.tones, (Tones{{100, 2}}));
    EXPECT_SCREEN_ATTRS("mainmenu_calculator");
}

TEST_F(MainMenu, PlannerHandsOverToTheSuiteProgram) {
    ScratchDir dir;
    dir.write("ZUMARA.EXE", "#!/bin/sh\n");
    config::settings.suitePath = dir.path().string() + "\\";
    keys("z");
    try {
        sky::programs::PLANNERMAIN(sky::planner::plannerRecords, sky::config::settings);
        ADD_FAILURE() << "the menu returned";
    } catch (const script::Replaced& r) {
        EXPECT_EQ(r.path, dir.path().string() + "/ZUMARA.EXE");
    }
    const std::string message = "Returning to ZUMARA main menu Jane Q Pilot";
    EXPECT_EQ(centred(12, message), message);
    EXPECT_EQ(attrAt(12, 19), config::settings.textAttr);
    EXPECT_EQ(textAt(20, 13, 18), std::string(18, ' '));  // the wipe took the menu
    EXPECT_EQ(attrAt(1, 1), config::settings.textAttr);
}

TEST_F(MainMenu, CalculatorHandsOverToTheSuiteProgram) {
    ScratchDir dir;
    dir.write("zumara.exe", "#!/bin/sh\n");  // any letter case
    keys("z");
    style = &calculatorStyle;
    try {
        sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings);
        ADD_FAILURE() << "the menu returned";
    } catch (const script::Replaced& r) {
        EXPECT_EQ(r.path, "zumara.exe");
    }
    const std::string message = "OK Jane,  we're loading Main Menu";
    EXPECT_EQ(centred(12, message), message);
    EXPECT_EQ(textAt(19, 8, 9), std::string(9, ' '));
}

TEST_F(MainMenu, PlannerSuiteProgramThatCannotStart) {
    ScratchDir dir;
    dir.write("ZUMARA.EXE", "not a program\n");
    script::state.execFails = true;
    EXPECT_FALSE(planner());
    const std::string menu = screenText();
    resetAll();
    use(parmFile);
    script::state.execFails = true;
    keys("z");
    EXPECT_FALSE(planner());
    EXPECT_EQ(script::state.execs.size(), 1u);
    EXPECT_EQ(script::state.tones, (Tones{{100, 3}}));
    EXPECT_EQ(textAt(25, 25, 30), " ZUMARA.EXE cannot be started ");
    EXPECT_EQ(attrAt(25, 25), config::settings.textAttr);
    // The menu screen is back above the notice, and the bar goes on.
    std::string now = screenText();
    EXPECT_EQ(now.substr(0, now.rfind('\n', now.size() - 2)), menu.substr(0, menu.rfind('\n', menu.size() - 2)));
    // The next choice takes the notice away.
    keys("x\x1b");
    EXPECT_FALSE(runFeature([] { sky::programs::PLANNERMAIN(sky::planner::plannerRecords, sky::config::settings); }));
    EXPECT_EQ(textAt(25, 25, 30), std::string(30, ' '));
}

TEST_F(MainMenu, CalculatorSuiteProgramThatCannotStart) {
    ScratchDir dir;
    dir.write("ZUMARA.EXE", "not a program\n");
    script::state.execFails = true;
    keys("z");
    EXPECT_FALSE(calculator());
    EXPECT_EQ(script::state.tones, (Tones{{100, 2}}));
    EXPECT_EQ(textAt(25, 25, 30), " ZUMARA.EXE cannot be started ");
    EXPECT_EQ(textAt(19, 58, 8), " ZUMARA ");
}

// Start-up: the missing-settings messages, the error trap, the way out.
class StartUp : public MainMenu {};

TEST_F(StartUp, PlannerWithoutSettings) {
    ScratchDir dir;
    EXPECT_EQ(programs::plannerStart(), programs::exitNoSettings);
    EXPECT_TRUE(script::state.finished);
    EXPECT_SCREEN_ATTRS("startup_planner_missing");
}

TEST_F(StartUp, CalculatorWithoutSettings) {
    ScratchDir dir;
    EXPECT_EQ(programs::calcStart(), programs::exitNoSettings);
    const std::string message = "PARM.OVL File Missing. Please run SKYINS.EXE";
    EXPECT_EQ(centred(12, message), message);
    EXPECT_EQ(attrAt(12, 18), 15);
    EXPECT_EQ(attrAt(1, 1), 15);
    EXPECT_EQ(screen.fg, 7);
    EXPECT_EQ(screen.bg, 0);
}

TEST_F(StartUp, SettingsFaultsReachTheErrorTrap) {
    struct Case {
        const char* what;
        std::string parm;  // empty: a directory named PARM.OVL
        bool calculator;
        std::string row12;
    };
    const Case cases[] = {
        {"short file, planner", "\"\",\"\",\"\"\r\n", false, "Undetected Error =  62"},
        {"short file, calculator", "\"\",\"\",\"\"\r\n", true, "Undetected Error  62"},
        {"colour as a word", "a,b,c,d,e,f,white,blue,i\nj,k,l\n", false, "Undetected Error =  13"},
        {"directory in its place", "", true, "Undetected Error  75"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetAll();
        ScratchDir dir;
        if (c.parm.empty())
            fs::create_directory("PARM.OVL");
        else
            dir.write("PARM.OVL", c.parm);
        int status = c.calculator ? programs::calcStart() : programs::plannerStart();
        EXPECT_EQ(status, programs::exitError);
        EXPECT_TRUE(script::state.finished);
        EXPECT_EQ(centred(12, c.row12), c.row12);
    }
}

TEST_F(StartUp, SettingsFromAPipeAreRefusedWithoutWaiting) {
    ScratchDir dir;
    ASSERT_EQ(::mkfifo("PARM.OVL", 0600), 0);
    EXPECT_EQ(programs::calcStart(), programs::exitError);
    EXPECT_EQ(centred(12, "Undetected Error  75"), "Undetected Error  75");
}

TEST_F(StartUp, OnlyTheStartOfAHugeFileIsRead) {
    ScratchDir dir;
    dir.write("PARM.OVL", parmFile + std::string(4 << 20, 'x'));
    keys("q");
    EXPECT_EQ(programs::calcStart(), programs::exitOk);
    EXPECT_EQ(config::settings.pilotName, "Jane Q Pilot");
}

TEST_F(StartUp, UnreadableSettingsFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    ScratchDir dir;
    dir.write("PARM.OVL", parmFile, fs::perms::none);
    EXPECT_EQ(programs::plannerStart(), programs::exitError);
    EXPECT_EQ(centred(12, "Undetected Error =  70"), "Undetected Error =  70");
}

TEST_F(StartUp, SettingsReachTheScreenAndDosClearsIt) {
    ScratchDir dir;
    dir.write("parm.ovl", "a\\,b\\,c,d\\,e\\,Maverick,14,4,x\ny,z,w\n");
    keys("d");
    EXPECT_EQ(programs::plannerStart(), programs::exitOk);
    EXPECT_EQ(config::settings.suitePath, "a\\");
    EXPECT_EQ(config::settings.aircraftPath, "e\\");
    EXPECT_EQ(config::settings.textAttr, ATTRIB(14, 4));
    EXPECT_EQ(normal.text, 14);
    EXPECT_EQ(normal.back, 4);
    EXPECT_TRUE(script::state.finished);
    // Light grey on black, nothing left.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(textAt(row, 1, 80), std::string(80, ' ')) << row;
    EXPECT_EQ(attrAt(1, 1), 7);
    EXPECT_EQ(attrAt(25, 80), 7);
}

TEST_F(StartUp, CalculatorQuitClearsTheScreen) {
    ScratchDir dir;
    dir.write("PARM.OVL", parmFile);
    keys("q");
    EXPECT_EQ(programs::calcStart(), programs::exitOk);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(textAt(row, 1, 80), std::string(80, ' ')) << row;
    EXPECT_EQ(attrAt(12, 40), 7);
}

}  // namespace
