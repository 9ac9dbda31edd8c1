// Simulator map coordinates (North, East) and geographic positions, both
// ways, and the position of an airport record with its texts.
// Latitude is north-positive, longitude west-positive, in degrees.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sky::nav {

struct LatLon {
    float lat = 0;
    float lon = 0;
};

// Map coordinates to latitude and longitude; East above 60000 is area 2.
// Defined for every finite input (the apex row included).
LatLon MAPTOLATLON(float north, float east);

// Map coordinates of a position and the area (1 or 2) they belong to.
struct MapPoint {
    int area = 0;
    double north = 0;
    double east = 0;
};
// The inverse of MAPTOLATLON: area 1 when it gives 0 < East <= 60000 and
// North > 0, else area 2 when it gives East > 60000 and North > 0; no
// value when the position lies outside both map areas. Longitudes are taken
// the short way round (-174 and 186 are the same meridian). One map unit is
// about 0.0026 degrees: keep at least one decimal when storing them as
// text, or the position moves by up to 0.0013 degrees.
std::optional<MapPoint> latLonToMap(double lat, double lon);

struct AirportPosition {
    float lat = 0, lon = 0;
    std::string latNumText, lonNumText;      // " 41.45813"
    int16_t latDegrees = 0, lonDegrees = 0;  // rounded down
    int16_t latMinutes = 0, lonMinutes = 0;  // whole minutes, rounded down
    std::string latText;                     // " 41.27"
    std::string lonText;                     // " 88:2"
    // The whole-minute position that enters the course computation
    // (degrees + minutes / 60 in single precision).
    float minuteLat() const;
    float minuteLon() const;
};

// Whether a record with these fields has map coordinates: a name, and
// North and East whose values are above 0 (and within single range).
bool hasMapCoords(std::string_view airportName, std::string_view north, std::string_view east);

// The position and texts of map coordinates (no checks, no screen).
AirportPosition mapPosition(float north, float east);

// The position of an airport record: none without coordinates; otherwise
// it strips north and east in place (the record keeps the stripped texts)
// and converts them.
std::optional<AirportPosition> airportPosition(std::string_view airportName, std::string& north,
                                               std::string& east);

}  // namespace sky::nav
