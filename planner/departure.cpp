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
#include "planner/planform.h"
#include "planner/records.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace sky::planner {

using namespace toolkit;
using airports::currentAirport;

namespace {

// A greeting on row 16: the first name between its words, cut so that the
// whole line stays on the row.
std::string greeting(std::string_view before, std::string_view after) {
    const size_t words = before.size() + after.size();
    const size_t room = words < 80 ? 80 - words : 0;
    return std::string(before) + config::settings.pilotFirstName.substr(0, room) + std::string(after);
}

// Places the airport, or shows that it has no map coordinates.
std::optional<PlanPosition> takeAirport(PlanAirport FlightPlan::*end, int16_t airportNumber) {
    std::optional<PlanPosition> pos = placeAirport(flightPlan, end, currentAirport, airportNumber);
    if (!pos) nav::noMapCoordinates();
    return pos;
}

}  // namespace

std::optional<PlanPosition> TAKEDEPARTURE(int16_t airportNumber) {
    return takeAirport(&FlightPlan::departure, airportNumber);
}
std::optional<PlanPosition> TAKEDESTINATION(int16_t airportNumber) {
    return takeAirport(&FlightPlan::destination, airportNumber);
}

Outcome PICKDEPARTURE() {
    for (;;) {
        currentAirport = airports::AirportRecord{};
        normalColours();
        CLS();
        airports::SHOWAIRPORT(false, 0);
        CENTERLINE(16, greeting("", ", please select your DEPARTURE AIRPORT "));
        const std::optional<int16_t> chosen = airports::FINDAIRPORT();
        if (!chosen) return Outcome::backToMenu;
        airports::SHOWAIRPORT(true, *chosen);
        TONE(tones::prompt);
        CENTERLINE(20, "Do you want to select this as your DEPARTURE point Y-N-E");
        CENTERLINE(21, "Press E to return to Main Menu");
        const char answer = KEYIN("YNE");
        if (answer == 'N') continue;
        if (answer == 'E') return Outcome::backToMenu;
        const std::optional<PlanPosition> departure = TAKEDEPARTURE(*chosen);
        if (!departure) return Outcome::backToMenu;
        return PICKDESTINATION(*departure);
    }
}

Outcome PICKDESTINATION(PlanPosition departure) {
    int16_t number = 0;
    for (;;) {
        TONE(tones::prompt);
        CENTERLINE(16, greeting("Now, ", " where are you going? "));
        const std::optional<int16_t> chosen = airports::FINDAIRPORT();
        if (!chosen) return Outcome::backToMenu;
        airports::SHOWAIRPORT(true, *chosen);
        CENTERLINE(20, "Do you want to select this as your DESTINATION Y-N-E");
        const char answer = KEYIN("YNE");
        if (answer == 'N') continue;
        if (answer == 'E') return Outcome::backToMenu;
        number = *chosen;
        break;
    }
    const std::optional<PlanPosition> destination = TAKEDESTINATION(number);
    if (!destination) return Outcome::backToMenu;
    CLS();
    const nav::Course course = nav::COURSEDIST(departure.lat, departure.lon, destination->lat, destination->lon);
    const nav::CourseTexts texts = nav::COURSETEXTS(course);
    flightPlan.generalHeading = texts.headingLabel;
    flightPlan.nauticalMiles = texts.distanceText;
    FlightPlan& p = flightPlan;
    if (nav::ROSESCREEN(course, p.departure.state, p.destination.state, p.departure.airportName,
                        p.destination.airportName, config::settings.pilotFirstName) != Outcome::chosen)
        return Outcome::backToMenu;
    PLANFORM();
    return Outcome::chosen;
}

}  // namespace sky::planner
