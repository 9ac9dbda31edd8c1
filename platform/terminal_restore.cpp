// Putting the terminal back: when the program leaves curses (finish, the
// hand-over to another program, a signal that ends it) the terminal gets
// the shell's modes and the restore sequence, and the last presented grid
// is written back to the normal screen with plain SGR sequences, so that
// the shell's prompt follows it. Curses draws on the alternate screen
// where the terminal has one.
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <linux/kd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/terminal.h"
#include "platform/terminal_parts.h"

namespace sky::platform::detail {

volatile sig_atomic_t handlerArmed = 0;
volatile sig_atomic_t helperGroup = 0;
volatile sig_atomic_t resumed = 0;

namespace {

// For the signal handler: the terminal's shell modes, the restore sequence
// and room for the written-back grid.
struct termios shellModes;
bool haveShellModes = false;
char restoreSeq[256];
std::size_t restoreLen = 0;
// What takes the terminal back after a stop (keypad and screen modes).
char enterSeq[128];
std::size_t enterLen = 0;
// The request that gives a resized terminal its old size back; empty when
// it was not resized.
char sizeBackSeq[32];
volatile sig_atomic_t sizeBackLen = 0;

// Asks a resized terminal back to its old size, once. Async-signal-safe.
void sizeBack() {
    const sig_atomic_t n = sizeBackLen;
    sizeBackLen = 0;
    if (n > 0) writeAll(term.outFd, sizeBackSeq, static_cast<std::size_t>(n));
}
char writeBackBuf[screenRows * screenCols * 24 + 512];

constexpr int handledSignals[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV,
                                   SIGBUS,  SIGFPE, SIGILL,  SIGABRT};
struct sigaction previous[65];
alignas(16) char altStack[64 * 1024];

// Append a terminfo string without its padding marks ($<...>).
template <std::size_t N>
void appendCap(char (&seq)[N], std::size_t& len, const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
    for (; *s != '\0'; ++s) {
        if (s[0] == '$' && s[1] == '<') {
            while (*s != '\0' && *s != '>') ++s;
            if (*s == '\0') break;
            continue;
        }
        if (len + 1 < N) seq[len++] = *s;
    }
}

// The last grid on the normal screen. Async-signal-safe.
void writeBack() {
    std::size_t n = terminal::encodeGrid(writeBackBuf, sizeof writeBackBuf, shown, shownRow, shownCol,
                                         lastRows, lastCols, term.colours == ColourMode::Sixteen);
    writeAll(term.outFd, writeBackBuf, n);
}

void emergencyRestore() {
    if (!handlerArmed) return;
    handlerArmed = 0;
    if (term.consoleSpeaker) ioctl(term.outFd, KIOCSOUND, 0);
    if (haveShellModes) tcsetattr(term.inFd, TCSANOW, &shellModes);
    writeAll(term.outFd, restoreSeq, restoreLen);
    writeBack();
    sizeBack();
}

extern "C" void onSignal(int sig) {
    int saved = errno;
    if (helperGroup > 0) kill(-helperGroup, SIGKILL);
    emergencyRestore();
    sigaction(sig, &previous[sig], nullptr);
    errno = saved;
    raise(sig);  // delivered with the previous action once this returns
}

// A stop (SIGTSTP): the terminal as the shell had it, the last grid on
// it; once continued, the program's modes again, without dropping what was
// typed meanwhile, and the screen drawn anew at the next key wait.
extern "C" void onStop(int sig) {
    int saved = errno;
    struct termios programModes {};
    const bool armed = handlerArmed && tcgetattr(term.inFd, &programModes) == 0;
    if (armed) {
        if (term.consoleSpeaker) ioctl(term.outFd, KIOCSOUND, 0);
        if (haveShellModes) tcsetattr(term.inFd, TCSADRAIN, &shellModes);
        writeAll(term.outFd, restoreSeq, restoreLen);
        writeBack();
        sizeBack();
    }
    struct sigaction stop {}, mine {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    sigaction(sig, &stop, &mine);
    sigset_t only, before;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, &before);
    raise(sig);  // stopped here until continued
    sigprocmask(SIG_SETMASK, &before, nullptr);
    sigaction(sig, &mine, nullptr);
    if (armed) {
        tcsetattr(term.inFd, TCSANOW, &programModes);
        writeAll(term.outFd, enterSeq, enterLen);
        resumed = 1;
    }
    errno = saved;
}

}  // namespace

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

void saveShellModes(int inFd) { haveShellModes = tcgetattr(inFd, &shellModes) == 0; }

void installSignalHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    sigaltstack(&ss, nullptr);
    for (int sig : handledSignals) {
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
    // Curses keeps its hands off a stop signal that has a handler; its own
    // would drop the keys typed after the program is continued.
    struct sigaction old {};
    sigaction(SIGTSTP, nullptr, &old);
    if (old.sa_handler != SIG_IGN) {
        struct sigaction sa {};
        sa.sa_handler = onStop;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_ONSTACK;
        sigaction(SIGTSTP, &sa, nullptr);
    }
}

void setupRestoreSequence() {
    restoreLen = 0;
    appendCap(restoreSeq, restoreLen, "rmkx");
    appendCap(restoreSeq, restoreLen, "rmcup");
    appendCap(restoreSeq, restoreLen, "sgr0");
    appendCap(restoreSeq, restoreLen, "cnorm");
    enterLen = 0;
    appendCap(enterSeq, enterLen, "smcup");
    appendCap(enterSeq, enterLen, "smkx");
}

void leaveCurses() {
    if (!term.active) return;
    handlerArmed = 0;
    if (term.consoleSpeaker) ioctl(term.outFd, KIOCSOUND, 0);
    noteSize();
    endwin();
    std::fflush(term.out);
    writeBack();
    sizeBack();
    term.active = false;
}

void noteResizedFrom(int rows, int cols) {
    if (sizeBackLen > 0) return;  // the size before the first resize stays
    const int n = std::snprintf(sizeBackSeq, sizeof sizeBackSeq, "\033[8;%d;%dt", rows, cols);
    if (n > 0 && static_cast<std::size_t>(n) < sizeof sizeBackSeq) sizeBackLen = n;
}

void resumeCurses() {
    refresh();  // curses takes the terminal back after endwin()
    term.active = true;
    handlerArmed = 1;
    clearok(curscr, TRUE);
    term.cursorShown = -1;
    redraw(true);
}

}  // namespace sky::platform::detail
