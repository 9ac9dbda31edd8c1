// skyfly's figures: a datagram through the real UDP socket to the screen
// updated on a pseudo-terminal, the same in the program without the
// terminal, and the CPU it uses between datagrams.
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "flight/feedtext.h"
#include "flight/flyscreen.h"
#include "flight/follow.h"
#include "platform/scripted.h"
#include "programs/state.h"

namespace {

// An RMC sentence of second n of a flight east along 21.3 N at 200 kt.
std::string sentence(int n) {
    char body[128];
    const double lon = 157.9 - n * 200.0 / 3600 / 60 / 0.93;
    const int deg = static_cast<int>(lon);
    std::snprintf(body, sizeof body, "GPRMC,%02d%02d%02d,A,2118.0000,N,%03d%07.4f,W,200.0,090.0,030127,9.5,E,A",
                  22 + n / 3600 % 2, n / 60 % 60, n % 60, deg, (lon - deg) * 60);
    unsigned sum = 0;
    for (const char* c = body; *c; ++c) sum ^= static_cast<unsigned char>(*c);
    char out[160];
    std::snprintf(out, sizeof out, "$%s*%02X\r\n", body, sum);
    return out;
}

sky::flight::FlightRoute route() {
    sky::flight::FlightRoute r;
    r.points = {{"A", 21.3, -157.9, 0.0, std::nullopt}, {"B", 21.3, -157.0, 15.0, std::nullopt}, {"C", 21.3, -156.0, 33.0, std::nullopt}};
    r.checkpoints = 1;
    r.fuelBurnPerHour = 10;
    return r;
}

void BM_DatagramToGrid(benchmark::State& state) {
    sky::programs::resetState();
    sky::platform::script::reset();
    const sky::flight::FlightRoute r = route();
    sky::flight::FollowState s = sky::flight::startState(r);
    int n = 0;
    for (auto _ : state) {
        for (const auto& reading : sky::flight::readDatagram(sentence(n++ % 3000)))
            s = sky::flight::followFix(s, r, reading.fix, reading.feed, "127.0.0.1:5500", 0, n).state;
        sky::flight::drawFlight({s, r, "A-C.FPN", "UDP 127.0.0.1:49002", 0, "", false});
        if (n % 3000 == 0) s = sky::flight::startState(r);
    }
}
BENCHMARK(BM_DatagramToGrid)->Unit(benchmark::kMicrosecond);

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

// skyfly on a pseudo-terminal of 80x25 in a working directory of its own,
// listening on a port of the loopback.
struct Flyer {
    std::filesystem::path dir;
    pid_t pid = -1;
    int master = -1, out = -1;
    sockaddr_in to{};
    std::string seen;
    Flyer(const Flyer&) = delete;
    Flyer& operator=(const Flyer&) = delete;
    Flyer() {
        char tmpl[] = "/tmp/sky-bench-fly.XXXXXX";
        dir = mkdtemp(tmpl);
        const std::string init = std::string("'") + SKYUTIL + "' init --quiet '" + dir.string() + "/w' >/dev/null 2>&1";
        if (std::system(init.c_str()) != 0) return;
        std::filesystem::copy_file(std::string(SKY_SOURCE_DIR) + "/tests/data/flights/phnl-phmk/DAN-MOL.FPN",
                                   dir / "w/PLANS/DAN-MOL.FPN");
        out = socket(AF_INET, SOCK_DGRAM, 0);
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(40000 + getpid() % 20000));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        const std::string listen = "127.0.0.1:" + std::to_string(ntohs(to.sin_port));
        winsize ws{};
        ws.ws_row = 25;
        ws.ws_col = 80;
        pid = forkpty(&master, nullptr, nullptr, &ws);
        if (pid == 0) {
            setenv("TERM", "xterm-256color", 1);
            if (chdir((dir / "w").c_str()) != 0) _exit(126);
            execl(SKYFLY, SKYFLY, "--listen", listen.c_str(), "DAN-MOL.FPN", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    void send(const std::string& text) {
        sendto(out, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    // The update's bytes: the first read after the datagram (curses sends
    // one update in one write).
    bool waitForBytes() {
        pollfd pf{master, POLLIN, 0};
        if (poll(&pf, 1, 5000) <= 0) return false;
        char buf[8192];
        return read(master, buf, sizeof buf) > 0;
    }
    bool waitFor(const std::string& text) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (seen.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            pollfd pf{master, POLLIN, 0};
            if (poll(&pf, 1, 100) <= 0) continue;
            char buf[8192];
            const ssize_t n = read(master, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, static_cast<size_t>(n));
            if (seen.size() > (1u << 20)) seen.erase(0, seen.size() - 4096);
        }
        return true;
    }
    ~Flyer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            char buf[8192];
            pollfd pf{master, POLLIN, 0};
            while (poll(&pf, 1, 200) > 0 && read(master, buf, sizeof buf) > 0) {
            }
            waitpid(pid, nullptr, 0);
        }
        if (master >= 0) close(master);
        if (out >= 0) close(out);
        std::filesystem::remove_all(dir);
    }
};

// From the datagram sent to the screen's update arriving on the terminal.
void BM_DatagramToScreenOnTheTerminal(benchmark::State& state) {
    Flyer flyer;
    if (flyer.pid < 0 || !flyer.waitFor("No position yet")) {
        state.SkipWithError("skyfly showed no screen");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        flyer.send(sentence(++n));
        if (!flyer.waitForBytes()) {
            state.SkipWithError("the screen did not change");
            break;
        }
    }
}
BENCHMARK(BM_DatagramToScreenOnTheTerminal)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_IdleCpuBetweenDatagrams(benchmark::State& state) {
    for (auto _ : state) {
        Flyer flyer;
        if (flyer.pid < 0 || !flyer.waitFor("No position yet")) {
            state.SkipWithError("skyfly showed no screen");
            return;
        }
        const long before = cpuTicks(flyer.pid);
        sleep(2);
        const long used = cpuTicks(flyer.pid) - before;
        state.counters["cpu_ms_per_s"] = static_cast<double>(used) * 500.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
}
BENCHMARK(BM_IdleCpuBetweenDatagrams)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
