#include <gtest/gtest.h>

#include "screentest.h"
#include "toolkit/screen.h"
#include "toolkit/window.h"

using namespace sky::toolkit;
using namespace sky::screentest;

namespace {
class Window : public ScreenTest {};
}  // namespace

TEST_F(Window, MenuWindowFrameAndShadow) {
    WINDOW(18, 5, 21, 76, 2, 15, 1, 0, -1, -1, " Menu ");
    EXPECT_EQ(textAt(17, 4, 10), "\xC9[ Menu ]\xCD");
    EXPECT_EQ(textAt(17, 6, 6), " Menu ");
    EXPECT_EQ(charAt(17, 77), 0xBB);
    EXPECT_EQ(charAt(22, 4), 0xC8);
    EXPECT_EQ(charAt(22, 77), 0xBC);
    EXPECT_EQ(charAt(23, 75), 0xB0);
    EXPECT_EQ(attrAt(23, 75), 0);
    EXPECT_EQ(charAt(23, 76), ' ');
    EXPECT_SCREEN_ATTRS("window_menu");
}
