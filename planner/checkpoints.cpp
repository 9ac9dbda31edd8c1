#include "planner/checkpoints.h"

#include <string>

#include "planner/wind.h"
#include "toolkit/input.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::planner {

using toolkit::NumPrint;
using toolkit::NumText;

namespace {

const std::string blanks70(70, ' ');
const std::string screenRule(79, '\xCD');

// Row 14 emptied, then the text centred on it.
void line14(std::string_view text) {
    toolkit::CENTERLINE(14, blanks70);
    if (!text.empty()) toolkit::CENTERLINE(14, text);
}

// The box that opens the entry, with the plan's speeds and the last wind.
void entryBox(const FlightPlan& plan, const WindState& wind) {
    const toolkit::WindowSpec box{.box = {.top = 8, .left = 10, .bottom = 12, .right = 70}, .grow = true};
    toolkit::WINDOW(box);
    toolkit::CENTERLINE(8, "Use the WIND calc for GS and Course Correction.");
    toolkit::CENTERLINE(9, "Begin with the 1st checkpoint from departure.  ");
    toolkit::CENTERLINE(11, "Fuel/Hr = " + NumText(plan.fuelBurnRate) +
                                "   GSpeed = " + NumText(plan.groundSpeed) + "  ASpeed = " + plan.trueAirSpeed);
    toolkit::CENTERLINE(12, "Heading = " + plan.generalHeading + "  Wind = " + NumText(wind.windFrom) + "/" +
                                NumText(wind.windSpeed) + "  Corrected = " + NumText(wind.windHeading) + "\xF8");
    toolkit::PAINTAT(box.interior(), toolkit::ATTRIB(toolkit::Color::yellow, toolkit::Color::black));
    toolkit::normalColours();
}

enum class EntryEnd { Menu, Log };

// Checkpoints one after another until N (or a full table); Menu when the
// entry ends without the log.
EntryEnd enterCheckpoints(FlightPlan& plan) {
    for (;;) {
        if (plan.groundSpeed == 0) {
            toolkit::TONE(toolkit::tones::refusal);
            return EntryEnd::Menu;
        }
        const int i = addCheckpoint(plan);
        if (i == 0) {
            // The table is full: the 30 entered go on to the log.
            toolkit::TONE(toolkit::tones::refusal);
            line14("The log is full: 30 checkpoints");
            toolkit::PAUSE(2);
            line14("");
            return EntryEnd::Log;
        }
        Checkpoint& c = plan.checkpoints[static_cast<size_t>(i)];
        line14("");
        toolkit::moveCursor(14, 15);
        toolkit::PRINT(NumPrint(static_cast<int16_t>(i)) + ".");
        toolkit::moveCursor(14, 18);
        c.pointName = toolkit::inputText("Enter NAME of airport or VOR checkpoint  ");
        line14("");
        if (c.pointName.empty()) return EntryEnd::Menu;
        toolkit::moveCursor(15, 18);
        c.legDistance = toolkit::inputReal("What is the distance to this checkpoint? ");
        if (c.legDistance == 0) return EntryEnd::Menu;
        line14("");
        toolkit::CENTERLINE(15, blanks70);
        toolkit::upperCaseTyped(c.pointName);
        line14("ADD another checkpoint Y/N");
        if (toolkit::KEYIN("YN") == 'N') return EntryEnd::Log;
    }
}

void summaryBox(const FlightPlan& plan, int k) {
    const toolkit::WindowSpec box{.box = {.top = 8, .left = 8, .bottom = 19, .right = 72}};
    toolkit::WINDOW(box);
    toolkit::PAINTAT(box.interior(), toolkit::ATTRIB(toolkit::Color::yellow, toolkit::Color::black));
    const std::vector<std::string> texts = summaryTexts(plan, k);
    toolkit::setColour(toolkit::Color::yellow, toolkit::Color::black);
    // Each text is cut to the box's inside (columns 9-71): 56 characters
    // from column 16, 62 centred.
    for (int r = 0; r < 3; ++r) {
        toolkit::moveCursor(9 + r, 16);
        toolkit::PRINT(texts[static_cast<size_t>(r)].substr(0, 56));
    }
    for (int r = 3; r < 9; ++r) toolkit::CENTERLINE(10 + r, texts[static_cast<size_t>(r)].substr(0, 62));
    toolkit::normalColours();
}

void clearCheckpoints(FlightPlan& plan) {
    for (int i = 1; i <= plan.checkpointCount; ++i) plan.checkpoints[static_cast<size_t>(i)] = Checkpoint{};
    plan.legsWorkedOut = 0;
    plan.checkpointCount = 0;
    plan.takeoffUtc.reset();  // the actual times belonged to the log given up
}

}  // namespace

int LEGLOG(const FlightPlan& plan) {
    toolkit::normalColours();
    toolkit::clearScreen();
    // A number in the overflow form never wraps a line onto the next row.
    for (const std::string& line : logLines(plan, screenRule)) toolkit::printLine(std::string_view(line).substr(0, 79));
    toolkit::CENTERLINE(24, blanks70);
    toolkit::CENTERLINE(24, "Press Any Key");
    toolkit::WAITKEY();
    return logLength(plan);
}

void CHECKPOINTS(PlannerRecords& records, const config::Settings& settings) {
    FlightPlan& plan = records.flightPlan;
    if (!PLANCOMPLETE(plan)) return;
    toolkit::normalColours();
    toolkit::clearScreen();
    if (plan.freshCheckpoints) {
        // A save of the wind window that the machine refused is told here
        // until the next key.
        Refused refused;
        toolkit::Notice notice;
        for (;;) {
            plan.freshCheckpoints = false;
            plan.checkpointCount = 0;
            plan.legsWorkedOut = 0;
            plan.takeoffName = plan.departure.airportName;
            entryBox(plan, records.windState);
            toolkit::CENTERLINE(14, "<C>heckpoints   <W>ind Corrections    <Q>uit");
            if (refused) showRefusal(notice, *refused, settings);
            const char choice = toolkit::KEYIN("CQW");
            notice.clear();
            if (choice == 'Q') return;
            if (choice == 'C') break;
            // The wind window over a clear screen; it works the legs out
            // again and saves the plan. The form, restored after, keeps its
            // TAS, and so does the plan.
            toolkit::clearScreen();
            refused = WINDSCREEN(plan, records.windState, settings, FormUpdate::Stays);
            if (refused) refusalTone();
            toolkit::clearScreen();
        }
        if (enterCheckpoints(plan) == EntryEnd::Menu) return;
        LEGCALC(plan);
    }
    const int k = LEGLOG(plan);
    summaryBox(plan, k);
    toolkit::CENTERLINE(24, blanks70);
    toolkit::CENTERLINE(24, "Re-enter checkpoints from scratch? Y/N");
    if (toolkit::KEYIN("YN") == 'N') return;
    plan.freshCheckpoints = true;
    clearCheckpoints(plan);
    CHECKPOINTS(records, settings);
    plan.modified = true;
}

}  // namespace sky::planner
