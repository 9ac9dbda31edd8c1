// Keyboard entry: a free line with a blinking cursor, a fixed-width field
// editor with the lock indicator, and the line prompts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace sky::toolkit {

// One line of free text at the cursor, with a blinking ► as its cursor.
// Enter ends it; Esc clears it (and returns "" when nothing is typed).
std::string LINEIN();
// The same, taking no more than maxLength characters (a beep for more).
std::string LINEIN(size_t maxLength);

// What one key does to the text of LINEIN.
enum class LineAction {
    Refused,    // a beep, nothing changes
    Typed,      // a character appended
    RubbedOut,  // the last character dropped
    Cleared,    // Esc: the text emptied, the entry starts over
    Done,       // Enter: the text is the entry
    Abandoned,  // Esc on an empty text: the entry is empty
};
struct LineStep {
    LineAction action;
    size_t cleared = 0;  // with Cleared: the cells to blank, the arrow's included
};
LineStep lineKey(std::string& text, platform::Key key);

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

// The field editor apart from the screen: its state, and what one key
// changes in it.
struct FieldState {
    std::string field;  // always width characters
    int width = 0;
    int cursor = 1;     // the cell being edited, from 1
    int used = 0;       // the length of the value; above width when the given text was longer
    bool insert = false;

    // The state at the start of an edit of text.
    FieldState(std::string_view text, int fieldWidth);
    // The character at a cell from 1 (a blank outside the field).
    char at(int pos) const;
    // The edited text: the field cut to the used length.
    std::string value() const;
};

enum class FieldShow {
    Nothing,
    Cursor,  // the cursor to its cell
    Field,   // the whole field, then the cursor
};

enum class FieldEnd {
    None,
    Accepted,  // Enter, or a short field filled
    Left,      // Esc or an extended key the editor does not handle (exitKey)
    Stopped,   // Ctrl-C: the whole field as it stands, without the last drawing
};

struct FieldStep {
    bool blanked = false;  // typing at the first cell emptied the field: its blanks first
    int typedCell = 0;     // the cell of a character typed over, drawn next (0: none)
    FieldShow show = FieldShow::Nothing;
    FieldEnd end = FieldEnd::None;
    int exitKey = 0;       // with Left: the scan code, or 27 for Esc
};

// One key applied to the state: what to draw, and whether the edit ends.
FieldStep fieldKey(FieldState& state, platform::Key key);

// The lock indicator last shown on row 25 (index into LOCKSTRIP), kept for
// the whole run (0 until a lock is first seen on).
extern int& lockShown;

// Line prompts: the prompt and "? " at the cursor, then one line. A text is
// one item (a comma ends it, quotes keep commas); numbers repeat the prompt
// after "Redo from start" until the line holds one number of the kind asked.
// An empty line gives "" or 0.
std::string inputText(std::string_view prompt);
int16_t inputInt(std::string_view prompt);
float inputReal(std::string_view prompt);

// The parsing half of the line prompts: false when the line is not one
// item of the kind asked.
bool parseText(std::string_view line, std::string& value);
bool parseInt(std::string_view line, int16_t& value);
bool parseReal(std::string_view line, float& value);

}  // namespace sky::toolkit
