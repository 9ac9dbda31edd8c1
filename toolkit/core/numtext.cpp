#include "toolkit/numtext.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "toolkit/errors.h"
#include "toolkit/words.h"

namespace sky::toolkit {

namespace {

// Whether |x| x 10^k lies exactly halfway between two whole numbers: the
// ties of the rounding rules, where halves go away from zero. With
// |x| = m x 2^e (m odd), 2|x|10^k = m 5^k 2^(e+k+1) is then an odd whole
// number: e + k + 1 = 0 and, for k < 0, 5^-k divides m.
bool halfway(double x, int k) {
    int e = 0;
    const double f = std::frexp(std::fabs(x), &e);  // f in [0.5, 1)
    uint64_t m = static_cast<uint64_t>(std::ldexp(f, 64 - 11));  // 53 bits, exact
    e -= 64 - 11;
    if (m == 0) return false;
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;
    if (e + k + 1 != 0) return false;
    for (int j = k; j < 0; ++j) {
        if (m % 5 != 0) return false;
        m /= 5;
    }
    return true;
}

// Adds one to the last digit of a run of decimal digits; false when it
// carries out of the first.
bool carry(char* first, char* last) {
    for (char* p = last; p >= first; --p) {
        if (*p != '9') {
            ++*p;
            return true;
        }
        *p = '0';
    }
    return false;
}

// |x| in scientific form with `precision` significant digits, halves away
// from zero: the digits into `digits` (returns how many were written,
// trailing zeros dropped) and the power of ten of the first into exp10.
int sigDigits(double x, int precision, char* digits, int& exp10) {
    const double a = std::fabs(x);
    char buf[64];
    auto scientific = [&](int digitsAfterPoint) {
        const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, digitsAfterPoint);
        *r.ptr = '\0';
        char* e = std::strchr(buf, 'e');
        int n = 0;
        for (const char* p = buf; p < e; ++p)
            if (*p != '.') digits[n++] = *p;
        std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exp10);
        return n;
    };
    // Correctly rounded, but halves to even; a tie is only possible when
    // one digit more holds the value exactly, ending in 5.
    scientific(precision);
    if (digits[precision] == '5' && halfway(a, precision - 1 - exp10)) {
        if (!carry(digits, digits + precision - 1)) {
            digits[0] = '1';
            ++exp10;
        }
    } else {
        scientific(precision - 1);
    }
    int n = precision;
    while (n > 1 && digits[n - 1] == '0') --n;
    return n;
}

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
    char digits[40];
    int exp10 = 0;
    const int n = sigDigits(x, precision, digits, exp10);

    bool plain;
    if (exp10 >= 0)
        plain = exp10 < precision;
    else
        plain = n - exp10 - 1 <= precision;  // digits after the point

    char out[64];
    char* o = out;
    *o++ = x < 0 ? '-' : ' ';
    if (plain) {
        if (exp10 >= 0) {
            if (n <= exp10 + 1) {
                o = std::copy(digits, digits + n, o);
                o = std::fill_n(o, exp10 + 1 - n, '0');
            } else {
                o = std::copy(digits, digits + exp10 + 1, o);
                *o++ = '.';
                o = std::copy(digits + exp10 + 1, digits + n, o);
            }
        } else {
            *o++ = '.';
            o = std::fill_n(o, -exp10 - 1, '0');
            o = std::copy(digits, digits + n, o);
        }
    } else {
        *o++ = digits[0];
        if (n > 1) {
            *o++ = '.';
            o = std::copy(digits + 1, digits + n, o);
        }
        *o++ = 'E';
        *o++ = exp10 < 0 ? '-' : '+';
        const int e = std::abs(exp10);
        if (e < 10) *o++ = '0';
        o = std::to_chars(o, out + sizeof out, e).ptr;
    }
    return std::string(out, o);
}

// |x| rounded to `decimals` places, halves away from zero, as plain
// digits ("12.3", "0.5", "3"). Rounds on the exact binary value; |x| is
// below 1e16.
std::string fixedDigits(double x, int decimals, bool& negative) {
    negative = x < 0;
    const double a = std::fabs(x);
    std::string room(static_cast<size_t>(decimals) + 32, '\0');
    char* const buf = room.data();
    char* const bufEnd = buf + room.size();
    char* end = std::to_chars(buf + 1, bufEnd, a, std::chars_format::fixed, decimals).ptr;
    char* first = buf + 1;
    // Halves to even there; a tie has one digit more exactly, ending in 5.
    if (halfway(a, decimals)) {
        end = std::to_chars(buf + 1, bufEnd, a, std::chars_format::fixed, decimals + 1).ptr - 1;
        char* last = end - 1;
        if (*last == '.') --last;
        bool carried = true;
        for (char* p = last; p >= first && carried; --p) {
            if (*p == '.') continue;
            if (*p != '9') {
                ++*p;
                carried = false;
            } else {
                *p = '0';
            }
        }
        if (carried) *--first = '1';
        if (decimals == 0 && end[-1] == '.') --end;
    }
    std::string out(first, end);
    if (out.find_first_not_of("0.") == std::string::npos) negative = false;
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

int16_t round16(double x) { return checked<int16_t>(std::nearbyint(x)); }
int32_t round32(double x) { return checked<int32_t>(std::nearbyint(x)); }
int16_t floor16(double x) { return checked<int16_t>(std::floor(x)); }
int16_t trunc16(double x) { return checked<int16_t>(std::trunc(x)); }

std::optional<double> decimalOf(std::string_view s, bool exponent) {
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
