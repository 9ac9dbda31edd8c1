#include "programs/calcmain.h"
#include "programs/options.h"

namespace {

constexpr const char* aboutText = R"(The flight calculator: weight and balance from the aircraft database, a
chain calculator, the wind triangle, sunrise and sunset at an airport, a
calendar, wind chill, humidity index and dew point, and a time-zone clock
with Zulu time. A full-screen program for a terminal of 80 columns by 25
rows, driven key by key.
)";

}  // namespace

int main(int argc, char** argv) {
    if (auto answered = sky::programs::answerArgs(argc, argv, {"skycal", aboutText, "Quit"})) return *answered;
    return sky::programs::calcStart();
}
