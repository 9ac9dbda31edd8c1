// The seam between the programs and the machine: terminal, keyboard, clock,
// sound, printer and processes. Two implementations exist, chosen at link
// time: terminal.cpp (ncursesw, for the programs) and scripted.cpp (tests).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "common/datetime.h"

namespace sky::platform {

constexpr int screenRows = 25;
constexpr int screenCols = 80;

// One screen cell: a code page 437 character and an attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink).
struct Cell {
    uint8_t ch = 32;
    uint8_t attr = 7;
    bool operator==(const Cell&) const = default;
};

// The whole grid, row by row, rows and columns from 0 here.
using Grid = Cell[screenRows][screenCols];

// A key as the PC reports it: an ordinary key has its character in ascii
// (scan may be 0); an extended key has ascii 0 and its scan code.
struct Key {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    bool extended() const { return ascii == 0; }
    bool operator==(const Key&) const = default;
};

struct Locks {
    bool insert = false;
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const Locks&) const = default;
};

// Start-up and end. init() takes the terminal (raw keys, no echo, colours,
// locale) and installs the restore-on-signal handlers. finish() gives the
// terminal back, leaving the last presented grid visible on it.
void init();
void finish();

// Send the grid to the terminal (only what changed). Cursor row/col 1-based.
void present(const Grid& grid, int cursorRow, int cursorCol, bool cursorVisible);

// Wait for a key. timeoutMs < 0 waits for ever. Returns false on time-out.
// The grid last handed to present() is shown before the wait.
bool readKey(Key& key, int timeoutMs = -1);
// True when a key is waiting (does not take it). The terminal is asked at
// most once a millisecond; calls in between see the keys already taken.
bool keyWaiting();

// Lock states: kept as program state where the terminal cannot tell them.
Locks getLocks();
void setLocks(const Locks& locks);

// Clock: ticks of the 18.2 Hz system clock since an arbitrary start
// (monotonic), the wall-clock date and time (local, as TZ says, and UTC),
// and sleeping.
double ticks();
DateTime now();
DateTime utcNow();
void sleepTicks(double durationTicks);

// Sound: a tone of hz for a number of clock ticks, and the bell.
void tone(int hz, double durationTicks);
void beep();

// Printer 1: ready when the default queue exists and accepts jobs.
// Lines are collected; formFeed() ends the page and sends the job.
// Returns false when the job could not be handed to the queue in time.
bool printerReady();
void printerLine(std::string_view text);  // text without line end (CP437)
bool printerFormFeed();

// Start a program in place of this one (no arguments). Returns only on
// failure, with errno set; the terminal is then taken back.
void execProgram(const std::string& path);

}  // namespace sky::platform
