#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/printjob.h"

using namespace sky::platform;

namespace {

struct LineCase {
    const char* what;
    std::string cp437;
    std::string utf8;
};

// Lines of a printed plan and the box characters, in code page 437 and as
// the text job carries them.
const std::vector<LineCase>& lineCases() {
    static const std::vector<LineCase> cases = {
        {"a rule of equals signs", std::string(75, '='), std::string(75, '=')},
        {"a rule of dashes", std::string(31, '-') + " CHECKPOINTS " + std::string(31, '-'),
         std::string(31, '-') + " CHECKPOINTS " + std::string(31, '-')},
        {"the degree sign", "  Wind Bearing FROM : 270\xF8  @ Windspeed : 15 MPH",
         "  Wind Bearing FROM : 270\u00B0  @ Windspeed : 15 MPH"},
        {"double box", "\xC9\xCD\xBB\xBA \xBA\xC8\xCD\xBC\xCC\xB9", "\u2554\u2550\u2557\u2551 \u2551\u255A\u2550\u255D\u2560\u2563"},
        {"single box", "\xDA\xC4\xBF\xB3\xC0\xD9\xC3\xB4\xC5", "\u250C\u2500\u2510\u2502\u2514\u2518\u251C\u2524\u253C"},
        {"shades and blocks", "\xB0\xB1\xB2\xDB\xDC\xDF", "\u2591\u2592\u2593\u2588\u2584\u2580"},
        {"accents and signs", "\x82\x9C\xE1\xF1\xFD", "\u00E9\u00A3\u00DF\u00B1\u00B2"},
        // A form feed byte inside a line is the screen's picture, not a page break.
        {"a form feed inside a line", "A\x0C" "B", "A\u2640B"},
        {"an empty line", "", ""},
    };
    return cases;
}

TEST(PrintJob, TextLinesAreUtf8EndedByLfThenTheFormFeed) {
    for (const LineCase& c : lineCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printJob({c.cp437, "X"}, PrintForm::text), c.utf8 + "\nX\n\f");
        EXPECT_EQ(printJobLines(c.utf8 + "\nX\n\f", PrintForm::text), (std::vector<std::string>{c.cp437, "X"}));
    }
}

TEST(PrintJob, RawLinesAreCodePage437EndedByCrLfThenAFormFeedLine) {
    for (const LineCase& c : lineCases()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(printJob({c.cp437, "X"}, PrintForm::raw), c.cp437 + "\r\nX\r\n\f\r\n");
        EXPECT_EQ(printJobLines(c.cp437 + "\r\nX\r\n\f\r\n", PrintForm::raw),
                  (std::vector<std::string>{c.cp437, "X"}));
    }
}

TEST(PrintJob, EveryCharacterButNulComesBack) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (c != '\n' && c != '\r') all += static_cast<char>(c);
    for (PrintForm form : {PrintForm::text, PrintForm::raw}) {
        SCOPED_TRACE(form == PrintForm::text ? "text" : "raw");
        EXPECT_EQ(printJobLines(printJob({all, "", all}, form), form), (std::vector<std::string>{all, "", all}));
    }
    // The text job holds no control byte but its line ends and the form feed.
    std::string text = printJob({all}, PrintForm::text);
    text.pop_back();
    text.pop_back();
    for (char ch : text) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << int(ch);
}

TEST(PrintJob, AnEmptyPageIsTheFormFeedAlone) {
    EXPECT_EQ(printJob({}, PrintForm::text), "\f");
    EXPECT_EQ(printJob({}, PrintForm::raw), "\f\r\n");
    EXPECT_TRUE(printJobLines("\f", PrintForm::text).empty());
}

TEST(PrintJob, AJobWithoutItsEndGivesNoLines) {
    const struct {
        const char* job;
        PrintForm form;
    } cases[] = {
        {"LINE\n", PrintForm::text},
        {"LINE\nMORE\f", PrintForm::text},
        {"LINE\r\n\f", PrintForm::raw},
        {"", PrintForm::raw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        EXPECT_TRUE(printJobLines(c.job, c.form).empty());
    }
}

TEST(PrintJob, LpArgumentsTakeEachExtraWordAsOneOption) {
    using Args = std::vector<std::string>;
    const struct {
        PrintForm form;
        const char* extra;
        Args args;
    } cases[] = {
        {PrintForm::text, "", {"lp", "-s", "-o", "document-format=text/plain"}},
        {PrintForm::raw, "", {"lp", "-s", "-o", "raw"}},
        {PrintForm::text, "  \t ", {"lp", "-s", "-o", "document-format=text/plain"}},
        {PrintForm::text, "media=A4 cpi=12",
         {"lp", "-s", "-o", "document-format=text/plain", "-o", "media=A4", "-o", "cpi=12"}},
        {PrintForm::raw, "\tlpi=8\n", {"lp", "-s", "-o", "raw", "-o", "lpi=8"}},
        // Nothing in the words reaches a shell or becomes an lp flag of its own.
        {PrintForm::text, "-d other;rm -rf $HOME `x`",
         {"lp", "-s", "-o", "document-format=text/plain", "-o", "-d", "-o", "other;rm", "-o", "-rf", "-o", "$HOME",
          "-o", "`x`"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        EXPECT_EQ(lpArguments(c.form, c.extra), c.args);
    }
}

}  // namespace
