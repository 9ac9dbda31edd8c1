#include "planner/planload.h"

#include <sys/stat.h>

#include "airports/airportfile.h"
#include "navigation/mapcoords.h"
#include "planner/plantext.h"
#include "text/cp437.h"
#include "toolkit/items.h"
#include "toolkit/numtext.h"
#include "toolkit/paths.h"
#include "toolkit/errors.h"
#include "toolkit/stripblk.h"

namespace sky::planner {

using namespace toolkit;

std::optional<PlanPosition> placeAirport(FlightPlan& plan, PlanAirport FlightPlan::*end,
                                         const airports::AirportRecord& a, int16_t airportNumber) {
    PlanAirport& slot = plan.*end;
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
    std::string north = a.north, east = a.east;
    std::optional<nav::AirportPosition> pos = nav::airportPosition(a.airportName, north, east);
    if (!pos) return std::nullopt;
    slot.latLongText = pos->latText + " /" + pos->lonText;
    // The plan file's first line carries the number texts of the airport
    // placed last.
    plan.departure.longitudeText = pos->lonNumText;
    plan.departure.latitudeText = pos->latNumText;
    return PlanPosition{pos->minuteLat(), pos->minuteLon()};
}

namespace {

// loadPlanFile into loaded.plan.
std::optional<toolkit::Outcome> loadInto(LoadedPlan& loaded, const config::Settings& settings,
                                         const std::string& fileName, void (*noCoordinates)()) {
    using toolkit::Outcome;
    FlightPlan& p = loaded.plan;
    p.planFile = settings.planPath + fileName;
    std::string bytes;
    if (!FILEEXISTS(p.planFile) || !readTextFile(hostPath(p.planFile), bytes, planReadLimit)) return std::nullopt;
    readPlanFileText(bytes, p);
    p.departTime = CLOCKTEXT(round16(NumValue(p.departHour)), round16(NumValue(p.departMin)), 0);
    p.fuelBurnRate = round16(NumValue(p.fuelBurn));
    p.groundSpeed = round16(NumValue(p.groundSpeedText));
    if (p.groundSpeed <= 0) return Outcome::chosen;
    LEGCALC(p);
    p.departure.recordText = STRIPBLK(p.departure.recordText);
    p.destination.recordText = STRIPBLK(p.destination.recordText);
    // Each airport is read again by its number and placed anew; one that
    // the database no longer has keeps the texts of the file.
    auto placeAgain = [&](PlanAirport FlightPlan::*end, int16_t number) {
        const std::optional<airports::AirportRecord> airport = airports::READAIRPORT(settings.airportPath, number);
        if (!airport) return;
        if (!placeAirport(p, end, *airport, number) && noCoordinates) noCoordinates();
    };
    const int16_t departureNumber = round16(NumValue(p.departure.recordText));
    if (departureNumber < 1) return Outcome::chosen;
    placeAgain(&FlightPlan::departure, departureNumber);
    // Without a destination number the plan is not shown.
    const int16_t destinationNumber = round16(NumValue(p.destination.recordText));
    if (destinationNumber < 1) return Outcome::backToMenu;
    placeAgain(&FlightPlan::destination, destinationNumber);
    return Outcome::chosen;
}

}  // namespace

LoadedPlan loadPlanFile(FlightPlan plan, const config::Settings& settings, const std::string& fileName,
                        void (*noCoordinates)()) {
    LoadedPlan loaded{std::move(plan), std::nullopt};
    loaded.outcome = loadInto(loaded, settings, fileName, noCoordinates);
    return loaded;
}

namespace {

bool sameAirport(const PlanAirport& a, const PlanAirport& b) {
    return round16(NumValue(STRIPBLK(a.recordText))) == round16(NumValue(STRIPBLK(b.recordText))) &&
           TRIMBLK(a.airportName, 2) == TRIMBLK(b.airportName, 2) && TRIMBLK(a.state, 2) == TRIMBLK(b.state, 2);
}

std::string airportWords(const PlanAirport& a) { return TRIMBLK(a.airportName, 2) + ", " + TRIMBLK(a.state, 2); }

}  // namespace

std::optional<std::string> otherRouteLine(const std::string& path, const FlightPlan& plan) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    // The file name as the screen shows it (a UTF-8 name by its characters).
    const std::string name = text::fileNameCp437(path.substr(path.rfind('/') + 1));
    FlightPlan held;
    try {
        std::string bytes;
        if (!readTextFile(path, bytes, planReadLimit)) return std::nullopt;
        readPlanFileText(bytes, held);
    } catch (const RunError&) {
        return name + " holds no readable plan";
    }
    if (sameAirport(held.departure, plan.departure) && sameAirport(held.destination, plan.destination))
        return std::nullopt;
    return name + " holds " + airportWords(held.departure) + " to " + airportWords(held.destination);
}

}  // namespace sky::planner
