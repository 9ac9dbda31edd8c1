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
using planner::PlannerRecords;

namespace {

void escTone() { TONE(tones::refusalLong); }

// The window of the menu bar.
const WindowSpec menuWindow{
    .box = {.top = 18, .left = 5, .bottom = 21, .right = 76}, .shadow = true, .title = " Menu "};

void drawMenuScreen(planner::FlightPlan& plan) {
    planner::NEWPLAN(plan);
    dateText = DATETEXT();
    normalColours();
    clearScreen();
    BOXFRAME({.top = 2, .left = 1, .bottom = 16, .right = 79}, 0);
    drawBanner();
    WINDOW(menuWindow);
}

// " Open Flight Plan ": a plan that reached the plan menu leaves the menu
// screen drawn anew; an abandoned one puts the saved screen back.
MenuNext openFlightPlan(PlannerRecords& records, const config::Settings& settings) {
    records.flightPlan.freshCheckpoints = true;
    saveWholeScreen();
    if (planner::PICKDEPARTURE(records, settings) == Outcome::backToMenu) {
        restoreWholeScreen();
        return MenuNext::Stay;
    }
    planner::PLANMENU(records, settings);
    drawMenuScreen(records.flightPlan);
    return MenuNext::Stay;
}

// " Load Old Plan ": a loaded plan that reached the plan menu leaves the
// menu screen drawn anew; when none is to be shown the saved screen is back,
// with the notice of a file that did not read as a plan.
MenuNext loadOldPlan(PlannerRecords& records, const config::Settings& settings, Notice& notice) {
    saveWholeScreen();
    const planner::LibraryResult library = planner::PLANLIBRARY(records, settings);
    if (library.outcome == Outcome::backToMenu) {
        restoreWholeScreen();
        if (library.refused) {
            planner::refusalTone();
            planner::showRefusal(notice, *library.refused, settings);
        }
        return MenuNext::Stay;
    }
    planner::PLANFORM(records.flightPlan, planner::pilotName(records, settings));
    planner::PLANMENU(records, settings);
    drawMenuScreen(records.flightPlan);
    return MenuNext::Stay;
}

// " ZUMARA ": start the suite's main menu in place of the planner. Returns
// only when it is absent (nothing shown) or could not be started.
void leaveToSuite(const PlannerRecords& records, const config::Settings& settings, Notice& notice) {
    const std::string program = settings.suitePath + "ZUMARA.EXE";
    if (!FILEEXISTS(program)) return;
    saveWholeScreen();
    handOver(program, "Returning to ZUMARA main menu " + planner::pilotName(records, settings));
    restoreWholeScreen();
    escTone();
    notice.show(" ZUMARA.EXE cannot be started ", settings.textAttr);
}

}  // namespace

void PLANNERMAIN(PlannerRecords& records, const config::Settings& settings) {
    // What saves of a run that was killed left behind.
    planner::clearStaleSaves(settings);
    Notice notice;
    const MenuTable menu = {
        {" Open Flight Plan ", [&] { return openFlightPlan(records, settings); }},
        {" Load Old Plan ", [&] { return loadOldPlan(records, settings, notice); }},
        {" ZUMARA ",
         [&] {
             leaveToSuite(records, settings, notice);
             return MenuNext::Stay;
         }},
        {" DOS ", [] { return MenuNext::Leave; }},
    };
    drawMenuScreen(records.flightPlan);
    runMenu(menu, {.name = "the planner's main menu",
                   .within = menuWindow.interior(),
                   .bar = {.row = 20, .column = 14},
                   .prepare =
                       [&] {
                           normalColours();
                           CENTERLINE(12, greetingLine(settings.pilotFirstName, "'s Flight Planner Series 9.3"));
                       },
                   .chosen = [&] { notice.clear(); },
                   .escape =
                       [] {
                           escTone();
                           return MenuNext::Stay;
                       }});
}

int plannerRun() {
    return startUp([](ProgramState& program) { PLANNERMAIN(program.planner, program.settings); });
}

int plannerStart() { return runProgram(plannerStyle, plannerRun); }

}  // namespace sky::programs
