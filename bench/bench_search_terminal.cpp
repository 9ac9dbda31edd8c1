// The airport lookup's name search on the terminal platform: the same
// 10,000-entry search as bench_airports, with the keys typed on a
// pseudo-terminal and the terminal's key check in the search's loop.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/mman.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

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

// The terminal layer on a pseudo-terminal, its output into a memory file.
struct PseudoTerminal {
    int master = -1, slave = -1, out = -1;
    PseudoTerminal() {
        setenv("TERM", "xterm-256color", 1);
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        // Raw from the start: the Enter typed ahead stays a CR.
        termios raw{};
        cfmakeraw(&raw);
        winsize size{};  // 80x25, so the program asks for no other size
        size.ws_row = 25;
        size.ws_col = 80;
        openpty(&master, &slave, nullptr, &raw, &size);
        out = memfd_create("terminal", 0);
        platform::terminal::initOn(slave, out);
    }
    ~PseudoTerminal() {
        platform::finish();
        close(out);
        close(slave);
        close(master);
    }
};

// The lookup, an entry typed ahead on the terminal: the search, its list,
// and the prompt again (or the airport chosen). The typed text ends with
// an Enter; a list is left with one more Enter, which abandons it.
std::optional<int16_t> lookup(benchmark::State& state, const PseudoTerminal& t, const std::string& typed) {
    state.PauseTiming();
    toolkit::resetScreen();
    if (write(t.master, typed.data(), typed.size()) != static_cast<ssize_t>(typed.size()))
        state.SkipWithError("no keys typed");
    state.ResumeTiming();
    return airports::FINDAIRPORT(config::settings).number;
}

void BM_NameSearch10000OnTerminal(benchmark::State& state) {
    config::settings.airportPath = bench::database().dir;
    PseudoTerminal t;
    std::optional<int16_t> chosen;
    for (auto _ : state) {
        chosen = lookup(state, t, "kilo 9999\r");
        benchmark::DoNotOptimize(chosen);
    }
    if (chosen != 9999) state.SkipWithError("the search did not choose airport 9999");
}
BENCHMARK(BM_NameSearch10000OnTerminal)->Unit(benchmark::kMillisecond);

// What the terminal has been sent: its count of prompts ("[RET]").
int promptsShown(const PseudoTerminal& t) {
    static std::string sent;
    sent.resize(static_cast<size_t>(lseek(t.out, 0, SEEK_END)));
    const ssize_t got = pread(t.out, sent.data(), sent.size(), 0);
    int n = 0;
    for (size_t at = 0; got > 0 && (at = sent.find("[RET]", at)) != std::string::npos; at += 5) ++n;
    return n;
}

// Beside it, a search that lists every airport of 30,000: "k" matches them
// all, the list scrolls through them, and its last lines stay, the prompt
// on row 25. A list keeps the lookup going, and a key typed during the
// search would pause it: the time runs until the prompt after the list
// has been sent to the terminal, and then an Enter ends the lookup.
void BM_NameSearch30000MatchesOnTerminal(benchmark::State& state) {
    config::settings.airportPath = bench::database30000().dir;
    PseudoTerminal t;
    std::optional<int16_t> chosen = 0;
    for (auto _ : state) {
        toolkit::resetScreen();
        ftruncate(t.out, 0);
        lseek(t.out, 0, SEEK_SET);
        if (write(t.master, "k\r", 2) != 2) state.SkipWithError("no keys typed");
        const auto start = std::chrono::steady_clock::now();
        std::thread lookup([&] { chosen = airports::FINDAIRPORT(config::settings).number; });
        bool listed = false;
        while (!(listed = promptsShown(t) >= 2) && std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // The lookup waits at its prompt: the list's last lines (five digits
        // in the four-digit column: the overflow form), the last match lost
        // with row 25.
        if (!listed || toolkit::textAt(24, 1, 20) != " %29999KILO 29999   ")
            state.SkipWithError("the search did not list the 30,000 airports");
        if (write(t.master, "\r", 1) != 1) state.SkipWithError("no Enter typed");
        lookup.join();
    }
    if (chosen) state.SkipWithError("the lookup chose an airport");
}
BENCHMARK(BM_NameSearch30000MatchesOnTerminal)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
