#include "programs/state.h"

#include "airports/lookup.h"
#include "calculator/calendar.h"
#include "planner/records.h"
#include "settings/loadsettings.h"
#include "toolkit/input.h"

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
config::Settings& config::settings = programs::state.settings;
airports::AirportRecord& airports::currentAirport = programs::state.currentAirport;
planner::FlightPlan& planner::flightPlan = programs::state.planner.flightPlan;
planner::WindState& planner::windState = programs::state.planner.windState;
bool& planner::pilotNameTrimmed = programs::state.planner.pilotNameTrimmed;
calc::CalendarDate& calc::calendarDate = programs::state.calendarDate;

}  // namespace sky
