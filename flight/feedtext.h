// Readers of the position feeds, told apart by content: NMEA 0183 RMC and
// GGA sentences (any talker, checksum required) and the ForeFlight XGPS
// line. Pure: text in, readings out; nothing read is trusted unchecked.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "flight/fix.h"

namespace sky::flight {

enum class FeedKind { none, nmea, xgps, gpsd };
// "NMEA", "XGPS", "gpsd" ("" for none).
std::string_view feedName(FeedKind kind);

// What was wrong with a line or a datagram, counted and shown.
enum class Problem { none, checksum, fields, range, oversize, binary, unknown };
constexpr std::size_t problemCount = 7;
// "checksum", "missing fields", "out of range", "oversize", "binary", "unknown".
std::string_view problemName(Problem p);

struct Reading {
    enum class Kind { position, ignored, bad } kind = Kind::ignored;
    FeedKind feed = FeedKind::none;
    Fix fix;                       // kind position
    Problem problem = Problem::none;  // kind bad
};

// The largest datagram taken (NMEA allows 82 characters a sentence; a
// datagram may hold a few).
constexpr std::size_t maxDatagram = 1024;

// One sentence or line, its line end taken off or not. A valid sentence
// of another type (GSA, GSV...) or an RMC without a fix is ignored.
Reading readSentence(std::string_view line);
// A datagram: each of its lines (an oversize or binary one is one bad
// reading; empty lines are passed over).
std::vector<Reading> readDatagram(std::string_view bytes);

// Unix seconds of a UTC civil date and time.
double unixSeconds(int year, int month, int day, double secondsOfDay);

}  // namespace sky::flight
