// Small services shared by both programs: keys, pauses, sounds, words,
// dates, the printer check, file test, lock states, two-colour help lines
// and the error trap.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace sky::toolkit {

// Which program runs: a few services behave differently in each.
enum class Manner { Planner, Calculator };
extern Manner manner;

// The normal text colours (textColour on backColour of the settings),
// known to the toolkit once the settings are read.
struct NormalColours {
    int text = 7;
    int back = 0;
};
extern NormalColours normal;

// Today's date text, made when the planner's main menu screen is drawn.
extern std::string dateText;

// Present the screen and wait for a key.
platform::Key GETKEY();
// The same with a time-out in milliseconds; false when none came.
bool GETKEY(platform::Key& key, int timeoutMs);

void WAITKEY();
char KEYIN(std::string_view allowed);
void PAUSE(int seconds);
void TONE(int hz, double ticks);
void BEEP();

struct WordPos {
    int start;   // from 1
    int length;  // -1 for an empty delimiter
};
WordPos WORDAT(std::string_view text, char delimiter, int n);
WordPos WORDAT(std::string_view text, std::string_view delimiter, int n);

std::string DATETEXT();
bool PRINTERREADY();
bool FILEEXISTS(const std::string& name);
void SETLOCKS(bool insert, bool caps, bool num, bool scroll);
void BARPRINT(std::string_view text);

// The error-trap screen of the running program (by manner); the caller
// then ends the program.
void ERRTRAP(int number);

// A stored file name as a real path: backslashes act as '/', and a name
// that does not exist in its exact case is looked up case-insensitively.
std::string hostPath(const std::string& name);

}  // namespace sky::toolkit
