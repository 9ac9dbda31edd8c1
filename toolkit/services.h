// Small services shared by both programs: keys, pauses, sounds, dates, the
// printer check, lock states, two-colour help lines and the error trap (words
// and file names: words.h, paths.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "toolkit/paths.h"
#include "toolkit/style.h"
#include "toolkit/words.h"

namespace sky::toolkit {

// The normal text colours (textColour on backColour of the settings),
// known to the toolkit once the settings are read.
struct NormalColours {
    int text = 7;
    int back = 0;
};
extern NormalColours& normal;
// The normal colours as the current colour, and as an attribute byte.
void normalColours();
uint8_t normalAttr();

// Today's date text, made when the planner's main menu screen is drawn.
extern std::string& dateText;

// Present the screen and wait for a key.
platform::Key getKey();
// The same with a time-out in milliseconds; false when none came.
bool getKey(platform::Key& key, int timeoutMs);

void WAITKEY();
char KEYIN(std::string_view allowed);
void PAUSE(int seconds);

// A tone: its pitch in Hz and its length in clock ticks.
struct Tone {
    int hz;
    double ticks;
};
void TONE(Tone tone);

// The tones that mean something. The high one refuses a key or an entry,
// the low one reports a fault (a missing file, a bad path, a value out
// of range); their lengths differ from use to use.
namespace tones {
inline constexpr Tone refusal{100, 2};       // a refused entry; Esc on the calculator's menu
inline constexpr Tone refusalShort{100, 1};  // the printer not ready
inline constexpr Tone refusalLong{100, 3};   // Esc on a menu bar of the planner or the sheet
inline constexpr Tone fault{50, 2};          // a missing file or path
inline constexpr Tone faultShort{50, 1};     // a program that cannot be started
inline constexpr Tone faultLong{50, 3};      // a bearing outside 0-360
inline constexpr Tone notDone{100, 3};       // a save or a print the machine refused
inline constexpr Tone prompt{50, 2};         // a choice asked for: the airport to take, a file to replace
inline constexpr Tone otherRoute{800, 2};   // a save would replace a plan of another route
inline constexpr Tone saveQuestion{100, 1};  // whether to save a modified plan before it is left
inline constexpr Tone click{80, 0.03};       // a form opens for editing
// A field shows a change of the lock states (index 0-3: num 1, caps 2).
constexpr Tone lockChange(int index) { return {400 + 32 * index, 0.3}; }
}  // namespace tones
void ringBell();

// Today's date in words (DATETEXT of words.h for the platform's clock).
std::string DATETEXT();
bool PRINTERREADY();
// Start another program in the place of this one: first a screen wiped
// in the normal colours with message centred on row 12. Returns only when
// the program could not be started; the caller then puts its screen back.
void handOver(const std::string& program, std::string_view message);

void SETLOCKS(bool insert, bool caps, bool num, bool scroll);
void BARPRINT(std::string_view text);

// The error-trap screen of the running program (by its style); the caller
// then ends the program.
void ERRTRAP(int number);

}  // namespace sky::toolkit
