// The terminal layer's cost: bytes sent for a whole new screen, a one-cell
// change, a menu highlight move and a clock second (counted in a file that
// stands for the terminal), the time from init() to the first screen, and,
// for the probe started on a pseudo-terminal, the time to its first screen
// and the CPU it uses while it waits for a key.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "platform/terminal.h"

namespace p = sky::platform;

namespace {

// The terminal as curses sees it: keys from a pseudo-terminal, output into
// a file whose growth is the byte count.
struct Sink {
    int master = -1, slave = -1, out = -1;
    Sink() {
        setenv("TERM", "xterm-256color", 1);
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        openpty(&master, &slave, nullptr, nullptr, nullptr);
        out = memfd_create("terminal", 0);
    }
    ~Sink() {
        close(out);
        close(slave);
        close(master);
    }
    long size() const { return static_cast<long>(lseek(out, 0, SEEK_END)); }
};

Sink& sink() {
    static Sink s;
    return s;
}

void fill(p::Grid& g, uint8_t ch, uint8_t attr) {
    for (auto& row : g)
        for (auto& cell : row) cell = {ch, attr};
}

// A busy screen: every cell a character, colours changing along each row.
void busy(p::Grid& g, int seed) {
    for (int r = 0; r < p::screenRows; ++r)
        for (int c = 0; c < p::screenCols; ++c)
            g[r][c] = {static_cast<uint8_t>(33 + (r * 7 + c + seed) % 200),
                       static_cast<uint8_t>(((c / 10 + seed) % 8) << 4 | ((r + seed) % 15 + 1))};
}

// A main menu like screen: a framed blue screen with a bar of items.
void menuScreen(p::Grid& g) {
    fill(g, ' ', 0x1F);
    for (int c = 0; c < p::screenCols; ++c) g[0][c] = g[23][c] = {0xCD, 0x1F};
    const char* bar = " Open Flight Plan  Airports  Print  DOS ";
    for (int i = 0; bar[i]; ++i) g[1][10 + i] = {static_cast<uint8_t>(bar[i]), 0x1F};
}

void highlight(p::Grid& g, int from, int to, uint8_t attr) {
    for (int c = from; c < to; ++c) g[1][c].attr = attr;
}

struct Session {
    Session() {
        p::terminal::initOn(sink().slave, sink().out);
    }
    ~Session() { p::finish(); }
};

// Present `first`, then time `change` (which alters the grid) and present
// per iteration; report the bytes sent per iteration.
template <class Change>
void bytesPerChange(benchmark::State& state, p::Grid& g, Change change) {
    Session s;
    p::present(g, 1, 1, false);
    long before = sink().size();
    long n = 0;
    for (auto _ : state) {
        change(n++);
        p::present(g, 1, 1, false);
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(sink().size() - before), benchmark::Counter::kAvgIterations);
}

void BM_FullNewScreen(benchmark::State& state) {
    static p::Grid g, a, b;
    busy(a, 0);
    busy(b, 3);
    std::memcpy(g, a, sizeof g);
    bytesPerChange(state, g, [](long n) { std::memcpy(g, n % 2 ? a : b, sizeof g); });
}
BENCHMARK(BM_FullNewScreen);

// A main menu drawn over a blank screen, as at start-up.
void BM_MenuScreenAfterBlank(benchmark::State& state) {
    Session s;
    static p::Grid blank, menu;
    fill(blank, ' ', 7);
    menuScreen(menu);
    long bytes = 0;
    for (auto _ : state) {
        p::present(blank, 1, 1, false);
        long before = sink().size();
        p::present(menu, 1, 1, false);
        bytes += sink().size() - before;
    }
    state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MenuScreenAfterBlank);

void BM_OneCellChange(benchmark::State& state) {
    static p::Grid g;
    busy(g, 0);
    bytesPerChange(state, g, [](long) { g[12][40].ch = g[12][40].ch == 'A' ? 'B' : 'A'; });
}
BENCHMARK(BM_OneCellChange);

void BM_MenuHighlightMove(benchmark::State& state) {
    static p::Grid g;
    menuScreen(g);
    highlight(g, 10, 28, 0x70);
    bytesPerChange(state, g, [](long n) {
        bool right = n % 2 == 0;
        highlight(g, 10, 28, right ? 0x1F : 0x70);
        highlight(g, 28, 38, right ? 0x70 : 0x1F);
    });
}
BENCHMARK(BM_MenuHighlightMove);

void BM_ClockSecond(benchmark::State& state) {
    static p::Grid g;
    menuScreen(g);
    bytesPerChange(state, g, [](long n) {
        char text[16];
        std::snprintf(text, sizeof text, "14:%02ld:%02ld", (n / 60) % 60, n % 60);
        for (int i = 0; text[i]; ++i) g[24][70 + i] = {static_cast<uint8_t>(text[i]), 0x1E};
    });
}
BENCHMARK(BM_ClockSecond);

void BM_InitToFirstScreen(benchmark::State& state) {
    static p::Grid g;
    menuScreen(g);
    for (auto _ : state) {
        p::terminal::initOn(sink().slave, sink().out);
        p::present(g, 1, 1, false);
        state.PauseTiming();
        p::finish();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InitToFirstScreen)->Unit(benchmark::kMicrosecond);

// The probe as a program: started on a pseudo-terminal of 80x25.
struct Probe {
    pid_t pid = -1;
    int master = -1;
    std::string seen;
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
    explicit Probe(const char* mode) {
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        pid = forkpty(&master, nullptr, nullptr, &ws);
        if (pid == 0) {
            setenv("TERM", "xterm-256color", 1);
            execl(KEYPROBE, KEYPROBE, mode, static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    // Read until the text has arrived (or 5 s have passed).
    bool waitFor(const char* text) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (seen.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd pf{master, POLLIN, 0};
            if (poll(&pf, 1, 100) <= 0) continue;
            char buf[8192];
            ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<std::size_t>(n));
        }
        return true;
    }
    ~Probe() {
        kill(pid, SIGTERM);
        // Drain so that the probe's restore cannot block on a full terminal.
        char buf[8192];
        pollfd pf{master, POLLIN, 0};
        while (poll(&pf, 1, 200) > 0 && read(master, buf, sizeof buf) > 0) {
        }
        waitpid(pid, nullptr, 0);
        close(master);
    }
};

void BM_ProgramStartToFirstScreen(benchmark::State& state) {
    for (auto _ : state) {
        auto probe = std::make_unique<Probe>("keys");
        if (!probe->waitFor("COUNT 0")) state.SkipWithError("the probe showed no screen");
        state.PauseTiming();
        probe.reset();  // ending it is not timed
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProgramStartToFirstScreen)->Unit(benchmark::kMillisecond);

long cpuTicks(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

void BM_IdleCpuWaitingForKey(benchmark::State& state) {
    for (auto _ : state) {
        Probe probe("keys");
        if (!probe.waitFor("COUNT 0")) state.SkipWithError("the probe showed no screen");
        long before = cpuTicks(probe.pid);
        sleep(1);
        long used = cpuTicks(probe.pid) - before;
        state.counters["cpu_ms_per_s"] = static_cast<double>(used) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
}
BENCHMARK(BM_IdleCpuWaitingForKey)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
