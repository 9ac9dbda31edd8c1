// The calculator's running zone clock.
#pragma once

#include "calculator/zonescore.h"

namespace sky::calc {

// The " Time " feature: two questions, then the clock until a key. The
// colours become textColour on backColour again on leaving.
void ZONECLOCK(int textColour, int backColour);

}  // namespace sky::calc
