// The name search that the lookup dialogue and skyutil share: the airports
// whose names begin with a key, through the letter index of its first
// letter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "airports/airportfile.h"

namespace sky::airports {

// A match: its airport number and record.
using NameMatch = std::function<void(int16_t number, const AirportRecord& record)>;
// Asked before each record is read; true ends the search there.
using SearchStop = std::function<bool()>;

// The airports of dir whose names begin with key, which is written as the
// names are stored (code page 437, upper case, at most 20 characters).
// A key beginning with A-Z walks that letter's index in its order; no
// index holds the names beginning otherwise, so any other key looks at
// every record in number order. Each record read passes through record,
// which holds the last one read at the end (a number without an airport
// leaves it as it was); found gets each match. An empty key finds nothing.
void searchNames(const std::string& dir, std::string_view key, AirportRecord& record, const NameMatch& found,
                 const SearchStop& stop = nullptr);

// The ident of a record: the first word of its notes, as the import
// writes it (none when the notes begin with a blank).
std::string_view identOf(const AirportRecord& a);

// The numbers of the airports of dir whose ident is `ident` but for the
// case of a-z, in number order, each record read passing through record;
// stop as for searchNames. An empty ident finds nothing.
std::vector<int16_t> searchIdent(const std::string& dir, std::string_view ident, AirportRecord& record,
                                 const SearchStop& stop = nullptr);

}  // namespace sky::airports
