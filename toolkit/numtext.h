// Numbers as text and text as numbers: the screen, file and print forms,
// the print templates, clock texts and the whole-number conversions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <variant>
#include <vector>

namespace sky::toolkit {

// With the leading blank (" 5", "-5"); reals to 7 (float) or 16 (double)
// significant digits (halves away from zero), no trailing zeros, no
// leading zero (" .25"). The plain form is used while it needs at most 7
// (16) digit positions before or after the point; otherwise the exponent
// form " 1.5E+07", " 1E-08" (letter E for both precisions, at least two
// exponent digits).
std::string NumText(int16_t n);
std::string NumText(int32_t n);
std::string NumText(float x);
std::string NumText(double x);
// As written to the screen or printer directly: NumText and one blank.
template <class T> std::string NumPrint(T x) { return NumText(x) + " "; }
// Without blanks.
template <class T> std::string NumBare(T x) {
    std::string s = NumText(x);
    return s[0] == ' ' ? s.substr(1) : s;
}

// The decimal number at the start of a text (blanks ignored anywhere; sign,
// digits, one point, E or D exponent); 0 when none. Beyond the range of a
// double it gives the largest double of that sign.
double NumValue(std::string_view text);

// The number a whole text holds: blanks (space, tab) around it, an
// optional sign, digits with at most one point (a digit on one side of
// it at least) and, when exponent is set, an E or D with an optional sign
// and digits; nothing else. An empty or blank text is 0. Nothing for a
// text that is no such number; a number beyond a double's range is an
// infinity.
std::optional<double> decimalOf(std::string_view text, bool exponent);

// A template filled with values in order: numbers for "#" fields (halves
// rounded away from zero; "%" and the number when it does not fit), texts
// for backslash fields (padded or cut). A value of the wrong kind raises
// error 13. When the values run out, the literals up to the next field
// end the text.
using TemplateValue = std::variant<double, std::string>;
std::string FormatTemplate(std::string_view tmpl, const std::vector<TemplateValue>& values);

// "hh:mm:ss" with two digits each (values above 99 keep their last two
// digits, negative ones show 00).
std::string CLOCKTEXT(int hours, int minutes, int seconds);

// Whole-number conversions. round16/round32 round halves to even; floor16
// is the integer part, trunc16 drops the fraction. All raise error 6 when
// the result does not fit (or the value is not a number).
int16_t round16(double x);
int32_t round32(double x);
int16_t floor16(double x);
int16_t trunc16(double x);

}  // namespace sky::toolkit
