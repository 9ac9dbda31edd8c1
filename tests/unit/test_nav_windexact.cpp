#include <gtest/gtest.h>

#include <cmath>

#include "navigation/windexact.h"

using namespace sky::nav;

namespace {

constexpr double DEG = 3.14159265358979323846 / 180;

TEST(WindExact, ClosedForms) {
    const double across = std::sqrt(100.0 * 100 - 60 * 60);  // 80
    struct Case {
        const char* what;
        double course, tas, from, speed;
        double heading, correction, groundSpeed;
    } cases[] = {
        {"calm", 123, 110, 270, 0, 123, 0, 110},
        {"headwind", 90, 120, 90, 30, 90, 0, 90},
        {"tailwind", 90, 120, 270, 30, 90, 0, 150},
        {"tailwind across north", 10, 100, 190, 25, 10, 0, 125},
        {"crosswind from the right", 0, 100, 90, 60, std::asin(0.6) / DEG, std::asin(0.6) / DEG, across},
        {"crosswind from the left", 0, 100, 270, 60, 360 - std::asin(0.6) / DEG, -std::asin(0.6) / DEG, across},
        {"course 360 is north", 360, 100, 90, 60, std::asin(0.6) / DEG, std::asin(0.6) / DEG, across},
        // The strong wind the planner's approximation misses (it gives 038 and 93).
        {"from 099 at 90", 0, 100, 99, 90, 62.737785, 62.737785, 59.885445},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ExactWind> w = windExact(c.course, c.tas, c.from, c.speed);
        ASSERT_TRUE(w);
        EXPECT_NEAR(w->heading, c.heading, 1e-4);
        EXPECT_NEAR(w->correction, c.correction, 1e-4);
        EXPECT_NEAR(w->groundSpeed, c.groundSpeed, 1e-4);
    }
}

TEST(WindExact, WindsThatCannotBeHeld) {
    struct Case {
        const char* what;
        double course, tas, from, speed;
    } cases[] = {
        {"crosswind above the air speed", 0, 100, 90, 101},
        {"headwind equal to the air speed", 180, 100, 180, 100},
        {"headwind above it", 180, 100, 180, 140},
        {"no air speed", 0, 0, 90, 10},
        {"no air speed and calm", 0, 0, 0, 0},
        {"crosswind equal to the air speed leaves none", 0, 100, 90, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(windExact(c.course, c.tas, c.from, c.speed));
    }
}

// The triangle of air, wind and ground vectors: each side over the sine of
// the angle opposite it is the same, and the air and wind vectors add up
// to the ground vector along the course.
TEST(WindExact, LawOfSinesAndVectorSum) {
    for (double course : {0.0, 37.0, 145.0, 270.0, 359.0})
        for (double from : {0.0, 20.0, 100.0, 181.0, 300.0})
            for (double speed : {5.0, 35.0, 80.0}) {
                const double tas = 120;
                SCOPED_TRACE(testing::Message() << course << " " << from << " " << speed);
                const std::optional<ExactWind> w = windExact(course, tas, from, speed);
                ASSERT_TRUE(w);
                const double windAngle = (from - course) * DEG, wca = w->correction * DEG;
                if (std::fabs(std::sin(windAngle)) > 1e-9) {
                    const double k = tas / std::fabs(std::sin(windAngle));
                    EXPECT_NEAR(speed / std::fabs(std::sin(wca)), k, 1e-6 * k);
                    EXPECT_NEAR(w->groundSpeed / std::fabs(std::sin(windAngle - wca)), k, 1e-6 * k);
                }
                // North and east: air vector plus the wind (blowing towards from + 180).
                const double h = w->heading * DEG, to = (from + 180) * DEG, c = course * DEG;
                const double north = tas * std::cos(h) + speed * std::cos(to);
                const double east = tas * std::sin(h) + speed * std::sin(to);
                EXPECT_NEAR(north, w->groundSpeed * std::cos(c), 1e-9);
                EXPECT_NEAR(east, w->groundSpeed * std::sin(c), 1e-9);
                EXPECT_GE(w->heading, 0);
                EXPECT_LT(w->heading, 360);
            }
}

}  // namespace
