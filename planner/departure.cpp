#include "planner/departure.h"

#include <optional>
#include <string>

#include "airports/airportfile.h"
#include "airports/lookup.h"
#include "navigation/course.h"
#include "navigation/mapcoords.h"
#include "navigation/rose.h"
#include "planner/plan.h"
#include "planner/planform.h"
#include "settings/settings.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace sky::planner {

using namespace toolkit;
using airports::currentAirport;

namespace {

const std::string& firstName() { return config::settings.pilotFirstName; }

// Copies the airport into the slot and places it; nothing without map
// coordinates.
std::optional<PlanPosition> takeAirport(PlanAirport& slot, int16_t airportNumber) {
    const airports::AirportRecord& a = currentAirport;
    slot.recordText = NumText(airportNumber);
    slot.airportName = a.airportName;
    slot.east = a.east;
    slot.north = a.north;
    slot.vor = a.vor;
    slot.beacon = a.adf;
    slot.atis = a.atis;
    slot.activeRunway = a.activeRunway;
    slot.altitude = a.altitude;
    slot.state = a.state;
    std::optional<nav::AirportPosition> pos = nav::AIRPORTPOS(a.airportName, currentAirport.north, currentAirport.east);
    if (!pos) return std::nullopt;
    slot.latLongText = pos->latText + " /" + pos->lonText;
    // The plan file's first line carries the number texts of the airport
    // placed last.
    flightPlan.departure.longitudeText = pos->lonNumText;
    flightPlan.departure.latitudeText = pos->latNumText;
    return PlanPosition{pos->minuteLat(), pos->minuteLon()};
}

}  // namespace

std::optional<PlanPosition> TAKEDEPARTURE(int16_t airportNumber) {
    return takeAirport(flightPlan.departure, airportNumber);
}
std::optional<PlanPosition> TAKEDESTINATION(int16_t airportNumber) {
    return takeAirport(flightPlan.destination, airportNumber);
}

Outcome PICKDEPARTURE() {
    for (;;) {
        airports::EMPTYAIRPORT();
        normalColours();
        CLS();
        airports::SHOWAIRPORT(false, 0);
        CENTERLINE(16, firstName() + ", please select your DEPARTURE AIRPORT ");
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
        CENTERLINE(16, "Now, " + firstName() + " where are you going? ");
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
                        p.destination.airportName, firstName()) != Outcome::chosen)
        return Outcome::backToMenu;
    PLANFORM();
    return Outcome::chosen;
}

}  // namespace sky::planner
