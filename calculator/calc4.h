// The calculator's choice window and the chain calculator screen around
// chainKey.
#pragma once

#include "calculator/calc4core.h"

namespace sky::calc {

// The choice window: chain calculator, wind calculator, or back.
void CALCMENU();
// The chain calculator screen; returns on Escape after clearing the screen.
void CHAINCALC();

}  // namespace sky::calc
