// The terminal's keys: what curses reads, decoded to the PC's (ascii, scan)
// pairs. Function, cursor and keypad keys by the terminal's description
// (and the xterm sequences where it lacks them), Alt with a letter or digit
// from Esc and the key, the keypad in application mode by Num Lock;
// sequences without a PC key, mouse reports and resizes are not keys.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <poll.h>

#include <cstdlib>
#include <ctime>

#include "common/keys.h"
#include "platform/platform.h"
#include "platform/terminal_parts.h"
#include "platform/typed.h"
#include "text/cp437.h"

namespace sky::platform {

namespace detail {

namespace {

struct CodeKey {
    int code;
    uint8_t ascii, scan;
};

constexpr CodeKey codeKeys[] = {
    {KEY_UP, 0, keys::UP},         {KEY_DOWN, 0, keys::DOWN},     {KEY_LEFT, 0, keys::LEFT},
    {KEY_RIGHT, 0, keys::RIGHT},   {KEY_HOME, 0, keys::HOME},     {KEY_END, 0, keys::END},
    {KEY_PPAGE, 0, keys::PGUP},    {KEY_NPAGE, 0, keys::PGDN},    {KEY_IC, 0, keys::INS},
    {KEY_DC, 0, keys::DEL},        {KEY_A1, 0, keys::HOME},       {KEY_A3, 0, keys::PGUP},
    {KEY_C1, 0, keys::END},        {KEY_C3, 0, keys::PGDN},       {KEY_FIND, 0, keys::HOME},
    {KEY_SELECT, 0, keys::END},    {KEY_BTAB, 0, 15},             {KEY_BACKSPACE, keys::BACKSPACE, 0},
    {KEY_ENTER, keys::ENTER, 0},   {KEY_F(1), 0, keys::F1},       {KEY_F(2), 0, keys::F2},
    {KEY_F(3), 0, keys::F3},       {KEY_F(4), 0, keys::F4},       {KEY_F(5), 0, keys::F5},
    {KEY_F(6), 0, keys::F6},       {KEY_F(7), 0, keys::F7},       {KEY_F(8), 0, keys::F8},
    {KEY_F(9), 0, keys::F9},       {KEY_F(10), 0, keys::F10},     {KEY_F(11), 0, 133},
    {KEY_F(12), 0, 134},
};

// Modified keys: terminfo's extended names, and the xterm sequence used
// when the terminal's description lacks the name.
struct NamedKey {
    const char* name;
    const char* xterm;
    uint8_t scan;
};

constexpr NamedKey namedKeys[] = {
    {"kLFT5", "\x1b[1;5D", keys::CTRL_LEFT}, {"kRIT5", "\x1b[1;5C", keys::CTRL_RIGHT},
    {"kEND5", "\x1b[1;5F", keys::CTRL_END},  {"kNXT5", "\x1b[6;5~", keys::CTRL_PGDN},
    {"kPRV5", "\x1b[5;5~", keys::CTRL_PGUP}, {"kHOM5", "\x1b[1;5H", keys::CTRL_HOME},
    {"kUP5", "\x1b[1;5A", 141},              {"kDN5", "\x1b[1;5B", 145},
};

struct NamedCode {
    int code = 0;
    uint8_t scan = 0;
};
NamedCode namedCodes[std::size(namedKeys)];

bool keypadKey(wint_t wc, Key& key);

// The keypad key whose application sequence (ESC O and a letter) curses
// bound to this code, if any.
bool boundKeypadKey(int code, Key& key) {
    char* s = keybound(code, 0);
    if (s == nullptr) return false;
    const bool keypad = s[0] == 27 && s[1] == 'O' && s[2] != 0 && s[3] == 0;
    const auto letter = keypad ? static_cast<wint_t>(static_cast<unsigned char>(s[2])) : 0;
    std::free(s);
    return keypad && keypadKey(letter, key);
}

// The PC key of what curses read; false for keys that have none.
bool mapKey(int kind, wint_t wc, Key& key) {
    if (kind == OK) {
        if (wc == 8 || wc == 127) {
            key = {keys::BACKSPACE, 0};
        } else if (wc == 0) {
            key = {0, 3};  // Ctrl-@ as the PC gives it
        } else if (wc < 128) {
            key = {static_cast<uint8_t>(wc), 0};
        } else {
            const uint8_t c = typedCode(static_cast<char32_t>(wc));
            if (c == 0) {  // no code page 437 character: refused
                beep();
                return false;
            }
            key = {c, 0};
        }
        return true;
    }
    int code = static_cast<int>(wc);
    // A key named by an application keypad sequence is that keypad key:
    // terminal descriptions name different keys ka1, kc1... (and kf0).
    if (boundKeypadKey(code, key)) return true;
    if (getLocks().num) {
        // Num Lock on: keypad corners bound to other sequences type digits.
        const char digit = code == KEY_A1 ? '7' : code == KEY_A3 ? '9' : code == KEY_B2 ? '5'
                         : code == KEY_C1 ? '1' : code == KEY_C3 ? '3' : 0;
        if (digit) {
            key = {static_cast<uint8_t>(digit), 0};
            return true;
        }
    }
    for (const CodeKey& k : codeKeys)
        if (k.code == code) {
            key = {k.ascii, k.scan};
            return true;
        }
    for (const NamedCode& n : namedCodes)
        if (n.code != 0 && n.code == code) {
            key = {0, n.scan};
            return true;
        }
    return false;
}

// After a read that brought nothing: end the program when its terminal has
// gone (hung up, or input at its end), where every wait would return at
// once and the program would spin.
int emptyReads = 0;
void checkInput() {
    pollfd p{term.inFd, POLLIN, 0};
    int r = poll(&p, 1, 0);
    bool gone = r > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL));
    if (r > 0 && (p.revents & POLLIN)) {
        gone = gone || ++emptyReads >= 3;  // readable, yet nothing read: the end
    } else {
        emptyReads = 0;
    }
    if (gone) {
        finish();
        std::_Exit(129);
    }
}

// Scan codes of Alt with a letter (a-z) and with a digit (0-9).
constexpr uint8_t ALT_LETTER[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr uint8_t ALT_DIGIT[10] = {129, 120, 121, 122, 123, 124, 125, 126, 127, 128};

// The keypad in application mode (ESC O and a letter) where the terminal's
// description does not name it, as the PC reads it: with Num Lock on the
// digit keys and the point type their characters.
bool keypadKey(wint_t wc, Key& key) {
    if (getLocks().num && ((wc >= 'p' && wc <= 'y') || wc == 'n')) {
        key = {static_cast<uint8_t>(wc == 'n' ? '.' : '0' + (wc - 'p')), 0};
        return true;
    }
    switch (wc) {
        case 'M': key = {keys::ENTER, 0}; return true;
        case 'j': key = {'*', 0}; return true;
        case 'k': key = {'+', 0}; return true;
        case 'l': key = {',', 0}; return true;
        case 'm': key = {'-', 0}; return true;
        case 'o': key = {'/', 0}; return true;
        case 'X': key = {'=', 0}; return true;
        case 'n': key = {0, keys::DEL}; return true;
        case 'p': key = {0, keys::INS}; return true;
        case 'q': key = {0, keys::END}; return true;
        case 'r': key = {0, keys::DOWN}; return true;
        case 's': key = {0, keys::PGDN}; return true;
        case 't': key = {0, keys::LEFT}; return true;
        case 'v': key = {0, keys::RIGHT}; return true;
        case 'w': key = {0, keys::HOME}; return true;
        case 'x': key = {0, keys::UP}; return true;
        case 'y': key = {0, keys::PGUP}; return true;
        case 'A': key = {0, keys::UP}; return true;
        case 'B': key = {0, keys::DOWN}; return true;
        case 'C': key = {0, keys::RIGHT}; return true;
        case 'D': key = {0, keys::LEFT}; return true;
        case 'H': key = {0, keys::HOME}; return true;
        case 'F': key = {0, keys::END}; return true;
        case 'P': key = {0, keys::F1}; return true;
        case 'Q': key = {0, keys::F2}; return true;
        case 'R': key = {0, keys::F3}; return true;
        case 'S': key = {0, keys::F4}; return true;
        default: return false;  // keypad 5 and the rest: no PC key
    }
}

// The three bytes (button, column, row) after the start of a mouse report,
// as a terminal left in mouse mode sends them: not keys.
void dropMouseReport() {
    wint_t wc;
    for (int i = 0; i < 3 && readCurses(0, wc) != ERR; ++i) {
    }
}

// What arrived with an Esc that curses could not match: the bytes came
// together, so they are one key, not Esc and what follows it. Alt with a
// letter or digit becomes the PC's Alt key (ascii 0 and its scan code); a
// keypad key becomes the PC's; every other sequence (an unknown function
// key, Alt with anything else) is dropped whole. An Esc with nothing
// after it, or with another Esc, is Esc. Returns 1 for a key, 0 when
// dropped.
int escapeKey(Key& key) {
    wint_t wc;
    int kind = readCurses(0, wc);
    if (kind == ERR) {
        key = {keys::ESC, 0};
        return 1;
    }
    if (kind == KEY_CODE_YES) {
        if (wc == KEY_RESIZE) {
            ungetch(KEY_RESIZE);
            key = {keys::ESC, 0};
            return 1;
        }
        return 0;  // Alt with an extended key
    }
    if (wc == 27) {  // Alt with Esc
        key = {keys::ESC, 0};
        return 1;
    }
    if (wc == '[') {
        // A control sequence: parameters and intermediates up to the final byte.
        bool parameters = false;
        while (readCurses(0, wc) == OK && wc >= 0x20 && wc <= 0x3F) parameters = true;
        if (wc == 'M' && !parameters) dropMouseReport();
        return 0;
    }
    if (wc == 'O') {
        if (readCurses(0, wc) == ERR) {
            key = {0, ALT_LETTER['o' - 'a']};
            return 1;
        }
        return keypadKey(wc, key) ? 1 : 0;
    }
    if (wc >= 'a' && wc <= 'z') {
        key = {0, ALT_LETTER[wc - 'a']};
        return 1;
    }
    if (wc >= 'A' && wc <= 'Z') {
        key = {0, ALT_LETTER[wc - 'A']};
        return 1;
    }
    if (wc >= '0' && wc <= '9') {
        key = {0, ALT_DIGIT[wc - '0']};
        return 1;
    }
    return 0;
}

// Take one key from curses within waitMs (-1: for ever). Returns 1 for a
// key, 0 for a key without a PC meaning (dropped), -1 for nothing.
int readPcKey(int waitMs, Key& key) {
    wint_t wc;
    int kind = readCurses(waitMs, wc);
    if (kind == ERR) return -1;
    if (kind == KEY_CODE_YES && wc == KEY_RESIZE) {
        redraw(true);
        return 0;
    }
    if (kind == OK && wc == 27) return escapeKey(key);
    if (kind == KEY_CODE_YES && wc == KEY_MOUSE) {
        dropMouseReport();
        return 0;
    }
    return mapKey(kind, wc, key) ? 1 : 0;
}

int takeKey(int waitMs, Key& key) { return readPcKey(waitMs, key) > 0 ? 1 : 0; }

double monotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

void setupNamedKeys() {
    int next = KEY_MAX + 100;
    for (std::size_t i = 0; i < std::size(namedKeys); ++i) {
        const NamedKey& k = namedKeys[i];
        int code = 0;
        char* s = tigetstr(k.name);
        if (s != nullptr && s != reinterpret_cast<char*>(-1)) code = key_defined(s);
        if (code <= 0) code = key_defined(k.xterm);
        if (code <= 0) {
            while (keybound(next, 0) != nullptr) ++next;
            if (define_key(k.xterm, next) == OK) code = next++;
        }
        namedCodes[i] = {code > 0 ? code : 0, k.scan};
    }
}

// Read from curses: ERR, OK (a character) or KEY_CODE_YES (a key code).
int readCurses(int waitMs, wint_t& wc) {
    timeout(waitMs);
    int kind = get_wch(&wc);
    if (resumed) {
        // Continued after a stop: the terminal shows the shell's screen.
        resumed = 0;
        clearok(curscr, TRUE);
        term.cursorShown = -1;
        redraw(true);
    }
    if (kind == ERR) {
        checkInput();
    } else {
        emptyReads = 0;
    }
    return kind;
}

}  // namespace detail

using namespace detail;

bool readKey(Key& key, int timeoutMs) {
    if (!term.pending.empty()) {
        key = term.pending.front();
        term.pending.pop_front();
        return true;
    }
    if (!term.active) return false;
    double deadline = monotonicMs() + timeoutMs;
    for (;;) {
        int waitMs = -1;
        if (timeoutMs >= 0) {
            double left = deadline - monotonicMs();
            waitMs = left > 0 ? static_cast<int>(left + 0.999) : 0;
        }
        if (takeKey(waitMs, key)) return true;
        if (timeoutMs >= 0 && monotonicMs() >= deadline) return false;
    }
}

bool keyWaiting() {
    if (!term.pending.empty()) return true;
    if (!term.active) return false;
    // Asking the terminal costs system calls; a long task that asks after
    // every step of its work is answered from the last look for a
    // millisecond, which is still far sooner than a key can follow a key.
    static double lastLookMs = -1;
    const double nowMs = monotonicMs();
    if (lastLookMs >= 0 && nowMs >= lastLookMs && nowMs - lastLookMs < 1) return false;
    lastLookMs = nowMs;
    Key k;
    // Take everything that has arrived; keys without a PC meaning vanish.
    for (int r; (r = readPcKey(0, k)) >= 0;)
        if (r > 0) term.pending.push_back(k);
    return !term.pending.empty();
}

}  // namespace sky::platform
