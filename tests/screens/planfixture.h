// A filled-in plan for the screens of the plan form and its menu.
#pragma once

#include "planner/plan.h"

namespace sky::screentest {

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
