// skyutil plan import: a GPX route, an X-Plane or an MSFS flight plan as a
// plan file of the plan directory, written as the planner writes it.
#pragma once

#include "tools/cli.h"

namespace sky::util {

int planImport(const Args& a, const config::Settings& settings);

}  // namespace sky::util
