// The terminal platform: the grid through ncursesw, keys as the PC's
// (ascii, scan) pairs, the lock states, the speaker and the hand-over to
// another program. The only file that includes curses.
//
// The normal screen keeps the last grid: curses draws on the alternate
// screen where the terminal has one, and when the program leaves curses
// (finish, exec, a signal) the last presented grid is written back to the
// normal screen with plain SGR sequences, so the shell's prompt follows it.
//
// A terminal cannot tell the lock states: they are program state, except on
// the Linux console, where they are the keyboard's lock flags (KDGKBLED /
// KDSKBLED; the lamps follow the flags). Tones sound only on the Linux
// console's speaker (KIOCSOUND), and last their length everywhere.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <fcntl.h>
#include <langinfo.h>
#include <linux/kd.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <string>

#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/terminal.h"
#include "text/cp437.h"

namespace sky::platform {

namespace {

// Curses colour of each text palette colour 0-7.
constexpr short CURSES_COLOUR[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
// ANSI colour digit of each text palette colour 0-7 (the same map).
constexpr char ANSI_DIGIT[8] = {'0', '4', '2', '6', '1', '5', '3', '7'};

enum class ColourMode { None, Eight, EightShared, Sixteen };

struct Terminal {
    SCREEN* screen = nullptr;
    FILE* out = nullptr;
    FILE* in = nullptr;
    int inFd = 0;
    int outFd = 1;
    bool active = false;  // curses owns the terminal
    ColourMode colours = ColourMode::None;
    bool consoleKeyboard = false;  // Linux console: lock flags readable
    bool consoleSpeaker = false;   // Linux console: KIOCSOUND works
    std::deque<Key> pending;
    Grid drawn{};          // what stdscr holds
    bool drawnValid = false;
    int cursorShown = -1;  // curs_set state
    Locks locks;
};

Terminal term;

// The last grid handed to present(), for redraws and the write-back. Plain
// statics so that the signal handler can read them.
Grid shown{};
int shownRow = 1, shownCol = 1;
bool shownCursor = false;

// For the signal handler: is curses active, the terminal's shell modes, the
// restore sequence and room for the written-back grid.
volatile sig_atomic_t handlerArmed = 0;
struct termios shellModes;
bool haveShellModes = false;
char restoreSeq[256];
std::size_t restoreLen = 0;
int lastRows = ROWS, lastCols = COLS;
char writeBackBuf[ROWS * COLS * 24 + 512];

constexpr int HANDLED_SIGNALS[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV,
                                   SIGBUS,  SIGFPE, SIGILL,  SIGABRT};
struct sigaction previous[65];
alignas(16) char altStack[64 * 1024];

// ---------------------------------------------------------------- output

void writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Append a terminfo string without its padding marks ($<...>).
void appendCap(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
    for (; *s != '\0'; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            while (*s != '\0' && *s != '>') ++s;
            if (*s == '\0') break;
            continue;
        }
        if (restoreLen + 1 < sizeof restoreSeq) restoreSeq[restoreLen++] = *s;
    }
}

void emergencyRestore() {
    if (!handlerArmed) return;
    handlerArmed = 0;
    if (term.consoleSpeaker) ioctl(term.outFd, KIOCSOUND, 0);
    if (haveShellModes) tcsetattr(term.inFd, TCSANOW, &shellModes);
    writeAll(term.outFd, restoreSeq, restoreLen);
    std::size_t n = terminal::encodeGrid(writeBackBuf, sizeof writeBackBuf, shown, shownRow, shownCol,
                                         lastRows, lastCols, term.colours == ColourMode::Sixteen);
    writeAll(term.outFd, writeBackBuf, n);
}

extern "C" void onSignal(int sig) {
    int saved = errno;
    emergencyRestore();
    sigaction(sig, &previous[sig], nullptr);
    errno = saved;
    raise(sig);  // delivered with the previous action once this returns
}

void installSignalHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    sigaltstack(&ss, nullptr);
    for (int sig : HANDLED_SIGNALS) {
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        if (old.sa_handler == SIG_IGN) continue;  // e.g. nohup: keep ignoring
        previous[sig] = old;
        struct sigaction sa {};
        sa.sa_handler = onSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_ONSTACK;
        sigaction(sig, &sa, nullptr);
    }
}

// ---------------------------------------------------------------- colours

short pairOf(uint8_t attr, attr_t& extra) {
    int fg = attr & 15, bg = (attr >> 4) & 7;
    extra = (attr & 0x80) ? A_BLINK : A_NORMAL;
    switch (term.colours) {
    case ColourMode::Sixteen:
        return static_cast<short>(1 + fg * 8 + bg);
    case ColourMode::Eight:
        if (fg & 8) extra |= A_BOLD;
        return static_cast<short>(1 + (fg & 7) * 8 + bg);
    case ColourMode::EightShared:
        // 64 pairs only: light grey on black is pair 0 (the assumed default).
        if (fg & 8) extra |= A_BOLD;
        return static_cast<short>((((fg & 7) ^ 7) << 3) | bg);
    case ColourMode::None:
        if (fg & 8) extra |= A_BOLD;
        if (bg != 0 && (fg & 7) == 0) extra |= A_REVERSE;
        return 0;
    }
    return 0;
}

void setupColours() {
    term.colours = ColourMode::None;
    if (!has_colors() || start_color() == ERR) return;
    if (COLORS >= 16 && COLOR_PAIRS > 128) {
        term.colours = ColourMode::Sixteen;
        for (int fg = 0; fg < 16; ++fg)
            for (int bg = 0; bg < 8; ++bg)
                init_pair(static_cast<short>(1 + fg * 8 + bg),
                          static_cast<short>(CURSES_COLOUR[fg & 7] + (fg & 8)), CURSES_COLOUR[bg]);
    } else if (COLOR_PAIRS > 64) {
        term.colours = ColourMode::Eight;
        for (int fg = 0; fg < 8; ++fg)
            for (int bg = 0; bg < 8; ++bg)
                init_pair(static_cast<short>(1 + fg * 8 + bg), CURSES_COLOUR[fg], CURSES_COLOUR[bg]);
    } else if (COLOR_PAIRS >= 64) {
        term.colours = ColourMode::EightShared;
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        for (int p = 1; p < 64; ++p)
            init_pair(static_cast<short>(p), CURSES_COLOUR[(p >> 3) ^ 7], CURSES_COLOUR[p & 7]);
    }
}

// ---------------------------------------------------------------- keys

struct CodeKey {
    int code;
    uint8_t ascii, scan;
};

constexpr CodeKey CODE_KEYS[] = {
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

constexpr NamedKey NAMED_KEYS[] = {
    {"kLFT5", "\x1b[1;5D", keys::CTRL_LEFT}, {"kRIT5", "\x1b[1;5C", keys::CTRL_RIGHT},
    {"kEND5", "\x1b[1;5F", keys::CTRL_END},  {"kNXT5", "\x1b[6;5~", keys::CTRL_PGDN},
    {"kPRV5", "\x1b[5;5~", keys::CTRL_PGUP}, {"kHOM5", "\x1b[1;5H", keys::CTRL_HOME},
    {"kUP5", "\x1b[1;5A", 141},              {"kDN5", "\x1b[1;5B", 145},
};

struct NamedCode {
    int code = 0;
    uint8_t scan = 0;
};
NamedCode namedCodes[std::size(NAMED_KEYS)];

void setupNamedKeys() {
    int next = KEY_MAX + 100;
    for (std::size_t i = 0; i < std::size(NAMED_KEYS); ++i) {
        const NamedKey& k = NAMED_KEYS[i];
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
            uint8_t c = text::fromUnicode(static_cast<char32_t>(wc));
            if (c < 128) return false;  // no code page 437 character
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
    for (const CodeKey& k : CODE_KEYS)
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

// ---------------------------------------------------------------- drawing

bool tooSmall() { return LINES < ROWS || ::COLS < COLS; }

void showSizeMessage() {
    erase();
    char line[160];
    std::snprintf(line, sizeof line,
                  "This program needs a terminal of at least 80 columns by 25 rows. "
                  "This one has %d columns by %d rows: please make it larger.",
                  ::COLS, LINES);
    attrset(A_NORMAL);
    mvaddnstr(0, 0, line, -1);
    curs_set(0);
    term.cursorShown = 0;
    refresh();
    term.drawnValid = false;
}

void drawGrid(bool full) {
    if (full || !term.drawnValid) {
        erase();
        term.drawnValid = false;
    }
    for (int r = 0; r < ROWS; ++r)
        for (int c = 0; c < platform::COLS; ++c) {
            const Cell& cell = shown[r][c];
            if (term.drawnValid && term.drawn[r][c] == cell) continue;
            attr_t extra;
            short pair = pairOf(cell.attr, extra);
            wchar_t glyph[2] = {static_cast<wchar_t>(text::CP437[cell.ch]), 0};
            cchar_t cc;
            setcchar(&cc, glyph, extra, pair, nullptr);
            mvadd_wch(r, c, &cc);
            term.drawn[r][c] = cell;
        }
    term.drawnValid = true;
    int want = shownCursor ? 1 : 0;
    if (want != term.cursorShown) {
        curs_set(want);
        term.cursorShown = want;
    }
    int row = shownRow < 1 ? 0 : (shownRow > ROWS ? ROWS - 1 : shownRow - 1);
    int col = shownCol < 1 ? 0 : (shownCol > platform::COLS ? platform::COLS - 1 : shownCol - 1);
    move(row, col);
    refresh();
}

void noteSize() {
    lastRows = LINES;
    lastCols = ::COLS;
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

// Read from curses: ERR, OK (a character) or KEY_CODE_YES (a key code).
int readCurses(int waitMs, wint_t& wc) {
    timeout(waitMs);
    int kind = get_wch(&wc);
    if (kind == ERR) {
        checkInput();
    } else {
        emptyReads = 0;
    }
    return kind;
}

// Draw the grid; in a terminal too small for it, say so and wait for a
// resize first (keys typed meanwhile are dropped).
void redraw(bool full) {
    noteSize();
    while (tooSmall()) {
        showSizeMessage();
        wint_t wc;
        readCurses(-1, wc);
        noteSize();
        full = true;
    }
    drawGrid(full);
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

// Leave curses and put the last grid on the normal screen.
void leaveCurses() {
    if (!term.active) return;
    handlerArmed = 0;
    if (term.consoleSpeaker) ioctl(term.outFd, KIOCSOUND, 0);
    noteSize();
    endwin();
    std::fflush(term.out);
    std::size_t n = terminal::encodeGrid(writeBackBuf, sizeof writeBackBuf, shown, shownRow, shownCol,
                                         lastRows, lastCols, term.colours == ColourMode::Sixteen);
    writeAll(term.outFd, writeBackBuf, n);
    term.active = false;
}

void resumeCurses() {
    refresh();  // curses takes the terminal back after endwin()
    term.active = true;
    handlerArmed = 1;
    clearok(curscr, TRUE);
    term.cursorShown = -1;
    redraw(true);
}

void useUtf8Locale() {
    std::setlocale(LC_ALL, "");
    const char* cs = nl_langinfo(CODESET);
    if (cs == nullptr || std::strcmp(cs, "UTF-8") != 0) {
        if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "en_US.UTF-8");
    }
}

void finishAtExit() { finish(); }

bool canAddressCursor(int outFd);  // at the end of the file

}  // namespace

// ---------------------------------------------------------------- the seam

void terminal::initOn(int inFd, int outFd) {
    if (term.active) return;
    useUtf8Locale();
    term.inFd = inFd;
    term.outFd = outFd;
    haveShellModes = tcgetattr(inFd, &shellModes) == 0;
    installSignalHandlers();  // before curses, which then keeps its hands off them
    set_escdelay(25);
    // Own descriptors for curses, closed in a program started in our place.
    term.out = fdopen(fcntl(outFd, F_DUPFD_CLOEXEC, 0), "w");
    term.in = fdopen(fcntl(inFd, F_DUPFD_CLOEXEC, 0), "r");
    term.screen = term.out && term.in && canAddressCursor(outFd) ? newterm(nullptr, term.out, term.in) : nullptr;
    if (term.screen == nullptr) {
        const char* name = std::getenv("TERM");
        std::fprintf(stderr, "Cannot use this terminal (TERM=%s).\n", name ? name : "");
        std::exit(1);
    }
    set_term(term.screen);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);
    setupColours();
    setupNamedKeys();
    restoreLen = 0;
    appendCap("rmkx");
    appendCap("rmcup");
    appendCap("sgr0");
    appendCap("cnorm");
    int probe = 0;
    term.consoleKeyboard = ioctl(inFd, KDGKBLED, &probe) == 0;
    term.consoleSpeaker = ioctl(outFd, KIOCSOUND, 0) == 0;
    if (term.consoleKeyboard) {
        unsigned char flags = static_cast<unsigned char>(probe);
        term.locks.caps = flags & K_CAPSLOCK;
        term.locks.num = flags & K_NUMLOCK;
        term.locks.scroll = flags & K_SCROLLLOCK;
    }
    curs_set(0);
    term.cursorShown = 0;
    term.drawnValid = false;
    term.pending.clear();
    term.active = true;
    handlerArmed = 1;
    static bool registered = false;
    if (!registered) {
        registered = true;
        std::atexit(finishAtExit);
    }
    noteSize();
}

void init() { terminal::initOn(STDIN_FILENO, STDOUT_FILENO); }

void finish() {
    if (!term.active) return;
    leaveCurses();
    delscreen(term.screen);
    term.screen = nullptr;
    std::fclose(term.out);
    std::fclose(term.in);
    term.out = term.in = nullptr;
}

void present(const Grid& grid, int cursorRow, int cursorCol, bool cursorVisible) {
    std::memcpy(shown, grid, sizeof shown);
    shownRow = cursorRow;
    shownCol = cursorCol;
    shownCursor = cursorVisible;
    if (term.active) redraw(false);
}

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
    Key k;
    // Take everything that has arrived; keys without a PC meaning vanish.
    for (int r; (r = readPcKey(0, k)) >= 0;)
        if (r > 0) term.pending.push_back(k);
    return !term.pending.empty();
}

Locks getLocks() {
    Locks l = term.locks;
    unsigned char flags = 0;
    if (term.consoleKeyboard && ioctl(term.inFd, KDGKBLED, &flags) == 0) {
        l.caps = flags & K_CAPSLOCK;
        l.num = flags & K_NUMLOCK;
        l.scroll = flags & K_SCROLLLOCK;
    }
    return l;
}

void setLocks(const Locks& locks) {
    term.locks = locks;
    unsigned char flags = 0;
    if (term.consoleKeyboard && ioctl(term.inFd, KDGKBLED, &flags) == 0) {
        // The low bits are the lock flags (the lamps follow them); the high
        // bits are the defaults and stay.
        flags = static_cast<unsigned char>((flags & ~7u) | (locks.caps ? K_CAPSLOCK : 0) |
                                           (locks.num ? K_NUMLOCK : 0) |
                                           (locks.scroll ? K_SCROLLLOCK : 0));
        ioctl(term.inFd, KDSKBLED, static_cast<unsigned long>(flags));
    }
}

// A tone lasts its length, heard or not, so that the program's pace is the
// same on every terminal; only the Linux console has a speaker to sound,
// elsewhere the bell stands in for the longer tones.
void tone(int hz, double durationTicks) {
    bool sound = term.consoleSpeaker && hz > 0;
    if (sound) {
        long count = 1193180L / hz;
        if (count > 65535) count = 65535;
        if (count < 1) count = 1;
        ioctl(term.outFd, KIOCSOUND, count);
    } else if (hz > 0 && durationTicks >= 1) {
        // No speaker outside the console: a signal tone (not a click) rings
        // the terminal's bell instead, so Esc and refusals are still heard.
        beep();
    }
    sleepTicks(durationTicks);
    if (sound) ioctl(term.outFd, KIOCSOUND, 0);
}

void beep() {
    if (term.active) {
        ::beep();
    } else {
        writeAll(STDOUT_FILENO, "\a", 1);
    }
}

void execProgram(const std::string& path) {
    bool wasActive = term.active;
    leaveCurses();
    std::fflush(nullptr);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    execv(path.c_str(), argv);
    int err = errno;
    if (wasActive) resumeCurses();
    errno = err;
}

// ---------------------------------------------------------------- write-back

namespace {

struct Out {
    char* buf;
    std::size_t cap;
    std::size_t n = 0;
    void put(char c) {
        if (n < cap) buf[n++] = c;
    }
    void put(const char* s) {
        while (*s) put(*s++);
    }
    void num(int v) {
        char d[12];
        int k = 0;
        if (v <= 0) d[k++] = '0';
        while (v > 0) {
            d[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        while (k > 0) put(d[--k]);
    }
};

void sgr(Out& o, uint8_t attr, bool sixteen) {
    int fg = attr & 15, bg = (attr >> 4) & 7;
    o.put("\x1b[0");
    if (fg & 8) {
        if (sixteen) {
            o.put(";9");
        } else {
            o.put(";1;3");
        }
    } else {
        o.put(";3");
    }
    o.put(ANSI_DIGIT[fg & 7]);
    o.put(";4");
    o.put(ANSI_DIGIT[bg]);
    if (attr & 0x80) o.put(";5");
    o.put('m');
}

}  // namespace

std::size_t terminal::encodeGrid(char* buf, std::size_t cap, const Grid& grid, int cursorRow, int cursorCol,
                                 int termRows, int termCols, bool sixteenColours) {
    Out o{buf, cap};
    o.put("\x1b[0m\x1b[H\x1b[2J");
    int rows = termRows < ROWS ? termRows : ROWS;
    int cols = termCols < platform::COLS ? termCols : platform::COLS;
    for (int r = 0; r < rows; ++r) {
        o.put("\x1b[");
        o.num(r + 1);
        o.put(";1H");
        int attr = -1;
        for (int c = 0; c < cols; ++c) {
            const Cell& cell = grid[r][c];
            if (cell.attr != attr) {
                sgr(o, cell.attr, sixteenColours);
                attr = cell.attr;
            }
            char bytes[3];
            const int count = text::utf8Of(cell.ch, bytes);
            for (int k = 0; k < count; ++k) o.put(bytes[k]);
        }
    }
    o.put("\x1b[0m");
    // The prompt follows on the cursor's row when the cursor stands at its
    // start, otherwise on the next row.
    int row = cursorRow < 1 ? 1 : (cursorRow > rows ? rows : cursorRow);
    bool scroll = false;
    if (cursorCol > 1 && ++row > termRows) {
        row = termRows;
        scroll = true;
    }
    o.put("\x1b[");
    o.num(row < 1 ? 1 : row);
    o.put(";1H");
    if (scroll) o.put("\r\n");
    o.put("\x1b[?25h");
    return o.n;
}

}  // namespace sky::platform

// ---------------------------------------------------------------- the description
// Last in the file: <term.h> defines a macro for every capability name.
#include <term.h>

// Whether TERM names a known terminal that can move its cursor to any cell
// (TERM=dumb and its kind cannot draw the screen). Sends nothing.
namespace sky::platform {
namespace {

bool canAddressCursor(int outFd) {
    int status = 0;
    if (setupterm(nullptr, outFd, &status) != OK) return false;
    char* cup = tigetstr("cup");
    const bool addressable = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
    return addressable;
}

}  // namespace
}  // namespace sky::platform
