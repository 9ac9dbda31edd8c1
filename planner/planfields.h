// The flight plan form described once: every line of the form with its
// label, where it stands, the field behind the label and the plan text
// that field edits, and where the plan file carries that text. The form,
// its walk, NEWPLAN and the plan file are all driven from this table.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "planner/plan.h"

namespace sky::planner {

struct PlanFormLine {
    int row;
    int column;  // of the label; the field stands right behind it
    std::string_view label;
    int width = 0;  // of the field; 0 for a label without one
    // The plan text the field edits: one of the plan's own texts, or the
    // name of one of its airports.
    std::string FlightPlan::*text = nullptr;
    PlanAirport FlightPlan::*airport = nullptr;
    // Its place among the texts of the plan file's third line (1 to
    // planFileTextCount, after the ground speed); 0 when that line does not
    // carry it (the airport names are on the airport lines).
    int fileItem = 0;
    // For a field added after the plan file's layout was fixed: its place
    // (1 to planAddedTextCount) on the file's last line, after the checkpoint
    // lines, where a reader of the older layout stops. Files written
    // before the addition end with their checkpoints and read back as they
    // were, the added text empty. 0 for a field of the third line.
    int addedItem = 0;

    constexpr bool hasField() const { return width > 0; }
    constexpr int fieldColumn() const { return column + static_cast<int>(label.size()); }
};

using PlanFormTable = std::span<const PlanFormLine>;

// The label the airports' positions follow on the form.
inline constexpr std::string_view latLongLabel = "Latitude/Longitude..";

namespace detail {
using P = FlightPlan;
// The lines of the form in drawing order; those with a field are the
// form's fields in walking order. A field added later takes the next
// addedItem, never a fileItem (that would move every later item of the
// stored files).
inline constexpr PlanFormLine planFormLines[] = {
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
    {.row = 16, .column = 6, .label = latLongLabel},
};
}  // namespace detail
inline constexpr PlanFormTable planFormTable = detail::planFormLines;

// How many lines of a table have a field, a third-line item, an added item.
constexpr size_t fieldCount(PlanFormTable table) {
    size_t n = 0;
    for (const PlanFormLine& line : table) n += line.hasField() ? 1 : 0;
    return n;
}
constexpr size_t itemCount(PlanFormTable table, int PlanFormLine::*place) {
    size_t n = 0;
    for (const PlanFormLine& line : table) n += line.*place > 0 ? 1 : 0;
    return n;
}

// Every item number of a kind is given once, from 1 up, to a line whose
// field edits a text of the plan's own.
constexpr bool wellNumbered(PlanFormTable table, int PlanFormLine::*place) {
    const size_t count = itemCount(table, place);
    for (size_t want = 1; want <= count; ++want) {
        size_t found = 0;
        for (const PlanFormLine& line : table)
            if (line.*place == static_cast<int>(want)) {
                if (!line.hasField() || !line.text || line.fileItem * line.addedItem != 0) return false;
                ++found;
            }
        if (found != 1) return false;
    }
    return true;
}

// The form's fields, the plan file's third-line texts after the ground
// speed, and the texts added after the checkpoints.
constexpr size_t planFormFieldCount = fieldCount(planFormTable);
constexpr size_t planFileTextCount = itemCount(planFormTable, &PlanFormLine::fileItem);
constexpr size_t planAddedTextCount = itemCount(planFormTable, &PlanFormLine::addedItem);
static_assert(wellNumbered(planFormTable, &PlanFormLine::fileItem), "planFormTable: fileItem 1 to n, each once");
static_assert(wellNumbered(planFormTable, &PlanFormLine::addedItem), "planFormTable: addedItem 1 to n, each once");

// The line whose field edits that plan text of the plan's own.
const PlanFormLine& formLineOf(std::string FlightPlan::*text);

// The plan text a line's field edits (the line has a field).
template <class Plan> auto& fieldText(const PlanFormLine& line, Plan& plan) {
    return line.airport ? (plan.*line.airport).airportName : plan.*line.text;
}

// The texts of one kind of item (fileItem or addedItem) of a table, in
// item order.
template <class Plan>
auto planItemTexts(Plan& plan, PlanFormTable table, int PlanFormLine::*place) {
    std::vector<decltype(&plan.route)> texts(itemCount(table, place));
    for (const PlanFormLine& line : table)
        if (line.*place > 0) texts[static_cast<size_t>(line.*place - 1)] = &fieldText(line, plan);
    return texts;
}

// The lines of a table's added fields, in item order.
inline std::vector<const PlanFormLine*> addedLines(PlanFormTable table) {
    std::vector<const PlanFormLine*> lines(itemCount(table, &PlanFormLine::addedItem));
    for (const PlanFormLine& line : table)
        if (line.addedItem > 0) lines[static_cast<size_t>(line.addedItem - 1)] = &line;
    return lines;
}

// The texts of the plan file's third line after the ground speed, in file
// order.
template <class Plan> auto planFileTexts(Plan& plan, PlanFormTable table = planFormTable) {
    return planItemTexts(plan, table, &PlanFormLine::fileItem);
}

}  // namespace sky::planner
