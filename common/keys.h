// Scan codes of the PC's extended keys, and the control characters the
// programs compare keys with: plain data for the platform, the screens
// and the settings alike.
#pragma once

#include <cstdint>

namespace sky::keys {

// Extended keys (ascii 0, this scan code).
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63,
                  F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr uint8_t HOME = 71, UP = 72, PGUP = 73, LEFT = 75, RIGHT = 77,
                  END = 79, DOWN = 80, PGDN = 81, INS = 82, DEL = 83;
constexpr uint8_t CTRL_LEFT = 115, CTRL_RIGHT = 116, CTRL_END = 117,
                  CTRL_PGDN = 118, CTRL_HOME = 119, CTRL_PGUP = 132;

// Ordinary keys (their character).
constexpr uint8_t CTRL_C = 3, CTRL_E = 5, BACKSPACE = 8, TAB = 9,
                  ENTER = 13, CTRL_R = 18, CTRL_X = 24, ESC = 27;

}  // namespace sky::keys
