#include "calculator/zones.h"

#include <string_view>

#include "platform/platform.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/window.h"

namespace sky::calc {

using namespace toolkit;

namespace {

constexpr int zoneColumns[4] = {11, 28, 44, 60};

void drawTimes(const ZoneTimes& t) {
    moveCursor(7, 18);
    printLine(" ZULU  Greenwich Time " + t.zuluText + " ");
    for (size_t i = 0; i < 4; ++i) {
        moveCursor(11, zoneColumns[i]);
        printLine(t.zoneTexts[i]);
    }
}

}  // namespace

void ZONECLOCK(int textColour, int backColour) {
    const WindowSpec window{
        .box = {.top = 8, .left = 8, .bottom = 12, .right = 72}, .fg = Color::yellow, .bg = Color::black, .grow = true};
    WINDOW(window);
    PAINTAT(window.interior(), ATTRIB(Color::yellow, Color::black));
    setColour(Color::yellow, Color::black);
    CENTERLINE(9, "Pacific        Mountain         Central         Eastern");

    CENTERLINE(11, "<S>tandard Time   <D>aylight Savings");
    const bool daylight = KEYIN("SD") == 'D';
    CENTERLINE(11, std::string(55, ' '));
    CENTERLINE(11, "Enter YOUR zone area P-M-C-E");
    // The zones' keys, from PACIFIC to EASTERN.
    constexpr std::string_view zoneKeys = "PMCE";
    const auto userZone = static_cast<int16_t>(PACIFIC + static_cast<int>(zoneKeys.find(KEYIN(zoneKeys))));
    CENTERLINE(11, std::string(40, ' '));

    // Redrawn when the second changes; in between the key wait sleeps until
    // the next second is due.
    int shownSecond = -1;
    for (;;) {
        const DateTime now = platform::utcNow();
        const int second = (now.hour * 60 + now.minute) * 60 + now.second;
        if (second != shownSecond) {
            drawTimes(zoneTimes(zoneClockHours(static_cast<int16_t>(now.hour), userZone, daylight),
                                static_cast<int16_t>(now.minute), static_cast<int16_t>(now.second), userZone,
                                daylight));
            shownSecond = second;
        }
        platform::Key key;
        const int untilNext = (100 - now.hundredth) * 10;
        if (getKey(key, untilNext < 10 ? 10 : untilNext)) break;
    }
    setColour(textColour, backColour);
}

}  // namespace sky::calc
