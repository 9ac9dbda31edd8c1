#include "toolkit/numtext.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "toolkit/errors.h"
#include "toolkit/words.h"

namespace sky::toolkit {

namespace {

std::string signed_(bool negative, std::string digits) { return (negative ? "-" : " ") + digits; }

// A real rounded to `precision` significant digits, written the way the
// screen shows it: no leading zero before the point, no trailing zeros,
// exponent form when the plain form would need more than `precision`
// digit positions (before the point for large numbers, after it for
// small ones) to be as exact.
std::string realText(double x, int precision) {
    if (std::isnan(x)) return " NaN";
    if (std::isinf(x)) return x < 0 ? "-Inf" : " Inf";
    if (x == 0) return " 0";
    bool negative = x < 0;
    // d.ddd...e+XX with every digit of the exact binary value (a double has
    // at most 767 significant digits), then rounded here to `precision`
    // digits, halves away from zero.
    char buf[900];
    std::snprintf(buf, sizeof buf, "%.*e", 800, std::fabs(x));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    int exp10 = std::atoi(p + 1);  // value = d.ddd x 10^exp10
    const bool up = digits[static_cast<size_t>(precision)] >= '5';
    digits.resize(static_cast<size_t>(precision));
    if (up) {
        int i = precision - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exp10;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());

    bool plain;
    if (exp10 >= 0)
        plain = exp10 < precision;
    else
        plain = n - exp10 - 1 <= precision;  // digits after the point

    std::string out;
    if (plain) {
        if (exp10 >= 0) {
            if (n <= exp10 + 1) {
                out = digits + std::string(static_cast<size_t>(exp10 + 1 - n), '0');
            } else {
                out = digits.substr(0, static_cast<size_t>(exp10 + 1)) + "." +
                      digits.substr(static_cast<size_t>(exp10 + 1));
            }
        } else {
            out = "." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
        }
    } else {
        out = digits.substr(0, 1);
        if (n > 1) out += "." + digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        out += e;
    }
    return signed_(negative, out);
}

// |x| rounded to `decimals` places, halves away from zero, as plain
// digits ("12.3", "0.5", "3"). Rounds on the exact binary value.
std::string fixedDigits(double x, int decimals, bool& negative) {
    negative = x < 0;
    double a = std::fabs(x);
    // The exact decimal expansion with a few guard places, then rounding
    // by hand so that an exact half always goes up.
    const int guard = 60;  // |x| < 1e16: at most 16 digits before the point
    std::vector<char> buf(static_cast<size_t>(32 + decimals + guard));
    std::snprintf(buf.data(), buf.size(), "%.*f", decimals + guard, a);
    std::string s(buf.data());
    size_t point = s.find('.');
    std::string intPart = s.substr(0, point);
    std::string frac = s.substr(point + 1);
    std::string kept = intPart + frac.substr(0, static_cast<size_t>(decimals));
    bool up = frac[static_cast<size_t>(decimals)] >= '5';
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<size_t>(i)];
    }
    size_t intLen = kept.size() - static_cast<size_t>(decimals);
    std::string whole = kept.substr(0, intLen);
    while (whole.size() > 1 && whole[0] == '0') whole.erase(0, 1);
    std::string out = whole;
    if (decimals > 0) out += "." + kept.substr(intLen);
    bool zero = out.find_first_not_of("0.") == std::string::npos;
    if (zero) negative = false;
    return out;
}

// A numeric field of `width` positions with `decimals` places (-1: no
// point) filled with x.
std::string numericField(double x, int width, int decimals, bool intPositions) {
    // Beyond any field: the overflow form with the number's own text.
    if (!std::isfinite(x) || std::fabs(x) >= 1e16) {
        std::string t = realText(x, 16);
        return "%" + (t[0] == ' ' ? t.substr(1) : t);
    }
    bool negative = false;
    std::string body = fixedDigits(x, std::max(decimals, 0), negative);
    if (decimals >= 0 && !intPositions && body.rfind("0.", 0) == 0) body.erase(0, 1);
    std::string text = (negative ? "-" : "") + body;
    if (static_cast<int>(text.size()) > width) {
        // No leading zero when the field leaves no room for one.
        if (body.rfind("0.", 0) == 0 && static_cast<int>(text.size()) - 1 <= width) {
            body.erase(0, 1);
            text = (negative ? "-" : "") + body;
        } else {
            return "%" + text;
        }
    }
    return std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
}

}  // namespace

std::string NumText(int16_t n) { return NumText(static_cast<int32_t>(n)); }

std::string NumText(int32_t n) {
    long long v = n;
    return signed_(v < 0, std::to_string(v < 0 ? -v : v));
}

std::string NumText(float x) { return realText(static_cast<double>(x), 7); }
std::string NumText(double x) { return realText(x, 16); }

double NumValue(std::string_view text) {
    std::string s;
    for (char c : text)
        if (c != ' ') s += c;
    std::string num;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            num += c;
            digits = true;
        } else if (c == '.' && !point) {
            num += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        size_t j = i + 1;
        std::string e = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
        size_t first = j;
        std::string power;  // without leading zeros, capped far beyond any double
        for (; j < s.size() && s[j] >= '0' && s[j] <= '9'; ++j)
            if ((!power.empty() || s[j] != '0') && power.size() < 6) power += s[j];
        if (j > first) num += e + (power.empty() ? "0" : power);
    }
    double v = std::strtod(num.c_str(), nullptr);
    if (std::isinf(v)) v = std::copysign(DBL_MAX, v);
    return v;
}

std::string FormatTemplate(std::string_view tmpl, const std::vector<TemplateValue>& values) {
    std::string out;
    size_t next = 0;  // next value
    size_t i = 0;
    while (i < tmpl.size()) {
        char c = tmpl[i];
        bool numeric = c == '#' || (c == '.' && i + 1 < tmpl.size() && tmpl[i + 1] == '#');
        size_t textEnd = std::string_view::npos;
        if (c == '\\') {
            size_t j = i + 1;
            while (j < tmpl.size() && tmpl[j] == ' ') ++j;
            if (j < tmpl.size() && tmpl[j] == '\\') textEnd = j;
        }
        if (!numeric && textEnd == std::string_view::npos) {
            out += c;
            ++i;
            continue;
        }
        if (next >= values.size()) break;  // values ran out: stop at the field
        const TemplateValue& v = values[next++];
        if (numeric) {
            size_t j = i;
            int before = 0, after = -1;
            while (j < tmpl.size()) {
                if (tmpl[j] == '#') {
                    if (after < 0)
                        ++before;
                    else
                        ++after;
                } else if (tmpl[j] == '.' && after < 0 && j + 1 < tmpl.size() && tmpl[j + 1] == '#') {
                    after = 0;
                } else {
                    break;
                }
                ++j;
            }
            const double* x = std::get_if<double>(&v);
            if (!x) raise(err::typeMismatch);
            int width = before + (after >= 0 ? after + 1 : 0);
            out += numericField(*x, width, after, before > 0);
            i = j;
        } else {
            const std::string* s = std::get_if<std::string>(&v);
            if (!s) raise(err::typeMismatch);
            size_t width = textEnd - i + 1;
            std::string field = s->substr(0, width);
            field.resize(width, ' ');
            out += field;
            i = textEnd + 1;
        }
    }
    return out;
}

std::string CLOCKTEXT(int hours, int minutes, int seconds) {
    auto two = [](int v) {
        v = v < 0 ? 0 : v % 100;
        return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    };
    return two(hours) + ":" + two(minutes) + ":" + two(seconds);
}

namespace {
template <class T> T checked(double v) {
    if (!(v >= static_cast<double>(std::numeric_limits<T>::min()) &&
          v <= static_cast<double>(std::numeric_limits<T>::max())))
        raise(err::overflow);
    return static_cast<T>(v);
}
}  // namespace

int16_t ROUND16(double x) { return checked<int16_t>(std::nearbyint(x)); }
int32_t ROUND32(double x) { return checked<int32_t>(std::nearbyint(x)); }
int16_t FLOOR16(double x) { return checked<int16_t>(std::floor(x)); }
int16_t TRUNC16(double x) { return checked<int16_t>(std::trunc(x)); }

std::optional<double> DECIMAL(std::string_view s, bool exponent) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    if (s.empty()) return 0.0;
    std::string text(s);
    auto isDigit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    size_t digits = 0;
    for (; isDigit(i); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; isDigit(i); ++i) ++digits;
    if (digits == 0) return std::nullopt;
    if (exponent && i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        text[i++] = 'E';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        for (; isDigit(i); ++i) ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace sky::toolkit
