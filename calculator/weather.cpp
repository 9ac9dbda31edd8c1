#include "calculator/weather.h"

#include "toolkit/errors.h"
#include "toolkit/input.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::calc {

using namespace toolkit;

namespace {

const std::string degree = "\xF8";

void blankPrompt(int row) { CENTERLINE(row, std::string(45, ' ')); }

// Whether the values can be computed from an entry: a result beyond 16 bits
// or a negative wind would end the program in the error trap.
template <class Compute> bool computes(Compute compute) {
    try {
        compute();
        return true;
    } catch (const RunError&) {
        return false;
    }
}

// One entry on row 9 after the prompt; false when it is empty. An entry the
// computation cannot take (beyond 16 bits, or one the results cannot be
// computed from) is refused with the tone and asked again. An empty entry
// that leaves the dialogue leaves the screen as it is.
template <class Accepts>
bool askEntry(const std::string& prompt, bool emptyLeaves, int16_t& value, Accepts accepts) {
    for (;;) {
        CENTERLINE(9, prompt);
        const std::string entry = LINEIN();
        if (entry.empty() && emptyLeaves) return false;
        blankPrompt(9);
        const std::optional<int16_t> v = entryValue(entry);
        if (entry.empty() || (v && accepts(*v))) {
            value = v.value_or(0);
            return !entry.empty();
        }
        TONE(tones::refusal);
    }
}

}  // namespace

void WEATHER() {
    normalColours();
    const WindowSpec window{
        .box = {.top = 8, .left = 10, .bottom = 12, .right = 70}, .grow = true, .title = " Temperature "};
    WINDOW(window);

    int16_t airTemp = 0, windMph = 0, humidity = 0;
    const auto any = [](int16_t) { return true; };
    if (!askEntry("Enter temperature in " + degree + " FAHRENHEIT ", true, airTemp, any)) return;
    askEntry("Enter wind SPEED in miles per hour ", false, windMph,
             [&](int16_t v) { return computes([&] { windChillOf(airTemp, v); }); });
    askEntry("Enter the RELATIVE HUMIDITY ", false, humidity,
             [&](int16_t v) { return computes([&] { dewPointOf(airTemp, v); }); });

    CENTERLINE(11, "Defaults to 29.92 inches");
    CENTERLINE(9, "Enter the BAROMETRIC pressure ");
    const std::string pressureEntry = LINEIN();
    blankPrompt(9);
    blankPrompt(11);
    // Asked for and checked, but no result depends on it.
    [[maybe_unused]] const int16_t pressure = pressureValue(pressureEntry);

    const WeatherValues w = weatherValues(airTemp, windMph, humidity);
    CENTERLINE(8, "Current " + NumText(airTemp) + degree + "F  " + celsiusText(airTemp) + degree +
                      "C   Velocity " + NumText(windMph));
    CENTERLINE(9, "WIND CHILL Temperature = " + NumText(w.windChill) + degree + "F  " +
                      celsiusText(w.windChill) + degree + "C");
    CENTERLINE(10, "HUMIDITY INDEX Temperature =  " + shortText(w.humidityIndex) + degree + "F");
    CENTERLINE(11, "DEW POINT = " + shortText(w.dewPoint) + degree + "F");
    PAINTAT(window.interior(), ATTRIB(Color::yellow, Color::black));
    CENTERLINE(13, " Press any Key ");
    WAITKEY();
}

}  // namespace sky::calc
