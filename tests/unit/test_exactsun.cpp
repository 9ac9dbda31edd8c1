// Exact sunrise and sunset against an ephemeris: XEphem's (PyEphem 4.1,
// the almanac convention: upper limb, 34' of refraction, no pressure
// model), at airports of the database through the years and seasons.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/exactsun.h"

namespace {

using sky::util::ExactSun;
using sky::util::exactSunTimes;

TEST(ExactSun, WithinAMinuteOfTheEphemeris) {
    struct Case {
        const char* airport;
        double lat, lon;
        int date[3];
        int zoneHours;
        double rise, set;  // the ephemeris: minutes after 00:00 UTC of the date
    } cases[] = {
        {"KSEA", 47.448364, -122.311714, {2025, 1, 15}, 8, 951.83, 1486.25},
        {"KMIA", 25.792068, -80.290619, {2025, 3, 20}, 5, 684.76, 1412.54},
        {"KBOS", 42.363041, -71.004074, {2025, 6, 21}, 4, 547.36, 1464.46},
        {"PANC", 61.173687, -149.995789, {2025, 9, 23}, 10, 947.86, 1674.96},
        {"PAFA", 64.814636, -147.85585, {2025, 12, 21}, 9, 1198.57, 1421.06},
        {"PABR", 71.284851, -156.76384, {2026, 2, 10}, 10, 1178.12, 1545.79},
        {"PHNL", 21.321129, -157.92514, {2026, 4, 30}, 10, 961.30, 1736.67},
        {"KDEN", 39.861057, -104.67144, {2026, 7, 4}, 7, 695.72, 1590.40},
        {"KLAX", 33.942242, -118.408989, {2026, 10, 31}, 7, 852.35, 1501.70},
        {"KMSP", 44.8825, -93.222931, {2027, 1, 2}, 6, 830.75, 1363.27},
        {"KDFW", 32.897198, -97.03894, {2027, 5, 15}, 6, 689.13, 1520.33},
        {"KATL", 33.635513, -84.427086, {2027, 8, 20}, 5, 663.30, 1458.38},
        {"KORD", 41.979462, -87.904243, {2027, 11, 11}, 5, 756.39, 1354.41},
        {"KPHX", 33.43512, -112.006744, {2028, 2, 29}, 7, 836.65, 1524.56},
        {"KSLC", 40.785252, -111.979942, {2028, 6, 1}, 7, 718.51, 1613.66},
        {"PAJN", 58.355522, -134.574753, {2029, 3, 3}, 9, 946.51, 1594.73},
        {"KBGR", 44.806812, -68.827652, {2029, 9, 9}, 4, 607.40, 1376.71},
        {"KJFK", 40.640472, -73.780212, {2030, 12, 1}, 4, 719.62, 1288.56},
        {"KSAN", 32.733562, -117.190514, {2024, 7, 15}, 7, 772.13, 1617.29},
        {"PAOM", 64.511223, -165.445526, {2031, 10, 10}, 11, 1058.34, 1677.62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.airport);
        const ExactSun sun = exactSunTimes(c.lat, c.lon, c.date[0], c.date[1], c.date[2], c.zoneHours);
        ASSERT_EQ(sun.kind, ExactSun::Kind::risesAndSets);
        EXPECT_LE(std::fabs(sun.riseUtc - c.rise), 1.0) << sun.riseUtc;
        EXPECT_LE(std::fabs(sun.setUtc - c.set), 1.0) << sun.setUtc;
    }
}

TEST(ExactSun, PolarDayAndNight) {
    // Utqiagvik (PABR): the sun stays up at midsummer, down at midwinter
    // (the ephemeris says always up, never up); near the edges a day has a
    // sunrise without a sunset.
    EXPECT_EQ(exactSunTimes(71.284851, -156.76384, 2027, 6, 21, 10).kind, ExactSun::Kind::polarDay);
    EXPECT_EQ(exactSunTimes(71.284851, -156.76384, 2027, 12, 21, 10).kind, ExactSun::Kind::polarNight);
    EXPECT_EQ(exactSunTimes(-77.85, 166.67, 2027, 12, 21, -11).kind, ExactSun::Kind::polarDay);  // McMurdo
    EXPECT_EQ(exactSunTimes(71.284851, -156.76384, 2027, 5, 10, 10).kind, ExactSun::Kind::risesOnly);
    // At the equator, about twelve hours apart all year.
    const ExactSun quito = exactSunTimes(0, -78.5, 2027, 3, 20, 5);
    EXPECT_NEAR(quito.setUtc - quito.riseUtc, 12 * 60 + 7, 2);
}

}  // namespace
