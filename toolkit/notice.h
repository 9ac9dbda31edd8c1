// A short notice on row 25, kept until the next choice on a menu bar: the
// row is saved before it is shown and given back when it is cleared.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/screen.h"

namespace sky::toolkit {

class Notice {
public:
    void show(std::string_view text, uint8_t attr) {
        if (!shown_) SAVESCREEN(saved_, 25, 1, 25, 80);
        shown_ = true;
        PRINTAT(std::string(80, ' '), 25, 1, attr);
        int col = (80 - static_cast<int>(text.size())) / 2;
        PRINTAT(text.substr(0, 80), 25, col < 1 ? 1 : col, attr);
    }
    void clear() {
        if (shown_) RESTSCREEN(saved_, 25, 1, 25, 80);
        shown_ = false;
    }

private:
    ScreenBuffer saved_;
    bool shown_ = false;
};

}  // namespace sky::toolkit
