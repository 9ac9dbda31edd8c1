// Loading PARM.OVL at start-up, with the missing-settings message: the
// screen half of the settings (settings/loadsettings.cpp).
#pragma once

#include "settings/settings.h"

namespace sky::config {

// The outcome of LOADSETTINGS.
enum class Loaded { Ok, Missing };

// Reads PARM.OVL from the current directory (any letter case) into
// the program's settings and sets the toolkit's normal colours. When there is no such
// file: the missing-settings message of the running program (by the
// toolkit's style) on a cleared screen, and Missing; the caller ends the
// program. A file that is there but cannot be read, or whose data are
// malformed, raises RunError.
Loaded LOADSETTINGS(Settings& settings);

}  // namespace sky::config
