// Keyboard entry: a free line with a blinking cursor, a fixed-width field
// editor with the lock indicator, and the line prompts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sky::toolkit {

// One line of free text at the cursor, with a blinking ► as its cursor.
// Enter ends it; Esc clears it (and returns "" when nothing is typed).
std::string LINEIN();

struct DigitsResult {
    bool notNumber;
    int number;
};
// notNumber unless every character is a digit; number is the value of the
// first four characters ("" gives 0).
DigitsResult DIGITSONLY(std::string_view text);

struct FieldResult {
    std::string text;
    bool ended;      // Esc or an extended key not handled by the editor
    int exitKey;     // its scan code, or 27 for Esc
};
// Edits fieldWidth cells from the cursor; the result is cut to the used
// length (Ctrl-C returns the whole field).
FieldResult FIELDIN(std::string_view fieldText, int fieldWidth);

// The lock indicator last shown on row 25 (index into LOCKSTRIP), kept for
// the whole run (0 until a lock is first seen on).
extern int lockShown;

// Line prompts: the prompt and "? " at the cursor, then one line. A text is
// one item (a comma ends it, quotes keep commas); numbers repeat the prompt
// after "Redo from start" until the line holds one number of the kind asked.
// An empty line gives "" or 0.
std::string INPUTTEXT(std::string_view prompt);
int16_t INPUTINT(std::string_view prompt);
float INPUTREAL(std::string_view prompt);

// The parsing half of the line prompts: false when the line is not one
// item of the kind asked.
bool PARSETEXT(std::string_view line, std::string& value);
bool PARSEINT(std::string_view line, int16_t& value);
bool PARSEREAL(std::string_view line, float& value);

}  // namespace sky::toolkit
