// Magnetic variation by the World Magnetic Model for 10,000 points spread
// over the globe (the model read once, as skyutil reads it), and reading
// the model itself.
#include <benchmark/benchmark.h>

#include "tools/magvar.h"

namespace {

using sky::util::MagneticVariation;

void BM_Magvar10000(benchmark::State& state) {
    const MagneticVariation model(SKY_BUILD_DATA);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < 100; ++i)
            for (int j = 0; j < 100; ++j)
                sum += model.at(-89.1 + i * 1.8, -179.5 + j * 3.6, 2025.0 + (i + j) * 0.025, j * 100.0).east;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Magvar10000)->Unit(benchmark::kMillisecond);

void BM_ReadModel(benchmark::State& state) {
    for (auto _ : state) {
        const MagneticVariation model(SKY_BUILD_DATA);
        benchmark::DoNotOptimize(&model);
    }
}
BENCHMARK(BM_ReadModel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
