// The flight plan form described once: every line of the form with its
// label, where it stands, the field behind the label and the plan text
// that field edits, and where the plan file carries that text. The form,
// its walk, NEWPLAN and the plan file are all driven from this table.
#pragma once

#include <array>
#include <string>
#include <string_view>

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
    // PLANFILETEXTS, after the ground speed); 0 when that line does not
    // carry it (the airport names are on the airport lines).
    int fileItem = 0;

    bool hasField() const { return width > 0; }
    int fieldColumn() const { return column + static_cast<int>(label.size()); }
};

// The texts of the plan file's third line after the ground speed.
constexpr int PLANFILETEXTS = 14;

// The lines of the form in drawing order; those with a field are the
// sixteen fields in walking order.
extern const std::array<PlanFormLine, 20> planFormTable;

// The line whose field edits that plan text of the plan's own.
const PlanFormLine& formLineOf(std::string FlightPlan::*text);

// The plan text a line's field edits (the line has a field).
template <class Plan> auto& fieldText(const PlanFormLine& line, Plan& plan) {
    return line.airport ? (plan.*line.airport).airportName : plan.*line.text;
}

// The texts of the plan file's third line after the ground speed, in file
// order.
template <class Plan> auto planFileTexts(Plan& plan) {
    std::array<decltype(&plan.route), PLANFILETEXTS> texts{};
    for (const PlanFormLine& line : planFormTable)
        if (line.fileItem > 0) texts[static_cast<size_t>(line.fileItem - 1)] = &fieldText(line, plan);
    return texts;
}

}  // namespace sky::planner
