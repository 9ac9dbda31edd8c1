// The aircraft database: AIRCRAFT.DAT (236-byte records of 20 text fields)
// and its RECORD.IDX (aircraft number -> record number, 16-bit
// little-endian), both in one directory (the aircraftPath of the
// settings). The calculator only reads
// them; skyutil writes them through the same record codec.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "airports/airportfile.h"

namespace sky::calc {

constexpr int aircraftRecordLength = 236;
constexpr int aircraftFieldCount = 20;

// Offsets and widths of fields 1-20 (index 0 is field 1). Field 1 name,
// 3 identification, 6 hours since overhaul, 10 fuel (gallons), 13 CG arm
// (inches), 14 passengers and cargo (pounds), 18 empty weight (pounds).
constexpr std::array<airports::FieldLayout, aircraftFieldCount> aircraftLayout{{
    {0, 20},   {20, 2},   {22, 5},   {27, 15},  {42, 5},   {47, 5},  {52, 15},
    {67, 4},   {71, 25},  {96, 5},   {101, 6},  {107, 6},  {113, 3}, {116, 4},
    {120, 5},  {125, 10}, {135, 3},  {138, 6},  {144, 50}, {194, 42},
}};

// The 20 fields of one aircraft, field n at index n - 1.
using AircraftFields = std::array<std::string, aircraftFieldCount>;

// A record's bytes as fields, taken unchanged (a short buffer gives empty
// or cut fields), and fields as a record's 236 bytes (padded with blanks
// or cut to their widths).
AircraftFields decodeAircraft(std::string_view bytes);
std::string encodeAircraft(const AircraftFields& fields);

// Record k (from 1) of an index image of 16-bit little-endian records;
// 0 for k below 1 and beyond the last whole record.
int16_t indexRecord(std::string_view index, long k);

enum class AircraftRead {
    Loaded,      // the fields hold aircraft n
    NoAircraft,  // no aircraft has that number
    PathError,   // RECORD.IDX or AIRCRAFT.DAT is not in the directory
};
struct AircraftLoad {
    AircraftRead status;
    AircraftFields fields{};  // the aircraft's when Loaded, empty otherwise
};

// Aircraft n from the directory prefix dir. A RECORD.IDX entry of 0 or less, a number
// beyond its end and a record wholly beyond the end of AIRCRAFT.DAT give
// NoAircraft. A file that exists but cannot be read raises its RunError.
AircraftLoad loadAircraft(const std::string& dir, int n);

// The 20 fields of an airport record, field n at index n - 1: what the
// calculator's one 20-field record holds after the sunrise tool's lookup.
AircraftFields recordFields(const airports::AirportRecord& record);

}  // namespace sky::calc
