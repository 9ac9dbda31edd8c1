// The weight-and-balance loading sheet's numbers: the weights and moments
// from empty weight to take-off, and where the record's fields stand.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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
int16_t wrap16(double x);

// The sheet from the texts of the record's fields 10 (fuel), 13 (CG arm),
// 14 (passengers and cargo) and 18 (empty weight).
SheetValues sheetValues(std::string_view fuel, std::string_view arm, std::string_view payload,
                        std::string_view empty);

// The record's fields on the sheet, each described once: its label,
// where the label stands (the value follows it), the record field shown
// there, and for the four loading inputs the width edited. The inputs
// come in walking order, which is also the order sheetValues takes them.
struct SheetField {
    std::string_view label;
    int row, col;
    int recordField;
    int editWidth = 0;  // 0: shown, not edited
    constexpr int valueCol() const { return col + static_cast<int>(label.size()); }
};
inline constexpr std::array<SheetField, 7> sheetFields = {{
    {"AIRCRAFT ID# : ", 3, 6, 3},
    {"SMOH: ", 3, 32, 6},
    {"AIRCRAFT: ", 5, 8, 1},
    {"FUEL: ", 6, 8, 10, 4},
    {"CG ARM: ", 7, 8, 13, 4},
    {"PASS/CARGO : ", 8, 8, 14, 4},
    {"EMPTY WEIGHT: ", 9, 8, 18, 4},
}};

}  // namespace sky::calc
