#include <optional>
#include <string>

#include "navigation/rose.h"
#include "screentest.h"

using namespace sky::screentest;
using sky::nav::compassRoseLines;
namespace toolkit = sky::toolkit;

namespace {

TEST(RoseLines, FrameLinesUpOnEveryRow) {
    for (size_t i = 0; i < compassRoseLines.size(); ++i) {
        const std::string& line = compassRoseLines[i];
        const int row = 3 + static_cast<int>(i);
        SCOPED_TRACE(row);
        ASSERT_EQ(line.size(), 61u);  // columns 9 to 69
        auto at = [&](int col) { return static_cast<uint8_t>(line[static_cast<size_t>(col - 9)]); };
        EXPECT_EQ(line.substr(0, 3), "   ");
        EXPECT_NE(at(12), ' ');
        EXPECT_NE(at(69), ' ');
        if (row >= 6 && row <= 21 && row != 14) {
            EXPECT_EQ(at(12), 0xBA);
            EXPECT_EQ(at(69), 0xBA);
            EXPECT_EQ(at(41), 0xB3);
        }
    }
    EXPECT_EQ(static_cast<uint8_t>(compassRoseLines[14 - 3][41 - 9]), 0xFA);  // the centre
}

// Every blinking label hides the rose's own label where its marker is.
TEST(RoseLines, EachMarkerCoversItsLabel) {
    for (int heading = 0; heading <= 360; ++heading) {
        SCOPED_TRACE(heading);
        auto point = sky::nav::COMPASSPOINT(heading);
        std::string label = sky::nav::courseTexts({0, static_cast<int16_t>(heading)}).headingLabel;
        const std::string& line = compassRoseLines[static_cast<size_t>(point.row - 3)];
        const int first = point.col, last = point.col + static_cast<int>(label.size()) - 1;
        // The rose's label: the digits and degree sign that meet the span.
        int begin = 0, end = 0;
        for (int col = 9; col <= 69; ++col) {
            char c = line[static_cast<size_t>(col - 9)];
            bool part = (c >= '0' && c <= '9') || c == '\xF8';
            if (!part) continue;
            int b = col;
            while (col < 69 && line[static_cast<size_t>(col + 1 - 9)] != ' ') ++col;
            if (col >= first && b <= last) begin = b, end = col;
        }
        ASSERT_NE(begin, 0) << "no label under the marker";
        EXPECT_GE(begin, first);
        EXPECT_LE(end, last);
    }
}

class Rose : public ScreenTest {
protected:
    std::string depName = "  LEWIS UNIVERSITY ", destName = "HALIFAX COUNTY   ";
    std::optional<toolkit::Outcome> filed;
    bool run(std::string_view keyList) {
        keys(keyList);
        return runFeature([&] {
            filed = sky::nav::ROSESCREEN({563, 123}, "IL", "NC", depName, destName, "Pat");
        });
    }
};

TEST_F(Rose, ShowsTheCourseAndFiles) {
    toolkit::normal = {15, 1};
    ASSERT_TRUE(run("xy"));
    EXPECT_EQ(filed, toolkit::Outcome::chosen);
    EXPECT_EQ(depName, "LEWIS UNIVERSITY");
    EXPECT_EQ(destName, "HALIFAX COUNTY");
    EXPECT_SCREEN_ATTRS("rose_563_ese");
}

// The blinking label stands at the compass point's marker, the rest of
// rows 4-23, columns 13-68 is yellow on black, and the edges keep the text
// colours.
TEST_F(Rose, BlinkingLabelAtTheMarker) {
    toolkit::normal = {7, 1};
    struct Case {
        int16_t heading;
        int row, col;
        const char* label;
    } cases[] = {
        {0, 4, 40, "N 0\xF8"},       {33, 5, 50, "NNE 33\xF8"}, {45, 8, 56, "NE 45\xF8"},
        {90, 14, 64, "E 90\xF8"},    {180, 23, 39, "S 180\xF8"}, {247, 17, 16, "WSW 247\xF8"},
        {303, 11, 17, "WNW 303\xF8"}, {360, 4, 40, "N 360\xF8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        resetAll();
        toolkit::normal = {7, 1};
        keys("N");
        runFeature([&] { sky::nav::ROSESCREEN({100, c.heading}, "IL", "NC", depName, destName, "Pat"); });
        const int width = static_cast<int>(std::string(c.label).size());
        EXPECT_EQ(toolkit::textAt(c.row, c.col, width), c.label);
        EXPECT_EQ(toolkit::textAt(4, 15, width), c.label);
        for (int row = 1; row <= 25; ++row)
            for (int col = 1; col <= 80; ++col) {
                const bool label = row == c.row && col >= c.col && col < c.col + width;
                const bool yellow = row >= 4 && row <= 23 && col >= 13 && col <= 68;
                const int want = label ? 0x8E : yellow ? 0x0E : 0x17;
                ASSERT_EQ(toolkit::attrAt(row, col), want) << row << "," << col;
            }
    }
}

// A first name too long for the bottom row is cut: the question stays whole.
TEST_F(Rose, ALongFirstNameLeavesTheQuestionWhole) {
    const std::string name(200, 'M');
    keys("y");
    ASSERT_TRUE(runFeature([&] { sky::nav::ROSESCREEN({563, 123}, "IL", "NC", depName, destName, name); }));
    EXPECT_EQ(toolkit::textAt(25, 1, 80), std::string(36, 'M') + ", do you want to file this FLIGHT PLAN (Y-N)");
}

TEST_F(Rose, NoGoesBackToTheMenu) {
    ASSERT_TRUE(run("N"));
    EXPECT_EQ(filed, toolkit::Outcome::backToMenu);
}

}  // namespace
