// The weight-and-balance loading sheet: an aircraft from AIRCRAFT.DAT, its
// four loading inputs, and the weights and moments from empty weight to
// take-off.
#pragma once

#include "calculator/wbsheetcore.h"

namespace sky::calc {

// The sheet with its menu bar; returns on " Menu ".
void WBSHEET();
// " Select Aircraft ": loads the record on success, leaves it otherwise.
void PICKAIRCRAFT();
// The record's texts and the computed values on the sheet.
void SHOWSHEET();

}  // namespace sky::calc
