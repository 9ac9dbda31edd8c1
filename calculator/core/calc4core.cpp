#include "calculator/calc4core.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "toolkit/numtext.h"

namespace sky::calc {

using namespace toolkit;

namespace {

constexpr double refuseFrom = 32000;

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
    if (s.accumulator >= refuseFrom) return refuse(s, step);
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
    if (text.size() >= displayWidth) return text.substr(0, displayWidth);
    return std::string(displayWidth - text.size(), ' ') + text;
}

}  // namespace

ChainStep chainKey(ChainState& s, uint8_t ascii) {
    ChainStep step;
    switch (ascii) {
        case 27: step.leave = true; break;
        case '0': case '1': case '2': case '3': case '4':
        case '5': case '6': case '7': case '8': case '9': case '.':
            if (s.entry.size() >= displayWidth || (ascii == '.' && s.point)) {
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

std::string fittedText(double x) {
    std::string text = NumText(x);
    // Fewer significant digits until the text fits, plain or with an
    // exponent; one digit always does.
    for (int digits = 15; text.size() > displayWidth && digits >= 1; --digits) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
        text = NumText(std::strtod(buf, nullptr));
        if (text.size() > displayWidth) text = exponentText(x, digits);
    }
    return text;
}

std::string chainDisplay(const ChainState& s, ChainShow show) {
    switch (show) {
        case ChainShow::Entry: return rightAligned(s.entry);
        case ChainShow::Accumulator: return rightAligned(fittedText(s.accumulator));
        case ChainShow::Zero: return rightAligned("0");
        case ChainShow::Unchanged: break;
    }
    return {};
}

}  // namespace sky::calc
