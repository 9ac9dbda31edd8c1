// Weather values from the air temperature, wind speed and relative
// humidity: wind chill, humidity index and dew point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sky::calc {

struct WeatherValues {
    int16_t windChill;
    int16_t humidityIndex;
    int16_t dewPoint;
};

// Wind chill temperature, deg F; the air temperature itself when the wind
// does not cool below the index's neutral point. Raises error 6 when the
// result does not fit 16 bits, error 5 for a negative wind speed.
int16_t windChillOf(int16_t airTemp, int16_t windMph);
// Class step of the humidity index: 0, 2, 4, 6, 10 or 14.
int humidityStep(int16_t humidity);
int16_t humidityIndexOf(int16_t airTemp, int16_t humidity);
// Dew point, deg F. Raises error 6 when the result does not fit 16 bits.
int16_t dewPointOf(int16_t airTemp, int16_t humidity);
WeatherValues weatherValues(int16_t airTemp, int16_t windMph, int16_t humidity);

// A Fahrenheit value in Celsius as the screen shows it: the first four
// characters of the number text ("-6.6", " 26.", " 0").
std::string celsiusText(int16_t fahrenheit);
// The first three characters of a whole number's text (" 11" for 111).
std::string shortText(int16_t value);

// The whole number of an entry (halves to even); none when it does not
// fit 16 bits.
std::optional<int16_t> entryValue(std::string_view entry);
// The barometric pressure of an entry: 27-33 inches, otherwise 30.
int16_t pressureValue(std::string_view entry);

}  // namespace sky::calc
