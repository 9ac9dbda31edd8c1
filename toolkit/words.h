// Words of a text: capitals, the n-th word between delimiters, and a date in
// words.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/datetime.h"

namespace sky::toolkit {

// A blank between items and words: space or tab.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// ASCII small letters to capitals; every other byte stays.
char upperCase(char c);
void upperCase(std::string& text);
// Typed text to capitals: the ASCII letters and the code page's small
// letters that have a capital there (\xA4 to \xA5, n to N with a tilde).
void upperCaseTyped(std::string& text);

// A character a line or field takes as typed: 32 to 126, and the code
// page's upper half (the letters and signs a UTF-8 key can give).
constexpr bool typedCharacter(uint8_t c) { return (c >= 32 && c <= 126) || c >= 128; }

struct WordPos {
    int start;   // from 1
    int length;  // -1 for an empty delimiter
};
WordPos WORDAT(std::string_view text, char delimiter, int n);
WordPos WORDAT(std::string_view text, std::string_view delimiter, int n);

// A date as the planner's screens and printed page show it: "Friday
// December  25, 2026".
std::string DATETEXT(const DateTime& date);

}  // namespace sky::toolkit
