// Airports as a user names them on skyutil's command line: a record
// number, or an ident (the first word of the notes, as the import writes
// it). Read through READAIRPORT and the record layout; the name search is
// not touched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "airports/airportfile.h"
#include "airports/namesearch.h"
#include "navigation/mapcoords.h"

namespace sky::util {

// The airport directory a command works on: words[at] when given (it must
// be a directory), else that of ./PARM.OVL; it must hold an airport
// database.
std::string airportDir(const std::vector<std::string>& words, size_t at);
// The airport directory for a message.
std::string whereAirports(const std::string& dir);

// Whether two texts are the same but for the case of a-z.
bool sameLetters(std::string_view a, std::string_view b);

// The numbers of the airports of dir whose ident is `ident` (any case),
// in number order, among numbers 1 to `last`.
std::vector<int> findIdent(const std::string& dir, std::string_view ident, int last);

// The airport a word names, and its record: a word of digits is a record
// number, anything else an ident. Fails with a message when there is no
// such airport.
struct NamedAirport {
    int number = 0;
    airports::AirportRecord record;
};
NamedAirport lookupAirport(const std::string& dir, const std::string& word);

// The position of a record's map coordinates; none without them.
std::optional<nav::AirportPosition> positionOf(const airports::AirportRecord& a);

// The name of a record's field 1 to 20 ("airportName", "altitudeFt");
// nullptr for a field neither program uses.
const char* fieldName(int field);

// A record as JSON, the same keys from every command: number, ident, the
// fields by name (altitudeFt, north and east as numbers), "spare" (the
// ten fields neither program uses, in record order), lat, lon and the
// planner's position text.
std::string airportJson(int number, const airports::AirportRecord& a);

// A key typed on the command line (UTF-8) as the database holds names:
// code page 437, upper case (accented letters included), cut to 20.
std::string nameKey(const std::string& typed);

}  // namespace sky::util
