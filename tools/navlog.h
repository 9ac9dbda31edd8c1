// The magnetic side of skyutil's navigation commands: the variation on a
// date, the exact wind triangle's lines, and the plan's nav log.
#pragma once

#include <string>

#include "planner/plan.h"
#include "tools/cli.h"
#include "tools/magvar.h"

namespace sky::util {

// --date YYYY-MM-DD, or today.
struct ModelDate {
    std::string iso;  // "2025-06-01"
    double year = 0;  // decimal year
};
// Says on standard error when the date lies outside the model's years
// (the figures are still given).
ModelDate modelDate(const Args& a);

// The variation at a position (degrees, north and east positive) at a
// height in metres on a date.
Variation variationOn(double lat, double lon, double metres, const ModelDate& date);

// A variation in degrees with one decimal and E or W ("14.8 E"; "0.0" for none).
std::string variationText(double east);

// A true direction less the east variation, 0 to under 360.
double magneticOf(double trueDegrees, double east);

// |v| with `decimals` places and `plus` or `minus` after it by its sign
// (nothing for one that shows as zero).
std::string signedText(double v, int decimals, const char* plus, const char* minus);

// skyutil plan navlog FILE: the plan (loaded, legs worked out) at its path,
// its airports and navaids those of airportDir.
int planNavlog(const Args& a, planner::FlightPlan& plan, const std::string& path, const std::string& airportDir);

}  // namespace sky::util
