// The suite's settings file PARM.OVL and the program-wide Settings read
// from it at start-up.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/keys.h"

namespace sky::config {

// The twelve values of PARM.OVL in file order, and two derived values.
// Directory fields are prefixes: file names are appended to them as they
// stand (a trailing backslash is the writer's business).
struct Settings {
    std::string suitePath;     // 1: ZUMARA.EXE, SKYACF.EXE
    std::string planPath;      // 2: *.FPN
    std::string spare3;        // 3
    std::string airportPath;   // 4: AIRPORT.DAT, RECORD.IDX, letter indexes
    std::string aircraftPath;  // 5: AIRCRAFT.DAT and its RECORD.IDX
    std::string pilotName;     // 6
    int16_t textColour = 7;    // 7: passed on unchecked
    int16_t backColour = 0;    // 8: passed on unchecked
    std::string spare9;        // 9-12: read and not used
    std::string spare10;
    std::string spare11;
    std::string spare12;

    // Derived: the first word of pilotName, and ATTRIB(textColour, backColour).
    std::string pilotFirstName;
    uint8_t textAttr = 7;
};

// What a PARM.OVL field holds: a text, a directory prefix (a text to which
// file names are appended), or a whole number.
enum class FieldKind { Text, Directory, Number };

// One PARM.OVL field: its name (as skyutil settings shows and sets it), its
// kind, the member it fills (text for Text and Directory, number for
// Number) and, for a number, the highest value skyutil settings set
// accepts (from 0; the reader passes any 16-bit value on).
struct SettingField {
    const char* name;
    FieldKind kind;
    std::string Settings::*text = nullptr;
    int16_t Settings::*number = nullptr;
    int most = 0;
};

// The twelve fields in file order: the reader, the writer and skyutil walk
// this table.
inline constexpr SettingField settingFields[] = {
    {.name = "suitePath", .kind = FieldKind::Directory, .text = &Settings::suitePath},
    {.name = "planPath", .kind = FieldKind::Directory, .text = &Settings::planPath},
    {.name = "spare3", .kind = FieldKind::Text, .text = &Settings::spare3},
    {.name = "airportPath", .kind = FieldKind::Directory, .text = &Settings::airportPath},
    {.name = "aircraftPath", .kind = FieldKind::Directory, .text = &Settings::aircraftPath},
    {.name = "pilotName", .kind = FieldKind::Text, .text = &Settings::pilotName},
    {.name = "textColour", .kind = FieldKind::Number, .number = &Settings::textColour, .most = 15},
    {.name = "backColour", .kind = FieldKind::Number, .number = &Settings::backColour, .most = 7},
    {.name = "spare9", .kind = FieldKind::Text, .text = &Settings::spare9},
    {.name = "spare10", .kind = FieldKind::Text, .text = &Settings::spare10},
    {.name = "spare11", .kind = FieldKind::Text, .text = &Settings::spare11},
    {.name = "spare12", .kind = FieldKind::Text, .text = &Settings::spare12},
};

// The twelve fields of a PARM.OVL image (the file's bytes). Fields are
// separated by commas and line ends (LF, CR or CR LF), each one a
// separator: an empty line is an empty field, and so is the text between a
// comma and the line end after it (or the end of the data); a final line
// end is not followed by a field. Blanks (space, tab) before a field are
// skipped.
// A field starting with a double quote runs to the next quote (commas
// included; a line end ends it too) and anything after the closing quote
// up to the separator is ignored; an unquoted field ends at a comma or line
// end and loses its trailing blanks. A Ctrl-Z ends the data. Fields 7 and
// 8 are whole numbers: an empty field is 0, a sign and digits with an
// optional fraction is rounded half to even, anything else is error 13,
// outside 16 bits error 6. Nothing after field 12 is looked at.
// Raises RunError: 62 when the data ends before field 12 starts, 14 for a
// field longer than maxField characters, 57 for a NUL byte (not a text
// file). pilotFirstName and textAttr are derived from the values.
constexpr size_t maxField = 255;
Settings parseSettingsText(std::string_view bytes);

// The characters of pilotName before its first blank.
std::string firstNameOf(std::string_view pilotName);

// Extended-key scan codes by name, for the field and form editors.
struct KeyCodes {
    uint8_t left = keys::LEFT, right = keys::RIGHT, end = keys::END, ins = keys::INS,
            del = keys::DEL, home = keys::HOME, down = keys::DOWN, up = keys::UP,
            ctrlEnd = keys::CTRL_END, esc = keys::ESC, ctrlRight = keys::CTRL_RIGHT,
            ctrlLeft = keys::CTRL_LEFT, pgUp = keys::PGUP, pgDn = keys::PGDN,
            ctrlPgUp = keys::CTRL_PGUP, ctrlPgDn = keys::CTRL_PGDN;
};
inline constexpr KeyCodes KEYCODES{};

}  // namespace sky::config
