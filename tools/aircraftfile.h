// skyutil's side of the aircraft database: listing, adding and the sample
// aircraft of a new working directory. The record layout and its codec
// are the calculator's (calculator/aircraft.h).
#pragma once

#include <string>
#include <vector>

#include "airports/database.h"
#include "calculator/aircraft.h"
#include "tools/cli.h"

namespace sky::util {

// One aircraft: field 1 name, 3 identification, 6 hours since overhaul,
// 10 fuel (gallons), 13 CG arm (inches), 14 passengers and cargo
// (pounds), 18 empty weight (pounds).
struct Aircraft {
    int number = 0;
    calc::AircraftFields fields;
    std::string& field(int n) { return fields[static_cast<size_t>(n - 1)]; }
    const std::string& field(int n) const { return fields[static_cast<size_t>(n - 1)]; }
};

// The aircraft RECORD.IDX names, in number order (dir: a prefix).
std::vector<Aircraft> readAircraft(const std::string& dir);
// Stage a whole aircraft database: aircraft k is list[k - 1].
void stageAircraft(airports::StagedFiles& files, const std::string& dir, const std::vector<Aircraft>& list);
// Add one aircraft as the next number; returns its number.
int appendAircraft(const std::string& dir, const Aircraft& a);
// A few real aircraft for a new working directory.
std::vector<Aircraft> sampleAircraft();

// Options of "aircraft add", checked against the field widths.
std::string textOption(const Args& a, const std::string& name, int field);
std::string numberOption(const Args& a, const std::string& name, int field, bool required);

}  // namespace sky::util
