// Plan files (.FPN in planPath): the text format, saving with the
// overwrite question, loading with the airports placed again, deleting,
// and the plan library screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "planner/plan.h"
#include "planner/plantext.h"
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
void REFUSALTONE();
void SHOWREFUSAL(toolkit::Notice& notice, const Refusal& refusal);

// What the plan library gives: whether a loaded plan is to be shown, and
// a plan file that could not be read as a plan (" Plan not loaded - ..."),
// told by the caller as a refused save is told.
struct LibraryResult {
    toolkit::Outcome outcome;
    Refused refused;
};

// The plan library: picks a stored plan and loads it. Outcome::chosen with
// the plan loaded (the caller shows it), Outcome::backToMenu when the user
// left with Escape, no plan is to be shown, or the file picked does not
// read as a plan (refused; the plan in memory and the file untouched).
LibraryResult PLANLIBRARY();

// The pilot's name as the planner shows it: the settings' name, without
// its trailing blanks once the plan library has been shown.
std::string pilotName();

// Loads the plan file of that name (no directory) from planPath into
// flightPlan; sets planFile. Outcome::backToMenu when the plan is not to be
// shown (a departure read again but no destination number). A missing file
// gives a low tone and an empty plan.
toolkit::Outcome LOADPLAN(const std::string& fileName);

// Writes flightPlan to the file named by its airports, asking
// " Update Current File? Y-N " on row 24 when that file exists; sets
// planFile in any case. A write the file system refuses leaves the old
// file and the plan as they were (planFile too) and no temporary file.
Refused SAVEPLAN();

// Removes the temporary files of saves that never ended (a plan file name
// with the temporary suffix) from the plan directory, when they are older
// than a minute (or dated more than a minute ahead of the clock); a younger
// one may belong to a save still running.
void CLEARSTALESAVES();

// Whether a file name is that of a save's temporary file.
bool isSaveTemp(std::string_view name);

// Removes the file named by planFile, if any; no question, no message.
// A removal the file system refuses is returned (" Plan not deleted - ...").
Refused DELETEPLAN();

}  // namespace sky::planner
