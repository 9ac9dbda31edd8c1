// Calculator screen tests: the calculator's style and settings with light
// grey on blue as the text colours, so that every colour a screen sets
// apart from them shows in its attributes.
#pragma once

#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "tests/programstate.h"

namespace sky::screentest {

inline void useCalculatorSettings() {
    toolkit::style = &toolkit::calculatorStyle;
    config::settings = config::Settings{};
    config::settings.textColour = 7;
    config::settings.backColour = 1;
    config::settings.textAttr = toolkit::ATTRIB(7, 1);
    config::settings.pilotName = "Jane Q Pilot";
    config::settings.pilotFirstName = "Jane";
    toolkit::normal = toolkit::NormalColours{7, 1};
    toolkit::lockShown = 0;
    toolkit::setColour(7, 1);
}

}  // namespace sky::screentest
