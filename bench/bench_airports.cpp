// The airport lookup's name search over a 10,000-entry letter index (each
// entry looked up in RECORD.IDX and read from AIRPORT.DAT through the
// search's open files, as the programs do), and a single READAIRPORT.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "airports/airportfile.h"
#include "airports/database.h"
#include "airports/lookup.h"
#include "bench/bigdatabase.h"
#include "platform/scripted.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/screen.h"
#include "tests/programstate.h"

namespace {

using namespace sky;

using bench::database;

// One whole lookup entry: the name typed, K.IDX walked, the one match
// chosen. "KILO 9999" matches exactly one airport, near the end.
void BM_NameSearch10000(benchmark::State& state) {
    config::settings.airportPath = database().dir;
    std::optional<int16_t> chosen;
    for (auto _ : state) {
        platform::script::reset();
        platform::script::type("kilo 9999\r");
        toolkit::resetScreen();
        chosen = airports::FINDAIRPORT(config::settings).number;
        benchmark::DoNotOptimize(chosen);
    }
    if (chosen != 9999) state.SkipWithError("the search did not choose airport 9999");
}
BENCHMARK(BM_NameSearch10000)->Unit(benchmark::kMillisecond);

void BM_ReadAirport(benchmark::State& state) {
    int n = 1;
    for (auto _ : state) {
        std::optional<airports::AirportRecord> record = airports::READAIRPORT(database().dir, n);
        n = n % 10000 + 1;
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_ReadAirport)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
