// An airport's position with the screen's message when it has none: the
// screen half of the map coordinates (navigation/position.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "navigation/mapcoords.h"

namespace sky::nav {

// airportPosition, with noMapCoordinates' message on row 22 when there is
// no position.
std::optional<AirportPosition> AIRPORTPOS(std::string_view airportName, std::string& north,
                                          std::string& east);
void noMapCoordinates();

}  // namespace sky::nav
