// The machine behind the terminal platform: the clocks and the printer
// (the default CUPS queue, through lpstat and lp).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/platform.h"

extern char** environ;

namespace sky::platform {

constexpr double TICKS_PER_SECOND = 18.2;

double ticks() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9) * TICKS_PER_SECOND;
}

DateTime now() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm t{};
    localtime_r(&ts.tv_sec, &t);
    DateTime d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.weekday = t.tm_wday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    d.hundredth = static_cast<int>(ts.tv_nsec / 10000000);
    return d;
}

void sleepTicks(double t) {
    if (!(t > 0)) return;
    double secs = t / TICKS_PER_SECOND;
    timespec left{};
    left.tv_sec = static_cast<time_t>(secs);
    left.tv_nsec = static_cast<long>((secs - static_cast<double>(left.tv_sec)) * 1e9);
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// ---------------------------------------------------------------- printer

namespace {

std::vector<std::string> pageLines;

// Run a program (looked up on PATH) with argv, in the C locale, its input
// from `input` (or nothing), its output into `output` (or nowhere), errors
// nowhere. Returns its exit status, or -1 when it could not be run.
int run(const std::vector<std::string>& args, const std::string* input, std::string* output) {
    int inPipe[2] = {-1, -1}, outPipe[2] = {-1, -1};
    if (input && pipe2(inPipe, O_CLOEXEC) != 0) return -1;
    if (output && pipe2(outPipe, O_CLOEXEC) != 0) {
        if (input) {
            close(inPipe[0]);
            close(inPipe[1]);
        }
        return -1;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    if (input) {
        posix_spawn_file_actions_adddup2(&fa, inPipe[0], 0);
    } else {
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    }
    if (output) {
        posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
    } else {
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);

    // The program's own signal handlers and mask are not the child's.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        if (std::strncmp(*e, "LC_ALL=", 7) != 0) env.emplace_back(*e);
    env.emplace_back("LC_ALL=C");
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy = args;
    for (auto& a : argCopy) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &fa, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    posix_spawnattr_destroy(&attr);
    if (input) close(inPipe[0]);
    if (output) close(outPipe[1]);
    if (rc != 0) {
        if (input) close(inPipe[1]);
        if (output) close(outPipe[0]);
        return -1;
    }
    if (input) {
        // A child that stops reading must not end this program with SIGPIPE.
        struct sigaction ignore {}, old {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &old);
        const char* p = input->data();
        std::size_t n = input->size();
        while (n > 0) {
            ssize_t w = write(inPipe[1], p, n);
            if (w < 0) {
                if (errno == EINTR) continue;
                break;
            }
            p += w;
            n -= static_cast<std::size_t>(w);
        }
        close(inPipe[1]);
        sigaction(SIGPIPE, &old, nullptr);
    }
    if (output) {
        char buf[4096];
        for (;;) {
            ssize_t r = read(outPipe[0], buf, sizeof buf);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            output->append(buf, static_cast<std::size_t>(r));
        }
        close(outPipe[0]);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The lines of a text.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// Ready: CUPS names a default queue, and that queue is enabled and accepts
// jobs (lpstat in the C locale reports all three).
bool printerReady() {
    std::string out;
    if (run({"lpstat", "-d", "-p", "-a"}, nullptr, &out) < 0) return false;
    std::vector<std::string> lines = linesOf(out);
    const std::string defaultMark = "system default destination: ";
    std::string queue;
    for (const auto& l : lines)
        if (startsWith(l, defaultMark)) queue = l.substr(defaultMark.size());
    if (queue.empty()) return false;
    std::size_t slash = queue.find('/');  // an instance: its printer's state
    if (slash != std::string::npos) queue.erase(slash);
    bool enabled = false, accepting = false;
    for (const auto& l : lines) {
        if (startsWith(l, "printer " + queue + " ")) enabled = l.find(" disabled") == std::string::npos;
        if (startsWith(l, queue + " accepting requests")) accepting = true;
    }
    return enabled && accepting;
}

void printerLine(std::string_view text) { pageLines.emplace_back(text); }

// The page goes to the default queue as it stands: code page 437 bytes,
// lines ended by CR LF, and a last line holding the form feed.
bool printerFormFeed() {
    std::string job;
    for (const auto& l : pageLines) {
        job += l;
        job += "\r\n";
    }
    job += "\f\r\n";
    pageLines.clear();
    return run({"lp", "-s", "-o", "raw"}, &job, nullptr) == 0;
}

}  // namespace sky::platform
