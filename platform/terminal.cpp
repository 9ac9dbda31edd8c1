// The terminal platform: the grid through ncursesw, keys as the PC's
// (ascii, scan) pairs, the lock states, the speaker and the hand-over to
// another program. The files terminal*.cpp are the only ones that include
// curses: this one starts and finishes curses and holds what is left, the
// others decode keys (terminal_keys.cpp), draw (terminal_output.cpp) and
// put the terminal back (terminal_restore.cpp).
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
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/terminal.h"
#include "platform/terminal_parts.h"

namespace sky::platform {

namespace detail {

Terminal term;

}  // namespace detail

using namespace detail;

namespace {

SCREEN* cursesScreen = nullptr;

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
    saveShellModes(inFd);
    installSignalHandlers();  // before curses, which then keeps its hands off them
    set_escdelay(25);
    // Own descriptors for curses, closed in a program started in our place.
    term.out = fdopen(fcntl(outFd, F_DUPFD_CLOEXEC, 0), "w");
    term.in = fdopen(fcntl(inFd, F_DUPFD_CLOEXEC, 0), "r");
    cursesScreen = term.out && term.in && canAddressCursor(outFd) ? newterm(nullptr, term.out, term.in) : nullptr;
    if (cursesScreen == nullptr) {
        const char* name = std::getenv("TERM");
        std::fprintf(stderr, "Cannot use this terminal (TERM=%s).\n", name ? name : "");
        std::exit(1);
    }
    set_term(cursesScreen);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(25);
    setupColours();
    setupNamedKeys();
    setupRestoreSequence();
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
    delscreen(cursesScreen);
    cursesScreen = nullptr;
    std::fclose(term.out);
    std::fclose(term.in);
    term.out = term.in = nullptr;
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
