#include "toolkit/words.h"

#include <algorithm>

namespace sky::toolkit {

char upperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void upperCase(std::string& text) {
    for (char& c : text) c = upperCase(c);
}

void upperCaseTyped(std::string& text) {
    // The small letters of code page 437 with a capital there, and it.
    static constexpr std::string_view small = "\x87\x81\x82\x84\x86\x91\x94\xA4",
                                      capital = "\x80\x9A\x90\x8E\x8F\x92\x99\xA5";
    for (char& c : text) {
        const size_t at = small.find(c);
        c = at == std::string_view::npos ? upperCase(c) : capital[at];
    }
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

std::string DATETEXT(const DateTime& d) {
    static constexpr std::string_view days = "Sunday,Monday,Tuesday,Wednesday,Thursday,Friday,Saturday";
    static const char* const months[12] = {"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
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

}  // namespace sky::toolkit
