// The sample plan of a new working directory: made as the planner makes a
// plan, written by its own writer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "airports/airportfile.h"

namespace sky::util {

struct PlanFile {
    std::string name;   // the planner's file name, UTF-8
    std::string bytes;  // the file text
};

// A flight from Dallas Love Field (KDAL) to Will Rogers World (KOKC) with
// two checkpoints, the legs as the planner works them out; none when the
// list has not both. Airport k is records[k - 1]. Uses the planner's plan.
std::optional<PlanFile> samplePlan(const std::vector<airports::AirportRecord>& records);

}  // namespace sky::util
