// The plan file's text: the name the plan's airports give the file, the
// plan written as file text and file text read back into a plan.
#pragma once

#include <string>
#include <string_view>

#include "planner/plan.h"
#include "planner/planfields.h"
#include "toolkit/errors.h"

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
// checkpoints; otherwise the file is as the layout before the addition
// writes it. The fifth line counts the checkpoint lines written. Lines
// that later layouts added follow, each led by its quoted tag and written
// only when it has something to keep:
// "POSITIONS", then the number, latitude and longitude of each checkpoint
// whose position is known, as the shortest texts that read back exactly;
// "ACTUALS", then 0 and the actual takeoff time, and the number and the
// time of each checkpoint passed (UTC, "2027-01-03T22:42:52Z"), when the
// plan has an actual takeoff.
std::string planFileText(const FlightPlan& plan, PlanFormTable table = planFormTable);

// What readPlanFileText raises for text that is not a whole plan: the
// error number and the line (from 1) where the damage stands.
struct PlanDamage : RunError {
    int line;
};

// Reads file text into the plan's stored fields (the airports' ten texts,
// groundSpeed, the form table's texts, takeoffName, the checkpoints' names
// and distances and checkpointCount); nothing else is touched or derived.
// An added text the file does not hold (it was written before the
// addition) reads as empty. The tagged lines after them are read by their
// tags (an unknown tag is passed over); positions the file does not give
// are cleared.
// Text that is not a whole plan raises PlanDamage, and the plan is then
// not to be used: 62 when the text ends before line 5 or before the
// checkpoint lines the fifth line counts; 6 for a number too large for
// its item (a ground speed past 16 bits, a leg with more digits than
// single precision holds); 14 for a text item longer than 255 characters;
// 52 for anything else that is no plan: a NUL byte (anywhere), data
// ended early by a Ctrl-Z that other bytes follow, a line of lines 1 to 5
// with other than its items, a count that is not a whole
// number from 0 up, a checkpoint line that is not a name and a number, a
// tagged line its reader refuses. Checkpoints past maxCheckpoints are read
// but not kept.
void readPlanFileText(std::string_view bytes, FlightPlan& plan, PlanFormTable table = planFormTable);

}  // namespace sky::planner
