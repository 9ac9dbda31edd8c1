// The compass rose screen with the question whether to file the plan.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "navigation/course.h"
#include "toolkit/outcome.h"

namespace sky::nav {

// The rose, rows 3 to 24, 61 characters each (columns 9 to 69).
extern const std::array<std::string, 22> compassRoseLines;

// Draws the rose for a course and asks "(Y-N)". The two airport names are
// stripped in place (the plan keeps the stripped names). Outcome::chosen on
// Y (file the plan), Outcome::backToMenu on N.
toolkit::Outcome ROSESCREEN(const Course& course, std::string_view departureState,
                std::string_view destinationState, std::string& departureName,
                std::string& destinationName, std::string_view pilotFirstName);

}  // namespace sky::nav
