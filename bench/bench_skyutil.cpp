// skyutil airports find over a 10,000-airport database, the whole command
// as a user runs it (start, ident scan, letter index walk, output), by an
// ident and by a name.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/bigdatabase.h"

extern char** environ;

namespace {

using namespace sky;

using bench::database;

// One run of skyutil with its output to /dev/null; its exit status.
int runSkyutil(std::vector<std::string> args) {
    args.insert(args.begin(), SKYUTIL);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, SKYUTIL, &actions, nullptr, argv.data(), environ) == 0) ::waitpid(pid, &status, 0);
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

}  // namespace

BENCHMARK_MAIN();
