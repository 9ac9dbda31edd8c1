#include <gtest/gtest.h>

#include <string>

#include "text/cp437.h"

using namespace sky;

namespace {

// One rule for bad bytes, for every reader of UTF-8 (the import, the
// settings, JSON and file names): each byte that is not part of a
// well-formed sequence is one U+FFFD ('?' in code page 437), and the next
// byte starts afresh.
TEST(Utf8, EachBadByteIsOneReplacement) {
    const struct Case {
        const char* what;
        std::string utf8;
        std::string cp437;
    } cases[] = {
        {"plain", "AB 1", "AB 1"},
        {"two and three bytes", "\xC3\xA9\xE2\x95\x94", "\x82\xC9"},
        {"no such character", "\xE2\x82\xAC", "?"},
        {"continuation alone", "A\x80" "B", "A?B"},
        {"broken by a letter", "\xC3" "A", "?A"},
        {"broken by a lead byte", "\xE2\x95\xC3\xA9", "??\x82"},
        {"cut short at the end", "A\xE2\x95", "A??"},
        {"no lead byte of five", "\xF8\x80" "A", "??A"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"surrogate", "\xED\xA0\x80", "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text::fromUtf8(c.utf8), c.cp437);
    }
    size_t i = 0;
    const std::string broken = "\xE2\x95" "A";
    EXPECT_EQ(text::nextCodePoint(broken, i), U'\xFFFD');
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(text::nextCodePoint(broken, i), U'\xFFFD');
    EXPECT_EQ(text::nextCodePoint(broken, i), U'A');
    const std::string four = "\xF0\x9F\x9B\xA9";  // U+1F6E9, a small airplane
    i = 0;
    EXPECT_EQ(text::nextCodePoint(four, i), U'\x1F6E9');
    EXPECT_EQ(i, 4u);
}

}  // namespace
