// The framed window around an interior rectangle: five frame styles, a
// title in the top rule, a shadow, and growth from the centre.
#pragma once

#include <string_view>

namespace sky::toolkit {

// style 1 single, 2 double, 3 double sides, 4 double top and bottom,
// 5 (or 0) no frame. grow -1 grows from the centre. shadow 0 none, -1 black,
// otherwise its attribute byte. titleFg -1 draws the title in the frame colour.
void WINDOW(int top, int left, int bottom, int right, int style, int fg, int bg,
            int grow, int shadow, int titleFg, std::string_view title);

}  // namespace sky::toolkit
