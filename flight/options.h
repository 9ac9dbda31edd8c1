// skyfly's command line: what --help says, and the options it takes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sky::flight {

inline constexpr const char* flyUsage =
    R"(usage: skyfly [OPTIONS] [PLAN]
       skyfly --help | --version

Follows a plan of the planner in flight: the positions a flight simulator
(or gpsd) sends show the current leg, the track and ground speed, the
cross-track distance, the distance and time to the next checkpoint and to
the destination, the altitude, the fuel, and the leg log with each
checkpoint's actual time filled in as it is passed. A full-screen program
for a terminal of 80 columns by 25 rows; with --log, or when standard
output is not a terminal, one line per event instead.

Options:
  --listen ADDR:PORT   receive UDP datagrams there (default 127.0.0.1:49002;
                       XGPS lines and NMEA RMC/GGA sentences, told apart by
                       their content)
  --from ADDR          take datagrams from that sender only
  --gpsd[=HOST[:PORT]] take the positions gpsd gathers (default localhost:2947)
  --replay FILE        play a recording (NMEA or XGPS lines, each line led by
                       its receive time in Unix seconds, or NMEA alone)
  --rate X             replay X times as fast (default 1)
  --track FILE         write the flown track to FILE as a GPX track
  --log                one line per event (takeoff, checkpoints, arrival,
                       loss and return of the feed) instead of the screen
  --json               the event lines as JSON, one object a line
  --help               this text
  --version            the version

Keys: S stores the actual times in the plan file, Esc or Q ends (asking
first when actuals are not stored yet).

It runs in a working directory that holds PARM.OVL (skyutil init DIR makes
one); PLAN is a plan file of the planner (a name alone is looked for in the
plan directory); without it, the plan saved last in the plan directory.

Exit status: 0 ended by the pilot or after arrival (--log), 1 a plan or
feed that cannot be used, 2 a usage error.
See skyfly(1).
)";

}  // namespace sky::flight
