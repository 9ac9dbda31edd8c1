#include "programs/calcmain.h"

#include <string>
#include <vector>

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

const std::vector<std::string> calcItems = {" Numbers ", " Sunrise ", " Calendar ", " Dew Point ",
                                            " Time ",    " ZUMARA ",  " Quit "};

void escTone() { TONE(100, 2); }

void drawMenuScreen() {
    calc::SETTODAY();
    settings.pilotFirstName = config::FIRSTNAME(settings.pilotName);
    COLOR(settings.textColour, settings.backColour);
    CLS();
    BOXFRAME(2, 5, 15, 76, 0);
    DRAWBANNER();
    WINDOW(18, 5, 20, 76, 2, settings.textColour, settings.backColour, 0, -1, settings.textColour, " Menu ");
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
    WIPESCREEN(settings.textAttr);
    COLOR(settings.textColour, settings.backColour);
    CENTERLINE(12, "OK " + settings.pilotFirstName + ",  we're loading Main Menu");
    present();
    platform::execProgram(hostPath(program));
    escTone();
    drawMenuScreen();
    notice.show(" ZUMARA.EXE cannot be started ", settings.textAttr);
}

}  // namespace

void CALCMAIN() {
    Notice notice;
    drawMenuScreen();
    for (;;) {
        COLOR(settings.textColour, settings.backColour);
        CENTERLINE(12, settings.pilotFirstName + "'s Flight Calculator");
        SETLOCKS(false, false, false, false);
        int choice = MENUBAR(calcItems, "", 19, 9, 7, settings.textAttr, ATTRIB(0, 7), ATTRIB(7, 0));
        notice.clear();
        switch (choice) {
            case 1:
                calc::WBSHEET();
                drawMenuScreen();
                break;
            case 2:
                calc::SUNTIMES();
                drawMenuScreen();
                break;
            case 3:
                SAVEWHOLE();
                calc::CALENDAR();
                RESTWHOLE();
                break;
            case 4:
                SAVEWHOLE();
                calc::WEATHER();
                RESTWHOLE();
                break;
            case 5:
                SAVEWHOLE();
                calc::ZONECLOCK(settings.textColour, settings.backColour);
                RESTWHOLE();
                break;
            case 6: leaveToSuite(notice); break;
            case 7: return;
            default: escTone(); break;
        }
    }
}

int calcRun() { return STARTUP(CALCMAIN); }

int calcStart() { return RUNPROGRAM(Manner::Calculator, calcRun); }

}  // namespace sky::programs
