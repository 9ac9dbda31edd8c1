#include "tools/magvar.h"

#include <GeographicLib/MagneticModel.hpp>

#include <unistd.h>

#include "tools/cli.h"

namespace sky::util {

MagneticVariation::MagneticVariation(const std::string& dir) {
    try {
        model_ = std::make_unique<GeographicLib::MagneticModel>(magneticModelName, dir);
    } catch (const std::exception& e) {
        fail(std::string("cannot read the magnetic model: ") + e.what());
    }
}

MagneticVariation::~MagneticVariation() = default;

Variation MagneticVariation::at(double lat, double lon, double year, double metres) const {
    double bx = 0, by = 0, bz = 0, bxt = 0, byt = 0, bzt = 0;
    (*model_)(year, lat, lon, metres, bx, by, bz, bxt, byt, bzt);
    double h = 0, f = 0, d = 0, i = 0, ht = 0, ft = 0, dt = 0, it = 0;
    GeographicLib::MagneticModel::FieldComponents(bx, by, bz, bxt, byt, bzt, h, f, d, i, ht, ft, dt, it);
    return {d, dt};
}

double MagneticVariation::firstYear() const { return model_->MinTime(); }
double MagneticVariation::lastYear() const { return model_->MaxTime(); }

std::string magneticModelDir(const std::string& selfDir) {
    const std::string file = std::string("/") + magneticModelName + ".wmm";
    for (const std::string& dir : {selfDir + "/" SKY_DATA_FROM_BIN, selfDir + "/data", std::string(SKY_BUILD_DATA)})
        if (::access((dir + file).c_str(), R_OK) == 0 && ::access((dir + file + ".cof").c_str(), R_OK) == 0)
            return dir;
    return {};
}

namespace {

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

double decimalYear(int year, int month, int day) {
    static constexpr int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int days = before[month - 1] + (month > 2 && leap(year) ? 1 : 0) + day - 1;
    return year + days / (leap(year) ? 366.0 : 365.0);
}

}  // namespace sky::util
