#include "programs/options.h"
#include "programs/plannermain.h"

namespace {

constexpr const char* aboutText = R"(The flight planner: finds airports in the airport database, gives the
distance and heading between two of them on a compass rose, keeps a flight
plan on a one-screen form with wind correction and a leg log of
checkpoints, and saves, loads and prints plans. A full-screen program for a
terminal of 80 columns by 25 rows, driven key by key.
)";

}  // namespace

int main(int argc, char** argv) {
    if (auto answered = sky::programs::answerArgs(argc, argv, {"skypln", aboutText, "DOS"})) return *answered;
    return sky::programs::plannerStart();
}
