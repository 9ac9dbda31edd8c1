// The airport lookup's name search on the terminal platform: the same
// 10,000-entry search as bench_airports, with the keys typed on a
// pseudo-terminal and the terminal's key check in the search's loop.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "airports/lookup.h"
#include "bench/bigdatabase.h"
#include "platform/platform.h"
#include "platform/terminal.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "tests/programstate.h"

namespace {

using namespace sky;

void BM_NameSearch10000OnTerminal(benchmark::State& state) {
    config::settings.airportPath = bench::database().dir;
    setenv("TERM", "xterm-256color", 1);
    setenv("LINES", "25", 1);
    setenv("COLUMNS", "80", 1);
    int master = -1, slave = -1;
    // Raw from the start: the Enter typed ahead stays a CR.
    termios raw{};
    cfmakeraw(&raw);
    winsize size{};  // 80x25, so the program asks for no other size
    size.ws_row = 25;
    size.ws_col = 80;
    openpty(&master, &slave, nullptr, &raw, &size);
    const int out = memfd_create("terminal", 0);
    platform::terminal::initOn(slave, out);
    std::optional<int16_t> chosen;
    for (auto _ : state) {
        state.PauseTiming();
        toolkit::resetScreen();
        if (write(master, "kilo 9999\r", 10) != 10) state.SkipWithError("no keys typed");
        state.ResumeTiming();
        chosen = airports::FINDAIRPORT(config::settings).number;
        benchmark::DoNotOptimize(chosen);
    }
    platform::finish();
    close(out);
    close(slave);
    close(master);
    if (chosen != 9999) state.SkipWithError("the search did not choose airport 9999");
}
BENCHMARK(BM_NameSearch10000OnTerminal)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
