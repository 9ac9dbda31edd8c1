// The toolkit's part of the program state: the one screen and what is
// kept of it between calls. The records live in the program's state
// (programs/state.h); screen.h, input.h and services.h name them.
#pragma once

#include <string>

#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/style.h"

namespace sky::toolkit {

struct ScreenState {
    Screen screen;
    ScreenBuffer wholeScreen = ScreenBuffer(screenRows * screenCols);
    int lockShown = 0;         // the lock indicator last shown on row 25
    bool justWrapped = false;  // the last PRINT ended in column 80
    const Style* style = &plannerStyle;
    NormalColours normal;
    std::string dateText;
};

// Whether the last PRINT ended in column 80 (printLine then starts no new
// line).
extern bool& justWrapped;

}  // namespace sky::toolkit
