// The aircraft database: AIRCRAFT.DAT (236-byte records of 20 text
// fields) and its RECORD.IDX (aircraft number -> record number, 16-bit
// little-endian), in the aircraft directory.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "airports/database.h"
#include "tools/cli.h"

namespace sky::util {

constexpr int AIRCRAFTLENGTH = 236;

struct AircraftField {
    int offset;
    int width;
};
constexpr std::array<AircraftField, 20> AIRCRAFTLAYOUT{{
    {0, 20},   {20, 2},   {22, 5},   {27, 15},  {42, 5},   {47, 5},  {52, 15},
    {67, 4},   {71, 25},  {96, 5},   {101, 6},  {107, 6},  {113, 3}, {116, 4},
    {120, 5},  {125, 10}, {135, 3},  {138, 6},  {144, 50}, {194, 42},
}};

// One aircraft: field 1 name, 3 identification, 6 hours since overhaul,
// 10 fuel (gallons), 13 CG arm (inches), 14 passengers and cargo
// (pounds), 18 empty weight (pounds).
struct Aircraft {
    int number = 0;
    std::array<std::string, 20> fields;
    std::string& field(int n) { return fields[static_cast<size_t>(n - 1)]; }
    const std::string& field(int n) const { return fields[static_cast<size_t>(n - 1)]; }
};

std::string encodeAircraft(const Aircraft& a);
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
