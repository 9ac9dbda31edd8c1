#include "calculator/wbsheetcore.h"

#include <cmath>

#include "toolkit/numtext.h"

namespace sky::calc {

using namespace toolkit;

int16_t wrap16(double x) {
    if (!std::isfinite(x)) return 0;
    double r = std::fmod(std::nearbyint(x), 65536.0);
    if (r < 0) r += 65536.0;
    return static_cast<int16_t>(static_cast<uint16_t>(r));
}

SheetValues sheetValues(std::string_view fuel, std::string_view arm, std::string_view payload,
                        std::string_view empty) {
    SheetValues v;
    v.fuelGallons = wrap16(NumValue(fuel));
    v.cgArm = wrap16(NumValue(arm));
    v.payload = wrap16(NumValue(payload));
    v.emptyWeight = wrap16(NumValue(empty));
    v.fuelWeight = wrap16(6.0 * v.fuelGallons);
    // The run-up allowance is 2 per cent, taken in single precision.
    constexpr float runup = 0.02f;
    v.runupFuel = wrap16(static_cast<float>(v.fuelWeight) * runup);
    v.rampWeight = wrap16(static_cast<double>(v.emptyWeight) + v.fuelWeight + v.payload);
    auto moment = [&](int16_t weight) { return wrap16(static_cast<double>(weight) * v.cgArm / 1000.0); };
    v.fuelMoment = moment(v.fuelWeight);
    v.emptyMoment = moment(v.emptyWeight);
    v.payloadMoment = moment(v.payload);
    v.rampMoment = wrap16(static_cast<double>(v.emptyMoment) + v.fuelMoment + v.payloadMoment);
    v.runupMoment = static_cast<float>(v.fuelMoment) * runup;
    v.takeoffWeight = wrap16(static_cast<double>(v.rampWeight) - v.runupFuel);
    // A whole number less a single-precision one is worked out in single
    // precision, then kept as a double.
    v.takeoffMoment = static_cast<double>(static_cast<float>(v.rampMoment) - v.runupMoment);
    return v;
}

}  // namespace sky::calc
