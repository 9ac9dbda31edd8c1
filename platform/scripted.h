// Test controls of the scripted platform: keys from a list, a virtual clock
// that jumps instead of sleeping, and a record of tones, beeps, printed
// pages and program starts.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace sky::platform::script {

// Thrown by readKey() when the script has no keys left and the wait has no
// time-out: the feature under test ends there.
struct OutOfKeys {};

// Thrown by execProgram() unless execFails is set: the program has been
// replaced by another one, so nothing of it runs on.
struct Replaced {
    std::string path;
};

struct Tone {
    int hz;
    double ticks;
    bool operator==(const Tone&) const = default;
};

struct State {
    std::deque<Key> keys;
    double clockTicks = 0;         // virtual monotonic clock
    DateTime start{1993, 6, 21, 1, 14, 5, 9, 0};  // wall clock at tick 0
    int utcOffsetMinutes = 0;      // the local time zone: local time less UTC
    Locks locks;
    std::vector<Tone> tones;
    int beeps = 0;
    bool printerIsReady = true;
    bool printerAccepts = true;    // formFeed() succeeds
    std::vector<std::string> pageLines;            // lines of the page in progress
    std::vector<std::vector<std::string>> pages;   // finished pages
    std::vector<std::string> execs;                // programs started
    bool execFails = false;        // true: execProgram() fails with ENOEXEC
    int presents = 0;
    // Called with the grid at every present(), when set.
    std::function<void(const Grid&)> onPresent;
    bool finished = false;
    // Lock changes placed between keys by lockChange(), applied in order.
    std::deque<Locks> lockChanges;
    // Waits with a time-out that found no key, one after another; past the
    // limit the script counts as ended (OutOfKeys), so a polling feature
    // cannot run for ever.
    int idleWaits = 0;
    int idleLimit = 100000;
    // keyWaiting() reports no key for this many calls, so that keys meant
    // for later prompts are not seen as typed ahead during a long task.
    int quietPolls = 0;
    // Called when a key is read and the list is empty, when set: it may
    // push more keys (an endless stream); pushing none ends the script.
    std::function<void()> keySource;
    // The position feed: datagrams (or keys) placed on the virtual clock,
    // in order, each given when the clock reaches it; and the address
    // openFeed() bound ("" before), or the refusal it is to give.
    struct FeedEntry {
        double atSeconds = 0;
        std::string bytes;
        std::string sender = "127.0.0.1:5500";
        std::optional<Key> key;
    };
    std::deque<FeedEntry> feed;
    std::string feedBound;
    std::string feedRefusal;
};

extern State state;

// Forget everything: no keys, clock at 0, nothing recorded.
void reset();

// Key helpers for building scripts.
Key ch(char c);                    // an ordinary key
Key ext(int scan);                 // an extended key
void type(std::string_view text);  // each character as an ordinary key
// UTF-8 text as a UTF-8 terminal types it: each character as the key of
// its code page 437 character; one the code page lacks is refused (a beep
// when it is read, and no key).
void typeUtf8(std::string_view utf8);
void push(Key k);
// Between the keys pushed so far and the next ones, the lock states become
// `locks`: the wait at that point sees no key (a wait with a time-out times
// out once), then the keys go on.
void lockChange(const Locks& locks);
// A datagram, or a key, at a second of the virtual clock.
void datagramAt(double seconds, std::string bytes, std::string sender = "127.0.0.1:5500");
void keyAt(double seconds, Key k);

}  // namespace sky::platform::script
