/*
 * Holds the table that describes the plan form, and finds a line in it by the plan text it edits.
 * Member pointers tie each field to its text, so the same table serves any FlightPlan.
 */
#include "planner/planfields.h"

#include <stdexcept>

namespace sky::planner {

using P = FlightPlan;

constinit const std::array<PlanFormLine, 20> planFormTable = {{
    {.row = 5, .column = 6, .label = "Departure Airport... ", .width = 22, .airport = &P::departure},
    {.row = 6, .column = 6, .label = "Destination Airport. ", .width = 22, .airport = &P::destination},
    {.row = 7, .column = 6, .label = "Nautical Miles...... ", .width = 12, .text = &P::nauticalMiles, .fileItem = 1},
    {.row = 8, .column = 6, .label = "Purpose of Flight... ", .width = 22, .text = &P::purpose, .fileItem = 2},
    {.row = 9, .column = 6, .label = "True Air Speed...... ", .width = 3, .text = &P::trueAirSpeed, .fileItem = 13},
    {.row = 10, .column = 6, .label = "Departure Time......"},
    {.row = 10, .column = 27, .label = "Hour:", .width = 2, .text = &P::departHour, .fileItem = 3},
    {.row = 10, .column = 37, .label = "Min:", .width = 2, .text = &P::departMin, .fileItem = 4},
    {.row = 11, .column = 6, .label = "Est Flight Time....."},
    {.row = 11, .column = 27, .label = "Hour:", .width = 2, .text = &P::estHour, .fileItem = 5},
    {.row = 11, .column = 37, .label = "Min:", .width = 2, .text = &P::estMin, .fileItem = 6},
    {.row = 12, .column = 6, .label = "Fuel On Board......."},
    {.row = 12, .column = 27, .label = "Hour:", .width = 2, .text = &P::fuelHour, .fileItem = 7},
    {.row = 12, .column = 37, .label = "Min:", .width = 2, .text = &P::fuelMin, .fileItem = 8},
    {.row = 13, .column = 6, .label = "Fuel Burn Per Hour.. ", .width = 4, .text = &P::fuelBurn, .fileItem = 9},
    {.row = 14, .column = 6, .label = "Route of Flight..... ", .width = 40, .text = &P::route, .fileItem = 10},
    {.row = 15, .column = 6, .label = "Aircraft Type/ID.... ", .width = 40, .text = &P::aircraft, .fileItem = 11},
    {.row = 5, .column = 50, .label = "Ground Speed.... ", .width = 3, .text = &P::groundSpeedText, .fileItem = 12},
    {.row = 6, .column = 50, .label = "General Heading. ", .width = 7, .text = &P::generalHeading, .fileItem = 14},
    {.row = 16, .column = 6, .label = "Latitude/Longitude.."},
}};

const PlanFormLine& formLineOf(std::string FlightPlan::*text) {
    for (const PlanFormLine& line : planFormTable)
        if (line.hasField() && line.text == text) return line;
    // Reached for a text without a field of its own, such as departTime.
    throw std::logic_error("no plan form field edits that text");
}

}  // namespace sky::planner
