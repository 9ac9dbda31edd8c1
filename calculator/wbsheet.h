// The weight-and-balance loading sheet: an aircraft from AIRCRAFT.DAT, its
// four loading inputs, and the weights and moments from empty weight to
// take-off.
#pragma once

#include "calculator/aircraft.h"
#include "calculator/wbsheetcore.h"
#include "settings/settings.h"

namespace sky::calc {

// The sheet of the loaded aircraft with its menu bar; returns on " Menu ".
void WBSHEET(AircraftFields& aircraft, const config::Settings& settings);
// " Select Aircraft ": loads an aircraft of the settings' aircraft
// directory on success, leaves the one there otherwise.
void PICKAIRCRAFT(AircraftFields& aircraft, const config::Settings& settings);
// The aircraft's texts and the computed values on the sheet.
void SHOWSHEET(const AircraftFields& aircraft);

}  // namespace sky::calc
