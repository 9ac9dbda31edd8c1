// The navigation database at FlightGear's size: 27,000 nav.dat rows and
// 120,000 fixes (made up, in FlightGear's layouts) imported as navdata
// import does it (read, sorted, staged and committed), and look-ups in the
// imported file: by ident (the file opened and mapped each time too), the
// nearest of an ident, and what lies within 25 NM.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "airports/database.h"
#include "tools/navdata.h"

namespace {

using namespace sky;

std::string ident(std::mt19937& rng, int letters) {
    std::string s;
    for (int i = 0; i < letters; ++i) s += static_cast<char>('A' + rng() % 26);
    return s;
}

struct Files {
    std::string nav, fix, dir;
};

const Files& files() {
    static const Files f = [] {
        std::mt19937 rng(27);
        std::uniform_real_distribution<double> lat(-60, 70), lon(-180, 180);
        Files out;
        out.nav = "\r\n810 Version - made up for the benchmark\r\n";
        char row[200];
        for (int i = 0; i < 27000; ++i) {
            const int code = i % 4 == 0 ? 2 : i % 4 == 1 ? 3 : i % 4 == 2 ? 12 : 6;
            std::snprintf(row, sizeof row, "%d %.8f %.8f %d %d 130 %.1f %s SOMEWHERE %s\n", code, lat(rng), lon(rng),
                          100, code == 2 ? 362 : 11680, 10.0, ident(rng, 3).c_str(),
                          code == 2 ? "NDB" : code == 3 ? "VOR-DME" : code == 12 ? "VOR-DME" : "GS");
            out.nav += row;
        }
        out.nav += "99\n";
        out.fix = "I\n600 Version - made up for the benchmark\n";
        for (int i = 0; i < 120000; ++i) {
            std::snprintf(row, sizeof row, " %.6f %.6f %s\n", lat(rng), lon(rng), ident(rng, 5).c_str());
            out.fix += row;
        }
        out.fix += "99\n";
        out.dir = (std::filesystem::temp_directory_path() / ("sky-bench-navdata-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(out.dir);
        return out;
    }();
    return f;
}

void importOnce() {
    const Files& f = files();
    util::NavRead nav = util::readNavText(f.nav, false);
    util::NavRead fix = util::readNavText(f.fix, false);
    nav.entries.insert(nav.entries.end(), fix.entries.begin(), fix.entries.end());
    airports::StagedFiles staged;
    util::stageNavDatabase(staged, f.dir + "/", std::move(nav.entries));
    staged.commit();
}

void BM_ImportFlightGearSize(benchmark::State& state) {
    for (auto _ : state) importOnce();
}
BENCHMARK(BM_ImportFlightGearSize)->Unit(benchmark::kMillisecond);

void BM_OpenAndFindByIdent(benchmark::State& state) {
    importOnce();
    std::mt19937 rng(1);
    size_t found = 0;
    for (auto _ : state) {
        const std::optional<util::NavDatabase> db = util::NavDatabase::open(files().dir);
        found += db->find(ident(rng, 3)).size();
    }
    benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_OpenAndFindByIdent)->Unit(benchmark::kMicrosecond);

void BM_NearestOfAnIdent(benchmark::State& state) {
    importOnce();
    const std::optional<util::NavDatabase> db = util::NavDatabase::open(files().dir);
    std::mt19937 rng(2);
    for (auto _ : state) benchmark::DoNotOptimize(db->nearest(ident(rng, 3), {47.45, -122.31}));
}
BENCHMARK(BM_NearestOfAnIdent)->Unit(benchmark::kMicrosecond);

void BM_Within25Nm(benchmark::State& state) {
    importOnce();
    const std::optional<util::NavDatabase> db = util::NavDatabase::open(files().dir);
    for (auto _ : state) benchmark::DoNotOptimize(db->within({47.45, -122.31}, 25));
}
BENCHMARK(BM_Within25Nm)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(files().dir);
    return 0;
}
