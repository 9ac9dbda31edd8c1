// The number texts against the straightforward implementation they
// replaced (every digit of the exact binary value through printf, then
// rounded by hand): the same text for every value.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "toolkit/numtext.h"

using namespace sky::toolkit;

namespace {

// ---- the reference: the earlier implementation, unchanged ----

std::string signed_(bool negative, std::string digits) { return (negative ? "-" : " ") + digits; }

// A real rounded to `precision` significant digits, written the way the
// screen shows it: no leading zero before the point, no trailing zeros,
// exponent form when the plain form would need more than `precision`
// digit positions (before the point for large numbers, after it for
// small ones) to be as exact.
std::string oldRealText(double x, int precision) {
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
std::string oldFixedDigits(double x, int decimals, bool& negative) {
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
std::string oldNumericField(double x, int width, int decimals, bool intPositions) {
    // Beyond any field: the overflow form with the number's own text.
    if (!std::isfinite(x) || std::fabs(x) >= 1e16) {
        std::string t = oldRealText(x, 16);
        return "%" + (t[0] == ' ' ? t.substr(1) : t);
    }
    bool negative = false;
    std::string body = oldFixedDigits(x, std::max(decimals, 0), negative);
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

// ---- the values ----

constexpr int kRandomValues = 1000000;

// Values of every kind a screen meets: any bit pattern, decimal fractions
// (their neighbours straddle the rounding ties) and exact halves at every
// digit position.
template <class Real, class Bits> Real randomValue(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> kind(0, 3);
    switch (kind(rng)) {
    case 0: {
        for (;;) {
            const Bits bits = static_cast<Bits>(rng());
            Real r;
            std::memcpy(&r, &bits, sizeof r);
            if (std::isfinite(r)) return r;
        }
    }
    case 1: {  // n / 10^d
        const long long n = static_cast<long long>(rng() % 100000000000000000ULL) >> (rng() % 50);
        const int d = static_cast<int>(rng() % 30) - 8;
        return static_cast<Real>(static_cast<double>(n) / std::pow(10.0, d)) * ((rng() & 1) ? 1 : -1);
    }
    case 2: {  // (2n + 1) x 2^e: halves at every place
        const long long n = static_cast<long long>(rng() % (1ULL << (sizeof(Real) == 4 ? 24 : 53)));
        const int e = static_cast<int>(rng() % 80) - 60;
        return static_cast<Real>(std::ldexp(static_cast<double>(2 * n + 1) / 2, e));
    }
    default: {  // small screen figures
        std::uniform_real_distribution<double> u(-100000, 100000);
        return static_cast<Real>(u(rng));
    }
    }
}

template <class Real> std::vector<Real> edgeValues() {
    std::vector<Real> v = {0, -0.0f, std::numeric_limits<Real>::max(), std::numeric_limits<Real>::lowest(),
                           std::numeric_limits<Real>::min(), std::numeric_limits<Real>::denorm_min(),
                           std::numeric_limits<Real>::epsilon()};
    const int digits = sizeof(Real) == 4 ? 7 : 16;
    const int lo = std::numeric_limits<Real>::min_exponent10 - 1, hi = std::numeric_limits<Real>::max_exponent10;
    for (int e = lo; e <= hi; ++e) {
        const Real p = static_cast<Real>(std::pow(10.0L, e));
        for (Real x : {p, std::nextafter(p, Real(0)), std::nextafter(p, std::numeric_limits<Real>::max())}) {
            v.push_back(x);
            v.push_back(-x);
        }
        // Just below the next power after rounding: 9.99..95 x 10^e.
        const Real nines = static_cast<Real>((10.0L - 5 * std::pow(10.0L, -digits)) * std::pow(10.0L, e));
        for (Real x : {nines, std::nextafter(nines, Real(0)), std::nextafter(nines, std::numeric_limits<Real>::max())})
            v.push_back(x);
    }
    for (int e = -30; e <= 30; ++e)
        for (double m : {0.5, 1.5, 2.5, 12.5, 1234566.5, 9999999.5, 2251799813685248.5})
            v.push_back(static_cast<Real>(std::ldexp(m, e)));
    return v;
}

const char* const kTemplates[] = {"####", "####.#", ".##", "###.###", "#.######", "#####.##", "##", "#"};

// ---- the comparisons ----

TEST(NumTextReference, EdgeValues) {
    for (float x : edgeValues<float>()) {
        SCOPED_TRACE(x);
        ASSERT_EQ(NumText(x), oldRealText(x, 7));
    }
    for (double x : edgeValues<double>()) {
        SCOPED_TRACE(x);
        ASSERT_EQ(NumText(x), oldRealText(x, 16));
    }
    for (const char* t : kTemplates)
        for (double x : edgeValues<double>()) {
            SCOPED_TRACE(std::string(t) + " " + std::to_string(x));
            const int after = std::strchr(t, '.') ? static_cast<int>(std::strlen(std::strchr(t, '.') + 1)) : -1;
            ASSERT_EQ(FormatTemplate(t, {x}), oldNumericField(x, static_cast<int>(std::strlen(t)), after, t[0] == '#'));
        }
}

template <class Real, class Bits> void compareRandom(uint64_t seed, int precision) {
    std::mt19937_64 rng(seed);
    for (int i = 0; i < kRandomValues; ++i) {
        const Real x = randomValue<Real, Bits>(rng);
        if (NumText(x) != oldRealText(x, precision)) {
            char hex[32];
            std::snprintf(hex, sizeof hex, "%a", static_cast<double>(x));
            FAIL() << hex << ": " << NumText(x) << " against " << oldRealText(x, precision);
        }
    }
}

TEST(NumTextReference, MillionSingles) { compareRandom<float, uint32_t>(1993, 7); }
TEST(NumTextReference, MillionDoubles) { compareRandom<double, uint64_t>(2027, 16); }

TEST(NumTextReference, MillionTemplateFields) {
    std::mt19937_64 rng(621);
    for (int i = 0; i < kRandomValues; ++i) {
        const char* t = kTemplates[rng() % std::size(kTemplates)];
        const double x = randomValue<double, uint64_t>(rng);
        const int after = std::strchr(t, '.') ? static_cast<int>(std::strlen(std::strchr(t, '.') + 1)) : -1;
        const std::string expected = oldNumericField(x, static_cast<int>(std::strlen(t)), after, t[0] == '#');
        const std::string got = FormatTemplate(t, {x});
        if (got != expected) {
            char hex[32];
            std::snprintf(hex, sizeof hex, "%a", x);
            FAIL() << t << " with " << hex << ": \"" << got << "\" against \"" << expected << "\"";
        }
    }
}

}  // namespace
