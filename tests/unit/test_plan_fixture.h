// The saved plan skyutil's plan commands are tested with: Kansas City
// International (airport 1) to the downtown airport (2), 10 NM, two
// checkpoints at 4 and 9 NM, ground speed 120, true air speed 125, 10 an
// hour.
#pragma once

#include <utility>

#include "planner/plan.h"

namespace sky::fixture {

inline planner::FlightPlan twoCheckpointPlan() {
    planner::FlightPlan p;
    p.departure.recordText = " 1";
    p.departure.airportName = "KANSAS CITY INTERNAT";
    p.departure.state = "MO";
    p.destination.recordText = " 2";
    p.destination.airportName = "CHARLES B. WHEELER D";
    p.destination.state = "MO";
    p.groundSpeed = 120;
    p.groundSpeedText = "120";
    p.nauticalMiles = "10";
    p.purpose = "TRAINING";
    p.departHour = "09";
    p.departMin = "30";
    p.fuelBurn = "10";
    p.trueAirSpeed = "125";
    p.generalHeading = "SE 150\xF8";
    p.aircraft = "C172 N12345";
    p.takeoffName = p.departure.airportName;
    for (const auto& [name, nm] : {std::pair{"RIVER & <BEND>", 4.0f}, std::pair{"TOWER", 5.0f}}) {
        const int k = planner::addCheckpoint(p);
        p.checkpoints[static_cast<size_t>(k)].pointName = name;
        p.checkpoints[static_cast<size_t>(k)].legDistance = nm;
    }
    return p;
}

}  // namespace sky::fixture
