// Distance and initial heading between two positions, the compass point
// of a heading, and the texts shown for them.
#pragma once

#include <cstdint>
#include <string>

namespace sky::nav {

struct Course {
    float distance = 0;   // whole nautical miles, rounded down
    int16_t heading = 0;  // degrees 0-360
};

// From the departure (lat1, lon1) to the destination (lat2, lon2), degrees,
// north- and west-positive; longitudes more than half a turn apart are joined
// the short way round. Raises error 6 when a separation overflows.
Course COURSEDIST(float lat1, float lon1, float lat2, float lon2);

struct CompassPoint {
    int index = 0;     // 0 N .. 15 NNW
    std::string name;  // "ESE"
    int row = 0;       // where its label is on the rose
    int col = 0;
};
CompassPoint COMPASSPOINT(int heading);

// The texts of a course: "123\xF8", "ESE 123\xF8", "563", "1042".
struct CourseTexts {
    std::string headingText;
    std::string headingLabel;
    std::string distanceText;
    std::string kmText;
};
CourseTexts courseTexts(const Course& course);

}  // namespace sky::nav
