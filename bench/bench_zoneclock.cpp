// The running zone clock's work for one clock second: the clock read, the
// five times made and drawn, and the wait until the next second (on the
// scripted platform, whose clock jumps instead of sleeping). The counter
// per_clock_second is the CPU time that work takes: its share of the second
// it covers is the running clock's CPU load.
#include <benchmark/benchmark.h>

#include "calculator/zones.h"
#include "platform/scripted.h"
#include "toolkit/screen.h"

namespace script = sky::platform::script;

namespace {

constexpr int seconds = 1000;

void BM_ZoneClockSecond(benchmark::State& state) {
    for (auto _ : state) {
        script::reset();
        sky::toolkit::resetScreen();
        script::type("SE");
        // Every second's wait times out; the script ends after the last.
        script::state.idleLimit = seconds;
        try {
            sky::calc::ZONECLOCK(7, 0);
        } catch (const script::OutOfKeys&) {
        }
        benchmark::DoNotOptimize(sky::toolkit::screen.cells[10][10]);
    }
    state.SetItemsProcessed(state.iterations() * seconds);
    state.counters["per_clock_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * seconds),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ZoneClockSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
