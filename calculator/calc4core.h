// The four-function chain calculator: one accumulator, a pending operation
// and a typed entry, driven key by key.
#pragma once

#include <cstdint>
#include <string>

namespace sky::calc {

constexpr int displayWidth = 14;  // the display field, and the longest entry

struct ChainState {
    double accumulator = 0;  // 0 also means that nothing is held yet
    int16_t pendingOp = 0;   // 0 none, 1 add, 2 subtract, 3 multiply, 4 divide
    std::string entry;       // digits and at most one "."
    bool point = false;      // the entry holds a "."
};

// What the display field shows after a key.
enum class ChainShow {
    Unchanged,
    Entry,        // the entry, white on black
    Accumulator,  // the accumulator's number text, in the text colours
    Zero,         // "0", white on black
};

struct ChainStep {
    ChainShow show = ChainShow::Unchanged;
    bool beep = false;     // a refused key
    bool refused = false;  // an operation refused: the low tone
    bool leave = false;    // Escape
};

// One key (ascii 0 for an extended key) applied to the state.
ChainStep chainKey(ChainState& state, uint8_t ascii);

// The 14 characters of the display field for what a step shows.
std::string chainDisplay(const ChainState& state, ChainShow show);

// A number text of the accumulator (leading blank, up to 16 significant
// digits) that fits the display: with fewer digits when the full text is
// longer than the field.
std::string fittedText(double x);

}  // namespace sky::calc
