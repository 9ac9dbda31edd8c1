// Plan files of any content: a plan or a RunError, never a crash; the
// checkpoint count stays within the table, and what is read is written
// back in a form that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "planner/plan.h"
#include "planner/planfile.h"
#include "toolkit/errors.h"

namespace {

using sky::planner::FlightPlan;

bool sameTexts(const FlightPlan& a, const FlightPlan& b) {
    if (a.checkpointCount != b.checkpointCount) return false;
    for (int i = 1; i <= a.checkpointCount; ++i)
        if (a.checkpoints[static_cast<size_t>(i)].pointName != b.checkpoints[static_cast<size_t>(i)].pointName)
            return false;
    return a.departure.airportName == b.departure.airportName && a.destination.state == b.destination.state &&
           a.route == b.route && a.generalHeading == b.generalHeading && a.takeoffName == b.takeoffName &&
           a.groundSpeed == b.groundSpeed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sky::planner;
    FlightPlan first;
    try {
        readPlanFileText(std::string_view(reinterpret_cast<const char*>(data), size), first);
    } catch (const sky::RunError&) {
        return 0;
    }
    if (first.checkpointCount < 0 || first.checkpointCount > MAXCHECKPOINTS) std::abort();
    // Written and read twice: the second reading matches the first.
    FlightPlan second, third;
    readPlanFileText(planFileText(first), second);
    readPlanFileText(planFileText(second), third);
    if (!sameTexts(second, third)) std::abort();
    return 0;
}
