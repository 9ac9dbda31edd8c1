#include "navigation/mapcoords.h"

#include <cfloat>
#include <cmath>

#include "navigation/single.h"
#include "toolkit/numtext.h"
#include "toolkit/stripblk.h"

namespace sky::nav {

namespace {

struct Area {
    float parallel;   // standard parallel, degrees
    float meridian;   // central meridian, degrees west
    double apexNorth;
    double northScale;
    double eastOrigin;
    double eastScale;
};

constexpr Area area1{37.829f, 88.831f, 47146.807, 24621.28, 16247.007, 24633.831};
constexpr Area area2{7.78f, 132.209f, 167657.28, 21829.18, 71935.95, 25605.84};
constexpr double areaLimit = 60000;

const Area& areaOf(double east) { return east > areaLimit ? area2 : area1; }

double radians(double degrees) { return degrees * singlePi / 180.0f; }

// The values of an area that both directions use.
struct Cone {
    double n;       // sin of the standard parallel
    double k;       // tan of the standard parallel
    double c;       // tan of (45 - parallel / 2)
};

Cone coneOf(const Area& a) {
    double p = radians(a.parallel);
    return {std::sin(p), std::tan(p), std::tan(radians(45 - a.parallel / 2.0))};
}

}  // namespace

LatLon MAPTOLATLON(float north, float east) {
    const Area& a = areaOf(east);
    const Cone cone = coneOf(a);
    double m = (north - a.apexNorth) / a.northScale;
    double t = (east - a.eastOrigin) / a.eastScale;
    float rho = toSingle(std::sqrt(m * m + t * t));
    // On the apex row (m = 0) the quotient is undefined: take its limit
    // from the south, and 0 at the apex itself.
    double angle = m != 0 ? std::atan(-t / m) : (t > 0 ? 1 : t < 0 ? -1 : 0) * std::atan(1.0) * 2;
    float theta = toSingle(angle / singlePi * 180.0);
    LatLon out;
    out.lon = toSingle(-theta / cone.n + a.meridian);
    float p = toSingle(std::pow(rho * cone.k, 1 / cone.n));
    float psi = toSingle(std::atan(cone.c * p) * 180.0f / singlePi);
    out.lat = toSingle((45 - psi) * 2.0);
    return out;
}

std::optional<MapPoint> latLonToMap(double lat, double lon) {
    if (!(lat > -90 && lat < 90) || !std::isfinite(lon)) return std::nullopt;
    for (int number : {1, 2}) {
        const Area& a = number == 1 ? area1 : area2;
        const Cone cone = coneOf(a);
        // The longitude taken the short way round from the central meridian.
        double offset = std::remainder(lon - a.meridian, 360.0);
        double theta = -offset * cone.n;  // degrees
        if (!(std::fabs(theta) < 90)) continue;
        double p = std::tan(radians(45 - lat / 2)) / cone.c;
        double rho = std::pow(p, cone.n) / cone.k;
        double m = -rho * std::cos(radians(theta));
        double t = rho * std::sin(radians(theta));
        MapPoint point{number, a.apexNorth + m * a.northScale, a.eastOrigin + t * a.eastScale};
        // The area must be the one the inverse picks from the stored East.
        float north = toSingle(point.north), east = toSingle(point.east);
        if (!(north > 0) || !std::isfinite(north) || !std::isfinite(east)) continue;
        if (number == 1 ? (east > 0 && east <= areaLimit) : east > areaLimit) return point;
    }
    return std::nullopt;
}

// Formed in double, stored once in single.
float AirportPosition::minuteLat() const { return static_cast<float>(latDegrees + latMinutes / 60.0); }

float AirportPosition::minuteLon() const { return static_cast<float>(lonDegrees + lonMinutes / 60.0); }

bool hasMapCoords(std::string_view airportName, std::string_view north, std::string_view east) {
    if (airportName.find_first_not_of(' ') == std::string_view::npos) return false;
    auto usable = [](std::string_view text) {
        double v = toolkit::NumValue(text);
        return v > 0 && v <= FLT_MAX;
    };
    return usable(north) && usable(east);
}

AirportPosition mapPosition(float north, float east) {
    using toolkit::floor16;
    using toolkit::NumBare;
    using toolkit::NumText;
    AirportPosition pos;
    LatLon ll = MAPTOLATLON(north, east);
    pos.lat = ll.lat;
    pos.lon = ll.lon;
    pos.latNumText = NumText(pos.lat);
    pos.lonNumText = NumText(pos.lon);
    pos.lonDegrees = floor16(pos.lon);
    pos.lonMinutes = floor16((static_cast<double>(pos.lon) - pos.lonDegrees) * 60);
    pos.lonText = NumText(pos.lonDegrees) + ":" + NumBare(pos.lonMinutes);
    pos.latDegrees = floor16(pos.lat);
    pos.latMinutes = floor16((static_cast<double>(pos.lat) - pos.latDegrees) * 60);
    pos.latText = NumText(pos.latDegrees) + "." + NumBare(pos.latMinutes);
    return pos;
}

std::optional<AirportPosition> airportPosition(std::string_view airportName, std::string& north,
                                               std::string& east) {
    if (!hasMapCoords(airportName, north, east)) return std::nullopt;
    north = toolkit::STRIPBLK(north);
    east = toolkit::STRIPBLK(east);
    return mapPosition(static_cast<float>(toolkit::NumValue(north)), static_cast<float>(toolkit::NumValue(east)));
}

}  // namespace sky::nav
