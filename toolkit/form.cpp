#include "toolkit/form.h"

#include "platform/keys.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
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
    LOCATE(f.row, f.column);
    return textAt(f.row, f.column, f.width + 1);
}

void helpArea() {
    const std::string blanks(70, ' ');
    if (manner == Manner::Planner) {
        for (int row : {22, 23, 24}) CENTERLINE(row, blanks);
        LOCATE(22, 8);
        BARPRINT(helpKeys);
        LOCATE(23, 10);
        PRINT(cursorKeys);
    } else {
        for (int row : {20, 21, 22, 24, 25}) CENTERLINE(row, blanks);
        CENTERLINE(24, "Just enter RETurn to accept current data.");
        LOCATE(20, 11);
        BARPRINT(helpKeys);
        LOCATE(21, 10);
        PRINT(cursorKeys);
        CENTERLINE(22, " Press ESCape to exit ");
    }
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
        LOCATE(field.row, field.column);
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
            if (manner == Manner::Calculator) normalColours();
            return result;
        } else {
            if (!edit.text.empty()) text = edit.text;
            if (f == n) break;
            ++f;
        }
    }
    if (manner == Manner::Planner) {
        for (int i = 0; i < n; ++i) {
            std::string t = TRIMBLK(readField(fields[static_cast<size_t>(i)]), 2);
            upperCase(t);
            result.texts[static_cast<size_t>(i)] = t;
        }
    }
    result.completed = true;
    return result;
}

}  // namespace sky::toolkit
