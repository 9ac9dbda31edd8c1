#include "programs/plannermain.h"

#include <string>
#include <vector>

#include "planner/departure.h"
#include "planner/plan.h"
#include "planner/planfile.h"
#include "planner/planform.h"
#include "planner/planmenu.h"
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

const std::vector<std::string> plannerItems = {" Open Flight Plan ", " Load Old Plan ", " ZUMARA ", " DOS "};

void escTone() { TONE(tones::refusalLong); }

void drawMenuScreen() {
    planner::NEWPLAN();
    dateText = DATETEXT();
    normalColours();
    CLS();
    BOXFRAME(2, 1, 16, 79, 0);
    DRAWBANNER();
    WINDOW({.top = 18, .left = 5, .bottom = 21, .right = 76, .shadow = true, .title = " Menu "});
}

// " Open Flight Plan ": true when the plan reached the plan menu (the
// screen is then drawn anew), false when it was abandoned (the saved
// screen is back).
bool openFlightPlan() {
    planner::flightPlan.freshCheckpoints = true;
    SAVEWHOLE();
    if (planner::PICKDEPARTURE() == Outcome::backToMenu) {
        RESTWHOLE();
        return false;
    }
    planner::PLANMENU();
    return true;
}

// " Load Old Plan ": true when a loaded plan reached the plan menu, false
// when none is to be shown (the saved screen is back).
bool loadOldPlan() {
    SAVEWHOLE();
    if (planner::PLANLIBRARY() == Outcome::backToMenu) {
        RESTWHOLE();
        return false;
    }
    planner::PLANFORM();
    planner::PLANMENU();
    return true;
}

// " ZUMARA ": start the suite's main menu in place of the planner. Returns
// only when it is absent (nothing shown) or could not be started.
void leaveToSuite(Notice& notice) {
    const std::string program = settings.suitePath + "ZUMARA.EXE";
    if (!FILEEXISTS(program)) return;
    SAVEWHOLE();
    HANDOVER(program, "Returning to ZUMARA main menu " + settings.pilotName);
    RESTWHOLE();
    escTone();
    notice.show(" ZUMARA.EXE cannot be started ", settings.textAttr);
}

}  // namespace

void PLANNERMAIN() {
    // What saves of a run that was killed left behind.
    planner::CLEARSTALESAVES();
    Notice notice;
    drawMenuScreen();
    for (;;) {
        normalColours();
        CENTERLINE(12, settings.pilotFirstName + "'s Flight Planner Series 9.3");
        int choice = MENUBAR(plannerItems, {.row = 20, .column = 14});
        notice.clear();
        switch (choice) {
            case 1:
                if (openFlightPlan()) drawMenuScreen();
                break;
            case 2:
                if (loadOldPlan()) drawMenuScreen();
                break;
            case 3: leaveToSuite(notice); break;
            case 4: return;
            default: escTone(); break;
        }
    }
}

int plannerRun() { return STARTUP(PLANNERMAIN); }

int plannerStart() { return RUNPROGRAM(Manner::Planner, plannerRun); }

}  // namespace sky::programs
