#include "calculator/calc4.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "calculator/windcalc.h"
#include "toolkit/menu.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::calc {

using namespace toolkit;

namespace {

constexpr double REFUSEFROM = 32000;

void emptyEntry(ChainState& s) {
    s.entry.clear();
    s.point = false;
}

// An operation that cannot be carried out: the accumulator starts again.
void refuse(ChainState& s, ChainStep& step) {
    step.refused = true;
    s.accumulator = 0;
    emptyEntry(s);
    step.show = ChainShow::Accumulator;
}

void APPLY(ChainState& s, ChainStep& step) {
    if (s.accumulator == 0) {
        s.accumulator = NumValue(s.entry);
        return;
    }
    if (s.entry.empty()) return;
    if (s.accumulator >= REFUSEFROM) return refuse(s, step);
    const double value = NumValue(s.entry);
    double result = s.accumulator;
    switch (s.pendingOp) {
        case 1: result += value; break;
        case 2: result -= value; break;
        case 3: result *= value; break;
        case 4:
            // Dividing by nothing, or a result beyond any number, is refused
            // like a too large accumulator.
            if (value == 0) return refuse(s, step);
            result /= value;
            break;
        default: break;
    }
    if (!std::isfinite(result)) return refuse(s, step);
    s.accumulator = result;
    step.show = ChainShow::Accumulator;
}

std::string rightAligned(const std::string& text) {
    if (text.size() >= DISPLAYWIDTH) return text.substr(0, DISPLAYWIDTH);
    return std::string(DISPLAYWIDTH - text.size(), ' ') + text;
}

}  // namespace

ChainStep CHAINKEY(ChainState& s, uint8_t ascii) {
    ChainStep step;
    switch (ascii) {
        case 27: step.leave = true; break;
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': case '.':
            if (s.entry.size() >= DISPLAYWIDTH || (ascii == '.' && s.point)) {
                step.beep = true;
                break;
            }
            s.entry += static_cast<char>(ascii);
            if (ascii == '.') s.point = true;
            step.show = ChainShow::Entry;
            break;
        case '+': case '-': case '*': case '/':
            APPLY(s, step);
            s.pendingOp = ascii == '+' ? 1 : ascii == '-' ? 2 : ascii == '*' ? 3 : 4;
            emptyEntry(s);
            break;
        case '=': case 13: APPLY(s, step); break;
        case 'C': case 'c':
            if (s.entry.empty()) s.accumulator = 0;
            step.show = ChainShow::Zero;
            emptyEntry(s);
            break;
        default: step.beep = true; break;
    }
    return step;
}

namespace {

// x to `digits` significant digits in the exponent form of the number texts
// (" 1.2345679E+13": no trailing zeros, at least two exponent digits).
std::string exponentText(double x, int digits) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*E", digits - 1, x);
    std::string s = buf;
    size_t e = s.find('E');
    std::string mantissa = s.substr(0, e), exponent = s.substr(e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    return (x < 0 ? "" : " ") + mantissa + exponent;
}

}  // namespace

std::string FITTEDTEXT(double x) {
    std::string text = NumText(x);
    // Fewer significant digits until the text fits, plain or with an
    // exponent; one digit always does.
    for (int digits = 15; text.size() > DISPLAYWIDTH && digits >= 1; --digits) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
        text = NumText(std::strtod(buf, nullptr));
        if (text.size() > DISPLAYWIDTH) text = exponentText(x, digits);
    }
    return text;
}

std::string CHAINDISPLAY(const ChainState& s, ChainShow show) {
    switch (show) {
        case ChainShow::Entry: return rightAligned(s.entry);
        case ChainShow::Accumulator: return rightAligned(FITTEDTEXT(s.accumulator));
        case ChainShow::Zero: return rightAligned("0");
        case ChainShow::Unchanged: break;
    }
    return {};
}

// ------------------------------------------------------------- the screens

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
    CLS();
    WINDOW({.top = 10, .left = 10, .bottom = 14, .right = 70, .shadow = true, .title = " Menu "});
    normalColours();
    // Each choice ends the menu.
    static const MenuTable choices = {
        {"<C>hain Calculator", ending(CHAINCALC)},
        {"<W>ind Calculator", ending(CALCWIND)},
        {"<M>enu", [] { return MenuNext::Leave; }},
    };
    if (const MenuItem* item = KEYCHOICE(choices, 12)) item->action();
}

namespace {

void drawChainScreen() {
    CLS();
    WIPESCREEN(normalAttr());
    SETLOCKS(false, false, true, false);
    BOXFRAME(1, 1, 3, 30, 0);
    BOXFRAME(4, 1, 20, 30, 0);
    BOXFRAME(5, 2, 10, 14, 0);
    BOXFRAME(5, 15, 10, 29, 0);
    BOXFRAME(11, 2, 14, 29, 0);
    printAt(6, 4, "+ Add");
    printAt(7, 4, "- Subtract");
    printAt(8, 4, "/ Divide");
    printAt(9, 4, "* Multiply");
    printAt(6, 19, "7  8  9");
    printAt(7, 19, "4  5  6");
    printAt(8, 19, "1  2  3");
    printAt(9, 20, "  0  ");
    printAt(12, 5, "C  = Cancel last entry");
    printAt(13, 5, "CC = Clear accumulator");
    printAt(16, 6, "  NUM LOCK IS ON   ");
    printAt(18, 6, "ESCape to Main Menu");
    PAINTAT(12, 3, 13, 28, ATTRIB(Color::yellow, Color::black));
    PAINTAT(6, 3, 9, 13, ATTRIB(Color::white, Color::red));
    PAINTAT(6, 16, 9, 28, ATTRIB(Color::black, Color::green));

    BOXFRAME(1, 32, 20, 79, 0);
    printAt(2, 42, "WIND TRIANGLE CALCULATIONS");
    printAt(4, 34, "You will need the following...");
    printAt(6, 34, "1. Compass heading in flight.");
    printAt(7, 34, "2. TAS (True Airspeed).");
    printAt(8, 34, "3. Wind Speed.");
    printAt(9, 34, "4. Drift angle (wind direction):");
    printAt(10, 34, "5. Magnetic variation E/W.");
    printAt(12, 34, "MAGNETIC HEADING \xF1 VARIATION = True Heading");
    printAt(13, 34, "TRUE HEADING \xF1 DRIFT = True Course");
    printAt(15, 34, "Add climbout and descent time");
    printAt(16, 34, "1/min per 1000 or 1 min/2000?");
    PAINTAT(2, 33, 19, 78, ATTRIB(Color::yellow, Color::black));
}

}  // namespace

void CHAINCALC() {
    drawChainScreen();
    ChainState state;
    PRINTAT(CHAINDISPLAY(state, ChainShow::Zero), 2, 15, ATTRIB(Color::white, Color::black));
    normalColours();
    for (;;) {
        platform::Key k = GETKEY();
        ChainStep step = CHAINKEY(state, k.extended() ? 0 : k.ascii);
        if (step.leave) {
            CLS();
            return;
        }
        if (step.beep) BEEP();
        if (step.refused) TONE(tones::refusal);
        if (step.show == ChainShow::Unchanged) continue;
        const uint8_t attr = step.show == ChainShow::Accumulator ? normalAttr()
                                                                 : ATTRIB(Color::white, Color::black);
        PRINTAT(CHAINDISPLAY(state, step.show), 2, 15, attr);
    }
}

}  // namespace sky::calc
