// Plan files (.FPN in planPath): the text format, saving with the
// overwrite question, loading with the airports placed again, deleting,
// and the plan library screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "planner/plan.h"
#include "planner/plantext.h"
#include "settings/settings.h"
#include "toolkit/outcome.h"
#include "toolkit/screen.h"

namespace sky::planner {

// A save or a print that the machine refused: the run-time error number
// and the words for what did not happen ("Plan not saved").
struct Refusal {
    int error;
    std::string_view what;
};
// Nothing refused (done, or not wanted), or the refusal.
using Refused = std::optional<Refusal>;

// The refusal as its notice shows it: " Plan not saved - Error 61: disk
// full ".
std::string refusalText(const Refusal& refusal);
// A refusal is told by a tone when it happens, then by a notice on row 25
// over the screen that comes back, kept until the next choice.
void refusalTone();
// The notice is in the settings' text colours.
void showRefusal(toolkit::Notice& notice, const Refusal& refusal, const config::Settings& settings);

// What the plan library gives: whether a loaded plan is to be shown, and
// a plan file that could not be read as a plan (" Plan not loaded - ..."),
// told by the caller as a refused save is told.
struct LibraryResult {
    toolkit::Outcome outcome;
    Refused refused;
};

// The plan library: picks a stored plan of the settings' plan directory
// and loads it into the planner's plan. Outcome::chosen with the plan
// loaded (the caller shows it), Outcome::backToMenu when the user
// left with Escape, no plan is to be shown, or the file picked does not
// read as a plan (refused; the plan in memory and the file untouched).
LibraryResult PLANLIBRARY(PlannerRecords& records, const config::Settings& settings);

// The pilot's name as the planner shows it: the settings' name, without
// its trailing blanks once the plan library has been shown.
std::string pilotName(const PlannerRecords& records, const config::Settings& settings);

// Loads the plan file of that name (no directory) from planPath into the
// plan; sets planFile. Outcome::backToMenu when the plan is not to be
// shown (a departure read again but no destination number). A missing file
// gives a low tone and an empty plan.
toolkit::Outcome LOADPLAN(FlightPlan& plan, const config::Settings& settings, const std::string& fileName);

// Writes the plan to the file named by its airports in planPath, asking
// " Update Current File? Y-N " on row 24 when that file exists; sets
// planFile in any case. A write the file system refuses leaves the old
// file and the plan as they were (planFile too) and no temporary file.
Refused SAVEPLAN(FlightPlan& plan, const config::Settings& settings);

// Removes the temporary files of saves that never ended (a plan file name
// with the temporary suffix) from the settings' plan directory, when they are older
// than a minute (or dated more than a minute ahead of the clock); a younger
// one may belong to a save still running.
void clearStaleSaves(const config::Settings& settings);

// Whether a file name is that of a save's temporary file.
bool isSaveTemp(std::string_view name);

// Removes the file named by the plan's planFile, if any; no question, no message.
// A removal the file system refuses is returned (" Plan not deleted - ...").
Refused DELETEPLAN(const FlightPlan& plan);

}  // namespace sky::planner
