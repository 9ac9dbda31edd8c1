// The suite's banner, shared by both main menus: ZUMARA in double-line
// block letters on rows 5-10 and a frame on rows 11-13, each line 58
// characters long, so that each starts at column 11.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/screen.h"

namespace sky::programs {

inline constexpr std::array<std::string_view, 9> bannerLines = {
    // ╔════╗ ╔═╗ ╔═╗  ╔═╗   ╔═╗   ╔═══╗   ╔════╗   ╔═══╗
    "    \xC9\xCD\xCD\xCD\xCD\xBB \xC9\xCD\xBB \xC9\xCD\xBB  \xC9\xCD\xBB   \xC9\xCD\xBB   \xC9"
    "\xCD\xCD\xCD\xBB   \xC9\xCD\xCD\xCD\xCD\xBB   \xC9\xCD\xCD\xCD\xBB    ",
    // ╚══╗ ║ ║ ║ ║ ║  ║ ╚╗ ╔╝ ║  ╔╝╔═╗╚╗  ║ ╔═╗╚╗ ╔╝╔═╗╚╗
    "    \xC8\xCD\xCD\xBB \xBA \xBA \xBA \xBA \xBA  \xBA \xC8\xBB \xC9\xBC \xBA  \xC9\xBC\xC9\xCD"
    "\xBB\xC8\xBB  \xBA \xC9\xCD\xBB\xC8\xBB \xC9\xBC\xC9\xCD\xBB\xC8\xBB   ",
    // ╔═╝╔╝ ║ ║ ║ ║  ║  ╚═╝  ║  ║ ╚═╝ ║  ║ ╚═╝╔╝ ║ ╚═╝ ║
    "     \xC9\xCD\xBC\xC9\xBC \xBA \xBA \xBA \xBA  \xBA  \xC8\xCD\xBC  \xBA  \xBA \xC8\xCD\xBC"
    " \xBA  \xBA \xC8\xCD\xBC\xC9\xBC \xBA \xC8\xCD\xBC \xBA   ",
    // ╔╝╔═╝  ║ ║ ║ ║  ║ ╔═══╗ ║  ║ ╔═╗ ║  ║ ╔═╗╚╗ ║ ╔═╗ ║
    "    \xC9\xBC\xC9\xCD\xBC  \xBA \xBA \xBA \xBA  \xBA \xC9\xCD\xCD\xCD\xBB \xBA  \xBA \xC9\xCD"
    "\xBB \xBA  \xBA \xC9\xCD\xBB\xC8\xBB \xBA \xC9\xCD\xBB \xBA   ",
    // ║ ╚══╗ ╚╗╚═╝╔╝  ║ ║   ║ ║  ║ ║ ║ ║  ║ ║ ║ ║ ║ ║ ║ ║
    "    \xBA \xC8\xCD\xCD\xBB \xC8\xBB\xC8\xCD\xBC\xC9\xBC  \xBA \xBA   \xBA \xBA  \xBA \xBA \xBA"
    " \xBA  \xBA \xBA \xBA \xBA \xBA \xBA \xBA \xBA   ",
    // ╚════╝  ╚═══╝   ╚═╝   ╚═╝  ╚═╝ ╚═╝  ╚═╝ ╚═╝ ╚═╝ ╚═╝
    "    \xC8\xCD\xCD\xCD\xCD\xBC  \xC8\xCD\xCD\xCD\xBC   \xC8\xCD\xBC   \xC8\xCD\xBC  \xC8\xCD"
    "\xBC \xC8\xCD\xBC  \xC8\xCD\xBC \xC8\xCD\xBC \xC8\xCD\xBC \xC8\xCD\xBC   ",
    // ╔═════════════════════════════════════════════════╗
    "    \xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xBB   ",
    // ║                                                 ║
    "    \xBA                                                 \xBA   ",
    // ╚═════════════════════════════════════════════════╝
    "    \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
    "\xCD\xCD\xCD\xCD\xCD\xBC   ",
};

// The widest greeting that row 12 holds inside the banner's frame when it
// is centred (columns 16-63).
inline constexpr size_t greetingWidth = 48;

// The greeting in the banner's frame: the first name and the rest of the
// line ("'s Flight Planner Series 9.3"), the name cut so that the whole
// stays inside the frame.
inline std::string greetingLine(std::string_view firstName, std::string_view rest) {
    const size_t room = rest.size() < greetingWidth ? greetingWidth - rest.size() : 0;
    return std::string(firstName.substr(0, room)) + std::string(rest);
}

// The nine banner lines centred on rows 5-13 in the current colour.
inline void drawBanner() {
    int row = 5;
    for (std::string_view line : bannerLines) toolkit::CENTERLINE(row++, line);
}

}  // namespace sky::programs
