// Start-up to the first screen: PARM.OVL read and parsed, the main menu
// drawn up to the point where the bar waits for its first key (on the
// scripted platform, so the terminal's own start is not counted).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/scripted.h"
#include "programs/calcmain.h"
#include "programs/plannermain.h"
#include "settings/settings.h"
#include "toolkit/screen.h"

namespace fs = std::filesystem;
namespace script = sky::platform::script;

namespace {

const char* parm = "\"SUITE\\\",\"PLANS\\\",\"\",\"AIRPORTS\\\",\"AIRCRAFT\\\",\"Jane Q Pilot\",15,1,\"\"\r\n\"\",\"\",\"\"\r\n";

// A working directory with PARM.OVL, entered for the benchmark.
struct WorkDir {
    fs::path old = fs::current_path();
    fs::path dir;
    WorkDir() {
        char pattern[] = "/tmp/sky-bench-XXXXXX";
        dir = ::mkdtemp(pattern);
        std::ofstream(dir / "PARM.OVL") << parm;
        fs::current_path(dir);
    }
    ~WorkDir() {
        fs::current_path(old);
        fs::remove_all(dir);
    }
};

template <int (*Run)()>
void startToFirstScreen(benchmark::State& state) {
    WorkDir work;
    for (auto _ : state) {
        script::reset();
        sky::toolkit::resetScreen();
        try {
            Run();
        } catch (const script::OutOfKeys&) {
        }
        benchmark::DoNotOptimize(sky::toolkit::screen.cells[19][12]);
    }
}

void parseSettings(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sky::config::parseSettingsText(parm));
}

}  // namespace

BENCHMARK(startToFirstScreen<sky::programs::plannerRun>)->Name("PlannerStartToMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK(startToFirstScreen<sky::programs::calcRun>)->Name("CalculatorStartToMenu")->Unit(benchmark::kMicrosecond);
BENCHMARK(parseSettings)->Name("ParseSettings");
BENCHMARK_MAIN();
