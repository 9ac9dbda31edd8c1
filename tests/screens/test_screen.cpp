#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screentest.h"
#include "toolkit/screen.h"

using namespace sky::toolkit;
using namespace sky::screentest;

namespace {

class Drawing : public ScreenTest {};

TEST_F(Drawing, BoxframeLeavesTheInside) {
    PRINTAT(1, 1, repeat('.', 2000), 7);
    setColour(14, 1);
    BOXFRAME({2, 1, 16, 79}, 0);
    EXPECT_EQ(textAt(2, 1, 79), "\xC9" + repeat('\xCD', 77) + "\xBB");
    EXPECT_EQ(textAt(16, 1, 79), "\xC8" + repeat('\xCD', 77) + "\xBC");
    for (int r = 3; r <= 15; ++r) {
        EXPECT_EQ(charAt(r, 1), 0xBA);
        EXPECT_EQ(charAt(r, 79), 0xBA);
        EXPECT_EQ(textAt(r, 2, 77), repeat('.', 77));
        EXPECT_EQ(attrAt(r, 2), 7);
        EXPECT_EQ(attrAt(r, 79), ATTRIB(14, 1));
    }
    EXPECT_EQ(charAt(2, 80), '.');
    EXPECT_EQ(charAt(1, 1), '.');
    EXPECT_SCREEN_ATTRS("boxframe");
}

TEST_F(Drawing, BoxframeDividers) {
    setColour(7, 0);
    BOXFRAME({5, 10, 15, 30}, 1);
    EXPECT_EQ(textAt(8, 10, 21), "\xCC" + repeat('\xCD', 19) + "\xB9");
    EXPECT_EQ(textAt(13, 10, 21), "\xCC" + repeat('\xCD', 19) + "\xB9");
    EXPECT_EQ(charAt(9, 10), 0xBA);
    EXPECT_EQ(charAt(14, 30), 0xBA);
    EXPECT_SCREEN("boxframe_dividers");
}

TEST_F(Drawing, CenterlineInCurrentColour) {
    setColour(15, 4);
    CENTERLINE(3, std::string("Flight Plan For ") + repeat('x', 36));  // 52 characters
    CENTERLINE(5, "Departure and Destination..");                    // 27
    EXPECT_EQ(charAt(3, 14), 'F');
    EXPECT_EQ(charAt(3, 13), ' ');
    EXPECT_EQ(charAt(5, 26), 'D');
    EXPECT_EQ(attrAt(5, 26), ATTRIB(15, 4));
    EXPECT_EQ(attrAt(5, 25), 7);
    EXPECT_EQ(screen.row, 5);
    EXPECT_EQ(screen.col, 53);
    EXPECT_SCREEN_ATTRS("centerline");
}

TEST_F(Drawing, WipescreenBlanksEverythingInHalfASecond) {
    PRINTAT(1, 1, repeat('#', 2000), 0x4E);
    int presentsBefore = script::state.presents;
    WIPESCREEN(0x17);
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(textAt(r, 1, 80), repeat(' ', 80)) << r;
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(attrAt(r, c), 0x17) << r << "," << c;
    }
    // Paced: about half a second (9.1 ticks), each pass shown.
    EXPECT_NEAR(script::state.clockTicks, 9.1, 0.5);
    EXPECT_GE(script::state.presents - presentsBefore, 8);
}

TEST_F(Drawing, WipescreenGoesFromTheGroupsOuterColumnsInwards) {
    PRINTAT(1, 1, repeat('#', 2000), 0x4E);
    // Per pass, which column of every group of 8 is blanked.
    const int order[8] = {0, 7, 1, 6, 2, 5, 3, 4};
    std::vector<std::string> seen;
    script::state.onPresent = [&](const sky::platform::Grid& g) {
        std::string blanked;
        for (int c = 0; c < 8; ++c) {
            bool all = true;
            for (int r = 0; r < 25; ++r)
                for (int group = 0; group < 10; ++group)
                    all = all && g[r][group * 8 + c].ch == ' ' && g[r][group * 8 + c].attr == 0x17;
            blanked += all ? 'x' : '.';
        }
        seen.push_back(blanked);
    };
    WIPESCREEN(0x17);
    script::state.onPresent = nullptr;
    ASSERT_GE(seen.size(), 8u);
    std::string expect(8, '.');
    for (int pass = 0; pass < 8; ++pass) {
        expect[static_cast<size_t>(order[pass])] = 'x';
        EXPECT_EQ(seen[static_cast<size_t>(pass)], expect) << "pass " << pass + 1;
    }
}

}  // namespace

// Regenerating a golden keeps an attribute block that the file has, even
// from a test that compares the text only: the test that shares the file
// with its attributes still finds them.
TEST_F(Drawing, RegenerationKeepsAnAttributeBlock) {
    PRINTAT(1, 1, "shared", 0x1E);
    const std::string block = std::string(attrMarker) + "\n1e07\n";
    // The text is the screen's, the block the file's.
    EXPECT_EQ(detail::regenerated("old\n" + block, false), detail::currentGolden(false) + block);
    EXPECT_EQ(detail::regenerated("old\n", false), detail::currentGolden(false));
    // A test of the attributes writes the screen's.
    EXPECT_EQ(detail::regenerated("old\n" + block, true), detail::currentGolden(true));
}
