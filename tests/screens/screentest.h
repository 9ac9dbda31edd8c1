// Shared helpers for screen tests: a fresh scripted platform and screen,
// and comparison of the grid with a golden file.
//
// Usage:
//
//     #include "screentest.h"
//     using namespace sky::screentest;
//
//     TEST_F(ScreenTest, MenuWindow) {          // starts from freshStart()
//         keys("Y");                            // scripted keys (ordinary)
//         push(ext(sky::keys::UP));             // and extended ones
//         runFeature([] { someFeature(); });    // OutOfKeys / Replaced end it
//         EXPECT_SCREEN("window_menu");         // text only
//         EXPECT_SCREEN_ATTRS("window_menu");   // text and attributes
//     }
//
// Golden files live in SKY_GOLDEN_DIR as NAME.txt: 25 lines of UTF-8 text
// (trailing blanks of a row are not stored and not compared), then, when
// attributes are compared, a line "-- attributes --" and 25 lines of 80
// hex pairs (background/blink nibble, foreground nibble) per row.
//
// Regenerate on purpose only: SKY_REGEN_GOLDEN=1 build/tests/screen_tests
// --gtest_filter=... writes the files of the tests that ran, and those
// tests then pass. Review the diff of the golden files like code.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/scripted.h"
#include "programs/state.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/screenstate.h"
#include "toolkit/services.h"

namespace sky::screentest {

namespace script = sky::platform::script;
using script::ch;
using script::ext;
using script::push;

inline constexpr const char* attrMarker = "-- attributes --";

// A fresh machine and screen within a test: no keys, clock at 0, nothing
// recorded, blank screen in light grey on black, planner style, default
// normal colours, no lock shown. The records a test set up (settings,
// plan, date) are kept.
inline void resetAll() {
    script::reset();
    toolkit::resetScreen();
    toolkit::style = &toolkit::plannerStyle;
    toolkit::normal = toolkit::NormalColours{};
    toolkit::lockShown = 0;
    toolkit::justWrapped = false;
}

// What every test starts from: the program state as a new process has it,
// and resetAll().
inline void freshStart() {
    programs::resetState();
    resetAll();
}

// n copies of a character, for rows of box lines and fillers.
inline std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// Ordinary keys, one per character.
inline void keys(std::string_view text) { script::type(text); }

// Run a feature until it returns, runs out of keys or starts another
// program. Returns true when it returned by itself.
inline bool runFeature(const std::function<void()>& feature) {
    try {
        feature();
        return true;
    } catch (const script::OutOfKeys&) {
    } catch (const script::Replaced&) {
    }
    return false;
}

namespace detail {

inline std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(s);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

inline std::string rtrim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

inline std::string goldenPath(const std::string& name) {
    return std::string(SKY_GOLDEN_DIR) + "/" + name + ".txt";
}

inline bool regenerating() {
    const char* v = std::getenv("SKY_REGEN_GOLDEN");
    return v && *v && std::string(v) != "0";
}

// The current screen in golden-file form.
inline std::string currentGolden(bool withAttrs) {
    std::string out;
    for (const auto& line : splitLines(toolkit::screenText())) out += rtrim(line) + "\n";
    if (withAttrs) {
        out += attrMarker;
        out += "\n";
        out += toolkit::screenAttrs();
    }
    return out;
}

// What regeneration writes over a golden file that holds `existing`: the
// screen, with its attributes when the test compares them. A test of the
// text alone keeps the file's attribute block as it is: a golden that two
// tests share, one of them with its attributes, keeps what that one needs.
inline std::string regenerated(const std::string& existing, bool withAttrs) {
    std::string out = currentGolden(withAttrs);
    if (withAttrs) return out;
    const std::string marker = std::string(attrMarker) + "\n";
    const size_t block = existing.rfind(marker, 0) == 0 ? 0 : existing.find("\n" + marker);
    if (block != std::string::npos) out += existing.substr(block == 0 ? 0 : block + 1);
    return out;
}

// Row-by-row comparison; the report names each differing row.
inline void diffBlock(std::ostringstream& report, const char* what, const std::vector<std::string>& want,
                      const std::vector<std::string>& got, bool& differs) {
    size_t n = std::max(want.size(), got.size());
    for (size_t i = 0; i < n; ++i) {
        std::string w = i < want.size() ? want[i] : "<missing>";
        std::string g = i < got.size() ? got[i] : "<missing>";
        if (w == g) continue;
        differs = true;
        report << what << " row " << (i + 1) << ":\n  expected |" << w << "|\n  actual   |" << g << "|\n";
    }
}

}  // namespace detail

// Compare the screen (and its attributes when withAttrs) with NAME.txt.
inline ::testing::AssertionResult matchesGolden(const std::string& name, bool withAttrs = false) {
    const std::string path = detail::goldenPath(name);
    const std::string actual = detail::currentGolden(withAttrs);
    if (detail::regenerating()) {
        std::string existing;
        if (std::ifstream old(path, std::ios::binary); old) {
            std::stringstream text;
            text << old.rdbuf();
            existing = text.str();
        }
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << detail::regenerated(existing, withAttrs);
        if (!out) return ::testing::AssertionFailure() << "cannot write " << path;
        return ::testing::AssertionSuccess() << "regenerated " << path;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ::testing::AssertionFailure() << "no golden file " << path
                                             << " (SKY_REGEN_GOLDEN=1 writes it); the screen is:\n"
                                             << actual;
    std::stringstream buf;
    buf << in.rdbuf();
    std::vector<std::string> want = detail::splitLines(buf.str());
    std::vector<std::string> got = detail::splitLines(actual);

    auto split = [](std::vector<std::string>& lines, std::vector<std::string>& attrs) {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == attrMarker) {
                attrs.assign(lines.begin() + static_cast<long>(i) + 1, lines.end());
                lines.resize(i);
                return;
            }
    };
    std::vector<std::string> wantAttrs, gotAttrs;
    split(want, wantAttrs);
    split(got, gotAttrs);
    for (auto& l : want) l = detail::rtrim(l);

    std::ostringstream report;
    bool differs = false;
    detail::diffBlock(report, "text", want, got, differs);
    if (withAttrs) {
        if (wantAttrs.empty())
            return ::testing::AssertionFailure() << path << " has no attribute block";
        detail::diffBlock(report, "attributes", wantAttrs, gotAttrs, differs);
    }
    if (differs)
        return ::testing::AssertionFailure() << "screen differs from " << path << ":\n"
                                             << report.str() << "whole screen now:\n"
                                             << detail::currentGolden(false);
    return ::testing::AssertionSuccess();
}

// A test fixture that starts every test from freshStart(), before the
// fixture's own members are made (they may set records up), and from
// resetAll() in SetUp.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() { freshStart(); }
    void SetUp() override { resetAll(); }
};

}  // namespace sky::screentest

#define EXPECT_SCREEN(name) EXPECT_TRUE(::sky::screentest::matchesGolden(name, false))
#define EXPECT_SCREEN_ATTRS(name) EXPECT_TRUE(::sky::screentest::matchesGolden(name, true))
#define ASSERT_SCREEN(name) ASSERT_TRUE(::sky::screentest::matchesGolden(name, false))
