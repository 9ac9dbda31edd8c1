// The menu bar and the file pick list.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sky::toolkit {

// Returns the chosen item 1..n, or 0 for Esc.
int MENUBAR(const std::vector<std::string>& items, std::string_view title, int row, int column,
            int perRow, uint8_t normalAttr, uint8_t highlightAttr, uint8_t titleAttr);

// Returns the chosen name (no directory, no trailing blanks), or "" for Esc.
std::string PICKFILE(const std::string& pattern, int searchAttr, int top, int left, int bottom,
                     uint8_t listColour, uint8_t normalAttr, uint8_t highlightAttr,
                     std::string_view title);

}  // namespace sky::toolkit
