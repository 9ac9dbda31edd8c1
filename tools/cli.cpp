#include "tools/cli.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "text/cp437.h"

namespace sky::util {

namespace {

// A bound as the message gives it: "90", "0.5".
std::string figure(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

std::string got(const std::string& text) { return " (got " + text + ")"; }

// Degrees with an optional hemisphere letter: `plus` keeps the sign,
// `minus` turns it.
double degreesArg(const std::string& text, const std::string& what, char plus, char minus, double limit) {
    std::string number = text;
    double sign = 1;
    if (!number.empty()) {
        const char last = static_cast<char>(std::toupper(static_cast<unsigned char>(number.back())));
        if (last == plus || last == minus) {
            number.pop_back();
            while (!number.empty() && number.back() == ' ') number.pop_back();
            if (!number.empty() && (number[0] == '-' || number[0] == '+'))
                usage(what + " takes a sign or a letter " + plus + "/" + minus + ", not both: \"" + text + "\"");
            // The message names what was typed, the letter included.
            char* end = nullptr;
            const double v = std::strtod(number.c_str(), &end);
            if (number.empty() || number.find_first_of("xX") != std::string::npos ||
                end != number.c_str() + number.size() || !std::isfinite(v))
                usage(what + " must be a number, not \"" + text + "\"");
            sign = last == plus ? 1 : -1;
        }
    }
    const double v = realArg(number, what) * sign;
    if (v < -limit || v > limit)
        usage(what + " must be between " + figure(-limit) + " and " + figure(limit) + got(text));
    return v;
}

std::string hemisphere(double v, int decimals, char plus, char minus) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f %c", decimals, std::fabs(v), v < 0 ? minus : plus);
    return buf;
}

}  // namespace

double realArg(const std::string& text, const std::string& what) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    bool hex = text.find_first_of("xX") != std::string::npos;
    if (text.empty() || hex || end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(v))
        usage(what + " must be a number, not \"" + text + "\"");
    return v;
}

double realArg(const std::string& text, const std::string& what, double least, double most) {
    const double v = realArg(text, what);
    if (v < least || v > most) usage(what + " must be between " + figure(least) + " and " + figure(most) + got(text));
    return v;
}

double realAtLeast(const std::string& text, const std::string& what, double least) {
    const double v = realArg(text, what);
    if (v < least) usage(what + " must be " + figure(least) + " or more" + got(text));
    return v;
}

int intArg(const std::string& text, const std::string& what, int least, int most) {
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end != text.c_str() + text.size() || errno == ERANGE)
        usage(what + " must be a whole number, not \"" + text + "\"");
    if (v < least || v > most)
        usage(what + " must be between " + std::to_string(least) + " and " + std::to_string(most) + got(text));
    return static_cast<int>(v);
}

double latitudeArg(const std::string& text, const std::string& what) { return degreesArg(text, what, 'N', 'S', 90); }

double longitudeArg(const std::string& text, const std::string& what, double limit) {
    return degreesArg(text, what, 'W', 'E', limit);
}

std::string fileNameText(const std::string& name) { return text::isUtf8(name) ? name : text::toUtf8(name); }

std::string latitudeText(double lat, int decimals) { return hemisphere(lat, decimals, 'N', 'S'); }
std::string longitudeText(double lonWest, int decimals) { return hemisphere(lonWest, decimals, 'W', 'E'); }

}  // namespace sky::util
