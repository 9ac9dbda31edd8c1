// The weight-and-balance loading sheet: an aircraft from AIRCRAFT.DAT, its
// four loading inputs, and the weights and moments from empty weight to
// take-off.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/form.h"

namespace sky::calc {

// Weights in pounds, moments in thousands of inch-pounds; every item uses
// the one CG arm.
struct SheetValues {
    int16_t fuelGallons = 0, cgArm = 0, payload = 0, emptyWeight = 0;
    int16_t fuelWeight = 0, runupFuel = 0, rampWeight = 0;
    int16_t fuelMoment = 0, emptyMoment = 0, payloadMoment = 0, rampMoment = 0;
    float runupMoment = 0;
    int16_t takeoffWeight = 0;
    double takeoffMoment = 0;
};

// A real as a 16-bit sheet value: nearest, halves to even, wrapped into the
// 16-bit range when it does not fit (the sheet's sums and products wrap
// rather than fail).
int16_t WRAP16(double x);

// The sheet from the texts of the record's fields 10 (fuel), 13 (CG arm),
// 14 (passengers and cargo) and 18 (empty weight).
SheetValues SHEETVALUES(std::string_view fuel, std::string_view arm, std::string_view payload,
                        std::string_view empty);

// The four input fields on the sheet, in walking order (fields 10, 13, 14
// and 18 of the record).
extern const std::vector<toolkit::FormField> sheetFields;

// The sheet with its menu bar; returns on " Menu ".
void WBSHEET();
// " Select Aircraft ": loads the record on success, leaves it otherwise.
void PICKAIRCRAFT();
// The record's texts and the computed values on the sheet.
void SHOWSHEET();

}  // namespace sky::calc
