// Filled-in plans for the plan screens. fillPlan: Meigs Field to Raleigh
// Durham at 120 knots burning 10 an hour, for the checkpoint and printing
// screens.
#pragma once

#include <string>
#include <vector>

#include "planner/plan.h"
#include "tests/programstate.h"
#include "screentest.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace sky::screentest {

inline void fillPlan() {
    config::settings.pilotName = "Jane Q Pilot";
    toolkit::normal = {15, 1};
    toolkit::setColour(15, 1);
    toolkit::dateText = toolkit::DATETEXT();  // Monday June  21, 1993
    planner::NEWPLAN(planner::flightPlan);
    planner::windState = planner::WindState{};
    planner::FlightPlan& p = planner::flightPlan;
    auto airport = [](planner::PlanAirport& a, const char* name, const char* state, const char* latLong,
                      const char* north, const char* east) {
        a.airportName = name;
        a.state = state;
        a.latLongText = latLong;
        a.north = north;
        a.east = east;
        a.altitude = "  592";
        a.vor = "113.00";
        a.atis = "121.25";
        a.activeRunway = "36    ";
        a.beacon = "  ";
    };
    airport(p.departure, "MEIGS FIELD", "IL", " 41.27 / 88:2", "17156", "16478");
    airport(p.destination, "RALEIGH DURHAM", "NC", " 36.18 / 77:58", "13501", "20533");
    p.nauticalMiles = "100";
    p.generalHeading = "ESE 123\xF8";
    p.purpose = "PLEASURE";
    p.trueAirSpeed = "125";
    p.departHour = "09";
    p.departMin = "30";
    p.departTime = "09:30:00";
    p.estHour = "00";
    p.estMin = "50";
    p.fuelHour = "05";
    p.fuelMin = "15";
    p.fuelBurn = "10";
    p.fuelBurnRate = 10;
    p.route = "DIRECT";
    p.aircraft = "C172 N12345";
    p.groundSpeedText = "120";
    p.groundSpeed = 120;
}

// Checkpoints as loaded from a file: names and distances, legs worked out.
inline void storedCheckpoints(const std::vector<std::pair<std::string, float>>& points) {
    planner::FlightPlan& p = planner::flightPlan;
    p.takeoffName = p.departure.airportName;
    for (const auto& [name, distance] : points) {
        const int i = planner::addCheckpoint(p);
        p.checkpoints[static_cast<size_t>(i)].pointName = name;
        p.checkpoints[static_cast<size_t>(i)].legDistance = distance;
    }
    planner::LEGCALC(p);
}

// The plan of the plan form's screens: its texts only, the form's fields
// filled in.
inline void fillSamplePlan(planner::FlightPlan& p) {
    planner::NEWPLAN(p);
    p.departure.airportName = "MEIGS FIELD";
    p.destination.airportName = "RALEIGH DURHAM";
    p.departure.latLongText = " 41.27 / 88:2";
    p.destination.latLongText = " 36.18 / 77:58";
    p.nauticalMiles = "  563 ";
    p.generalHeading = "ESE 123\xF8";
    p.purpose = "PLEASURE";
    p.trueAirSpeed = "125";
    p.departHour = "09";
    p.departMin = "30";
    p.estHour = "04";
    p.estMin = "31";
    p.fuelHour = "05";
    p.fuelMin = "15";
    p.fuelBurn = "9";
    p.route = "DIRECT VIA VICTOR AIRWAYS";
    p.aircraft = "C172 N12345";
    p.groundSpeedText = "125";
}

}  // namespace sky::screentest
