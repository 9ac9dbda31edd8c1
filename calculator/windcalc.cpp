#include "calculator/windcalc.h"

#include <string>

#include "navigation/wind.h"
#include "toolkit/input.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::calc {

using namespace toolkit;

namespace {

constexpr Rect windowBox{.top = 5, .left = 6, .bottom = 16, .right = 74};

// A line prompt at row 7-10, column 15, for a whole number.
int16_t ask(int row, std::string_view prompt) {
    moveCursor(row, 15);
    return inputInt(prompt);
}

// A bearing outside 0-360: its message on row 24 and the low tone; true
// when the bearing is to be asked again.
bool badBearing(int16_t bearing) {
    if (bearing >= 0 && bearing <= 360) return false;
    CENTERLINE(24, bearing > 360 ? "Bearing is larger than 360 degree. Re-enter please!"
                                 : "Bearing is less than 0 degree. Re-enter please!");
    TONE(tones::faultLong);
    return true;
}

// Before asking rows again: what was typed there before goes, so that a
// shorter answer does not stand beside the old one.
void blankAnswers(int first, int last) {
    for (int row = first; row <= last; ++row)
        for (int col = 15; col <= windowBox.right; ++col) screen.cells[row - 1][col - 1].ch = ' ';
}

}  // namespace

void CALCWIND() {
    const WindowSpec window{.box = windowBox,
                            .grow = true,
                            .shadow = true,
                            .title = " Course/Heading "};
    WINDOW(window);
    int16_t tas = 0, course = 0, speed = 0, from = 0;
    for (bool first = true;; first = false) {
        PAINTAT(window.interior(), ATTRIB(Color::black, Color::green));
        // Every pass starts with row 24 blank (after a bad course, in the
        // window's black on green).
        CENTERLINE(24, std::string(75, ' '));
        if (!first) blankAnswers(7, 8);
        setColour(Color::black, Color::green);
        tas = ask(7, "Enter airplane TAS please");
        course = ask(8, "Enter TRUE course in degree (0-360)");
        if (!badBearing(course)) break;
    }
    for (;;) {
        speed = ask(9, "Enter wind speed please");
        from = ask(10, "Enter wind FROM bearing in degree (0-360)");
        if (!badBearing(from)) break;
        blankAnswers(9, 10);
    }
    const nav::WindResult r = nav::WINDTRIANGLE(course, tas, from, speed);
    setColour(Color::white, Color::green);
    moveAndPrint(12, 10, "The resultant ground speed is" + NumPrint(r.groundSpeed) + "and, to maintain a");
    moveAndPrint(13, 10, "TRUE course, the required heading is" + NumPrint(r.heading) + "degrees.");
    normalColours();
    CENTERLINE(24, std::string(78, ' '));
    CENTERLINE(24, "Press any Key");
    WAITKEY();
}

}  // namespace sky::calc
