// Keyboard entry: a free line with a blinking cursor, a fixed-width field
// editor with the lock indicator, and the line prompts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sky::toolkit {

std::string LINEIN();

struct DigitsResult {
    bool notNumber;
    int number;
};
DigitsResult DIGITSONLY(std::string_view text);

struct FieldResult {
    std::string text;
    bool ended;      // Esc or an extended key not handled by the editor
    int exitKey;     // its scan code, or 27 for Esc
};
FieldResult FIELDIN(std::string_view fieldText, int fieldWidth);

// Line prompts: the prompt and "? " at the cursor, then one line. Texts
// follow the comma rule; numbers repeat with "Redo from start".
std::string INPUTTEXT(std::string_view prompt);
int16_t INPUTINT(std::string_view prompt);
float INPUTREAL(std::string_view prompt);

}  // namespace sky::toolkit
