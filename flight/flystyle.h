// skyfly's look: the planner's, under its own name.
#pragma once

#include "toolkit/style.h"

namespace sky::flight {

inline constexpr toolkit::Style flyStyle = [] {
    toolkit::Style s = toolkit::plannerStyle;
    s.program = "skyfly";
    return s;
}();

}  // namespace sky::flight
