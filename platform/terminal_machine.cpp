// The machine behind the terminal platform: the clocks and the printer
// (a CUPS queue, through lpstat and lp).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/printjob.h"
#include "platform/terminal_parts.h"

extern char** environ;

namespace sky::platform {

constexpr double ticksPerSecond = 18.2;

double ticks() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9) * ticksPerSecond;
}

namespace {

// The wall clock now, broken down in the local time zone or in UTC.
DateTime wallClock(bool utc) {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm t{};
    if (utc)
        gmtime_r(&ts.tv_sec, &t);
    else
        localtime_r(&ts.tv_sec, &t);
    DateTime d = dateTimeOf(t);
    d.hundredth = static_cast<int>(ts.tv_nsec / 10000000);
    return d;
}

}  // namespace

DateTime now() { return wallClock(false); }
DateTime utcNow() { return wallClock(true); }

void sleepTicks(double t) {
    if (!(t > 0)) return;
    double secs = t / ticksPerSecond;
    timespec left{};
    left.tv_sec = static_cast<time_t>(secs);
    left.tv_nsec = static_cast<long>((secs - static_cast<double>(left.tv_sec)) * 1e9);
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

// ---------------------------------------------------------------- printer

namespace {

std::vector<std::string> pageLines;

// How long a print command may take: 30 seconds, or fewer when
// SKY_PRINT_TIMEOUT names a whole number of seconds from 1 to 30 (for tests).
double commandSeconds() {
    const char* v = std::getenv("SKY_PRINT_TIMEOUT");
    if (!v || !*v) return 30;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return (*end == '\0' && n >= 1 && n < 30) ? static_cast<double>(n) : 30;
}

double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Milliseconds left until a deadline, 0 once it has passed.
int msUntil(double deadline) {
    double left = deadline - monotonicSeconds();
    return left > 0 ? static_cast<int>(left * 1000) + 1 : 0;
}

// What is kept of a helper's output; the rest is read and dropped.
constexpr std::size_t outputLimit = 64 * 1024;

// The end of the time one print may take (the readiness check and the job
// together), set by printerReady(); 0 when no print is under way.
double printDeadline = 0;

// Run a program (looked up on PATH) with argv, in the C locale and a process
// group of its own, its input from `input` (or nothing), its output into
// `output` (at most outputLimit bytes; or nowhere), errors nowhere. Returns
// its exit status, or -1 when it could not be run or did not end by the
// deadline (monotonic seconds); such a program is then killed, with its
// group, and reaped. A signal that ends this program ends the group too.
int run(const std::vector<std::string>& args, const std::string* input, std::string* output, double deadline) {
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

    // The program's own signal handlers and mask are not the child's; its
    // group lets a child that overstays be ended with whatever it started.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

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
    detail::helperGroup = pid;

    // Feed the input and take the output as the child allows, never waiting
    // past the deadline. A child that stops reading must not end this
    // program with SIGPIPE.
    struct sigaction ignore {}, old {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &old);
    int inFd = input ? inPipe[1] : -1, outFd = output ? outPipe[0] : -1;
    if (inFd >= 0) fcntl(inFd, F_SETFL, O_NONBLOCK);
    std::size_t sent = 0;
    if (inFd >= 0 && input->empty()) {
        close(inFd);
        inFd = -1;
    }
    // Whether the helper has ended, left unreaped so that its group's
    // number stays its own until the group is ended.
    auto helperEnded = [pid] {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
    };
    // What the helper started and left behind ends with it, so that the
    // pipes close and nothing of it outlives the print.
    bool groupEnded = false;
    bool late = false;
    while (inFd >= 0 || outFd >= 0) {
        // Looked at on every turn: a child left behind may keep the pipes
        // busy so that poll never times out.
        if (!groupEnded && helperEnded()) {
            kill(-pid, SIGKILL);
            groupEnded = true;
        }
        pollfd fds[2];
        nfds_t n = 0;
        if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
        if (outFd >= 0) fds[n++] = {outFd, POLLIN, 0};
        int ready = poll(fds, n, std::min(msUntil(deadline), 50));
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0 && msUntil(deadline) > 0) continue;
        if (ready <= 0) {
            late = ready == 0;
            break;
        }
        for (nfds_t i = 0; i < n; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == inFd) {
                ssize_t w = write(inFd, input->data() + sent, input->size() - sent);
                if (w > 0) sent += static_cast<std::size_t>(w);
                if ((w < 0 && errno != EINTR && errno != EAGAIN) || sent == input->size()) {
                    close(inFd);
                    inFd = -1;
                }
            } else {
                char buf[4096];
                ssize_t r = read(outFd, buf, sizeof buf);
                if (r > 0) {
                    const std::size_t room = outputLimit - std::min(outputLimit, output->size());
                    output->append(buf, std::min(room, static_cast<std::size_t>(r)));
                } else if (r == 0 || errno != EINTR) {
                    close(outFd);
                    outFd = -1;
                }
            }
        }
    }
    if (inFd >= 0) close(inFd);
    if (outFd >= 0) close(outFd);
    sigaction(SIGPIPE, &old, nullptr);

    // Wait for its end, looking every 10 ms, until the deadline; then its
    // group is ended on every path, and it is reaped.
    while (!late && !helperEnded()) {
        if (msUntil(deadline) == 0) {
            late = true;
            break;
        }
        poll(nullptr, 0, std::min(10, msUntil(deadline)));
    }
    kill(-pid, SIGKILL);
    if (late) kill(pid, SIGKILL);
    int status = 0;
    pid_t done;
    while ((done = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    detail::helperGroup = 0;
    if (late || done < 0) return -1;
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
// jobs (lpstat in the C locale reports all three). lpstat -d takes LPDEST
// and PRINTER as lp does, so the queue checked is the one printed on.
bool printerReady() {
    printDeadline = monotonicSeconds() + commandSeconds();
    std::string out;
    if (run({"lpstat", "-d", "-p", "-a"}, nullptr, &out, printDeadline) < 0) return false;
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

// The page goes to the queue lp itself takes (LPDEST, PRINTER or the
// default): as UTF-8 text for the print system to render, or raw when
// SKY_PRINT_RAW is 1; SKY_LP_OPTIONS adds lp options, one word each.
bool printerFormFeed() {
    const char* raw = std::getenv("SKY_PRINT_RAW");
    const PrintForm form = raw && std::strcmp(raw, "1") == 0 ? PrintForm::raw : PrintForm::text;
    const char* options = std::getenv("SKY_LP_OPTIONS");
    std::string job = printJob(pageLines, form);
    pageLines.clear();
    // The time left of this print's, or a whole one for a page sent
    // without a readiness check.
    const double deadline = printDeadline > 0 ? printDeadline : monotonicSeconds() + commandSeconds();
    printDeadline = 0;
    return run(lpArguments(form, options ? options : ""), &job, nullptr, deadline) == 0;
}

}  // namespace sky::platform
