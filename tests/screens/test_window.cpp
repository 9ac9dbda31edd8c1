#include <gtest/gtest.h>

#include "toolkit/screen.h"
#include "toolkit/window.h"

using namespace sky::toolkit;

TEST(Window, MenuWindowFrameAndShadow) {
    resetScreen();
    WINDOW(18, 5, 21, 76, 2, 7, 0, 0, -1, -1, " Menu ");
    EXPECT_EQ(textAt(17, 4, 10), "\xC9[ Menu ]\xCD");
    EXPECT_EQ(charAt(17, 77), 0xBB);
    EXPECT_EQ(charAt(22, 4), 0xC8);
    EXPECT_EQ(charAt(23, 75), 0xB0);
    EXPECT_EQ(attrAt(23, 75), 0);
    EXPECT_EQ(charAt(23, 76), ' ');
}
