#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calculator/weather.h"
#include "toolkit/errors.h"

using namespace sky::calc;

namespace {

TEST(Weather, WorkedValues) {
    struct Case {
        int16_t airTemp, windMph, humidity;
        int16_t windChill, humidityIndex, dewPoint;
    } cases[] = {
        {20, 15, 50, -4, 17, 4},
        {0, 30, 40, -48, 1, -19},
        {80, 0, 50, 80, 65, 60},     // warm and calm: no chill
        {-20, 0, 50, 39, -15, -33},  // the cooling index at zero wind warms
        {120, 0, 95, 120, 111, 118},
        {50, 10, 100, 41, 55, 50},   // saturated air: dew point is the air
        {-40, 60, 20, -119, -31, -65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.airTemp << " F " << c.windMph << " mph " << c.humidity << " %");
        WeatherValues w = weatherValues(c.airTemp, c.windMph, c.humidity);
        EXPECT_EQ(w.windChill, c.windChill);
        EXPECT_EQ(w.humidityIndex, c.humidityIndex);
        EXPECT_EQ(w.dewPoint, c.dewPoint);
    }
}

TEST(Weather, HumidityClassSteps) {
    struct Case {
        int16_t humidity;
        int step;
    } cases[] = {{100, 0}, {95, 0}, {94, 2}, {90, 2}, {89, 4}, {80, 4}, {79, 6},
                 {70, 6},  {69, 10}, {60, 10}, {59, 14}, {0, 14}, {-5, 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.humidity);
        EXPECT_EQ(humidityStep(c.humidity), c.step);
    }
}

TEST(Weather, ShownTexts) {
    struct Case {
        int16_t fahrenheit;
        const char* celsius;
    } cases[] = {
        {20, "-6.6"}, {-4, "-20."}, {80, " 26."}, {32, " 0"}, {33, " .55"}, {31, "-.55"},
        {41, " 5.0"},  // the single-precision divisor gives 5.0000001
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fahrenheit);
        EXPECT_EQ(celsiusText(c.fahrenheit), c.celsius);
    }
    EXPECT_EQ(shortText(111), " 11");
    EXPECT_EQ(shortText(4), " 4");
    EXPECT_EQ(shortText(-19), "-19");
    EXPECT_EQ(shortText(-119), "-11");
}

TEST(Weather, EntryValues) {
    struct Case {
        const char* entry;
        std::optional<int16_t> value;
    } cases[] = {
        {"20", 20},        {"", 0},          {"abc", 0},      {" 15mph", 15},
        {"2.5", 2},        {"3.5", 4},       {"-0.5", 0},     {"-20.6", -21},
        {"32767", 32767},  {"-32768", -32768},
        {"32768", std::nullopt}, {"-32768.6", std::nullopt}, {"1E10", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(entryValue(c.entry), c.value);
    }
}

TEST(Weather, PressureOutside27To33Becomes30) {
    struct Case {
        const char* entry;
        int16_t pressure;
    } cases[] = {{"26", 30}, {"34", 30}, {"27", 27}, {"33", 33}, {"29.92", 30}, {"", 30},
                 {"26.5", 30}, {"27.5", 28}, {"33.5", 30}, {"99999", 30}, {"-99999", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(pressureValue(c.entry), c.pressure);
    }
}

TEST(Weather, ResultsBeyond16BitsAndNegativeWindAreRunErrors) {
    auto errorOf = [](auto f) {
        try {
            f();
        } catch (const sky::RunError& e) {
            return e.number;
        }
        return 0;
    };
    EXPECT_EQ(errorOf([] { windChillOf(-32768, 56); }), sky::err::overflow);
    EXPECT_EQ(errorOf([] { dewPointOf(32767, 0); }), sky::err::overflow);
    EXPECT_EQ(errorOf([] { windChillOf(20, -1); }), sky::err::illegalCall);
}

}  // namespace
