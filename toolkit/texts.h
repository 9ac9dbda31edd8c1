// Constant texts shared by the screens of both programs.
#pragma once

#include <string_view>

namespace sky::toolkit {

// The Enter key as shown in help lines and prompts: " ◄──┘ ".
inline constexpr std::string_view ENTERGLYPH = " \x11\xC4\xC4\xD9 ";

// The keyboard-lock indicator of row 25: 0 none, 1 Num Lock, 2 Caps Lock,
// 3 both.
inline constexpr std::string_view LOCKSTRIP[4] = {
    "\xDB\xDB\xDB\xDB\xDB\xDB\xDB",
    "\xDB\xDB\xDB\xDBNUM",
    "CAP\xDB\xDB\xDB\xDB",
    "CAP\xDBNUM",
};

// Arrow pictures for key legends: ↑ ↓ → ←.
inline constexpr std::string_view UPARROW = "\x18";
inline constexpr std::string_view DOWNARROW = "\x19";
inline constexpr std::string_view RIGHTARROW = "\x1A";
inline constexpr std::string_view LEFTARROW = "\x1B";

}  // namespace sky::toolkit
