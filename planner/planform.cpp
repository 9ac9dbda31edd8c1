#include "planner/planform.h"

#include <string_view>

#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/stripblk.h"
#include "toolkit/window.h"

namespace sky::planner {

using namespace toolkit;

const std::vector<FormField> planFields = {
    {27, 5, 22}, {27, 6, 22}, {27, 7, 12}, {27, 8, 22}, {27, 9, 3},  {32, 10, 2}, {41, 10, 2}, {32, 11, 2},
    {41, 11, 2}, {32, 12, 2}, {41, 12, 2}, {27, 13, 4}, {27, 14, 40}, {27, 15, 40}, {67, 5, 3}, {67, 6, 7},
};

std::array<std::string*, 16> planFieldTexts(FlightPlan& p) {
    return {&p.departure.airportName, &p.destination.airportName, &p.nauticalMiles, &p.purpose,
            &p.trueAirSpeed, &p.departHour, &p.departMin, &p.estHour, &p.estMin, &p.fuelHour, &p.fuelMin,
            &p.fuelBurn, &p.route, &p.aircraft, &p.groundSpeedText, &p.generalHeading};
}

namespace {

void printAt(int row, int col, std::string_view text) {
    LOCATE(row, col);
    PRINT(text);
}

}  // namespace

void PLANFORM() {
    FlightPlan& p = flightPlan;
    const int fg = normal.text, bg = normal.back;
    COLOR(fg, bg);
    CLS();
    WINDOW(5, 5, 16, 75, 2, fg, bg, 0, -1, -1, "");
    COLOR(fg, bg);
    p.nauticalMiles = STRIPBLK(p.nauticalMiles);
    CENTERLINE(1, "FLIGHT PLAN for  " + dateText);
    CENTERLINE(3, "PILOT: " + config::settings.pilotName);

    struct Line {
        int row, col;
        const char* label;
        const std::string* value;
    };
    const Line lines[] = {
        {5, 6, "Departure Airport... ", &p.departure.airportName},
        {6, 6, "Destination Airport. ", &p.destination.airportName},
        {7, 6, "Nautical Miles...... ", &p.nauticalMiles},
        {8, 6, "Purpose of Flight... ", &p.purpose},
        {9, 6, "True Air Speed...... ", &p.trueAirSpeed},
        {10, 6, "Departure Time......", nullptr},
        {10, 27, "Hour:", &p.departHour},
        {10, 37, "Min:", &p.departMin},
        {11, 6, "Est Flight Time.....", nullptr},
        {11, 27, "Hour:", &p.estHour},
        {11, 37, "Min:", &p.estMin},
        {12, 6, "Fuel On Board.......", nullptr},
        {12, 27, "Hour:", &p.fuelHour},
        {12, 37, "Min:", &p.fuelMin},
        {13, 6, "Fuel Burn Per Hour.. ", &p.fuelBurn},
        {14, 6, "Route of Flight..... ", &p.route},
        {15, 6, "Aircraft Type/ID.... ", &p.aircraft},
        {5, 50, "Ground Speed.... ", &p.groundSpeedText},
        {6, 50, "General Heading. ", &p.generalHeading},
        {16, 6, "Latitude/Longitude..", nullptr},
    };
    for (const Line& line : lines) printAt(line.row, line.col, std::string(line.label) + (line.value ? *line.value : ""));

    // The cursor stands after "Latitude/Longitude..".
    COLOR(4, 7);
    PRINT(" Dept -" + p.departure.latLongText + "  \xFE  Dest -" + p.destination.latLongText + " ");
    COLOR(fg, bg);

    PAINTAT(5, 5, 16, 25, ATTRIB(4, 7));
    PAINTAT(5, 50, 6, 65, ATTRIB(4, 7));
}

}  // namespace sky::planner
