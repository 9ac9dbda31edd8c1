#include <gtest/gtest.h>

#include "toolkit/screen.h"

using namespace sky::toolkit;

TEST(Attrib, ColourPairs) {
    EXPECT_EQ(ATTRIB(15, 1), 31);
    EXPECT_EQ(ATTRIB(0, 7), 112);
    EXPECT_EQ(ATTRIB(7, 0), 7);
    EXPECT_EQ(ATTRIB(30, 1), 158);
}
