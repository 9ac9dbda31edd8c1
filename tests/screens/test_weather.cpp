#include <string>
#include <vector>

#include "calculator/weather.h"
#include "programs/calcmain.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "tests/programstate.h"

using namespace sky::toolkit;
using namespace sky::screentest;
namespace config = sky::config;
namespace calc = sky::calc;

namespace {

class Weather : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        style = &calculatorStyle;
        config::settings = config::Settings{};
        config::settings.textColour = 15;
        config::settings.backColour = 1;
        config::settings.textAttr = ATTRIB(15, 1);
        config::settings.pilotName = config::settings.pilotFirstName = "Jane";
        normal = NormalColours{15, 1};
    }
    static bool weather() { return runFeature(calc::WEATHER); }
    // A fresh run with these keys.
    static bool weatherWith(const char* typed) {
        resetAll();
        normal = NormalColours{15, 1};
        keys(typed);
        return weather();
    }
    // The text centred on a row, as CENTERLINE places it.
    static std::string centred(int row, const std::string& text) {
        const int length = static_cast<int>(text.size());
        return textAt(row, (80 - length) / 2, length);
    }
};

TEST_F(Weather, FirstPrompt) {
    keys("-2");
    EXPECT_FALSE(weather());
    EXPECT_SCREEN_ATTRS("weather_prompt");
}

TEST_F(Weather, PressurePrompt) {
    keys("20\r15\r50\r");
    EXPECT_FALSE(weather());
    EXPECT_SCREEN("weather_pressure");
}

TEST_F(Weather, Results) {
    keys("20\r15\r50\r30\r");
    EXPECT_FALSE(weather());
    EXPECT_SCREEN_ATTRS("weather_results");
}

TEST_F(Weather, ResultRows) {
    struct Case {
        const char* keys;
        std::vector<std::string> rows;  // rows 8 to 11
    } cases[] = {
        {"0\r30\r40\r\r",
         {"Current  0\xF8" "F  -17.\xF8" "C   Velocity  30", "WIND CHILL Temperature = -48\xF8" "F  -44.\xF8" "C",
          "HUMIDITY INDEX Temperature =   1\xF8" "F", "DEW POINT = -19\xF8" "F"}},
        {"80\r\r50\r29.92\r",
         {"Current  80\xF8" "F   26.\xF8" "C   Velocity  0", "WIND CHILL Temperature =  80\xF8" "F   26.\xF8" "C",
          "HUMIDITY INDEX Temperature =   65\xF8" "F", "DEW POINT =  60\xF8" "F"}},
        {"120\r0\r95\r34\r",
         {"Current  120\xF8" "F   48.\xF8" "C   Velocity  0", "WIND CHILL Temperature =  120\xF8" "F   48.\xF8" "C",
          "HUMIDITY INDEX Temperature =   11\xF8" "F", "DEW POINT =  11\xF8" "F"}},
        // Entries are what their numbers read: "x" is 0 humidity.
        {"32.5\r4.5mph\rx\r\r",
         {"Current  32\xF8" "F   0\xF8" "C   Velocity  4", "WIND CHILL Temperature =  32\xF8" "F   0\xF8" "C",
          "HUMIDITY INDEX Temperature =   27\xF8" "F", "DEW POINT = -51\xF8" "F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_FALSE(weatherWith(c.keys));
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const int row = 8 + static_cast<int>(i);
            EXPECT_EQ(centred(row, c.rows[i]), c.rows[i]) << "row " << row << ": " << textAt(row, 10, 61);
        }
    }
}

TEST_F(Weather, KeyAfterResultsReturns) {
    keys("20\r15\r50\r30\rx");
    EXPECT_TRUE(weather());
    EXPECT_TRUE(script::state.keys.empty());
}

TEST_F(Weather, EmptyTemperatureLeavesAtOnce) {
    for (const char* key : {"\r", "\x1b"}) {
        SCOPED_TRACE(key[0] == '\r' ? "Enter" : "Esc");
        resetAll();
        keys(key);
        keys("15\r");
        EXPECT_TRUE(weather());
        EXPECT_EQ(script::state.keys.size(), 3u);  // nothing more was read
        EXPECT_EQ(centred(9, "Enter temperature in \xF8 FAHRENHEIT "), "Enter temperature in \xF8 FAHRENHEIT ");
    }
}

// Entries the computation cannot take are asked again after the tone:
// beyond 16 bits, a negative wind, a wind or humidity whose result would
// not fit 16 bits.
TEST_F(Weather, UnusableEntriesAreAskedAgain) {
    struct Case {
        const char* keys;
        size_t tones;
    } cases[] = {
        {"99999\r20\r-5\r15\r40000\r50\r", 3},
        {"-32768\r56\r0\r100\r", 1},
        {"20\r15\r300\r-300\r50\r", 2},
        {"9000\r15\r0\r100\r", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_FALSE(weatherWith(c.keys));
        EXPECT_EQ(script::state.tones, std::vector<script::Tone>(c.tones, script::Tone{100, 2}));
        EXPECT_EQ(centred(9, "Enter the BAROMETRIC pressure "), "Enter the BAROMETRIC pressure ");
    }
}

TEST_F(Weather, MenuRestoresItsScreen) {
    EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
    const std::string menu = screenText(), menuAttrs = screenAttrs();
    for (const char* run : {"D\r", "D20\r15\r50\r30\rx"}) {
        SCOPED_TRACE(run);
        resetAll();
        style = &calculatorStyle;
        normal = NormalColours{15, 1};
        keys(run);
        EXPECT_FALSE(runFeature([] { sky::programs::CALCMAIN(sky::calc::calcRecords, sky::config::settings); }));
        EXPECT_TRUE(script::state.keys.empty());
        EXPECT_EQ(screenText(), menu);
        EXPECT_EQ(screenAttrs(), menuAttrs);
    }
}

}  // namespace
