// The key of a character typed as Unicode (a UTF-8 terminal's input), for
// both platforms.
#pragma once

#include <cstdint>

#include "text/cp437.h"

namespace sky::platform {

// The character code the key gives: ASCII as it is, a character of code
// page 437's upper half as its code there; 0 for one the code page lacks
// or holds only among its pictures of control codes: that key is refused
// with the beep.
inline uint8_t typedCode(char32_t u) {
    if (u < 128) return static_cast<uint8_t>(u);
    const uint8_t c = text::fromUnicode(u);
    return c >= 128 ? c : 0;
}

}  // namespace sky::platform
