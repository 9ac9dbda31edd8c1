// The leg log's print templates, shared by the screen and the printed page.
#pragma once

#include <string_view>

namespace sky::planner {

inline constexpr std::string_view logHeader =
    "       LOCATION     DISTANCE     TIME EST   TIME ACTUAL   FUEL(#### fph)";
inline constexpr std::string_view logHeading1 =
    "                     LEG/        LEG/        LEG/          LEG/";
inline constexpr std::string_view logHeading2 =
    "                        /TO-GO      /CUML         /CUML       /CUML ";
inline constexpr std::string_view takeoffRow =
    "       \\         \\       ####                      \\              \\";
inline constexpr std::string_view legRow =
    "                     ###         ##          \\   \\         ####.#";
inline constexpr std::string_view checkpointRow =
    "       \\         \\       ####       ##:##          \\   \\        ####.#";

}  // namespace sky::planner
