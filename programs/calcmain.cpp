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
using config::settings;

namespace {

void escTone() { TONE(tones::refusal); }

void drawMenuScreen() {
    calc::SETTODAY();
    settings.pilotFirstName = config::FIRSTNAME(settings.pilotName);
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
    for (;;) {
        normalColours();
        CENTERLINE(12, GREETING(settings.pilotFirstName, "'s Flight Calculator"));
        SETLOCKS(false, false, false, false);
        const MenuItem* item = MENUCHOICE(menu, {.row = 19, .column = 9});
        notice.clear();
        if (!item)
            escTone();
        else if (item->action() == MenuNext::Leave)
            return;
    }
}

int calcRun() { return STARTUP(CALCMAIN); }

int calcStart() { return RUNPROGRAM(Manner::Calculator, calcRun); }

}  // namespace sky::programs
