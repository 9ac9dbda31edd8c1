// The framed window around an interior rectangle: five frame styles, a
// title in the top rule, a shadow, and growth from the centre.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/screen.h"

namespace sky::toolkit {

// The frame styles; any other number draws no frame.
enum class Frame {
    Single = 1,       // single lines
    Double = 2,       // double lines
    DoubleSides = 3,  // double sides, single top and bottom
    DoubleRules = 4,  // double top and bottom, single sides
    None = 5,         // blanks in the frame colour
};

// A window by name. The box is its interior; the frame lies around it.
// fg and bg left out are the normal colours when the window is drawn.
struct WindowSpec {
    Rect box{};
    Frame style = Frame::Double;
    std::optional<int> fg{}, bg{};  // fg 0-31 (16-31 blink)
    bool grow = false;              // grows from the centre
    bool shadow = false;            // a shadow of blocks at the left and below
    uint8_t shadowAttr = 0;         // its attribute: 0 is black
    std::optional<int> titleFg{};   // left out (or -1): the frame colour
    std::string title{};            // in the top rule, in brackets, when it fits

    const Rect& interior() const { return box; }
    // The interior with the frame around it.
    Rect frame() const { return box.grow(1); }
};

void WINDOW(const WindowSpec& spec);

// One drawing of a window: its interior box and whether the title fits.
struct WindowFrame {
    Rect box;
    bool titled;
    bool operator==(const WindowFrame&) const = default;
};
// The drawings WINDOW makes, in order: one, or when it grows the boxes
// growing from the centre up to the requested one.
std::vector<WindowFrame> windowFrames(const Rect& box, bool grow, int titleLength);

}  // namespace sky::toolkit
