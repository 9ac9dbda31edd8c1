// An airport's position with the screen's message when it has none: the
// screen half of the map coordinates (navigation/position.cpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "navigation/mapcoords.h"

namespace sky::nav {

// The message on row 22, with its tone and pause, for an airport that
// airportPosition gives no position.
void noMapCoordinates();

}  // namespace sky::nav
