/*
 * Checks the heading and ground speed that WINDTRIANGLE derives from course, airspeed and wind,
 * and the error it raises when a value leaves 16 bits.
 */
#include <gtest/gtest.h>

#include "navigation/wind.h"
#include "toolkit/errors.h"

using namespace sky::nav;

namespace {

// The wind is named by where it comes from: from 360 on course 360 it slows 100 to 80, from behind
// it adds 30. A headwind stronger than the airspeed gives a negative ground speed, 80 - 100 = -20.
TEST(WindTriangle, WorkedValues) {
    struct Case {
        int16_t course, tas, from, speed;
        int16_t heading, groundSpeed;
    } cases[] = {
        {90, 120, 0, 20, 80, 118},  // 80.5 goes to the even 80
        {360, 100, 360, 20, 360, 80},
        {0, 100, 180, 30, 0, 130},
        {45, 150, 90, 25, 51, 131},
        {270, 100, 300, 40, 278, 64},
        {10, 120, 350, 20, 7, 101},
        {180, 80, 180, 100, 180, -20},
        {0, 0, 90, 10, 90, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.course << " " << c.tas << " " << c.from << " " << c.speed);
        WindResult r = WINDTRIANGLE(c.course, c.tas, c.from, c.speed);
        EXPECT_EQ(r.heading, c.heading);
        EXPECT_EQ(r.groundSpeed, c.groundSpeed);
    }
}

TEST(WindTriangle, ResultsBeyond16BitsAreError6) {
    struct Case {
        int16_t course, tas, from, speed;
    } cases[] = {
        {0, 32767, 0, 100},      // along-track sum
        {0, 100, 270, -32768},   // cross-track component
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.course << " " << c.tas << " " << c.from << " " << c.speed);
        try {
            WINDTRIANGLE(c.course, c.tas, c.from, c.speed);
            // ADD_FAILURE records the miss and lets the loop go on to the next row, where FAIL
            // would leave the test.
            ADD_FAILURE() << "no error";
        } catch (const sky::RunError& e) {
            EXPECT_EQ(e.number, sky::err::overflow);
        }
    }
}

}  // namespace
