#include "toolkit/window.h"

#include <algorithm>
#include <string>

#include "toolkit/screen.h"

namespace sky::toolkit {

namespace {

struct Style {
    char tl, top, tr, side, bl, bottom, br;
};

constexpr Style STYLES[6] = {
    {' ', ' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xC4', '\xD9'},
    {'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xCD', '\xBC'},
    {'\xD6', '\xC4', '\xB7', '\xBA', '\xD3', '\xC4', '\xBD'},
    {'\xD5', '\xCD', '\xB8', '\xB3', '\xD4', '\xCD', '\xBE'},
    {' ', ' ', ' ', ' ', ' ', ' ', ' '},
};

}  // namespace

void WINDOW(int top, int left, int bottom, int right, int style, int fg, int bg,
            int grow, int shadow, int titleFg, std::string_view title) {
    CURSOR(false);
    if (style < 1 || style > 5) style = 5;
    const Style& s = STYLES[style];
    const uint8_t frame = ATTRIB(fg, bg);

    // Boxes far off the screen are drawn as if their edges lay just
    // beyond it: what shows is the same, and the lines stay short.
    auto clampTo = [](int v, int lo, int hi) { return std::clamp(v, lo, hi); };
    top = clampTo(top, -3, ROWS + 3);
    bottom = clampTo(bottom, -3, ROWS + 3);
    left = clampTo(left, -4, COLS + 4);
    right = clampTo(right, -4, COLS + 4);

    int cl = left, cr = right, ct = top, cb = bottom;
    bool growing = grow == -1;
    if (growing) {
        int w = right - left + 1, h = bottom - top + 1;
        cl = left + w / 2;
        cr = right - w / 2;
        ct = top + h / 2;
        cb = bottom - h / 2;
    }
    auto isFull = [&] { return cl == left && cr == right && ct == top && cb == bottom; };
    auto expand = [&] {
        cl = std::max(left, cl - 3);
        cr = std::min(right, cr + 3);
        ct = std::max(top, ct - 1);
        cb = std::min(bottom, cb + 1);
    };

    bool titleSeparate = false;
    auto draw = [&] {
        int w = std::max(cr - cl + 1, 0);
        std::string topLine(1, s.tl), mid(1, s.side), bot(1, s.bl);
        topLine.append(static_cast<size_t>(w), s.top);
        mid.append(static_cast<size_t>(w), ' ');
        bot.append(static_cast<size_t>(w), s.bottom);
        topLine += s.tr;
        mid += s.side;
        bot += s.br;
        if (style == 5) topLine = mid = bot = std::string(static_cast<size_t>(w) + 2, ' ');

        bool titled = !title.empty() && static_cast<int>(title.size()) <= (w + 2) - 5;
        if (titled) {
            topLine.replace(1, title.size() + 2, "[" + std::string(title) + "]");
            if (titleFg != -1) titleSeparate = true;
        }
        PRINTAT(topLine, ct - 1, cl - 1, frame);
        if (titled && titleSeparate) PRINTAT(title, ct - 1, cl + 1, ATTRIB(titleFg, bg));
        for (int r = ct; r <= cb; ++r) PRINTAT(mid, r, cl - 1, frame);
        PRINTAT(bot, cb + 1, cl - 1, frame);

        if (shadow != 0) {
            uint8_t sa = shadow == -1 ? 0 : static_cast<uint8_t>(shadow);
            for (int r = ct; r <= cb + 1; ++r) PRINTAT("\xB0\xB0", r, cl - 3, sa);
            PRINTAT(std::string(static_cast<size_t>(std::max(cr - cl + 3, 0)), '\xB0'), cb + 2, cl - 3, sa);
        }
    };

    if (!growing) {
        draw();
        return;
    }
    // Growth: the centre box is never drawn; each step out is, up to the
    // requested box (which is drawn at least once).
    bool drawn = false;
    while (!isFull()) {
        expand();
        draw();
        drawn = true;
    }
    if (!drawn) draw();
}

}  // namespace sky::toolkit
