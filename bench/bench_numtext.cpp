// The number texts every screen, page and JSON record is made of.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "toolkit/numtext.h"

namespace {

using namespace sky::toolkit;

template <class Real> std::vector<Real> values() {
    std::mt19937_64 rng(25);
    std::uniform_real_distribution<double> u(-20000, 20000);
    std::vector<Real> v(4096);
    for (Real& x : v) x = static_cast<Real>(u(rng));
    return v;
}

void BM_NumTextSingle(benchmark::State& state) {
    const auto v = values<float>();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(NumText(v[i++ % v.size()]));
}
BENCHMARK(BM_NumTextSingle);

void BM_NumTextDouble(benchmark::State& state) {
    const auto v = values<double>();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(NumText(v[i++ % v.size()]));
}
BENCHMARK(BM_NumTextDouble);

// A leg-log field: fixed places through the template.
void BM_TemplateField(benchmark::State& state) {
    const auto v = values<double>();
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(FormatTemplate("####.#", {v[i++ % v.size()]}));
}
BENCHMARK(BM_TemplateField);

}  // namespace

BENCHMARK_MAIN();
