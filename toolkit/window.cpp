#include "toolkit/window.h"

#include <algorithm>
#include <string>

#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace sky::toolkit {

namespace {

struct Lines {
    char tl, top, tr, side, bl, bottom, br;
};

constexpr Lines frameStyles[6] = {
    {' ', ' ', ' ', ' ', ' ', ' ', ' '},
    {'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xC4', '\xD9'},
    {'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xCD', '\xBC'},
    {'\xD6', '\xC4', '\xB7', '\xBA', '\xD3', '\xC4', '\xBD'},
    {'\xD5', '\xCD', '\xB8', '\xB3', '\xD4', '\xCD', '\xBE'},
    {' ', ' ', ' ', ' ', ' ', ' ', ' '},
};

// The title fits a box of interior width w when it leaves room for the
// brackets and the corners.
bool titleFits(int w, int titleLength) { return titleLength > 0 && titleLength <= (w + 2) - 5; }

// Text on one row from col, clipped to the grid's columns: a frame beyond
// the right edge does not run on into the next row as PRINTAT would.
void rowAt(std::string_view text, int row, int col, uint8_t attr) {
    if (row < 1 || row > screenRows) return;
    const long long from = std::max<long long>(col, 1);
    const long long to = std::min<long long>(col + static_cast<long long>(text.size()) - 1, screenCols);
    if (from > to) return;
    PRINTAT(row, static_cast<int>(from),
            text.substr(static_cast<size_t>(from - col), static_cast<size_t>(to - from + 1)), attr);
}

}  // namespace

std::vector<WindowFrame> windowFrames(const Rect& box, bool grow, int titleLength) {
    // Boxes far off the screen are taken as if their edges lay just beyond
    // it: what shows is the same, and the lines and the growth stay short.
    const int top = std::clamp(box.top, -3, screenRows + 3);
    const int bottom = std::clamp(box.bottom, -3, screenRows + 3);
    const int left = std::clamp(box.left, -4, screenCols + 4);
    const int right = std::clamp(box.right, -4, screenCols + 4);

    std::vector<WindowFrame> frames;
    auto add = [&](int t, int l, int b, int r) {
        frames.push_back({{t, l, b, r}, titleFits(std::max(r - l + 1, 0), titleLength)});
    };
    if (!grow) {
        add(top, left, bottom, right);
        return frames;
    }
    int w = right - left + 1, h = bottom - top + 1;
    int cl = left + w / 2, cr = right - w / 2, ct = top + h / 2, cb = bottom - h / 2;
    // The centre box itself is not drawn; each step out is.
    while (cl != left || cr != right || ct != top || cb != bottom) {
        cl = std::max(left, cl - 3);
        cr = std::min(right, cr + 3);
        ct = std::max(top, ct - 1);
        cb = std::min(bottom, cb + 1);
        add(ct, cl, cb, cr);
    }
    // A box too small to grow is drawn once all the same.
    if (frames.empty()) add(top, left, bottom, right);
    return frames;
}

namespace {

// The drawing itself, in the frame colours fg on bg: spec's style (any
// other than 1-4 draws blanks), growth, shadow and title around box.
void drawWindow(const Rect& box, const WindowSpec& spec, int fg, int bg) {
    showCursor(false);
    int style = static_cast<int>(spec.style);
    if (style < 1 || style > 5) style = 5;
    const Lines& s = frameStyles[style];
    const uint8_t frame = ATTRIB(fg, bg);
    const std::string_view title = spec.title;
    const int titleLength = static_cast<int>(std::min<size_t>(title.size(), 1000));

    bool titleSeparate = false;
    for (const WindowFrame& wf : windowFrames(box, spec.grow, titleLength)) {
        const Rect& f = wf.box;
        const int w = std::max(f.right - f.left + 1, 0);
        const auto n = static_cast<size_t>(w);
        std::string topLine, mid, bot;
        if (style == 5) {
            topLine = mid = bot = std::string(n + 2, ' ');
        } else {
            topLine = s.tl + std::string(n, s.top) + s.tr;
            mid = s.side + std::string(n, ' ') + s.side;
            bot = s.bl + std::string(n, s.bottom) + s.br;
        }
        if (wf.titled) {
            topLine.replace(1, title.size() + 2, "[" + std::string(title) + "]");
            if (spec.titleFg && *spec.titleFg != -1) titleSeparate = true;
        }
        rowAt(topLine, f.top - 1, f.left - 1, frame);
        if (wf.titled && titleSeparate) rowAt(title, f.top - 1, f.left + 1, ATTRIB(*spec.titleFg, bg));
        for (int r = f.top; r <= f.bottom; ++r) rowAt(mid, r, f.left - 1, frame);
        rowAt(bot, f.bottom + 1, f.left - 1, frame);

        if (spec.shadow) {
            for (int r = f.top; r <= f.bottom + 1; ++r) rowAt("\xB0\xB0", r, f.left - 3, spec.shadowAttr);
            rowAt(std::string(static_cast<size_t>(std::max(f.right - f.left + 3, 0)), '\xB0'), f.bottom + 2,
                  f.left - 3, spec.shadowAttr);
        }
    }
}

}  // namespace

void WINDOW(const WindowSpec& spec) {
    drawWindow(spec.interior(), spec, spec.fg.value_or(normal.text), spec.bg.value_or(normal.back));
}

}  // namespace sky::toolkit
