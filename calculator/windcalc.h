// The calculator's wind window: heading and ground speed for a true course,
// shown and not kept.
#pragma once

namespace sky::calc {

// Asks TAS, course, wind speed and wind FROM bearing, shows the wind
// triangle's result and returns when a key has been pressed.
void CALCWIND();

}  // namespace sky::calc
