#include "planner/wind.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "navigation/wind.h"
#include "planner/plan.h"
#include "planner/planfile.h"
#include "toolkit/input.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::planner {

using namespace toolkit;

namespace {

const std::string blanks75(75, ' ');

// A bearing of 0-360 at the prompt on that row; out of range, the message
// on row 24, a low tone and the prompt again over the refused answer.
int16_t askBearing(int row, std::string_view prompt) {
    for (;;) {
        moveCursor(row, 15);
        const int16_t bearing = inputInt(prompt);
        const char* refusal = nullptr;
        if (bearing > 360) refusal = "Bearing is larger than 360 degree. Re-enter please!";
        if (bearing < 0) refusal = "Bearing is less than 0 degree. Re-enter please!";
        if (!refusal) {
            CENTERLINE(24, blanks75);
            return bearing;
        }
        CENTERLINE(24, refusal);
        TONE(tones::faultLong);
        moveCursor(row, 15);
        PRINT(std::string(62, ' '));
    }
}

}  // namespace

Refused WINDSCREEN(FlightPlan& p, WindState& w, const config::Settings& settings, FormUpdate form) {
    WINDOW({.box = {.top = 5, .left = 4, .bottom = 14, .right = 76}, .title = " Course/Heading "});
    const WindowSpec current{.box = {.top = 18, .left = 4, .bottom = 20, .right = 76}, .title = " Current "};
    WINDOW(current);
    normalColours();
    CENTERLINE(18, "Initial True Course: " + p.generalHeading);
    CENTERLINE(19, "Groundspeed: " + NumText(p.groundSpeed) + "    True Airspeed: " + p.trueAirSpeed);
    PAINTAT(current.frame(), ATTRIB(Color::yellow, Color::black));
    CENTERLINE(24, blanks75);

    moveCursor(7, 15);
    // A refused TAS is not kept: the form update after the window shows
    // the TAS of the last correction made.
    const int16_t tas = inputInt("Enter airplane TAS please ");
    if (tas <= 0) return std::nullopt;
    w.windTas = tas;
    w.windCourse = askBearing(8, "Enter TRUE course in degree (0-360)");
    moveCursor(9, 15);
    w.windSpeed = inputInt("Enter wind speed please");
    w.windFrom = askBearing(10, "Enter wind FROM bearing in degree (0-360)");

    const nav::WindResult r = nav::WINDTRIANGLE(w.windCourse, w.windTas, w.windFrom, w.windSpeed);
    w.windHeading = r.heading;
    p.groundSpeed = r.groundSpeed;

    moveCursor(12, 15);
    PRINT("The resultant ground speed is " + NumPrint(p.groundSpeed));
    moveCursor(13, 15);
    PRINT("The required airplane heading is " + NumPrint(w.windHeading) + " degrees");
    CENTERLINE(24, std::string(78, ' '));
    CENTERLINE(24, "Press any Key");
    WAITKEY();

    if (p.groundSpeed > 0) LEGCALC(p);
    // The file gets the new ground speed text: a reload takes the ground
    // speed from it.
    windPlanTexts(p, w, form);
    return SAVEPLAN(p, settings);
}

void windPlanTexts(FlightPlan& p, const WindState& w, FormUpdate form) {
    p.groundSpeedText.clear();
    if (p.groundSpeed <= 0) return;
    p.groundSpeedText = NumBare(p.groundSpeed);
    const double t = static_cast<double>(round16(NumValue(p.nauticalMiles))) / p.groundSpeed;
    int32_t hours = static_cast<int32_t>(std::floor(t));
    int32_t minutes = static_cast<int32_t>(std::nearbyint((t - hours) * 60));
    if (minutes == 60) {
        minutes = 0;
        ++hours;
    }
    auto twoDigits = [](int32_t n) { return (n < 10 ? "0" : "") + NumBare(n); };
    p.estHour = twoDigits(hours);
    p.estMin = twoDigits(minutes);
    if (form == FormUpdate::Follows && w.windTas > 0) p.trueAirSpeed = NumBare(w.windTas);
}

}  // namespace sky::planner
