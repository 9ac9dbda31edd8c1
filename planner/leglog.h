// The leg log's computing half, shared by the screen and the printed page:
// the running figures, the log's lines and the summary's texts.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "planner/plan.h"

namespace sky::planner {

// The plan has a ground speed above 10 and a fuel burn above 0.
bool PLANCOMPLETE(const FlightPlan& plan);

// The running figures of one checkpoint: the distance still to go after
// it, and the time (minutes) and fuel from the takeoff to it.
struct LegRow {
    float toGo = 0;
    float cumTime = 0;
    float cumFuel = 0;
};

// The leg log's figures, worked out from the plan in single precision.
// checkpointTotal is the sum of the leg distances of the checkpoints
// LEGCALC last worked out (legsWorkedOut; 0 before it has run). rows[i]
// belongs to checkpoint i, 1 to checkpointCount: toGo is checkpointTotal
// less the leg distances up to and including it, cumTime and cumFuel the
// sums of legTime and legFuel up to it. rows[0] is the start, all 0.
struct LegFigures {
    float checkpointTotal = 0;
    std::array<LegRow, maxCheckpoints + 1> rows{};
};
LegFigures legFigures(const FlightPlan& plan);

// The number of checkpoints the log shows: it stops after the first one
// whose toGo or legDistance is 0, or after the last one.
int logLength(const FlightPlan& plan);

// Whole hours and remaining minutes of a cumulative time in minutes: the
// time rounded to whole minutes (halves to even), then divided by 60 with
// the quotient truncated. Worked in double, so no time is too long for it.
struct HoursMinutes {
    double hours;
    double minutes;
};
HoursMinutes splitTime(float minutes);

// The template lines of the log.
std::string headerLine(const FlightPlan& plan);
std::string takeoffLine(const FlightPlan& plan, const LegFigures& figures);
std::string legLine(const Checkpoint& c, std::string_view actual = "_____");
std::string checkpointLine(const Checkpoint& c, const LegRow& row, std::string_view actual = "_____");

// The TIME ACTUAL texts of a plan that holds actual times (the follower's):
// the takeoff's clock time (UTC, "22:39") before "T'OFF", and for each
// checkpoint passed the leg's whole minutes (" 4") and the time since
// takeoff (" 0:04"); "_____" where a time is not known.
struct ActualTexts {
    std::string takeoff = "_____";
    std::string leg = "_____", cumulative = "_____";
};
ActualTexts actualTexts(const FlightPlan& plan, int i);

// The log from the header to the last checkpoint shown, with `rule`
// between its parts.
std::vector<std::string> logLines(const FlightPlan& plan, std::string_view rule);

// The summary box's texts: rows 9, 10, 11, then the centred rows 13-18.
std::vector<std::string> summaryTexts(const FlightPlan& plan, int k);

}  // namespace sky::planner
