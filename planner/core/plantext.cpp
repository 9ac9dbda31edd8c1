#include "planner/plantext.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "navigation/single.h"
#include "planner/planfields.h"
#include "text/cp437.h"
#include "toolkit/errors.h"
#include "toolkit/items.h"
#include "toolkit/numtext.h"

namespace sky::planner {

using namespace toolkit;

namespace {

// The longest text item a plan file may hold.
constexpr size_t MAXITEM = 255;

// The ten texts of an airport line, in file order.
template <class Airport> auto airportTexts(Airport& a) {
    return std::array{&a.recordText, &a.airportName, &a.altitude, &a.vor, &a.spare,
            &a.atis,       &a.activeRunway, &a.longitudeText, &a.latitudeText, &a.state};
}

// A text item. A double quote would end the item early and a line end,
// NUL or Ctrl-Z would end the line or the file: they cannot be held, so a
// quote is written as an apostrophe and the others as blanks.
std::string textItem(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            c = '\'';
        else if (c == '\r' || c == '\n' || c == '\0' || c == '\x1A')
            c = ' ';
        out += c;
    }
    out += '"';
    return out;
}

void airportLine(std::string& out, const PlanAirport& a) {
    const char* comma = "";
    for (const std::string* text : airportTexts(a)) {
        out += comma + textItem(*text);
        comma = ",";
    }
    out += "\r\n";
}

// The value of a number item; one beyond single precision is an overflow.
float singleItem(const std::string& item) {
    const float v = nav::toSingle(NumValue(item));
    if (!std::isfinite(v)) raise(err::overflow);
    return v;
}

}  // namespace

std::string planFileName(const FlightPlan& plan) {
    std::string name = plan.departure.airportName.substr(0, 3) + "-" + plan.destination.airportName.substr(0, 3);
    for (char& c : name)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    if (name[0] == '.') name[0] = '_';
    return text::toUtf8(name + ".FPN");
}

std::string planFileText(const FlightPlan& plan, PlanFormTable table) {
    const FlightPlan& p = plan;
    std::string out;
    airportLine(out, p.departure);
    airportLine(out, p.destination);
    out += NumBare(p.groundSpeed);
    for (const std::string* text : planFileTexts(p, table)) out += "," + textItem(*text);
    out += "\r\n";
    out += textItem(p.takeoffName) + "\r\n";
    // The list stops at the first checkpoint without a distance.
    const int count = std::clamp(p.checkpointCount, 0, MAXCHECKPOINTS);
    std::string checkpoints;
    int written = 0;
    for (int i = 1; i <= count; ++i, ++written) {
        const Checkpoint& c = p.checkpoints[static_cast<size_t>(i)];
        if (c.legDistance == 0) break;
        checkpoints += textItem(c.pointName) + "," + NumBare(c.legDistance) + "\r\n";
    }
    // Texts added to the form after the layout was fixed follow on a last
    // line when there is one to keep.
    const auto added = planItemTexts(p, table, &PlanFormLine::addedItem);
    const bool addedLine = std::any_of(added.begin(), added.end(), [](const std::string* t) { return !t->empty(); });
    out += NumBare(static_cast<int16_t>(addedLine ? written : count)) + "\r\n" + checkpoints;
    if (!addedLine) return out;
    const char* comma = "";
    for (const std::string* text : added) {
        out += comma + textItem(*text);
        comma = ",";
    }
    return out + "\r\n";
}

void readPlanFileText(std::string_view bytes, FlightPlan& plan, PlanFormTable table) {
    ItemReader in(bytes, MAXITEM);
    for (PlanAirport* a : {&plan.departure, &plan.destination})
        for (std::string* text : airportTexts(*a)) *text = in.item();
    plan.groundSpeed = ROUND16(NumValue(in.item()));
    for (std::string* text : planFileTexts(plan, table)) *text = in.item();
    plan.takeoffName = in.item();
    const double listed = NumValue(in.item());
    // Only the rows the table has room for are taken; a name without its
    // distance at the end of the file is not a checkpoint.
    plan.checkpointCount = 0;
    for (int i = 1; i <= listed && !in.atEnd(); ++i) {
        std::string name = in.item();
        if (in.atEnd()) break;
        const float distance = singleItem(in.item());
        const int k = ADDCHECKPOINT(plan);
        if (k == 0) break;
        plan.checkpoints[static_cast<size_t>(k)].pointName = std::move(name);
        plan.checkpoints[static_cast<size_t>(k)].legDistance = distance;
    }
    for (std::string* text : planItemTexts(plan, table, &PlanFormLine::addedItem))
        *text = in.atEnd() ? std::string() : in.item();
}

}  // namespace sky::planner
