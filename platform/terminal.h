// Extras of the terminal platform that only its own tools use (the probe
// and the benchmarks); the programs use platform.h alone.
#pragma once

#include <cstddef>

#include "platform/platform.h"

namespace sky::platform::terminal {

// init() on another terminal than standard input and output.
void initOn(int inFd, int outFd);

// The bytes that put a grid back on the terminal's normal screen after
// curses has left it (as finish() does): clear, every row in its colours,
// then the cursor where the shell's prompt should follow. Writes at most
// cap bytes into buf and returns the count. Async-signal-safe.
std::size_t encodeGrid(char* buf, std::size_t cap, const Grid& grid, int cursorRow, int cursorCol,
                       int termRows, int termCols, bool sixteenColours);

}  // namespace sky::platform::terminal
