#include "toolkit/form.h"

#include "common/keys.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/style.h"
#include "toolkit/stripblk.h"
#include "toolkit/texts.h"

namespace sky::toolkit {

namespace {

// The help line, split at the bars by BARPRINT.
const std::string helpKeys = std::string(UPARROW) + "-|prior line.|  " + std::string(DOWNARROW) +
                             "-|next line.|  PgUp-|first line.|  PgDn-|last line.|";
const std::string cursorKeys = "Cursor control keys:   " + std::string(LEFTARROW) + "  " + std::string(RIGHTARROW) +
                               "  CTRL" + std::string(LEFTARROW) + "  CTRL" + std::string(RIGHTARROW) +
                               "  Home  End  Del";

// What the screen shows of a field: one character more than it offers.
std::string readField(const FormField& f) {
    moveCursor(f.row, f.column);
    return textAt(f.row, f.column, f.width + 1);
}

void helpArea() {
    const std::string blanks(70, ' ');
    const FormHelp& help = style->formHelp;
    for (int row : help.blankRows) CENTERLINE(row, blanks);
    if (!help.acceptLine.empty()) CENTERLINE(24, help.acceptLine);
    moveCursor(help.keysRow, help.keysColumn);
    BARPRINT(helpKeys);
    moveCursor(help.cursorRow, help.cursorColumn);
    PRINT(cursorKeys);
    if (!help.escapeLine.empty()) CENTERLINE(22, help.escapeLine);
}

}  // namespace

FormResult FORMEDIT(const std::vector<FormField>& fields) {
    const int n = static_cast<int>(fields.size());
    FormResult result{false, std::vector<std::string>(fields.size())};
    if (n == 0) return result;
    helpArea();
    TONE(tones::click);
    int f = 1;
    for (;;) {
        const FormField& field = fields[static_cast<size_t>(f - 1)];
        std::string& text = result.texts[static_cast<size_t>(f - 1)];
        text = readField(field);
        moveCursor(field.row, field.column);
        FieldResult edit = FIELDIN(text, field.width);
        if (edit.ended && edit.exitKey == keys::UP) {
            if (f > 1) --f;
        } else if (edit.ended && edit.exitKey == keys::DOWN) {
            if (f < n) ++f;
        } else if (edit.ended && edit.exitKey == keys::PGUP) {
            f = 1;
        } else if (edit.ended && edit.exitKey == keys::PGDN) {
            f = n;
        } else if (edit.ended && edit.exitKey == keys::ESC) {
            normalColours();
            return result;
        } else {
            if (!edit.text.empty()) text = edit.text;
            if (f == n) break;
            ++f;
        }
    }
    if (style->formCapitals) {
        for (int i = 0; i < n; ++i) {
            std::string t = TRIMBLK(readField(fields[static_cast<size_t>(i)]), 2);
            upperCaseTyped(t);
            result.texts[static_cast<size_t>(i)] = t;
        }
    }
    result.completed = true;
    return result;
}

}  // namespace sky::toolkit
