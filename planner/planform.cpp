#include "planner/planform.h"

#include <string_view>

#include "planner/planfields.h"
#include "planner/planfile.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/stripblk.h"
#include "toolkit/window.h"

namespace sky::planner {

using namespace toolkit;

namespace {

std::vector<FormField> formFields() {
    std::vector<FormField> fields;
    for (const PlanFormLine& line : planFormTable)
        if (line.hasField()) fields.push_back({line.fieldColumn(), line.row, line.width});
    return fields;
}

}  // namespace

const std::vector<FormField> planFields = formFields();

std::array<std::string*, planFormFieldCount> planFieldTexts(FlightPlan& p) {
    std::array<std::string*, planFormFieldCount> texts{};
    size_t i = 0;
    for (const PlanFormLine& line : planFormTable)
        if (line.hasField()) texts[i++] = &fieldText(line, p);
    return texts;
}

void PLANFORM(FlightPlan& plan, const std::string& pilotName) {
    FlightPlan& p = plan;
    const int fg = normal.text, bg = normal.back;
    setColour(fg, bg);
    clearScreen();
    WINDOW({.box = {.top = 5, .left = 5, .bottom = 16, .right = 75}, .shadow = true});
    setColour(fg, bg);
    p.nauticalMiles = STRIPBLK(p.nauticalMiles);
    CENTERLINE(1, "FLIGHT PLAN for  " + dateText);
    CENTERLINE(3, "PILOT: " + pilotName);

    for (const PlanFormLine& line : planFormTable) {
        moveAndPrint(line.row, line.column, std::string(line.label) + (line.hasField() ? fieldText(line, p) : ""));
        if (line.label != latLongLabel) continue;
        // The positions follow their label.
        setColour(Color::red, Color::lightGrey);
        PRINT(" Dept -" + p.departure.latLongText + "  \xFE  Dest -" + p.destination.latLongText + " ");
        setColour(fg, bg);
    }

    PAINTAT({.top = 5, .left = 5, .bottom = 16, .right = 25}, ATTRIB(Color::red, Color::lightGrey));
    PAINTAT({.top = 5, .left = 50, .bottom = 6, .right = 65}, ATTRIB(Color::red, Color::lightGrey));
}

}  // namespace sky::planner
