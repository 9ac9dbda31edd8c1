#include "calculator/calc4.h"

#include <functional>

#include "calculator/windcalc.h"
#include "toolkit/menu.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::calc {

using namespace toolkit;

namespace {

// A menu action that runs a feature and then leaves the menu.
std::function<MenuNext()> ending(void (*feature)()) {
    return [feature] {
        feature();
        return MenuNext::Leave;
    };
}

}  // namespace

void CALCMENU() {
    normalColours();
    clearScreen();
    const WindowSpec window{
        .box = {.top = 10, .left = 10, .bottom = 14, .right = 70}, .shadow = true, .title = " Menu "};
    WINDOW(window);
    normalColours();
    // Each choice ends the menu.
    static const MenuTable choices = {
        {"<C>hain Calculator", ending(CHAINCALC)},
        {"<W>ind Calculator", ending(CALCWIND)},
        {"<M>enu", [] { return MenuNext::Leave; }},
    };
    if (const MenuItem* item =
            keyChoice(choices, {.name = "the calculator's menu", .within = window.interior(), .row = 12}))
        item->action();
}

namespace {

void drawChainScreen() {
    clearScreen();
    WIPESCREEN(normalAttr());
    SETLOCKS(false, false, true, false);
    // The keys' boxes inside the calculator's, and the box of the two C keys.
    const Rect operators{.top = 5, .left = 2, .bottom = 10, .right = 14};
    const Rect digits{.top = 5, .left = 15, .bottom = 10, .right = 29};
    const Rect clearing{.top = 11, .left = 2, .bottom = 14, .right = 29};
    BOXFRAME({.top = 1, .left = 1, .bottom = 3, .right = 30}, 0);
    BOXFRAME({.top = 4, .left = 1, .bottom = 20, .right = 30}, 0);
    for (const Rect& box : {operators, digits, clearing}) BOXFRAME(box, 0);
    moveAndPrint(6, 4, "+ Add");
    moveAndPrint(7, 4, "- Subtract");
    moveAndPrint(8, 4, "/ Divide");
    moveAndPrint(9, 4, "* Multiply");
    moveAndPrint(6, 19, "7  8  9");
    moveAndPrint(7, 19, "4  5  6");
    moveAndPrint(8, 19, "1  2  3");
    moveAndPrint(9, 20, "  0  ");
    moveAndPrint(12, 5, "C  = Cancel last entry");
    moveAndPrint(13, 5, "CC = Clear accumulator");
    moveAndPrint(16, 6, "  NUM LOCK IS ON   ");
    moveAndPrint(18, 6, "ESCape to Main Menu");
    PAINTAT(clearing.interior(), ATTRIB(Color::yellow, Color::black));
    PAINTAT(operators.interior(), ATTRIB(Color::white, Color::red));
    PAINTAT(digits.interior(), ATTRIB(Color::black, Color::green));

    const Rect notes{.top = 1, .left = 32, .bottom = 20, .right = 79};
    BOXFRAME(notes, 0);
    moveAndPrint(2, 42, "WIND TRIANGLE CALCULATIONS");
    moveAndPrint(4, 34, "You will need the following...");
    moveAndPrint(6, 34, "1. Compass heading in flight.");
    moveAndPrint(7, 34, "2. TAS (True Airspeed).");
    moveAndPrint(8, 34, "3. Wind Speed.");
    moveAndPrint(9, 34, "4. Drift angle (wind direction):");
    moveAndPrint(10, 34, "5. Magnetic variation E/W.");
    moveAndPrint(12, 34, "MAGNETIC HEADING \xF1 VARIATION = True Heading");
    moveAndPrint(13, 34, "TRUE HEADING \xF1 DRIFT = True Course");
    moveAndPrint(15, 34, "Add climbout and descent time");
    moveAndPrint(16, 34, "1/min per 1000 or 1 min/2000?");
    PAINTAT(notes.interior(), ATTRIB(Color::yellow, Color::black));
}

}  // namespace

void CHAINCALC() {
    drawChainScreen();
    ChainState state;
    PRINTAT(2, 15, chainDisplay(state, ChainShow::Zero), ATTRIB(Color::white, Color::black));
    normalColours();
    for (;;) {
        platform::Key k = getKey();
        ChainStep step = chainKey(state, k.extended() ? 0 : k.ascii);
        if (step.leave) {
            clearScreen();
            return;
        }
        if (step.beep) ringBell();
        if (step.refused) TONE(tones::refusal);
        if (step.show == ChainShow::Unchanged) continue;
        const uint8_t attr = step.show == ChainShow::Accumulator ? normalAttr()
                                                                 : ATTRIB(Color::white, Color::black);
        PRINTAT(2, 15, chainDisplay(state, step.show), attr);
    }
}

}  // namespace sky::calc
