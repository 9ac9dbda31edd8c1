// The scripted platform: keys from a list, a virtual clock, and a record of
// everything the program asked the machine to do.
#include "platform/scripted.h"
#include "platform/feed.h"

#include <cerrno>
#include <ctime>

#include "platform/typed.h"

namespace sky::platform {

namespace script {

State state;

void reset() { state = State{}; }

Key ch(char c) { return Key{static_cast<uint8_t>(c), 0}; }
Key ext(int scan) { return Key{0, static_cast<uint8_t>(scan)}; }
void type(std::string_view text) {
    for (char c : text) state.keys.push_back(ch(c));
}
void push(Key k) { state.keys.push_back(k); }

// The marker of a lock change in the key list: no real key is all zero.
constexpr Key lockMarker{0, 0};
// A typed character the code page lacks: no PC key has scan code 255.
constexpr Key refusedMarker{0, 255};

void typeUtf8(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        const uint8_t c = typedCode(text::nextCodePoint(utf8, i));
        state.keys.push_back(c == 0 ? refusedMarker : ch(static_cast<char>(c)));
    }
}

void lockChange(const Locks& locks) {
    state.keys.push_back(lockMarker);
    state.lockChanges.push_back(locks);
}

}  // namespace script

using script::state;

void init() { state.finished = false; }
void finish() { state.finished = true; }

void present(const Grid& grid, int, int, bool) {
    ++state.presents;
    if (state.onPresent) state.onPresent(grid);
}

bool readKey(Key& key, int timeoutMs) {
    if (state.keys.empty() && state.keySource) state.keySource();
    while (!state.keys.empty() && state.keys.front() == script::lockMarker) {
        state.keys.pop_front();
        if (!state.lockChanges.empty()) {
            state.locks = state.lockChanges.front();
            state.lockChanges.pop_front();
        }
        if (timeoutMs >= 0) {
            state.clockTicks += timeoutMs * 18.2 / 1000.0;
            return false;
        }
    }
    if (state.keys.empty()) {
        if (timeoutMs < 0 || ++state.idleWaits > state.idleLimit) throw script::OutOfKeys{};
        state.clockTicks += timeoutMs * 18.2 / 1000.0;
        return false;
    }
    state.idleWaits = 0;
    key = state.keys.front();
    state.keys.pop_front();
    if (key == script::refusedMarker) {
        beep();
        return readKey(key, timeoutMs);
    }
    return true;
}

bool keyWaiting() {
    if (state.quietPolls > 0) {
        --state.quietPolls;
        return false;
    }
    for (const Key& k : state.keys)
        if (!(k == script::lockMarker) && !(k == script::refusedMarker)) return true;
    return false;
}

Locks getLocks() { return state.locks; }
void setLocks(const Locks& locks) { state.locks = locks; }

double ticks() { return state.clockTicks; }

namespace {

// The local wall clock's start, as a calendar time.
std::tm startTime() {
    std::tm t{};
    t.tm_year = state.start.year - 1900;
    t.tm_mon = state.start.month - 1;
    t.tm_mday = state.start.day;
    t.tm_hour = state.start.hour;
    t.tm_min = state.start.minute;
    t.tm_sec = state.start.second;
    return t;
}

// The local wall clock at the virtual clock's reading, shifted by `shift`
// seconds.
DateTime clockAt(long shift) {
    std::tm t = startTime();
    double secs = state.clockTicks / 18.2;
    auto whole = static_cast<long>(secs);
    t.tm_sec += static_cast<int>(whole);
    time_t tt = timegm(&t) + shift;
    std::tm r{};
    gmtime_r(&tt, &r);
    DateTime d = dateTimeOf(r);
    d.hundredth = static_cast<int>((secs - static_cast<double>(whole)) * 100);
    return d;
}

}  // namespace

DateTime now() { return clockAt(0); }
DateTime utcNow() { return clockAt(-60L * state.utcOffsetMinutes); }

void sleepTicks(double t) {
    if (t > 0) state.clockTicks += t;
}

void tone(int hz, double durationTicks) { state.tones.push_back({hz, durationTicks}); }
void beep() { ++state.beeps; }

bool printerReady() { return state.printerIsReady; }
void printerLine(std::string_view text) { state.pageLines.emplace_back(text); }
bool printerFormFeed() {
    if (!state.printerAccepts) return false;
    state.pages.push_back(std::move(state.pageLines));
    state.pageLines.clear();
    return true;
}

void execProgram(const std::string& path) {
    state.execs.push_back(path);
    if (!state.execFails) throw script::Replaced{path};
    errno = ENOEXEC;
}

}  // namespace sky::platform

namespace sky::platform {

void script::datagramAt(double seconds, std::string bytes, std::string sender) {
    state.feed.push_back({seconds, std::move(bytes), std::move(sender), std::nullopt});
}

void script::keyAt(double seconds, Key k) { state.feed.push_back({seconds, "", "", k}); }

std::string openFeed(const std::string& address, int port) {
    if (!state.feedRefusal.empty()) return state.feedRefusal;
    state.feedBound = address + ":" + std::to_string(port);
    return "";
}

void closeFeed() { state.feedBound.clear(); }

Woken waitFeed(Key& key, std::vector<Datagram>& datagrams, int timeoutMs, int) {
    if (state.feed.empty()) return readKey(key, timeoutMs) ? Woken::key : Woken::timeout;
    const double nowSeconds = state.clockTicks / 18.2;
    const double at = state.feed.front().atSeconds;
    if (at > nowSeconds) {
        if (timeoutMs >= 0 && nowSeconds + timeoutMs / 1000.0 < at) {
            state.clockTicks += timeoutMs * 18.2 / 1000.0;
            return Woken::timeout;
        }
        state.clockTicks = at * 18.2;
    }
    if (state.feed.front().key) {
        key = *state.feed.front().key;
        state.feed.pop_front();
        return Woken::key;
    }
    while (!state.feed.empty() && !state.feed.front().key && state.feed.front().atSeconds <= at &&
           datagrams.size() < datagramBatch) {
        script::State::FeedEntry& e = state.feed.front();
        Datagram d;
        d.oversize = e.bytes.size() > maxDatagramBytes;
        d.bytes = e.bytes.substr(0, maxDatagramBytes);
        d.sender = e.sender;
        datagrams.push_back(std::move(d));
        state.feed.pop_front();
    }
    return Woken::datagrams;
}

double unixNow() {
    std::tm t = startTime();
    return static_cast<double>(timegm(&t) - 60L * state.utcOffsetMinutes) + state.clockTicks / 18.2;
}

}  // namespace sky::platform
