#include "planner/planmenu.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "planner/checkpoints.h"
#include "planner/plan.h"
#include "planner/planfields.h"
#include "planner/planfile.h"
#include "planner/planform.h"
#include "planner/print.h"
#include "planner/wind.h"
#include "toolkit/form.h"
#include "toolkit/menu.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::planner {

using namespace toolkit;

namespace {

// A text at the start of the form field that edits that plan text.
void printInField(std::string FlightPlan::*field, std::string_view text) {
    const PlanFormLine& line = formLineOf(field);
    moveAndPrint(line.row, line.fieldColumn(), text);
}

// The nearest whole number of a text's value.
int16_t wholeValue(const std::string& text) { return round16(NumValue(text)); }

// Hours and minutes texts as minutes.
int minutesOf(const std::string& hours, const std::string& minutes) {
    return 60 * wholeValue(hours) + wholeValue(minutes);
}

// Asks whether to save a modified plan before it is left. A save that
// fails keeps the plan modified: the plan menu goes on with the refusal.
Refused quitPlan(FlightPlan& p, const config::Settings& settings) {
    if (!p.modified) return std::nullopt;
    p.modified = false;
    TONE(tones::saveQuestion);
    CENTERLINE(22, std::string(70, ' '));
    CENTERLINE(22, "Do you want to save this file before EXIT ? Y-N");
    if (KEYIN("YN") == 'N') return std::nullopt;
    const Refused saved = SAVEPLAN(p, settings);
    if (saved) p.modified = true;
    return saved;
}

void checkpointsItem(PlannerRecords& records, const config::Settings& settings) {
    saveWholeScreen();
    if (!PLANCOMPLETE(records.flightPlan)) {
        CENTERLINE(22, std::string(65, ' '));
        CENTERLINE(22, "You MUST fill out the flightplan before adding checkpoints.");
        PAUSE(2);
        CENTERLINE(22, std::string(65, ' '));
        return;
    }
    CHECKPOINTS(records, settings);
    restoreWholeScreen();
}

Refused windItem(PlannerRecords& records, const config::Settings& settings) {
    records.flightPlan.modified = true;
    saveWholeScreen();
    normalColours();
    clearScreen();
    const Refused saved = WINDSCREEN(records.flightPlan, records.windState, settings, FormUpdate::Follows);
    restoreWholeScreen();
    POSTWIND(records.flightPlan, records.windState);
    return saved;
}

}  // namespace

void PLANMENU(PlannerRecords& records, const config::Settings& settings) {
    const WindowSpec window{.box = {.top = 21, .left = 5, .bottom = 24, .right = 76}, .title = " Menu "};
    FlightPlan& plan = records.flightPlan;
    // A save or print the machine refused is told under the menu until
    // the next choice; the plan stays as it was.
    Refused refused;
    Notice notice;
    auto stay = [](auto step) {
        return [step] {
            step();
            return MenuNext::Stay;
        };
    };
    // A refusal is told by its tone at once, and by its notice under the
    // menu drawn again.
    auto tell = [&](Refused r) {
        refused = r;
        if (refused) refusalTone();
    };
    const MenuTable menu = {
        {" Edit ", stay([&] {
             plan.modified = true;
             EDITPLAN(plan);
         })},
        {" Save ", stay([&] { tell(SAVEPLAN(plan, settings)); })},
        {" Print ", stay([&] { tell(PRINTPLAN(plan, records.windState, pilotName(records, settings))); })},
        {" Checkpoints ", stay([&] { checkpointsItem(records, settings); })},
        {" Delete ",
         [&] {
             tell(DELETEPLAN(plan));
             return refused ? MenuNext::Stay : MenuNext::Leave;
         }},
        {" Wind ", stay([&] { tell(windItem(records, settings)); })},
        {" Quit",
         [&] {
             tell(quitPlan(plan, settings));
             return refused ? MenuNext::Stay : MenuNext::Leave;
         }},
    };
    runMenu(menu, {.name = "the plan menu",
                   .within = window.interior(),
                   .bar = {.row = 22, .column = 11},
                   .escapeItem = " Quit",
                   .prepare =
                       [&] {
                           WINDOW(window);
                           normalColours();
                           if (refused) showRefusal(notice, *refused, settings);
                       },
                   .chosen =
                       [&] {
                           notice.clear();
                           refused.reset();
                           normalColours();
                       }});
}

void EDITPLAN(FlightPlan& p) {
    const FormResult form = FORMEDIT(planFields);
    normalColours();
    if (!form.completed) {
        // The walk changed nothing: the fields show the plan's texts again.
        for (const PlanFormLine& line : planFormTable) {
            if (!line.hasField()) continue;
            std::string text = fieldText(line, p);
            if (text.size() < static_cast<size_t>(line.width)) text.resize(static_cast<size_t>(line.width), ' ');
            moveAndPrint(line.row, line.fieldColumn(), text);
        }
        return;
    }
    const auto texts = planFieldTexts(p);
    for (size_t i = 0; i < texts.size(); ++i) *texts[i] = form.texts[i];

    p.departTime = CLOCKTEXT(wholeValue(p.departHour), wholeValue(p.departMin), 0);
    const bool fuelWarning = minutesOf(p.estHour, p.estMin) >= minutesOf(p.fuelHour, p.fuelMin);
    p.groundSpeed = wholeValue(p.groundSpeedText);
    p.fuelBurnRate = wholeValue(p.fuelBurn);
    // The leg log follows the new ground speed and fuel burn.
    if (p.groundSpeed > 0) LEGCALC(p);
    if (p.fuelBurnRate > 0 && p.groundSpeed > 0) {
        if (fuelWarning) FUELWARN(p);
        return;
    }
    TONE(tones::fault);
}

void FUELWARN(const FlightPlan& plan) {
    WINDOW({.box = {.top = 10, .left = 50, .bottom = 12, .right = 68}});
    setColour(Color::yellow + Color::blink, Color::black);
    moveAndPrint(11, 54, "FUEL WARNING");
    normalColours();
    PAUSE(2);
    for (int row = 9; row <= 13; ++row) moveAndPrint(row, 49, std::string(22, ' '));
    // A field added to the form where the box stood is drawn again.
    for (const PlanFormLine* line : addedLines(planFormTable))
        if (line->row >= 9 && line->row <= 13 && line->column <= 70 &&
            line->fieldColumn() + line->width > 49)
            moveAndPrint(line->row, line->column, std::string(line->label) + fieldText(*line, plan));
}

void POSTWIND(FlightPlan& p, WindState& w) {
    normalColours();
    windPlanTexts(p, w, FormUpdate::Follows);
    if (p.groundSpeed <= 0) return;
    printInField(&FlightPlan::groundSpeedText, p.groundSpeedText + "   ");
    // Before the run's first wind correction there is no TAS, heading or
    // wind to show (and none to put into the plan).
    const bool corrected = w.windTas > 0;
    if (corrected) {
        printInField(&FlightPlan::trueAirSpeed, "    ");
        printInField(&FlightPlan::trueAirSpeed, NumBare(w.windTas));
    }
    printInField(&FlightPlan::estHour, p.estHour);
    printInField(&FlightPlan::estMin, p.estMin);

    if (!corrected) return;
    w.courseCorrection = NumText(w.windHeading) + "\xF8 ";
    moveAndPrint(7, 50, "Course Correction: " + w.courseCorrection);
    moveAndPrint(8, 50, std::string(15, ' '));
    moveAndPrint(8, 50, "Wind FROM" + NumPrint(w.windFrom) + "@" + NumPrint(w.windSpeed));
}

}  // namespace sky::planner
