// The text palette's colours and the attribute byte of a colour pair.
#pragma once

#include <cstdint>

namespace sky::toolkit {

// The 16 colours of the text palette; a background takes 0-7. A
// foreground plus `blink` blinks.
namespace Color {
inline constexpr int black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6, lightGrey = 7;
inline constexpr int darkGrey = 8, lightBlue = 9, lightGreen = 10, lightCyan = 11, lightRed = 12,
                     lightMagenta = 13, yellow = 14, white = 15;
inline constexpr int blink = 16;
}  // namespace Color

// Attribute byte from foreground 0-31 (16-31 blink) and background 0-7.
constexpr uint8_t ATTRIB(int fg, int bg) {
    return static_cast<uint8_t>(((fg & 16) * 8) | ((bg & 7) * 16) | (fg & 15));
}

}  // namespace sky::toolkit
