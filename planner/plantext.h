// The plan file's text: the name the plan's airports give the file, the
// plan written as file text and file text read back into a plan.
#pragma once

#include <string>
#include <string_view>

#include "planner/plan.h"

namespace sky::planner {

// The file name (no directory) the plan's airports give it: three
// characters of each airportName, "-", ".FPN", as UTF-8 (the name's code
// page 437 characters). Characters a path would act on ('/', '\', NUL, a
// leading '.') become '_'.
std::string planFileName(const FlightPlan& plan);

// The plan as file text: lines 1 to 5 and the checkpoint lines, each
// ending with CR LF.
std::string planFileText(const FlightPlan& plan);

// Reads file text into the plan's stored fields (the airports' ten texts,
// groundSpeed, the fourteen texts, takeoffName, the checkpoints' names and
// distances and checkpointCount); nothing else is touched or derived.
// Checkpoints past MAXCHECKPOINTS are not read; a number item that is no
// number reads as 0. Raises RunError 62 when the text ends inside lines 1
// to 5, 6 for a number too large for its item, 14 for a text item longer
// than 255 characters and 57 for a NUL byte.
void readPlanFileText(std::string_view bytes, FlightPlan& plan);

}  // namespace sky::planner
