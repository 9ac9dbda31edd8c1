#include "calculator/weathercore.h"

#include <cmath>

#include "toolkit/errors.h"
#include "toolkit/numtext.h"

namespace sky::calc {

using namespace toolkit;

namespace {

// Constants held in single precision, used at that precision.
constexpr double single(float x) { return static_cast<double>(x); }

}  // namespace

int16_t windChillOf(int16_t airTemp, int16_t windMph) {
    if (windMph < 0) raise(err::illegalCall);  // no square root of it
    // Metres per second, by a mile of 1600.85 metres.
    const double v = windMph * single(1600.85f) / 3600;
    const double r = 33 - (airTemp - 32) * single(0.5555556f);
    const double w = (10 * std::sqrt(v) - v + single(10.45f)) * r;
    const double d = w - single(507.622f);
    if (d < 0) return airTemp;
    return floor16(((50 - d / single(12.3f)) * 10 + 5) / 10);
}

int humidityStep(int16_t humidity) {
    if (humidity > 94) return 0;
    if (humidity >= 90) return 2;
    if (humidity >= 80) return 4;
    if (humidity >= 70) return 6;
    if (humidity >= 60) return 10;
    return 14;
}

int16_t humidityIndexOf(int16_t airTemp, int16_t humidity) {
    return round16(airTemp * single(0.8f) + (15 - humidityStep(humidity)));
}

int16_t dewPointOf(int16_t airTemp, int16_t humidity) {
    const double t = (5.0 * airTemp - 160) / 9;
    const double x = 1 - humidity * single(0.01f);
    const double cube = (single(0.007f) * t + 2.5) * x;
    const double td = t - (single(0.114f) * t + single(14.55f)) * x - cube * cube * cube -
                      (single(0.117f) * t + single(15.9f)) * std::pow(x, 14);
    return round16(td * 9 / 5 + 32);
}

WeatherValues weatherValues(int16_t airTemp, int16_t windMph, int16_t humidity) {
    return {windChillOf(airTemp, windMph), humidityIndexOf(airTemp, humidity), dewPointOf(airTemp, humidity)};
}

std::string celsiusText(int16_t fahrenheit) {
    return NumText((fahrenheit - 32) / single(1.8f)).substr(0, 4);
}

std::string shortText(int16_t value) { return NumText(value).substr(0, 3); }

std::optional<int16_t> entryValue(std::string_view entry) {
    const double x = std::nearbyint(NumValue(entry));
    if (!(x >= -32768 && x <= 32767)) return std::nullopt;
    return static_cast<int16_t>(x);
}

int16_t pressureValue(std::string_view entry) {
    const double x = std::nearbyint(NumValue(entry));
    return x < 27 || x > 33 ? int16_t{30} : static_cast<int16_t>(x);
}

}  // namespace sky::calc
