#include <gtest/gtest.h>

#include <cfloat>

#include "navigation/course.h"
#include "toolkit/errors.h"

using namespace sky::nav;

namespace {

// Positions as the dialogues form them: whole degrees + whole minutes / 60.
float minutes(int degrees, int mins) { return static_cast<float>(degrees) + static_cast<float>(mins) / 60.0f; }

TEST(CourseDist, WorkedValues) {
    const float joletLat = minutes(41, 27), joletLon = minutes(88, 2);
    const float halifaxLat = minutes(36, 18), halifaxLon = minutes(77, 58);
    struct Case {
        float lat1, lon1, lat2, lon2;
        float distance;
        int heading;
        const char* label;
        const char* km;
    } cases[] = {
        {joletLat, joletLon, halifaxLat, halifaxLon, 563, 123, "ESE 123\xF8", "1042"},
        {halifaxLat, halifaxLon, joletLat, joletLon, 563, 303, "WNW 303\xF8", "1042"},
        {41.45f, 88, 41.45f, 89, 45, 270, "W 270\xF8", "83"},
        {41.45f, 88, 41.45f, 87, 45, 90, "E 90\xF8", "83"},
        {41, 88, 42, 88, 60, 0, "N 0\xF8", "111"},
        {42, 88, 41, 88, 60, 180, "S 180\xF8", "111"},
        {41, 88, 41, 88, 0, 90, "E 90\xF8", "0"},
        // Across the 180th meridian the short way round, whichever way it
        // is written; half a turn apart stays as it is.
        {10, 179, 10, -179, 118, 270, "W 270\xF8", "218"},
        {10, 179, 10, 181, 118, 270, "W 270\xF8", "218"},
        {10, -179, 10, 179, 118, 90, "E 90\xF8", "218"},
        {52, -57.5f, 62, 231, 2416, 76, "ENE 76\xF8", "4474"},
        {40, 88, -40, 268, 11839, 246, "WSW 246\xF8", "21925"},
        // Poles: the meridians meet.
        {90, 10, 90, 100, 0, 90, "E 90\xF8", "0"},
        {-90, 0, 90, 0, 10819, 0, "N 0\xF8", "20036"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat1 << " " << c.lon1 << " -> " << c.lat2 << " " << c.lon2);
        Course r = COURSEDIST(c.lat1, c.lon1, c.lat2, c.lon2);
        EXPECT_EQ(r.distance, c.distance);
        EXPECT_EQ(r.heading, c.heading);
        CourseTexts t = courseTexts(r);
        EXPECT_EQ(t.headingLabel, c.label);
        EXPECT_EQ(t.headingText, t.headingLabel.substr(t.headingLabel.find(' ') + 1));
        EXPECT_EQ(t.kmText, c.km);
    }
}

TEST(CourseDist, Texts) {
    CourseTexts t = courseTexts({563, 123});
    EXPECT_EQ(t.headingText, "123\xF8");
    EXPECT_EQ(t.headingLabel, "ESE 123\xF8");
    EXPECT_EQ(t.distanceText, "563");
    EXPECT_EQ(t.kmText, "1042");
    // The factor is the single-precision 1.852 (a little below it), the
    // product is not rounded to single: whole multiples of 250 NM lose a km.
    struct Km {
        float distance;
        const char* km;
    } kms[] = {{0, "0"}, {1, "1"}, {249, "461"}, {250, "462"}, {251, "464"},
               {1000, "1851"}, {2700, "5000"}, {10800, "20001"}};
    for (const Km& k : kms) EXPECT_EQ(courseTexts({k.distance, 0}).kmText, k.km) << k.distance;
}

TEST(CourseDist, OverflowingSeparationIsError6) {
    try {
        COURSEDIST(-FLT_MAX, 0, FLT_MAX, 0);
        FAIL() << "no error";
    } catch (const sky::RunError& e) {
        EXPECT_EQ(e.number, sky::err::overflow);
    }
}

TEST(CompassPoint, NamesAndMarkers) {
    struct Case {
        int heading;
        const char* name;
        int row, col;
    } cases[] = {
        {0, "N", 4, 40},      {11, "N", 4, 40},     {12, "NNE", 5, 50},   {33, "NNE", 5, 50},
        {34, "NE", 8, 56},    {56, "NE", 8, 56},    {57, "ENE", 11, 58},  {79, "E", 14, 64},
        {123, "ESE", 17, 58}, {124, "SE", 20, 57},  {147, "SSE", 22, 49}, {180, "S", 23, 39},
        {192, "SSW", 22, 30}, {214, "SW", 20, 22},  {237, "WSW", 17, 16}, {270, "W", 14, 14},
        {303, "WNW", 11, 17}, {304, "NW", 8, 20},   {327, "NNW", 5, 26},  {348, "NNW", 5, 26},
        {349, "N", 4, 40},    {360, "N", 4, 40},
        // Beyond a turn either way: the same point as the heading within it.
        {-20, "NNW", 5, 26},  {400, "NE", 8, 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        CompassPoint p = COMPASSPOINT(c.heading);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.row, c.row);
        EXPECT_EQ(p.col, c.col);
    }
}

}  // namespace
