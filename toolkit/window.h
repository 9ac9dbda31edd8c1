// The framed window around an interior rectangle: five frame styles, a
// title in the top rule, a shadow, and growth from the centre.
#pragma once

#include <string_view>
#include <vector>

namespace sky::toolkit {

// style 1 single, 2 double, 3 double sides, 4 double top and bottom,
// 5 (or 0) no frame. grow -1 grows from the centre. shadow 0 none, -1 black,
// otherwise its attribute byte. titleFg -1 draws the title in the frame colour.
void WINDOW(int top, int left, int bottom, int right, int style, int fg, int bg,
            int grow, int shadow, int titleFg, std::string_view title);

// One drawing of a window: its interior box and whether the title fits.
struct WindowFrame {
    int top, left, bottom, right;
    bool titled;
    bool operator==(const WindowFrame&) const = default;
};
// The drawings WINDOW makes, in order: one, or with grow -1 the boxes
// growing from the centre up to the requested one.
std::vector<WindowFrame> windowFrames(int top, int left, int bottom, int right, int grow,
                                      int titleLength);

}  // namespace sky::toolkit
