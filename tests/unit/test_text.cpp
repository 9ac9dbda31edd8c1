#include <gtest/gtest.h>

#include <string>

#include "text/cp437.h"

using namespace sky;

namespace {

// One rule for bad bytes, for every reader of UTF-8: each malformed
// sequence is one U+FFFD ('?' in code page 437), and the byte that broke
// a sequence starts the next one.
TEST(Utf8, MalformedSequencesGiveOneReplacementEach) {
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
        {"broken by a lead byte", "\xE2\x95\xC3\xA9", "?\x82"},
        {"cut short at the end", "A\xE2\x95", "A?"},
        {"no lead byte of five", "\xF8\x80" "A", "??A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text::fromUtf8(c.utf8), c.cp437);
    }
    size_t i = 0;
    const std::string broken = "\xE2\x95" "A";
    EXPECT_EQ(text::nextCodePoint(broken, i), U'\xFFFD');
    EXPECT_EQ(i, 2u);
    EXPECT_EQ(text::nextCodePoint(broken, i), U'A');
}

}  // namespace
