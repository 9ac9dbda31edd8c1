// The calculator's sunrise screen for an airport on the selected date.
#pragma once

#include "calculator/suncore.h"

namespace sky::calc {

// The " Sunrise " feature of the calculator.
void SUNTIMES();

}  // namespace sky::calc
