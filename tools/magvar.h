// Magnetic variation by the World Magnetic Model, through GeographicLib's
// magnetic model reader.
#pragma once

#include <memory>
#include <string>

namespace GeographicLib {
class MagneticModel;
}

namespace sky::util {

// The model's files, NAME.wmm and NAME.wmm.cof.
constexpr const char* magneticModelName = "wmm2025";

struct Variation {
    double east = 0;          // degrees, east positive
    double annualChange = 0;  // degrees a year, east positive
};

class MagneticVariation {
public:
    // Reads the model from a directory; fails with a message.
    explicit MagneticVariation(const std::string& dir);
    ~MagneticVariation();
    MagneticVariation(const MagneticVariation&) = delete;
    MagneticVariation& operator=(const MagneticVariation&) = delete;

    // At a position (degrees, north and east positive), a decimal year and
    // a height above the ellipsoid in metres.
    Variation at(double lat, double lon, double year, double metres) const;
    // The years the model is meant for.
    double firstYear() const;
    double lastYear() const;

private:
    std::unique_ptr<GeographicLib::MagneticModel> model_;
};

// The directory holding the model: in the installed tree beside the
// program, in the build tree, or the source tree's build; "" when none.
std::string magneticModelDir(const std::string& selfDir);

// A date as a decimal year: the year and the days before the date over the
// days of its year (2025-07-02 is 2025.4986).
double decimalYear(int year, int month, int day);

}  // namespace sky::util
