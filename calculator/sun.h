// The calculator's sunrise screen for an airport on the selected date.
#pragma once

#include "calculator/records.h"
#include "calculator/suncore.h"
#include "settings/settings.h"

namespace sky::calc {

// The " Sunrise " feature of the calculator, on the selected date, with
// an airport of the settings' airport directory.
void SUNTIMES(CalcRecords& records, const config::Settings& settings);

}  // namespace sky::calc
