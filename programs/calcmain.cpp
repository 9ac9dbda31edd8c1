#include "programs/calcmain.h"

#include <string>

#include "calculator/calendar.h"
#include "calculator/sun.h"
#include "calculator/wbsheet.h"
#include "calculator/weather.h"
#include "calculator/zones.h"
#include "programs/banner.h"
#include "programs/startup.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::programs {

using namespace toolkit;
using config::settings;

namespace {

void escTone() { TONE(tones::refusal); }

void drawMenuScreen() {
    calc::SETTODAY();
    normalColours();
    CLS();
    BOXFRAME(2, 5, 15, 76, 0);
    DRAWBANNER();
    WINDOW({.top = 18, .left = 5, .bottom = 20, .right = 76, .shadow = true, .title = " Menu "});
}

// " ZUMARA ": start the suite's main menu in place of the calculator.
// Returns only when it is absent or could not be started; the menu screen
// is then drawn anew.
void leaveToSuite(Notice& notice) {
    const std::string program = settings.suitePath + "ZUMARA.EXE";
    if (!FILEEXISTS(program)) {
        escTone();
        drawMenuScreen();
        return;
    }
    HANDOVER(program, "OK " + settings.pilotFirstName + ",  we're loading Main Menu");
    escTone();
    drawMenuScreen();
    notice.show(" ZUMARA.EXE cannot be started ", settings.textAttr);
}

// A feature with a screen of its own: the menu screen is drawn anew after it.
MenuNext ownScreen(void (*feature)()) {
    feature();
    drawMenuScreen();
    return MenuNext::Stay;
}

// A feature drawn over the menu screen, which comes back as it was.
template <class Feature>
MenuNext overMenu(Feature feature) {
    SAVEWHOLE();
    feature();
    RESTWHOLE();
    return MenuNext::Stay;
}

}  // namespace

void CALCMAIN() {
    Notice notice;
    const MenuTable menu = {
        {" Numbers ", [] { return ownScreen(calc::WBSHEET); }},
        {" Sunrise ", [] { return ownScreen(calc::SUNTIMES); }},
        {" Calendar ", [] { return overMenu(calc::CALENDAR); }},
        {" Dew Point ", [] { return overMenu(calc::WEATHER); }},
        {" Time ", [] { return overMenu([] { calc::ZONECLOCK(settings.textColour, settings.backColour); }); }},
        {" ZUMARA ",
         [&] {
             leaveToSuite(notice);
             return MenuNext::Stay;
         }},
        {" Quit ", [] { return MenuNext::Leave; }},
    };
    drawMenuScreen();
    RUNMENU(menu, {.name = "the calculator's main menu",
                   .within = {18, 5, 20, 76},
                   .bar = {.row = 19, .column = 9},
                   .prepare =
                       [] {
                           normalColours();
                           CENTERLINE(12, GREETING(settings.pilotFirstName, "'s Flight Calculator"));
                           SETLOCKS(false, false, false, false);
                       },
                   .chosen = [&] { notice.clear(); },
                   .escape =
                       [] {
                           escTone();
                           return MenuNext::Stay;
                       }});
}

int calcRun() { return STARTUP(CALCMAIN); }

int calcStart() { return RUNPROGRAM(calculatorStyle, calcRun); }

}  // namespace sky::programs
