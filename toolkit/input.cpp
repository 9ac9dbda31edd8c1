#include "toolkit/input.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "common/keys.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/style.h"
#include "toolkit/texts.h"
#include "toolkit/words.h"

namespace sky::toolkit {

namespace {

// A run of cells that starts at a screen position and continues on the
// next row after column 80. Cells past row 25, column 80 are not written.
struct CellRun {
    int start;  // 0-based linear position of the first cell

    static CellRun here() { return CellRun{(screen.row - 1) * screenCols + (screen.col - 1)}; }

    void put(size_t offset, char c, uint8_t attr) const {
        long pos = start + static_cast<long>(offset);
        if (pos >= screenRows * screenCols) return;
        PRINTAT(static_cast<int>(pos / screenCols) + 1, static_cast<int>(pos % screenCols) + 1,
                std::string_view(&c, 1), attr);
    }

    bool fits(size_t offset) const { return start + static_cast<long>(offset) < screenRows * screenCols; }

    // The cursor to a cell of the run (the last cell of the screen when the
    // run has gone past it).
    void locate(size_t offset) const {
        long pos = std::min<long>(start + static_cast<long>(offset), screenRows * screenCols - 1);
        moveCursor(static_cast<int>(pos / screenCols) + 1, static_cast<int>(pos % screenCols) + 1);
    }
};


std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal number with an optional exponent (E or D), finite.
bool parseNumber(std::string_view line, double& value) {
    const std::optional<double> v = decimalOf(line, true);
    if (!v || !std::isfinite(*v)) return false;
    value = *v;
    return true;
}

// One line typed at the cursor in the current colour: echoed, Backspace
// edits, Esc clears, Enter ends and moves to the next line. The line stays
// on the screen (and at most 255 characters).
std::string readEntryLine() {
    const CellRun run = CellRun::here();
    const bool cursorWas = screen.cursorVisible;
    showCursor(true);
    std::string text;
    for (;;) {
        run.locate(text.size());
        platform::Key k = getKey();
        if (k.extended()) continue;
        uint8_t a = currentAttr();
        if (k.ascii == keys::ENTER) break;
        if (k.ascii == keys::BACKSPACE) {
            if (text.empty()) continue;
            text.pop_back();
            run.put(text.size(), ' ', a);
        } else if (k.ascii == keys::ESC) {
            for (size_t i = 0; i < text.size(); ++i) run.put(i, ' ', a);
            text.clear();
        } else if (k.ascii >= 32 && k.ascii != 127) {
            if (text.size() >= 255 || !run.fits(text.size())) {
                ringBell();
                continue;
            }
            run.put(text.size(), static_cast<char>(k.ascii), a);
            text += static_cast<char>(k.ascii);
        }
    }
    // End the line as printing it would: a line that filled its last row
    // ends on that row.
    size_t end = text.size();
    if (end > 0 && (run.start + static_cast<long>(end)) % screenCols == 0) --end;
    run.locate(end);
    printLine();
    showCursor(cursorWas);
    return text;
}

template <typename T, typename Parse>
T promptFor(std::string_view prompt, Parse parse) {
    for (;;) {
        PRINT(prompt);
        PRINT("? ");
        std::string line = readEntryLine();
        T value{};
        if (parse(line, value)) return value;
        printLine("Redo from start");
    }
}

}  // namespace

// ---------------------------------------------------------------- LINEIN

LineStep lineKey(std::string& text, platform::Key key) {
    if (key.extended()) return {LineAction::Refused};
    switch (key.ascii) {
        case keys::ENTER: return {LineAction::Done};
        case keys::ESC: {
            if (text.empty()) return {LineAction::Abandoned};
            const size_t cells = text.size() + 1;
            text.clear();
            return {LineAction::Cleared, cells};
        }
        case keys::BACKSPACE:
            if (text.empty()) return {LineAction::Refused};
            text.pop_back();
            return {LineAction::RubbedOut};
        default:
            if (!typedCharacter(key.ascii)) return {LineAction::Refused};
            text += static_cast<char>(key.ascii);
            return {LineAction::Typed};
    }
}

std::string LINEIN() { return LINEIN(std::string::npos); }

std::string LINEIN(size_t maxLength) {
    const CellRun run = CellRun::here();
    const uint8_t textA = normalAttr();
    const uint8_t arrowA = ATTRIB(normal.text + Color::blink, normal.back);
    std::string text;
    auto drawArrow = [&] {
        run.put(text.size(), '\x10', arrowA);
        run.locate(text.size() + 1);
        normalColours();
    };
    drawArrow();
    for (;;) {
        const platform::Key key = getKey();
        if (text.size() >= maxLength && !key.extended() && typedCharacter(key.ascii)) {
            ringBell();
            continue;
        }
        const LineStep step = lineKey(text, key);
        switch (step.action) {
            case LineAction::Refused: ringBell(); break;
            case LineAction::Typed:
                run.put(text.size() - 1, text.back(), textA);
                drawArrow();
                break;
            case LineAction::RubbedOut:
                run.put(text.size(), ' ', textA);
                run.put(text.size() + 1, ' ', textA);
                drawArrow();
                break;
            case LineAction::Cleared:
                for (size_t i = 0; i < step.cleared; ++i) run.put(i, ' ', textA);
                run.locate(0);
                drawArrow();
                break;
            case LineAction::Done:
                run.put(text.size(), ' ', textA);
                run.locate(text.size() + 1);
                return text;
            case LineAction::Abandoned:
                run.put(0, ' ', textA);
                run.put(1, ' ', textA);
                run.locate(2);
                return text;
        }
    }
}

DigitsResult DIGITSONLY(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return {true, 0};
    int n = 0;
    for (char c : text.substr(0, 4)) n = n * 10 + (c - '0');
    return {false, n};
}

// --------------------------------------------------------------- FIELDIN

FieldState::FieldState(std::string_view text, int fieldWidth) : width(std::max(fieldWidth, 0)) {
    field.assign(text.substr(0, static_cast<size_t>(width)));
    field.resize(static_cast<size_t>(width), ' ');
    if (!text.empty()) {
        used = static_cast<int>(text.size());
        while (used >= 1 && used <= width && at(used) == ' ') --used;
    }
}

char FieldState::at(int pos) const {
    return pos >= 1 && pos <= width ? field[static_cast<size_t>(pos - 1)] : ' ';
}

std::string FieldState::value() const { return field.substr(0, static_cast<size_t>(std::clamp(used, 0, width))); }

namespace {

// Removes the character at pos; the field closes up and gains a blank.
void removeAt(FieldState& s, int pos) {
    s.field.erase(static_cast<size_t>(pos - 1), 1);
    s.field += ' ';
    // Only a character of the value shortens it.
    if (pos <= s.used) s.used = std::max(s.used - 1, 0);
}

FieldStep leave(int exitKey) {
    FieldStep step;
    step.end = FieldEnd::Left;
    step.exitKey = exitKey;
    return step;
}

FieldStep show(FieldShow what) {
    FieldStep step;
    step.show = what;
    return step;
}

FieldStep characterKey(FieldState& s, uint8_t c) {
    if (c == keys::CTRL_C) return FieldStep{.end = FieldEnd::Stopped};
    if (c == keys::ENTER) return FieldStep{.end = FieldEnd::Accepted};
    if (c == keys::ESC) return leave(27);
    if (c == keys::BACKSPACE) {
        if (s.cursor <= 1) return {};
        if (s.cursor - 1 <= s.width) removeAt(s, s.cursor - 1);
        --s.cursor;
        return show(FieldShow::Field);
    }
    if (!typedCharacter(c) || s.cursor > s.width) return {};
    if (s.insert) {
        if (s.used >= s.width) return {};
        ++s.used;
        s.field.insert(static_cast<size_t>(s.cursor - 1), 1, static_cast<char>(c));
        s.field.resize(static_cast<size_t>(s.width));
        ++s.cursor;
        return show(FieldShow::Field);
    }
    FieldStep step;
    if (s.cursor == 1) {
        s.field.assign(static_cast<size_t>(s.width), ' ');
        s.used = 1;
        step.blanked = true;
    }
    s.field[static_cast<size_t>(s.cursor - 1)] = static_cast<char>(c);
    step.typedCell = s.cursor;
    ++s.cursor;
    if (s.used < s.cursor) s.used = s.cursor - 1;
    if (s.width <= 2 && s.used >= s.width)
        step.end = FieldEnd::Accepted;
    else
        step.show = FieldShow::Field;
    return step;
}

FieldStep extendedKey(FieldState& s, uint8_t scan) {
    switch (scan) {
        case keys::INS:
            s.insert = !s.insert;
            return show(s.insert ? FieldShow::Field : FieldShow::Nothing);
        case keys::RIGHT:
            if (s.cursor < s.used - 1) ++s.cursor;
            return show(FieldShow::Cursor);
        case keys::LEFT:
            if (s.cursor > 1) --s.cursor;
            return show(FieldShow::Cursor);
        case keys::DEL:
            if (s.cursor <= s.width) removeAt(s, s.cursor);
            return show(FieldShow::Field);
        default: break;
    }
    s.insert = false;
    switch (scan) {
        case keys::HOME:
            s.cursor = 1;
            return show(FieldShow::Cursor);
        case keys::END:
            s.cursor = std::max(s.used - 1, 1);
            return show(FieldShow::Cursor);
        case keys::CTRL_END:
            for (int p = s.cursor; p <= s.width; ++p) s.field[static_cast<size_t>(p - 1)] = ' ';
            s.used = s.cursor - 1;
            return show(FieldShow::Field);
        case keys::CTRL_RIGHT:
            if (s.cursor >= s.used + 1) break;
            do ++s.cursor;
            while (s.cursor < s.used + 1 && s.at(s.cursor - 1) != ' ');
            return show(FieldShow::Cursor);
        case keys::CTRL_LEFT:
            if (s.cursor <= 1) break;
            do --s.cursor;
            while (s.cursor > 1 && s.at(s.cursor - 1) != ' ');
            return show(FieldShow::Cursor);
        default: break;
    }
    return leave(scan);
}

}  // namespace

FieldStep fieldKey(FieldState& state, platform::Key key) {
    return key.extended() ? extendedKey(state, key.scan) : characterKey(state, key.ascii);
}

namespace {

int lockIndex(const platform::Locks& l) { return (l.num ? 1 : 0) + (l.caps ? 2 : 0); }

// The field on the screen: where it stands and its editing colour.
struct FieldView {
    int row, col;
    uint8_t editAttr;

    void position(const FieldState& s) const { moveCursor(row, std::min(col + s.cursor - 1, screenCols)); }

    void redraw(const FieldState& s) const {
        showCursor(true);
        moveCursor(row, col);
        PRINTAT(row, col, s.field, editAttr);
        position(s);
    }

    // Waits for a key, showing every change of the lock states on row 25.
    platform::Key waitKey(const FieldState& s) const {
        for (;;) {
            int index = lockIndex(platform::getLocks());
            if (index != lockShown) {
                PRINTAT(25, 73, LOCKSTRIP[index], editAttr);
                lockShown = index;
                TONE(tones::lockChange(index));
                position(s);
            }
            platform::Key k;
            if (getKey(k, 100)) return k;
        }
    }
};

}  // namespace

FieldResult FIELDIN(std::string_view fieldText, int fieldWidth) {
    const bool inverse = style->field == FieldColours::inverseNormal;
    FieldState s(fieldText, fieldWidth);
    const FieldView view{screen.row, screen.col, inverse ? ATTRIB(normal.back, normal.text) : ATTRIB(Color::black, Color::yellow)};
    if (inverse)
        setColour(normal.back, normal.text);
    else
        setColour(Color::black, Color::yellow);
    view.redraw(s);

    FieldStep step;
    for (;;) {
        step = fieldKey(s, view.waitKey(s));
        if (step.end == FieldEnd::Stopped) {
            if (!inverse) normalColours();
            return FieldResult{s.field, false, 0};
        }
        if (step.blanked) PRINTAT(view.row, view.col, std::string(static_cast<size_t>(s.width), ' '), view.editAttr);
        if (step.typedCell > 0)
            PRINTAT(view.row, view.col + step.typedCell - 1,
                    std::string_view(s.field).substr(static_cast<size_t>(step.typedCell - 1), 1), view.editAttr);
        if (step.end != FieldEnd::None) break;
        if (step.show == FieldShow::Field) view.redraw(s);
        if (step.show == FieldShow::Cursor) view.position(s);
    }

    if (inverse)
        normalColours();
    else
        setColour(Color::yellow, Color::black);
    showCursor(false);
    moveCursor(view.row, view.col);
    PRINTAT(view.row, view.col, s.field, currentAttr());
    const bool ended = step.end == FieldEnd::Left;
    return FieldResult{s.value(), ended, ended ? step.exitKey : 0};
}

// ----------------------------------------------------------- line prompts

bool parseText(std::string_view line, std::string& value) {
    std::string_view s = line;
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    if (!s.empty() && s.front() == '"') {
        s.remove_prefix(1);
        size_t close = s.find('"');
        if (close == std::string_view::npos) {
            value.assign(s);
            return true;
        }
        value.assign(s.substr(0, close));
        return trimBlanks(s.substr(close + 1)).empty();
    }
    if (s.find(',') != std::string_view::npos) return false;
    value.assign(trimBlanks(s));
    return true;
}

bool parseInt(std::string_view line, int16_t& value) {
    double v;
    if (!parseNumber(line, v)) return false;
    v = std::nearbyint(v);
    if (v < -32768.0 || v > 32767.0) return false;
    value = static_cast<int16_t>(v);
    return true;
}

bool parseReal(std::string_view line, float& value) {
    double v;
    if (!parseNumber(line, v)) return false;
    if (std::fabs(v) > static_cast<double>(FLT_MAX)) return false;
    value = static_cast<float>(v);
    return true;
}

std::string inputText(std::string_view prompt) { return promptFor<std::string>(prompt, parseText); }
int16_t inputInt(std::string_view prompt) { return promptFor<int16_t>(prompt, parseInt); }
float inputReal(std::string_view prompt) { return promptFor<float>(prompt, parseReal); }

}  // namespace sky::toolkit
