// The airport lookup of both programs (a number, or the beginning of a
// name searched through its letter index with a match list under the
// prompt), and the planner's airport record screen.
#pragma once

#include <cstdint>
#include <optional>

#include "airports/airportfile.h"
#include "settings/settings.h"

namespace sky::airports {

// What a lookup ends with: the chosen airport's number (1 or more) and its
// record, or no number when the user abandoned the lookup with an empty
// entry; the record is then the last one the lookup read (empty when it
// read none), which the calculator's loading sheet shows.
struct AirportLookup {
    std::optional<int16_t> number;
    AirportRecord record;
};

// Ask for an airport of the settings' airport directory by name or number
// until one is chosen or the entry is empty. The caller has drawn its
// screen with the frame around prompt row 20. The match list and the
// clean-up follow toolkit::style.
AirportLookup FINDAIRPORT(const config::Settings& settings);

// The planner's airport record screen for the record of airport number
// airportNumber (0 while none is chosen). With the heading row: clears the
// screen and shows "AIRPORT FILES", the date and the record number;
// without it: only the record window and the prompt frame, on a screen the
// caller has cleared.
void SHOWAIRPORT(const AirportRecord& airport, bool withHeading, int16_t airportNumber);

}  // namespace sky::airports
