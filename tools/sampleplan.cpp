#include "tools/sampleplan.h"

#include <algorithm>
#include <cmath>

#include "navigation/course.h"
#include "planner/plan.h"
#include "planner/planload.h"
#include "planner/plantext.h"
#include "tools/airportquery.h"
#include "toolkit/numtext.h"

namespace sky::util {

namespace {

// The airport of an ident; 0 for none.
int airportNumber(const std::vector<airports::AirportRecord>& records, std::string_view ident) {
    for (size_t k = 0; k < records.size(); ++k)
        if (identOf(records[k]) == ident) return static_cast<int>(k + 1);
    return 0;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::optional<PlanFile> samplePlan(const std::vector<airports::AirportRecord>& records) {
    const int from = airportNumber(records, "KDAL");
    const int to = airportNumber(records, "KOKC");
    if (from == 0 || to == 0) return std::nullopt;
    planner::FlightPlan p;
    planner::NEWPLAN(p);
    airports::AirportRecord departure = records[static_cast<size_t>(from - 1)];
    const std::optional<planner::PlanPosition> a =
        planner::placeAirport(p, &planner::FlightPlan::departure, departure, static_cast<int16_t>(from));
    airports::AirportRecord destination = records[static_cast<size_t>(to - 1)];
    const std::optional<planner::PlanPosition> b =
        planner::placeAirport(p, &planner::FlightPlan::destination, destination, static_cast<int16_t>(to));
    if (!a || !b) return std::nullopt;
    const nav::Course course = nav::COURSEDIST(a->lat, a->lon, b->lat, b->lon);
    const nav::CourseTexts texts = nav::courseTexts(course);
    p.generalHeading = texts.headingLabel;
    p.nauticalMiles = texts.distanceText;
    p.purpose = "SAMPLE FLIGHT";
    p.aircraft = "CESSNA 172 SKYHAWK";
    p.route = "DENTON ARDMORE";
    p.trueAirSpeed = "115";
    p.groundSpeed = 110;
    p.groundSpeedText = "110";
    p.fuelBurn = "9";
    p.fuelBurnRate = 9;
    p.departHour = "09";
    p.departMin = "30";
    p.departTime = "09:30:00";
    // The trip's time as the wind window writes it, and four hours of fuel.
    const double hours = static_cast<double>(toolkit::round16(toolkit::NumValue(p.nauticalMiles))) / p.groundSpeed;
    int h = static_cast<int>(std::floor(hours));
    int m = static_cast<int>(std::nearbyint((hours - h) * 60));
    if (m == 60) m = 0, ++h;
    p.estHour = twoDigits(h);
    p.estMin = twoDigits(m);
    p.fuelHour = "04";
    p.fuelMin = "00";
    // Two checkpoints: the towns on the way.
    p.takeoffName = p.departure.airportName;
    const struct {
        const char* name;
        float distance;
    } points[] = {{"DENTON", 27}, {"ARDMORE", 55}};
    for (const auto& point : points) {
        const int k = planner::addCheckpoint(p);
        p.checkpoints[static_cast<size_t>(k)].pointName = point.name;
        p.checkpoints[static_cast<size_t>(k)].legDistance = point.distance;
    }
    planner::LEGCALC(p);
    return PlanFile{planner::planFileName(p), planner::planFileText(p)};
}

}  // namespace sky::util
