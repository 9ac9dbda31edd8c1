// The airport lookup of both programs (a number, or the beginning of a
// name searched through its letter index with a match list under the
// prompt), and the planner's airport record screen.
#pragma once

#include <cstdint>
#include <optional>

#include "airports/airportfile.h"

namespace sky::airports {

// The program's one airport record (in the program state): the airport
// the lookup chose last (in the calculator also the loaded aircraft).
extern AirportRecord& currentAirport;

// Ask for an airport by name or number until one is chosen or the entry
// is empty. Gives the chosen airport's number (1 or more), with its record
// in currentAirport, or nothing when the user abandoned the lookup with an
// empty entry. The caller has drawn its screen with the frame around
// prompt row 20. The match list and the clean-up follow toolkit::style.
std::optional<int16_t> FINDAIRPORT();

// The planner's airport record screen for currentAirport, airport number
// airportNumber (0 while none is chosen). With the heading row: clears the
// screen and shows "AIRPORT FILES", the date and the record number;
// without it: only the record window and the prompt frame, on a screen the
// caller has cleared.
void SHOWAIRPORT(bool withHeading, int16_t airportNumber);

}  // namespace sky::airports
