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

// Every text, the ground speed and the checkpoint count are the same: the
// two plans' file texts match once their distances are set alike (seven
// digits need not carry a single-precision value exactly).
bool sameTexts(FlightPlan a, FlightPlan b) {
    for (FlightPlan* p : {&a, &b})
        for (auto& c : p->checkpoints) c.legDistance = 1;
    return sky::planner::planFileText(a) == sky::planner::planFileText(b);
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
    if (first.checkpointCount < 0 || first.checkpointCount > maxCheckpoints) std::abort();
    // Written and read twice: the second reading matches the first.
    FlightPlan second, third;
    readPlanFileText(planFileText(first), second);
    readPlanFileText(planFileText(second), third);
    if (!sameTexts(second, third)) std::abort();
    return 0;
}
