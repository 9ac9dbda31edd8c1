#include "programs/state.h"

#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/style.h"

namespace sky {

programs::ProgramState programs::state;

void programs::resetState() { state = ProgramState{}; }

toolkit::Screen& toolkit::screen = programs::state.screen.screen;
toolkit::ScreenBuffer& toolkit::wholeScreen = programs::state.screen.wholeScreen;
int& toolkit::lockShown = programs::state.screen.lockShown;
bool& toolkit::justWrapped = programs::state.screen.justWrapped;
const toolkit::Style*& toolkit::style = programs::state.screen.style;
toolkit::NormalColours& toolkit::normal = programs::state.screen.normal;
std::string& toolkit::dateText = programs::state.screen.dateText;

}  // namespace sky
