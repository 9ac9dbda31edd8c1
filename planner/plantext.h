// The plan file's text: the name the plan's airports give the file, the
// plan written as file text and file text read back into a plan.
#pragma once

#include <string>
#include <string_view>

#include "planner/plan.h"
#include "planner/planfields.h"

namespace sky::planner {

// The file name (no directory) the plan's airports give it: three
// characters of each airportName, "-", ".FPN", as UTF-8 (the name's code
// page 437 characters). Characters a path would act on ('/', '\', NUL, a
// leading '.') become '_'.
std::string planFileName(const FlightPlan& plan);

// The plan as file text: lines 1 to 5 and the checkpoint lines, each
// ending with CR LF, the texts of the form table's fields in the places
// its fileItem numbers give. When a text added to the form later
// (addedItem) is not empty, a last line of those texts follows the
// checkpoints, and the fifth line then counts the checkpoint lines
// written, so that every reader stops before it; otherwise the file is
// as the layout before the addition writes it. Lines that later layouts
// added follow, each led by its quoted tag and written only when it has
// something to keep (the fifth line then counts the lines written too):
// "POSITIONS", then the number, latitude and longitude of each checkpoint
// whose position is known, as the shortest texts that read back exactly;
// "ACTUALS", then 0 and the actual takeoff time, and the number and the
// time of each checkpoint passed (UTC, "2027-01-03T22:42:52Z"), when the
// plan has an actual takeoff.
std::string planFileText(const FlightPlan& plan, PlanFormTable table = planFormTable);

// Reads file text into the plan's stored fields (the airports' ten texts,
// groundSpeed, the form table's texts, takeoffName, the checkpoints' names
// and distances and checkpointCount); nothing else is touched or derived.
// An added text the file does not hold (it was written before the
// addition) reads as empty. The tagged lines after them are read by their
// tags (an unknown tag is passed over); positions the file does not give
// are cleared.
// Checkpoints past MAXCHECKPOINTS are not read; a number item that is no
// number reads as 0. Raises RunError 62 when the text ends inside lines 1
// to 5, 6 for a number too large for its item, 14 for a text item longer
// than 255 characters and 57 for a NUL byte.
void readPlanFileText(std::string_view bytes, FlightPlan& plan, PlanFormTable table = planFormTable);

}  // namespace sky::planner
