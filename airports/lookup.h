// The airport lookup of both programs (a number, or the beginning of a
// name searched through its letter index with a match list under the
// prompt), and the planner's airport record screen.
#pragma once

namespace sky::airports {

// Ask for an airport by name or number until one is chosen or the entry
// is empty. On return either currentAirport and airportNumber (1 or more)
// hold the chosen airport, or abandon is set (planner: toolkit::backToMenu;
// calculator: the sunrise feature's flag). The caller has drawn its screen
// with the frame around prompt row 20. The match list and the clean-up
// follow toolkit::manner.
void FINDAIRPORT(bool& abandon);

// The planner's airport record screen for currentAirport. With the heading
// row: clears the screen and shows "AIRPORT FILES", the date and the
// record number; without it: only the record window and the prompt frame,
// on a screen the caller has cleared.
void SHOWAIRPORT(bool withHeading);

}  // namespace sky::airports
