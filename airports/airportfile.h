// The airport database: AIRPORT.DAT (267-byte records of 20 text fields),
// RECORD.IDX (airport number -> record number) and the letter indexes
// A.IDX .. Z.IDX (record 1: V, the last record in use; records 2..V:
// airport numbers). All of them lie in one directory, the airportPath of
// the settings, given to every reader; every file is opened and closed
// around one operation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky::airports {

// One airport: the 20 fields as fixed-width texts, exactly as stored
// (trailing blanks included); empty in a new record.
struct AirportRecord {
    std::string airportName;   //  1: offset   0, width 20
    std::string state;         //  2:         20,        2
    std::string altitude;      //  3:         22,        5
    std::string activeRunway;  //  4:         27,        6
    std::string north;         //  5:         33,        5
    std::string east;          //  6:         38,        5
    std::string info7;         //  7:         43,       13
    std::string info8;         //  8:         56,       13
    std::string info9;         //  9:         69,       25
    std::string info10;        // 10:         94,       15
    std::string atis;          // 11:        109,        6
    std::string info12;        // 12:        115,        6
    std::string info13;        // 13:        121,       15
    std::string vor;           // 14:        136,        6
    std::string info15;        // 15:        142,       15
    std::string adf;           // 16:        157,        6
    std::string info17;        // 17:        163,        6
    std::string info18;        // 18:        169,        6
    std::string notes;         // 19:        175,       50
    std::string info20;        // 20:        225,       42

    // Field n (1-20) in file order.
    std::string& field(int n);
    const std::string& field(int n) const;
};

constexpr int airportFieldCount = 20;
constexpr int airportRecordLength = 267;

struct FieldLayout {
    int offset;
    int width;
};
// Offsets and widths of fields 1-20 (index 0 is field 1).
constexpr std::array<FieldLayout, airportFieldCount> airportLayout{{
    {0, 20},   {20, 2},   {22, 5},   {27, 6},   {33, 5},   {38, 5},   {43, 13},
    {56, 13},  {69, 25},  {94, 15},  {109, 6},  {115, 6},  {121, 15}, {136, 6},
    {142, 15}, {157, 6},  {163, 6},  {169, 6},  {175, 50}, {225, 42},
}};

// Airport n, or nothing when the number has no airport: a number of 0 or
// less, a RECORD.IDX entry of 0 or less, a number beyond RECORD.IDX's end
// or a missing RECORD.IDX. A record beyond AIRPORT.DAT's end reads as 20
// empty fields. Other failures (a missing directory, a read error) raise
// the RunError of the errno.
// dir is the directory prefix (airportPath) of the files.
std::optional<AirportRecord> READAIRPORT(const std::string& dir, int n);
// READAIRPORT into record, whose texts keep their storage (a search reads
// thousands): false, with the record as it was, when the number has no
// airport.
bool readAirportInto(const std::string& dir, int n, AirportRecord& record);

// While one exists, READAIRPORT of its directory reads RECORD.IDX and AIRPORT.DAT through
// files opened once, for the length of one name search, instead of opening
// and closing them around every read; the files are read in blocks of
// records, so that a search in file order takes few system calls. Opening
// raises as READAIRPORT would (a missing file reads as empty).
class AirportSession {
public:
    explicit AirportSession(const std::string& dir);
    ~AirportSession();
    AirportSession(const AirportSession&) = delete;
    AirportSession& operator=(const AirportSession&) = delete;
    void close();

private:
    bool closed_ = false;
};

// A record's bytes as fields (a short buffer gives empty or cut fields),
// and a record as its 267 bytes (fields padded with blanks or cut).
AirportRecord decodeAirport(std::string_view bytes);
std::string encodeAirport(const AirportRecord& record);

// The file of that name in the directory prefix dir, ready for the host
// (hostPath applied).
std::string airportFile(const std::string& dir, std::string_view name);
// The letter index file of a letter ("K.IDX").
std::string letterIndexName(char letter);

// The airport numbers RECORD.IDX can hold (its size in records, at most
// 32767); 0 without the file.
int recordIndexSize(const std::string& dir);

// A letter index, read whole for one name search. A missing file is
// empty. last() is V clamped to the records the file holds: entries are
// records 2..last(); below 2 means none.
class LetterIndex {
public:
    LetterIndex(const std::string& dir, char letter);
    LetterIndex(const LetterIndex&) = delete;
    LetterIndex& operator=(const LetterIndex&) = delete;

    int last() const { return last_; }
    // The airport number in record i (2..last()).
    int16_t entry(int i) const;
    void close();

private:
    std::vector<char> bytes_;
    int last_ = 0;
};

}  // namespace sky::airports
