#include "toolkit/services.h"
#include "toolkit/style.h"

#include <algorithm>
#include <string>

#include "toolkit/screen.h"

namespace sky::toolkit {

void normalColours() { setColour(normal.text, normal.back); }
uint8_t normalAttr() { return ATTRIB(normal.text, normal.back); }

platform::Key getKey() {
    present();
    platform::Key k;
    platform::readKey(k, -1);
    return k;
}

bool getKey(platform::Key& key, int timeoutMs) {
    present();
    return platform::readKey(key, timeoutMs);
}

void WAITKEY() { getKey(); }

char KEYIN(std::string_view allowed) {
    for (;;) {
        platform::Key k = getKey();
        if (k.extended()) continue;
        const char c = upperCase(static_cast<char>(k.ascii));
        if (allowed.empty() || allowed.find(c) != std::string_view::npos) return c;
    }
}

void PAUSE(int seconds) {
    if (seconds <= 0) return;
    present();
    platform::sleepTicks(seconds * 18.0);
}

// The tone lasts its length: what was drawn before it is shown first.
void TONE(Tone tone) {
    present();
    platform::tone(tone.hz, tone.ticks);
}
void ringBell() { platform::beep(); }

std::string DATETEXT() { return DATETEXT(platform::now()); }

bool PRINTERREADY() {
    if (platform::printerReady()) return true;
    TONE(tones::refusalShort);
    CENTERLINE(20, " Printer is not ready ");
    PAUSE(1);
    return false;
}

void handOver(const std::string& program, std::string_view message) {
    WIPESCREEN(normalAttr());
    normalColours();
    CENTERLINE(12, message);
    present();
    platform::execProgram(hostPath(program));
}

void SETLOCKS(bool insert, bool caps, bool num, bool scroll) {
    platform::setLocks(platform::Locks{insert, caps, num, scroll});
}

void BARPRINT(std::string_view text) {
    int bg = screen.bg;
    bool grey = false;
    size_t start = 0;
    for (;;) {
        size_t bar = text.find('|', start);
        PRINT(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        grey = !grey;
        setColour(grey ? 7 : normal.text, bg);
        start = bar + 1;
    }
    normalColours();
}

void ERRTRAP(int number) {
    const ErrorTrapLook& look = style->errorTrap;
    if (look.locksOff) SETLOCKS(false, false, false, false);
    setColour(7, 0);
    clearScreen();
    CENTERLINE(12, number == 6 && !look.overflowTitle.empty() ? std::string(look.overflowTitle)
                                                              : std::string(look.title) + std::to_string(number));
    for (const CentredLine& line : look.lines) CENTERLINE(line.row, line.text);
    showCursor(false);
    present();
}

}  // namespace sky::toolkit
