// The calculator's " Dew Point " item: the weather values of weathercore.h
// asked for and shown.
#pragma once

#include "calculator/weathercore.h"

namespace sky::calc {

// The " Dew Point " dialogue: four entries, then the results until a key.
void WEATHER();

}  // namespace sky::calc
