#include "planner/plan.h"

#include <algorithm>
#include <cmath>

#include "navigation/single.h"
#include "planner/leglog.h"
#include "planner/planfields.h"
#include "toolkit/errors.h"

namespace sky::planner {


namespace {

// A leg value kept in single precision; one too large for it is an overflow.
float stored(double x) {
    const float v = nav::toSingle(x);
    if (!std::isfinite(v)) raise(err::overflow);
    return v;
}

int countInUse(const FlightPlan& plan) { return std::clamp(plan.checkpointCount, 0, maxCheckpoints); }

void emptyAirport(PlanAirport& a) {
    for (std::string* text : {&a.airportName, &a.recordText, &a.vor, &a.beacon, &a.atis, &a.activeRunway,
                              &a.altitude, &a.state, &a.spare, &a.ils, &a.tower})
        text->clear();
}

}  // namespace

void NEWPLAN(FlightPlan& plan) {
    for (int i = 1; i <= countInUse(plan); ++i) plan.checkpoints[i] = Checkpoint{};
    plan.checkpointCount = 0;
    plan.legsWorkedOut = 0;
    emptyAirport(plan.departure);
    emptyAirport(plan.destination);
    plan.groundSpeed = 0;
    for (const PlanFormLine& line : planFormTable)
        if (line.hasField()) fieldText(line, plan).clear();
    plan.takeoffName.clear();
    plan.takeoffUtc.reset();
    plan.planFile.clear();
    plan.freshCheckpoints = false;
    plan.modified = false;
}


void LEGCALC(FlightPlan& plan) {
    plan.checkpointCount = countInUse(plan);
    for (int i = 1; i <= plan.checkpointCount; ++i) {
        Checkpoint& c = plan.checkpoints[i];
        if (plan.groundSpeed > 0) {
            // Minutes, rounded to the nearest whole minute with halves up;
            // each step is kept in single precision.
            const float m = stored(static_cast<double>(c.legDistance) / plan.groundSpeed * 60);
            const float half = stored(static_cast<double>(m) + 0.5);
            c.legTime = std::floor(half);
        } else {
            c.legTime = 0;
        }
        c.legFuel = stored(static_cast<double>(c.legTime) * plan.fuelBurnRate / 60);
    }
    plan.legsWorkedOut = plan.checkpointCount;
    // The running sums are kept in single precision as well.
    const LegFigures figures = legFigures(plan);
    if (!std::isfinite(figures.checkpointTotal)) raise(err::overflow);
    for (int i = 1; i <= plan.checkpointCount; ++i) {
        const LegRow& row = figures.rows[static_cast<size_t>(i)];
        if (!std::isfinite(row.cumTime) || !std::isfinite(row.cumFuel)) raise(err::overflow);
    }
}


int addCheckpoint(FlightPlan& plan) {
    plan.checkpointCount = countInUse(plan);
    if (plan.checkpointCount >= maxCheckpoints) return 0;
    const int i = ++plan.checkpointCount;
    plan.checkpoints[i] = Checkpoint{};
    return i;
}


}  // namespace sky::planner
