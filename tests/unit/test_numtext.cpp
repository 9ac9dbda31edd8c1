#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/errors.h"
#include "toolkit/numtext.h"

using namespace sky::toolkit;

namespace {

struct SingleCase {
    float value;
    const char* text;
};

TEST(NumText, Whole) {
    EXPECT_EQ(NumText(int16_t{0}), " 0");
    EXPECT_EQ(NumText(int16_t{5}), " 5");
    EXPECT_EQ(NumText(int16_t{-5}), "-5");
    EXPECT_EQ(NumText(int16_t{-32768}), "-32768");
    EXPECT_EQ(NumText(int16_t{32767}), " 32767");
    EXPECT_EQ(NumText(int32_t{100000}), " 100000");
    EXPECT_EQ(NumText(int32_t{-2147483647 - 1}), "-2147483648");
}

TEST(NumText, Single) {
    const SingleCase cases[] = {
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {5.0f, " 5"},
        {-5.0f, "-5"},
        {12.50f, " 12.5"},
        {3.0f, " 3"},
        {0.25f, " .25"},
        {-0.5f, "-.5"},
        {-0.75f, "-.75"},
        {1234.5678f, " 1234.568"},
        {100000.0f, " 100000"},
        {2.0f / 3.0f, " .6666667"},
        {1.0f / 3.0f, " .3333333"},
        {0.1f, " .1"},
        {9999999.0f, " 9999999"},
        {10000000.0f, " 1E+07"},
        {15000000.0f, " 1.5E+07"},
        {-15000000.0f, "-1.5E+07"},
        {123456789.0f, " 1.234568E+08"},
        {9999999.6f, " 1E+07"},
        {3.4e38f, " 3.4E+38"},
        {0.0000001f, " .0000001"},
        {0.00000001f, " 1E-08"},
        {1.0f / 30.0f, " 3.333334E-02"},
        {0.01f, " .01"},
        {0.0012345f, " .0012345"},
        {0.00012345f, " 1.2345E-04"},
        {57.2958f, " 57.2958"},
        {3.1415927f, " 3.141593"},
        // Exact halves at the eighth digit round away from zero.
        {1234566.5f, " 1234567"},
        {-1234566.5f, "-1234567"},
        {1048576.5f, " 1048577"},
        {9999999.5f, " 1E+07"},
        {-0.0001f, "-.0001"},
        {0.00001f, " .00001"},
        {12345678.0f, " 1.234568E+07"},
        {1e10f, " 1E+10"},
        {-1.0e-20f, "-1E-20"},
        {1.17549435e-38f, " 1.175494E-38"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumText(c.value), c.text) << "value " << c.value;
}

TEST(NumText, Double) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0.0, " 0"},
        {12.5, " 12.5"},
        {-0.5, "-.5"},
        {2.0 / 3.0, " .6666666666666666"},
        {1.0 / 3.0, " .3333333333333333"},
        {0.1, " .1"},
        {1234.5678, " 1234.5678"},
        {static_cast<double>(2.0f / 3.0f), " .6666666865348816"},
        {9999999999999998.0, " 9999999999999998"},
        {1e16, " 1E+16"},
        {-2.5e20, "-2.5E+20"},
        {1e-16, " .0000000000000001"},
        {1e-17, " 1E-17"},
        {1e-300, " 1E-300"},
        {1.7976931348623157e308, " 1.797693134862316E+308"},
        {4.9406564584124654e-324, " 4.940656458412465E-324"},
        {1e15, " 1000000000000000"},
        {123456789.125, " 123456789.125"},
        {0.30000000000000004, " .3"},
        {2251799813685248.5, " 2251799813685249"},  // exact half, 17th digit
        {-1e100, "-1E+100"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumText(c.value), c.text) << "value " << c.value;
}

TEST(NumText, PrintAndBareForms) {
    EXPECT_EQ(NumPrint(int16_t{5}), " 5 ");
    EXPECT_EQ(NumPrint(-0.5f), "-.5 ");
    EXPECT_EQ(NumBare(int16_t{5}), "5");
    EXPECT_EQ(NumBare(-0.5f), "-.5");
}

TEST(NumValue, Texts) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"-12.5E2", -1250},  {"1 000", 1000},   {"ABC", 0},         {"", 0},
        {"12:30:45", 12},    {"  7.5 kt", 7.5}, {"+3", 3},          {"-.5", -0.5},
        {".", 0},            {"-", 0},          {"1.2.3", 1.2},     {"2D3", 2000},
        {"2d-2", 0.02},      {"2e+1", 20},      {"1E", 1},          {"1E+", 1},
        {"5-3", 5},          {" - 4 2 ", -42},  {"0.000", 0},       {"12.", 12},
        {"1e999", 1.7976931348623157e308}, {"1E0000002", 100}, {"5E-0000001", 0.5},
        {"1E-9999999", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumValue(c.text), c.value) << "text \"" << c.text << "\"";
}

using V = std::vector<TemplateValue>;

TEST(FormatTemplate, NumericFields) {
    struct Case {
        const char* tmpl;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"####", 7, "   7"},
        {"####", 12345, "%12345"},
        {"####", -123, "-123"},
        {"####", -1234, "%-1234"},
        {"####", 2.5, "   3"},
        {"####", -2.5, "  -3"},
        {"####", 0, "   0"},
        {"####.#", 12.26, "  12.3"},
        {"####.#", -3, "  -3.0"},
        {"####.#", 0.5, "   0.5"},
        {"####.#", -0.04, "   0.0"},
        {"####.#", 9999.96, "%10000.0"},
        {"####.#", 12.25, "  12.3"},
        {"###", 45.4, " 45"},
        {"##", 5, " 5"},
        {"#.#", -0.5, "-.5"},
        {".##", 0.5, ".50"},
        {"####", 1e20, "%1E+20"},
        {"####.#", -2.5e30, "%-2.5E+30"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTemplate(c.tmpl, V{c.value}), c.text) << c.tmpl << " with " << c.value;
}

TEST(FormatTemplate, TextFields) {
    const std::string eleven = "\\         \\";
    EXPECT_EQ(FormatTemplate(eleven, V{std::string("ALBUQUERQUE INTL")}), "ALBUQUERQUE");
    EXPECT_EQ(FormatTemplate(eleven, V{std::string("SFO")}), "SFO        ");
    EXPECT_EQ(FormatTemplate("\\   \\", V{std::string("")}), "     ");
    EXPECT_EQ(FormatTemplate("a\\b", V{}), "a\\b");  // a lone backslash is literal
    EXPECT_THROW(FormatTemplate("####", V{std::string("x")}), sky::RunError);
    EXPECT_THROW(FormatTemplate(eleven, V{1.0}), sky::RunError);
}

TEST(FormatTemplate, SystemTemplates) {
    const std::string heading = "       LOCATION     DISTANCE     TIME EST   TIME ACTUAL   FUEL(#### fph)";
    EXPECT_EQ(FormatTemplate(heading, V{9.5}),
              "       LOCATION     DISTANCE     TIME EST   TIME ACTUAL   FUEL(  10 fph)");
    EXPECT_EQ(FormatTemplate(heading, V{}), "       LOCATION     DISTANCE     TIME EST   TIME ACTUAL   FUEL(");

    const std::string legHead = "                     LEG/        LEG/        LEG/          LEG/";
    EXPECT_EQ(FormatTemplate(legHead, V{}), legHead);
    const std::string cumlHead = "                        /TO-GO      /CUML         /CUML       /CUML ";
    EXPECT_EQ(FormatTemplate(cumlHead, V{}), cumlHead);

    const std::string takeoff = "       \\         \\       ####                      \\              \\";
    std::string t = FormatTemplate(takeoff, V{std::string("KSFO"), 1234.0, std::string("SAN FRANCISCO INTL")});
    EXPECT_EQ(t, "       KSFO              1234                      SAN FRANCISCO IN");
    EXPECT_EQ(t.substr(7, 4), "KSFO");
    EXPECT_EQ(t.substr(25, 4), "1234");
    EXPECT_EQ(t.substr(51, 16), "SAN FRANCISCO IN");

    const std::string leg1 = "                     ###         ##          \\   \\         ####.#";
    std::string l1 = FormatTemplate(leg1, V{123.0, 45.0, std::string("12:05"), 23.46});
    EXPECT_EQ(l1, "                     123         45          12:05           23.5");
    EXPECT_EQ(l1.substr(21, 3), "123");
    EXPECT_EQ(l1.substr(33, 2), "45");
    EXPECT_EQ(l1.substr(45, 5), "12:05");
    EXPECT_EQ(l1.substr(59, 6), "  23.5");

    const std::string leg2 = "       \\         \\       ####       ##:##          \\   \\        ####.#";
    std::string l2 = FormatTemplate(leg2, V{std::string("OAK"), 12.0, 1.0, 5.0, std::string("1:05"), 4.0});
    EXPECT_EQ(l2, "       OAK                 12        1: 5          1:05            4.0");
    EXPECT_EQ(l2.substr(36, 5), " 1: 5");
    EXPECT_EQ(l2.substr(64, 6), "   4.0");

    // Values running out write the literals up to the next field.
    EXPECT_EQ(FormatTemplate(leg2, V{std::string("OAK"), 12.0, 1.0}), "       OAK                 12        1:");
}

TEST(ClockText, Digits) {
    EXPECT_EQ(CLOCKTEXT(9, 5, 0), "09:05:00");
    EXPECT_EQ(CLOCKTEXT(0, 0, 0), "00:00:00");
    EXPECT_EQ(CLOCKTEXT(23, 59, 59), "23:59:59");
    EXPECT_EQ(CLOCKTEXT(99, 99, 99), "99:99:99");
}

TEST(Conversions, RoundHalvesToEven) {
    struct Case {
        double x;
        int16_t rounded, floored, truncated;
    };
    const Case cases[] = {
        {2.5, 2, 2, 2},     {3.5, 4, 3, 3},      {-2.5, -2, -3, -2}, {-3.5, -4, -4, -3},
        {2.4999, 2, 2, 2},  {-0.4, 0, -1, 0},    {0, 0, 0, 0},       {32767.4, 32767, 32767, 32767},
        {-32767.6, -32768, -32768, -32767},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(round16(c.x), c.rounded) << c.x;
        EXPECT_EQ(floor16(c.x), c.floored) << c.x;
        EXPECT_EQ(trunc16(c.x), c.truncated) << c.x;
    }
    EXPECT_EQ(round32(2.5), 2);
    EXPECT_EQ(round32(-1e9 - 0.5), -1000000000);
    EXPECT_EQ(round32(2147483647.0), 2147483647);
}

TEST(Conversions, OverflowIsError6) {
    auto error = [](auto f) {
        try {
            f();
        } catch (const sky::RunError& e) {
            return e.number;
        }
        return 0;
    };
    EXPECT_EQ(error([] { round16(32767.5); }), 6);  // rounds to 32768
    EXPECT_EQ(error([] { round16(-32768.6); }), 6);
    EXPECT_EQ(error([] { round16(1e10); }), 6);
    EXPECT_EQ(error([] { round16(std::nan("")); }), 6);
    EXPECT_EQ(error([] { floor16(-32768.5); }), 6);
    EXPECT_EQ(error([] { trunc16(32768.0); }), 6);
    EXPECT_EQ(error([] { round32(2147483647.5); }), 6);
    EXPECT_EQ(error([] { round32(-3e9); }), 6);
    EXPECT_EQ(error([] { trunc16(32767.9); }), 0);
}

}  // namespace
