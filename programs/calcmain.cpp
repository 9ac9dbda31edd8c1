#include "programs/calcmain.h"

#include <string>

#include "calculator/calendar.h"
#include "calculator/sun.h"
#include "calculator/wbsheet.h"
#include "calculator/weather.h"
#include "calculator/zones.h"
#include "programs/banner.h"
#include "programs/startup.h"
#include "settings/settings.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::programs {

using namespace toolkit;
using calc::CalcRecords;

namespace {

void escTone() { TONE(tones::refusal); }

// The window of the menu bar.
const WindowSpec menuWindow{
    .box = {.top = 18, .left = 5, .bottom = 20, .right = 76}, .shadow = true, .title = " Menu "};

void drawMenuScreen(CalcRecords& records) {
    calc::SETTODAY(records.calendarDate);
    normalColours();
    clearScreen();
    BOXFRAME({.top = 2, .left = 5, .bottom = 15, .right = 76}, 0);
    drawBanner();
    WINDOW(menuWindow);
}

// " ZUMARA ": start the suite's main menu in place of the calculator.
// Returns only when it is absent or could not be started; the menu screen
// is then drawn anew.
void leaveToSuite(CalcRecords& records, const config::Settings& settings, Notice& notice) {
    const std::string program = settings.suitePath + "ZUMARA.EXE";
    if (!FILEEXISTS(program)) {
        escTone();
        drawMenuScreen(records);
        return;
    }
    handOver(program, "OK " + settings.pilotFirstName + ",  we're loading Main Menu");
    escTone();
    drawMenuScreen(records);
    notice.show(" ZUMARA.EXE cannot be started ", settings.textAttr);
}

// A feature with a screen of its own: the menu screen is drawn anew after it.
template <class Feature>
MenuNext ownScreen(CalcRecords& records, Feature feature) {
    feature();
    drawMenuScreen(records);
    return MenuNext::Stay;
}

// A feature drawn over the menu screen, which comes back as it was.
template <class Feature>
MenuNext overMenu(Feature feature) {
    saveWholeScreen();
    feature();
    restoreWholeScreen();
    return MenuNext::Stay;
}

}  // namespace

void CALCMAIN(CalcRecords& records, const config::Settings& settings) {
    Notice notice;
    const MenuTable menu = {
        {" Numbers ", [&] { return ownScreen(records, [&] { calc::WBSHEET(records.aircraft, settings); }); }},
        {" Sunrise ", [&] { return ownScreen(records, [&] { calc::SUNTIMES(records, settings); }); }},
        {" Calendar ", [&] { return overMenu([&] { calc::CALENDAR(records.calendarDate); }); }},
        {" Dew Point ", [] { return overMenu(calc::WEATHER); }},
        {" Time ", [&] { return overMenu([&] { calc::ZONECLOCK(settings.textColour, settings.backColour); }); }},
        {" ZUMARA ",
         [&] {
             leaveToSuite(records, settings, notice);
             return MenuNext::Stay;
         }},
        {" Quit ", [] { return MenuNext::Leave; }},
    };
    drawMenuScreen(records);
    runMenu(menu, {.name = "the calculator's main menu",
                   .within = menuWindow.interior(),
                   .bar = {.row = 19, .column = 9},
                   .prepare =
                       [&] {
                           normalColours();
                           CENTERLINE(12, greetingLine(settings.pilotFirstName, "'s Flight Calculator"));
                           SETLOCKS(false, false, false, false);
                       },
                   .chosen = [&] { notice.clear(); },
                   .escape =
                       [] {
                           escTone();
                           return MenuNext::Stay;
                       }});
}

int calcRun() {
    return startUp([](ProgramState& program) { CALCMAIN(program.calculator, program.settings); });
}

int calcStart() { return runProgram(calculatorStyle, calcRun); }

}  // namespace sky::programs
