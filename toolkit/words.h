// Words of a text: capitals and the n-th word between delimiters.
#pragma once

#include <string>
#include <string_view>

namespace sky::toolkit {

// ASCII small letters to capitals; every other byte stays.
char upperCase(char c);
void upperCase(std::string& text);

struct WordPos {
    int start;   // from 1
    int length;  // -1 for an empty delimiter
};
WordPos WORDAT(std::string_view text, char delimiter, int n);
WordPos WORDAT(std::string_view text, std::string_view delimiter, int n);

}  // namespace sky::toolkit
