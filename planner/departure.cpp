#include "planner/departure.h"

#include <optional>
#include <string>
#include <string_view>

#include "airports/airportfile.h"
#include "airports/lookup.h"
#include "navigation/course.h"
#include "navigation/mapcoords.h"
#include "navigation/position.h"
#include "navigation/rose.h"
#include "planner/plan.h"
#include "planner/planfile.h"
#include "planner/planform.h"
#include "settings/settings.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace sky::planner {

using namespace toolkit;

namespace {

// A greeting on row 16: the first name between its words, cut so that the
// whole line stays on the row.
std::string greeting(const config::Settings& settings, std::string_view before, std::string_view after) {
    const size_t words = before.size() + after.size();
    const size_t room = words < 80 ? 80 - words : 0;
    return std::string(before) + settings.pilotFirstName.substr(0, room) + std::string(after);
}

// Places the airport, or shows that it has no map coordinates.
std::optional<PlanPosition> takeAirport(FlightPlan& plan, PlanAirport FlightPlan::*end,
                                        const airports::AirportRecord& airport, int16_t airportNumber) {
    std::optional<PlanPosition> pos = placeAirport(plan, end, airport, airportNumber);
    if (!pos) nav::noMapCoordinates();
    return pos;
}

}  // namespace

std::optional<PlanPosition> TAKEDEPARTURE(FlightPlan& plan, const airports::AirportRecord& airport,
                                          int16_t airportNumber) {
    return takeAirport(plan, &FlightPlan::departure, airport, airportNumber);
}
std::optional<PlanPosition> TAKEDESTINATION(FlightPlan& plan, const airports::AirportRecord& airport,
                                            int16_t airportNumber) {
    return takeAirport(plan, &FlightPlan::destination, airport, airportNumber);
}

Outcome PICKDEPARTURE(PlannerRecords& records, const config::Settings& settings) {
    for (;;) {
        normalColours();
        clearScreen();
        airports::SHOWAIRPORT(airports::AirportRecord{}, false, 0);
        CENTERLINE(16, greeting(settings, "", ", please select your DEPARTURE AIRPORT "));
        const airports::AirportLookup chosen = airports::FINDAIRPORT(settings);
        if (!chosen.number) return Outcome::backToMenu;
        airports::SHOWAIRPORT(chosen.record, true, *chosen.number);
        TONE(tones::prompt);
        CENTERLINE(20, "Do you want to select this as your DEPARTURE point Y-N-E");
        CENTERLINE(21, "Press E to return to Main Menu");
        const char answer = KEYIN("YNE");
        if (answer == 'N') continue;
        if (answer == 'E') return Outcome::backToMenu;
        const std::optional<PlanPosition> departure =
            TAKEDEPARTURE(records.flightPlan, chosen.record, *chosen.number);
        if (!departure) return Outcome::backToMenu;
        return PICKDESTINATION(records, settings, *departure);
    }
}

Outcome PICKDESTINATION(PlannerRecords& records, const config::Settings& settings, PlanPosition departure) {
    FlightPlan& plan = records.flightPlan;
    airports::AirportLookup chosen;
    for (;;) {
        TONE(tones::prompt);
        CENTERLINE(16, greeting(settings, "Now, ", " where are you going? "));
        chosen = airports::FINDAIRPORT(settings);
        if (!chosen.number) return Outcome::backToMenu;
        airports::SHOWAIRPORT(chosen.record, true, *chosen.number);
        CENTERLINE(20, "Do you want to select this as your DESTINATION Y-N-E");
        const char answer = KEYIN("YNE");
        if (answer == 'N') continue;
        if (answer == 'E') return Outcome::backToMenu;
        break;
    }
    const std::optional<PlanPosition> destination = TAKEDESTINATION(plan, chosen.record, *chosen.number);
    if (!destination) return Outcome::backToMenu;
    clearScreen();
    const nav::Course course = nav::COURSEDIST(departure.lat, departure.lon, destination->lat, destination->lon);
    const nav::CourseTexts texts = nav::courseTexts(course);
    plan.generalHeading = texts.headingLabel;
    plan.nauticalMiles = texts.distanceText;
    if (nav::ROSESCREEN(course, plan.departure.state, plan.destination.state, plan.departure.airportName,
                        plan.destination.airportName, settings.pilotFirstName) != Outcome::chosen)
        return Outcome::backToMenu;
    PLANFORM(plan, pilotName(records, settings));
    return Outcome::chosen;
}

}  // namespace sky::planner
