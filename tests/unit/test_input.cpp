#include <gtest/gtest.h>

#include "toolkit/input.h"

using namespace sky::toolkit;

namespace {

TEST(DigitsOnly, Cases) {
    struct Case {
        const char* text;
        bool notNumber;
        int number;
    };
    const Case cases[] = {
        {"123", false, 123}, {"12345", false, 1234}, {"12A", true, 0}, {"", false, 0},
        {"0042", false, 42}, {" 12", true, 0},       {"-1", true, 0},  {"9999", false, 9999},
    };
    for (const Case& c : cases) {
        DigitsResult r = DIGITSONLY(c.text);
        EXPECT_EQ(r.notNumber, c.notNumber) << c.text;
        if (!c.notNumber) {
            EXPECT_EQ(r.number, c.number) << c.text;
        }
    }
}

TEST(LinePromptParse, WholeNumbers) {
    struct Case {
        const char* line;
        bool ok;
        int value;
    };
    const Case cases[] = {
        {"12", true, 12},       {"  -7 ", true, -7},     {"", true, 0},          {"32767", true, 32767},
        {"-32768", true, -32768}, {"32768", false, 0},   {"-32769", false, 0},   {"2.5", true, 2},
        {"3.5", true, 4},       {"1E3", true, 1000},     {"abc", false, 0},      {"12a", false, 0},
        {"1,2", false, 0},      {"+5", true, 5},         {".", false, 0},        {"1e", false, 0},
        {"32767.4", true, 32767}, {"32767.5", false, 0},
    };
    for (const Case& c : cases) {
        int16_t v = -99;
        EXPECT_EQ(PARSEINT(c.line, v), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.line;
        }
    }
}

TEST(LinePromptParse, RealNumbers) {
    struct Case {
        const char* line;
        bool ok;
        float value;
    };
    const Case cases[] = {
        {"12.5", true, 12.5f}, {" .5", true, 0.5f},  {"-3.", true, -3.0f}, {"", true, 0.0f},
        {"1D2", true, 100.0f}, {"1e39", false, 0},   {"x", false, 0},      {"1.2.3", false, 0},
        {"0.1", true, 0.1f},
    };
    for (const Case& c : cases) {
        float v = -99;
        EXPECT_EQ(PARSEREAL(c.line, v), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.line;
        }
    }
}

TEST(LinePromptParse, Texts) {
    struct Case {
        const char* line;
        bool ok;
        const char* value;
    };
    const Case cases[] = {
        {"KSFO", true, "KSFO"},         {"  San Jose  ", true, "San Jose"}, {"A,B", false, ""},
        {"A,", false, ""},              {"\"A, B\"", true, "A, B"},         {" \"open", true, "open"},
        {"\"A\" x", false, ""},         {"\"A\"  ", true, "A"},             {"", true, ""},
    };
    for (const Case& c : cases) {
        std::string v = "?";
        EXPECT_EQ(PARSETEXT(c.line, v), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.line;
        }
    }
}

}  // namespace
