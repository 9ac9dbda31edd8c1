// What the files of the terminal platform share, and nothing else includes:
// terminal.cpp (start, finish, lock states, sound, hand-over),
// terminal_keys.cpp (reading and decoding keys), terminal_output.cpp
// (colours, drawing, the write-back bytes) and terminal_restore.cpp
// (signals, leaving curses and putting the terminal back). No curses here.
#pragma once

#include <signal.h>

#include <cstddef>
#include <cstdio>
#include <cwchar>
#include <deque>

#include "platform/platform.h"

namespace sky::platform::detail {

enum class ColourMode { None, Eight, EightShared, Sixteen };

struct Terminal {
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

extern Terminal term;

// ---------------------------------------------------------------- output

// The last grid handed to present(), for redraws and the write-back. Plain
// globals so that the signal handler can read them.
extern Grid shown;
extern int shownRow, shownCol;
extern bool shownCursor;
// The terminal's size when last looked at, for the write-back.
extern int lastRows, lastCols;

// Chooses the colour mode for what the terminal offers and sets its pairs.
void setupColours();
// Notes the terminal's size.
void noteSize();
// Draws the shown grid (all of it when full); in a terminal too small for
// it, first asks the terminal to become 80x25 and waits resizeWaitMs for
// it, then says so and waits for a resize (keys typed meanwhile are
// dropped).
constexpr long resizeWaitMs = 500;
void redraw(bool full);

// ---------------------------------------------------------------- keys

// Binds the modified keys (Ctrl with the arrows and the page keys).
void setupNamedKeys();
// Reads from curses within waitMs (-1: for ever): ERR, OK (a character)
// or KEY_CODE_YES (a key code). Ends the program when the terminal has
// gone.
int readCurses(int waitMs, wint_t& wc);

// ---------------------------------------------------------------- restore

// Whether the signal handler puts the terminal back (curses is active).
extern volatile sig_atomic_t handlerArmed;
// The process group of a print helper while one runs (0: none): a signal
// that ends the program ends it too.
extern volatile sig_atomic_t helperGroup;
// Set when the program has been continued after a stop: the terminal has
// its modes back, the screen is to be drawn anew.
extern volatile sig_atomic_t resumed;

// Writes all n bytes to fd (retrying after signals; gives up on errors).
void writeAll(int fd, const char* p, std::size_t n);
// Keeps the terminal's modes as the shell left them.
void saveShellModes(int inFd);
// Catches the signals that end the program, so that it puts the terminal
// back first. Once.
void installSignalHandlers();
// Takes the restore sequence from the terminal's description.
void setupRestoreSequence();
// The terminal was resized to 80x25 from this size: every way out asks it
// back (once; a later resize notes its own size again).
void noteResizedFrom(int rows, int cols);
// Leaves curses and puts the last grid on the normal screen.
void leaveCurses();
// Takes the terminal back after leaveCurses() and redraws.
void resumeCurses();

}  // namespace sky::platform::detail
