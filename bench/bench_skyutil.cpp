// skyutil airports find over a 10,000-airport database, the whole command
// as a user runs it (start, ident scan, letter index walk, output), by an
// ident and by a name; --json for 30,000 matches, with the command's peak
// memory; and a magvar batch of 100,000 points.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/bigdatabase.h"

extern char** environ;

namespace {

using namespace sky;

using bench::database;

// One run of skyutil with its output to /dev/null (its input from a file
// when given); its exit status, and its peak resident size in kB into
// maxRssKb when given.
int runSkyutil(std::vector<std::string> args, long* maxRssKb = nullptr, const std::string& input = "") {
    args.insert(args.begin(), SKYUTIL);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (!input.empty()) posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    pid_t pid = 0;
    int status = -1;
    struct rusage usage {};
    if (posix_spawn(&pid, SKYUTIL, &actions, nullptr, argv.data(), environ) == 0) ::wait4(pid, &status, 0, &usage);
    if (maxRssKb) *maxRssKb = usage.ru_maxrss;
    posix_spawn_file_actions_destroy(&actions);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void findBy(benchmark::State& state, const std::string& key) {
    const std::string dir = database().dir;
    for (auto _ : state)
        if (runSkyutil({"airports", "find", key, dir}) != 0) state.SkipWithError("skyutil found nothing");
}

void BM_AirportsFindIdent10000(benchmark::State& state) { findBy(state, "k9999"); }
BENCHMARK(BM_AirportsFindIdent10000)->Unit(benchmark::kMillisecond);

void BM_AirportsFindName10000(benchmark::State& state) { findBy(state, "KILO 9999"); }
BENCHMARK(BM_AirportsFindName10000)->Unit(benchmark::kMillisecond);

// 30,000 airports named "KILO ...", every one a match for "KILO". Made
// in a child process: a started command's peak size counts the pages of
// the process that started it, and this one stays small.
struct ThirtyThousand {
    std::string dir;
    ThirtyThousand() {
        char tmpl[] = "/tmp/skybench.XXXXXX";
        dir = std::string(::mkdtemp(tmpl)) + "/";
        const pid_t child = ::fork();
        if (child == 0) {
            make();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    void make() const {
        std::vector<airports::AirportRecord> records(30000);
        for (size_t i = 0; i < records.size(); ++i) {
            char ident[32];
            std::snprintf(ident, sizeof ident, "K%05zu", i + 1);
            records[i].airportName = "KILO " + std::to_string(i + 1);
            records[i].state = "KS";
            records[i].altitude = std::to_string(i % 9000);
            records[i].north = std::to_string(15000 + i % 5000);
            records[i].east = std::to_string(14000 + i % 5000);
            records[i].notes = std::string(ident) + " Kilo Town";
        }
        airports::StagedFiles files;
        airports::stageDatabase(files, dir, records);
        files.commit();
    }
    ~ThirtyThousand() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_AirportsFindJson30000(benchmark::State& state) {
    static ThirtyThousand db;
    long rss = 0;
    for (auto _ : state)
        if (runSkyutil({"airports", "find", "KILO", db.dir, "--json"}, &rss) != 0)
            state.SkipWithError("skyutil found nothing");
    state.counters["maxRssMB"] = static_cast<double>(rss) / 1024;
}
BENCHMARK(BM_AirportsFindJson30000)->Unit(benchmark::kMillisecond);

// 100,000 points through one magvar batch: the whole command, model read
// once.
void BM_MagvarBatch100000(benchmark::State& state) {
    constexpr int points = 100000;
    char tmpl[] = "/tmp/skybench.XXXXXX";
    const int fd = ::mkstemp(tmpl);
    std::FILE* f = ::fdopen(fd, "w");
    std::mt19937 rng(2025);
    std::uniform_real_distribution<double> lat(-89, 89), lon(-180, 180);
    for (int i = 0; i < points; ++i) std::fprintf(f, "%.4f %.4f\n", lat(rng), lon(rng));
    std::fclose(f);
    for (auto _ : state)
        if (runSkyutil({"magvar", "-", "--date", "2026-01-01"}, nullptr, tmpl) != 0)
            state.SkipWithError("magvar failed");
    ::unlink(tmpl);
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_MagvarBatch100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
