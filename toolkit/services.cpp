#include "toolkit/services.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "toolkit/screen.h"

namespace sky::toolkit {

Manner manner = Manner::Planner;
NormalColours normal;
std::string dateText;

void normalColours() { COLOR(normal.text, normal.back); }
uint8_t normalAttr() { return ATTRIB(normal.text, normal.back); }

platform::Key GETKEY() {
    present();
    platform::Key k;
    platform::readKey(k, -1);
    return k;
}

bool GETKEY(platform::Key& key, int timeoutMs) {
    present();
    return platform::readKey(key, timeoutMs);
}

void WAITKEY() { GETKEY(); }

char KEYIN(std::string_view allowed) {
    for (;;) {
        platform::Key k = GETKEY();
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
void BEEP() { platform::beep(); }

char upperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void upperCase(std::string& text) {
    for (char& c : text) c = upperCase(c);
}

WordPos WORDAT(std::string_view text, std::string_view delimiter, int n) {
    if (delimiter.empty()) return {0, -1};
    return WORDAT(text, delimiter[0], n);
}

WordPos WORDAT(std::string_view text, char delimiter, int n) {
    if (text.empty()) return {1, 0};
    int field = 1;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == delimiter) {
            if (field == n) return {static_cast<int>(start) + 1, static_cast<int>(i - start)};
            ++field;
            start = i + 1;
        }
    }
    return {static_cast<int>(text.size()) + 1, 0};
}

std::string DATETEXT() {
    static constexpr std::string_view days = "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday";
    static const char* const months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    platform::DateTime d = platform::now();
    WordPos w = WORDAT(days, ',', std::clamp(d.weekday, 0, 6) + 1);
    std::string text(days.substr(static_cast<size_t>(w.start - 1), static_cast<size_t>(w.length)));
    text += ' ';
    text += months[(std::clamp(d.month, 1, 12) - 1)];
    text += "  ";
    text += std::to_string(d.day);
    text += ", ";
    text += std::to_string(d.year);
    return text;
}

bool PRINTERREADY() {
    if (platform::printerReady()) return true;
    TONE(tones::refusalShort);
    CENTERLINE(20, " Printer is not ready ");
    PAUSE(1);
    return false;
}

bool FILEEXISTS(const std::string& name) {
    if (name.empty()) return false;
    std::string path = hostPath(name);
    // A directory is not a readable file; a pipe or device must not block.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

void HANDOVER(const std::string& program, std::string_view message) {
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
        COLOR(grey ? 7 : normal.text, bg);
        start = bar + 1;
    }
    normalColours();
}

void ERRTRAP(int number) {
    if (manner == Manner::Planner) {
        COLOR(7, 0);
        CLS();
        CENTERLINE(12, "Undetected Error =  " + std::to_string(number));
        CENTERLINE(14, "Please report this error to Corvane Customer Support");
    } else {
        SETLOCKS(false, false, false, false);
        std::string what = number == 6 ? "Overflow" : " " + std::to_string(number);
        COLOR(7, 0);
        CLS();
        CENTERLINE(12, "Undetected Error " + what);
        CENTERLINE(14, "Please notify Corvane and document what you were doing");
        CENTERLINE(15, "when the error occurred. Please note Series & SKYCAL.EXE");
        CENTERLINE(16, "time and date stamps. We will send you a FREE update  ");
        CENTERLINE(17, "if the error is due to software code problems.        ");
        CENTERLINE(20, "Thank you...");
    }
    CURSOR(false);
    present();
}

std::string hostPath(const std::string& name) {
    std::string path = name;
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty() || ::access(path.c_str(), F_OK) == 0) return path;
    // Walk the components, matching each case-insensitively where the exact
    // name does not exist.
    std::string out;
    size_t i = 0;
    if (path[0] == '/') {
        out = "/";
        i = 1;
    }
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(i, slash - i);
        std::string candidate = out + part;
        if (!part.empty() && ::access(candidate.c_str(), F_OK) != 0) {
            DIR* dir = ::opendir(out.empty() ? "." : out.c_str());
            if (dir) {
                while (dirent* e = ::readdir(dir)) {
                    if (::strcasecmp(e->d_name, part.c_str()) == 0) {
                        candidate = out + e->d_name;
                        break;
                    }
                }
                ::closedir(dir);
            }
        }
        out = candidate;
        if (slash == path.size()) break;
        out += '/';
        i = slash + 1;
    }
    return out;
}

}  // namespace sky::toolkit
