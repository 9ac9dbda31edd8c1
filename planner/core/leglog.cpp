#include "planner/leglog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "navigation/single.h"
#include "planner/templates.h"
#include "toolkit/numtext.h"

namespace sky::planner {

using toolkit::FormatTemplate;
using toolkit::NumPrint;
using toolkit::NumText;
using toolkit::TemplateValue;

bool PLANCOMPLETE(const FlightPlan& plan) {
    return toolkit::NumValue(plan.groundSpeedText) > 10 && toolkit::NumValue(plan.fuelBurn) > 0;
}

LegFigures legFigures(const FlightPlan& plan) {
    LegFigures f;
    const int count = std::clamp(plan.checkpointCount, 0, maxCheckpoints);
    const int worked = std::clamp(plan.legsWorkedOut, 0, count);
    for (int i = 1; i <= worked; ++i)
        f.checkpointTotal = nav::toSingle(static_cast<double>(f.checkpointTotal) +
                                          plan.checkpoints[static_cast<size_t>(i)].legDistance);
    float t = f.checkpointTotal;
    for (int i = 1; i <= count; ++i) {
        const Checkpoint& c = plan.checkpoints[static_cast<size_t>(i)];
        const LegRow& prev = f.rows[static_cast<size_t>(i - 1)];
        LegRow& row = f.rows[static_cast<size_t>(i)];
        row.toGo = nav::toSingle(static_cast<double>(t) - c.legDistance);
        t = row.toGo;
        row.cumTime = nav::toSingle(static_cast<double>(prev.cumTime) + c.legTime);
        row.cumFuel = nav::toSingle(static_cast<double>(prev.cumFuel) + c.legFuel);
    }
    return f;
}

int logLength(const FlightPlan& plan) {
    const LegFigures f = legFigures(plan);
    int k = 0;
    for (int i = 1; i <= plan.checkpointCount && i <= maxCheckpoints; ++i) {
        const Checkpoint& c = plan.checkpoints[static_cast<size_t>(i)];
        k = i;
        if (f.rows[static_cast<size_t>(i)].toGo == 0 || c.legDistance == 0) break;
    }
    return k;
}

HoursMinutes splitTime(float minutes) {
    const double whole = std::nearbyint(static_cast<double>(minutes));
    return {std::trunc(whole / 60), std::fmod(whole, 60)};
}

std::string headerLine(const FlightPlan& plan) {
    return FormatTemplate(logHeader, {TemplateValue{static_cast<double>(plan.fuelBurnRate)}});
}

std::string takeoffLine(const FlightPlan& plan, const LegFigures& figures) {
    return FormatTemplate(takeoffRow, {plan.takeoffName, static_cast<double>(figures.checkpointTotal),
                                       actualTexts(plan, 0).takeoff + "T'OFF " + plan.departTime});
}

std::string legLine(const Checkpoint& c, std::string_view actual) {
    return FormatTemplate(legRow, {static_cast<double>(c.legDistance), static_cast<double>(c.legTime),
                                   std::string(actual), static_cast<double>(c.legFuel)});
}

std::string checkpointLine(const Checkpoint& c, const LegRow& row, std::string_view actual) {
    const HoursMinutes t = splitTime(row.cumTime);
    return FormatTemplate(checkpointRow, {c.pointName, static_cast<double>(row.toGo), t.hours, t.minutes,
                                          std::string(actual), static_cast<double>(row.cumFuel)});
}

ActualTexts actualTexts(const FlightPlan& plan, int i) {
    ActualTexts a;
    if (!plan.takeoffUtc) return a;
    const int64_t takeoff = *plan.takeoffUtc;
    char buf[32];
    const int64_t day = ((takeoff % 86400) + 86400) % 86400;
    std::snprintf(buf, sizeof buf, "%02d:%02d", static_cast<int>(day / 3600), static_cast<int>(day / 60 % 60));
    a.takeoff = buf;
    if (i < 1 || i > maxCheckpoints) return a;
    const auto& at = plan.checkpoints[static_cast<size_t>(i)].passedUtc;
    if (!at) return a;
    const auto& before = i == 1 ? plan.takeoffUtc : plan.checkpoints[static_cast<size_t>(i - 1)].passedUtc;
    if (before) {
        std::snprintf(buf, sizeof buf, "%2lld", static_cast<long long>(std::llround(static_cast<double>(*at - *before) / 60)));
        a.leg = std::string(buf).substr(0, 5);
    }
    const long long minutes = std::max(0LL, std::llround(static_cast<double>(*at - takeoff) / 60));
    std::snprintf(buf, sizeof buf, "%2lld:%02lld", minutes / 60, minutes % 60);
    a.cumulative = std::string(buf).substr(0, 5);
    return a;
}

std::vector<std::string> logLines(const FlightPlan& plan, std::string_view rule) {
    const std::string r(rule);
    const LegFigures figures = legFigures(plan);
    std::vector<std::string> lines{headerLine(plan), r, std::string(logHeading1), std::string(logHeading2), r,
                                   takeoffLine(plan, figures), r};
    const int k = logLength(plan);
    for (int i = 1; i <= k; ++i) {
        const Checkpoint& c = plan.checkpoints[static_cast<size_t>(i)];
        const ActualTexts actual = actualTexts(plan, i);
        lines.push_back(legLine(c, actual.leg));
        lines.push_back(checkpointLine(c, figures.rows[static_cast<size_t>(i)], actual.cumulative));
        lines.push_back(r);
    }
    return lines;
}

std::vector<std::string> summaryTexts(const FlightPlan& plan, int k) {
    const LegFigures figures = legFigures(plan);
    const float trip = nav::toSingle(toolkit::NumValue(plan.nauticalMiles));
    float undocumented = nav::toSingle(static_cast<double>(trip) - figures.checkpointTotal);
    if (!(undocumented > 0)) undocumented = 0;
    const LegRow& last = figures.rows[static_cast<size_t>(k)];
    const HoursMinutes t = splitTime(last.cumTime);
    return {
        "TAKOFF from      : " + plan.departure.airportName + "   " + plan.departTime,
        "Trip total       :" + NumPrint(trip) + " statute miles",
        "DESTINATION      : " + plan.destination.airportName + "," + plan.destination.state,
        "=========== CURRENT LEG ===========",
        "Estimated groundspeed: " + plan.groundSpeedText,
        NumText(static_cast<int32_t>(k)) + " checkpoints entered for" + NumText(figures.checkpointTotal) +
            " statute miles",
        "Undocumented mileage :" + NumText(undocumented) + " statute miles",
        "Fuel used this leg:" + NumText(last.cumFuel).substr(0, 5) + " gals/pounds at a rate of" +
            NumText(plan.fuelBurnRate) + " /Hr",
        "Estimated time this leg: " + NumText(t.hours) + " Hr" + NumText(t.minutes) + " Min",
    };
}

}  // namespace sky::planner
