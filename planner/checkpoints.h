// Checkpoints and the leg log: the entry of the route's checkpoints, the
// log table with its empty column for the actual times, and the summary
// (their lines come from planner/leglog.h).
#pragma once

#include "planner/leglog.h"
#include "planner/plan.h"
#include "settings/settings.h"

namespace sky::planner {

// The plan menu's Checkpoints: entry first when freshCheckpoints is set,
// otherwise the stored log; then the summary and the offer to start over.
// The wind window on the way saves the plan by the settings.
void CHECKPOINTS(PlannerRecords& records, const config::Settings& settings);

// Shows the log; the number of the last checkpoint
// shown (0 when none).
int LEGLOG(const FlightPlan& plan);

}  // namespace sky::planner
