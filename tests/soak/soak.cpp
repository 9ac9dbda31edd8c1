// Random-key soak: one program on the scripted platform, from a fresh
// `skyutil init` directory, fed a seeded stream of keys and restarted
// whenever it ends. See --help.
//
// After every key the program must be waiting on a screen of its own or
// have ended through one of its exits (" DOS ", " Quit ", starting another
// program); the error trap, an escaped exception and a hang are findings,
// and the sanitizers stop the run at the first bad access. At the end the
// airport and aircraft files must be as skyutil made them and every plan
// file must read back whole. A finding prints the seed, the key count and
// the last keys, and the command that replays it.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "planner/plan.h"
#include "planner/planfile.h"
#include "common/keys.h"
#include "platform/scripted.h"
#include "programs/calcmain.h"
#include "programs/plannermain.h"
#include "programs/startup.h"
#include "programs/state.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"


namespace fs = std::filesystem;
namespace script = sky::platform::script;
using sky::platform::Key;
namespace keys = sky::keys;

namespace {

constexpr const char* usageText =
    "usage: soak --program skypln|skycal [--seed N] [--keys K] [--skyutil PATH] [--keep]\n"
    "            [--strict] [--trace FILE]\n"
    "\n"
    "Runs the program on the scripted platform with K seeded random keys (default\n"
    "100000, seed 1) from a fresh `skyutil init` directory, restarting it whenever it\n"
    "ends. The same seed and key count replay a run exactly; a failing run prints\n"
    "both. --keep leaves the working directory in place (it is kept anyway after a\n"
    "failure) and prints the last screen. A number typed too large for its\n"
    "variable ends a run through the error trap (error 6) by design; --strict\n"
    "counts that as a failure too. --trace writes a line for every key, the key's\n"
    "number and a hash of the screen it met (cells, attributes, cursor), so that two\n"
    "builds can be compared key by key.\n";

struct Options {
    std::string program;
    uint64_t seed = 1;
    long keys = 100000;
    std::string skyutil = SKY_SKYUTIL;
    bool keep = false;
    bool strict = false;  // an overflow ending is a finding too
    std::string trace;    // the screens' hashes, key by key
};

// ---------------------------------------------------------------- keys

std::string keyName(const Key& k) {
    static const std::map<int, const char*> extended = {
        {keys::UP, "Up"},         {keys::DOWN, "Down"},          {keys::LEFT, "Left"},
        {keys::RIGHT, "Right"},   {keys::HOME, "Home"},          {keys::END, "End"},
        {keys::PGUP, "PgUp"},     {keys::PGDN, "PgDn"},          {keys::INS, "Ins"},
        {keys::DEL, "Del"},       {keys::CTRL_LEFT, "C-Left"},   {keys::CTRL_RIGHT, "C-Right"},
        {keys::CTRL_END, "C-End"}, {keys::CTRL_PGDN, "C-PgDn"},  {keys::CTRL_HOME, "C-Home"},
        {keys::CTRL_PGUP, "C-PgUp"}, {15, "S-Tab"},              {133, "F11"},
        {134, "F12"},
    };
    static const std::map<int, const char*> ordinary = {
        {keys::ENTER, "Enter"}, {keys::ESC, "Esc"}, {keys::TAB, "Tab"},
        {keys::BACKSPACE, "BS"}, {' ', "Space"},
    };
    char buf[32];
    if (k.ascii == 0 && k.scan == 0) return "(locks)";
    if (k.extended()) {
        if (auto it = extended.find(k.scan); it != extended.end()) return it->second;
        if (k.scan >= keys::F1 && k.scan <= keys::F10) {
            std::snprintf(buf, sizeof buf, "F%d", k.scan - keys::F1 + 1);
            return buf;
        }
        std::snprintf(buf, sizeof buf, "ext:%d", k.scan);
        return buf;
    }
    if (auto it = ordinary.find(k.ascii); it != ordinary.end()) return it->second;
    if (k.ascii > 32 && k.ascii < 127) return std::string(1, static_cast<char>(k.ascii));
    std::snprintf(buf, sizeof buf, "0x%02X", k.ascii);
    return buf;
}

// Keys weighted towards what moves a user through the screens.
class KeyStream {
public:
    explicit KeyStream(uint64_t seed) : rng_(seed) {}

    // The next key; lockChange is set instead now and then (a Caps or Num
    // Lock pressed, a pause between keys).
    Key next(bool& lockChange) {
        lockChange = false;
        if (!pending_.empty()) {
            Key k = pending_.back();
            pending_.pop_back();
            return k;
        }
        const int roll = pick(100);
        if (roll < 12) {
            // A field filled in and ended: a number or a name, then Enter
            // (and, half the time, Y for the question that may follow).
            if (pick(2)) pending_.push_back(ch('Y'));
            pending_.push_back(ch(static_cast<char>(keys::ENTER)));
            const bool digits = pick(2) != 0;
            for (int n = 1 + pick(digits ? 4 : 6); n > 0; --n)
                pending_.push_back(ch(static_cast<char>(digits ? '0' + pick(10) : 'A' + pick(26))));
            return next(lockChange);
        }
        if (roll < 22) {  // hot keys of the menus and questions
            static constexpr std::string_view hot = "OLZDESPCWQYNMTAKUX";
            char c = hot[static_cast<size_t>(pick(static_cast<int>(hot.size())))];
            return ch(pick(3) == 0 ? static_cast<char>(c - 'A' + 'a') : c);
        }
        if (roll < 36) return ch(static_cast<char>(keys::ENTER));
        if (roll < 44) return ch(static_cast<char>(keys::ESC));
        if (roll < 54) return ch(static_cast<char>('0' + pick(10)));
        if (roll < 58) return ch(pick(2) ? 'Y' : 'N');
        if (roll < 68) {
            static constexpr uint8_t arrows[] = {keys::UP, keys::DOWN, keys::LEFT, keys::RIGHT};
            return ext(arrows[pick(4)]);
        }
        if (roll < 74) {
            static constexpr uint8_t moves[] = {keys::PGUP,     keys::PGDN,       keys::HOME,     keys::END,
                                                keys::INS,      keys::DEL,        keys::CTRL_LEFT, keys::CTRL_RIGHT,
                                                keys::CTRL_END, keys::CTRL_PGDN,  keys::CTRL_HOME, keys::CTRL_PGUP,
                                                keys::PGUP,     keys::PGDN};
            return ext(moves[pick(static_cast<int>(std::size(moves)))]);
        }
        if (roll < 79) {
            switch (pick(3)) {
                case 0: return ch(static_cast<char>(keys::TAB));
                case 1: return ext(15);  // Shift-Tab
                default: return ch(static_cast<char>(keys::BACKSPACE));
            }
        }
        if (roll < 85) return ext(pick(6) == 0 ? 133 + pick(2) : keys::F1 + pick(10));
        if (roll < 89) {  // Alt with a letter or a digit
            static constexpr uint8_t alt[] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19,
                                              31, 20, 22, 47, 17, 45, 21, 44, 120, 121, 122, 123, 124, 125, 126, 127,
                                              128, 129};
            return ext(alt[pick(static_cast<int>(std::size(alt)))]);
        }
        if (roll < 96) return ch(static_cast<char>(32 + pick(95)));  // any printable character
        if (roll < 97) {
            lockChange = true;
            return Key{};
        }
        // Any byte at all, ordinary or extended (never the all-zero key).
        if (pick(2)) return ch(static_cast<char>(1 + pick(255)));
        return ext(1 + pick(255));
    }
    sky::platform::Locks locks() {
        const int bits = pick(16);
        return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
    }

private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<uint64_t>(n)); }
    static Key ch(char c) { return script::ch(c); }
    static Key ext(int scan) { return script::ext(scan); }
    std::mt19937_64 rng_;
    std::vector<Key> pending_;  // the rest of a burst, last key first
};

// ---------------------------------------------------------------- the run

// What a fresh process starts with: the program state made anew (as
// start-up makes it too) and the machine's lock states off; the clock runs
// on.
void freshProcess() {
    sky::programs::resetState();
    script::state.locks = {};
    script::state.finished = false;
}

constexpr size_t HISTORY = 200;

// What a failure report needs, in memory shared with the supervising
// process, so that it is there when the run dies (a sanitizer, a signal)
// or hangs.
struct Record {
    std::atomic<long> sent{0};  // keys handed to the program
    std::atomic<long> runs{0};
    std::array<Key, HISTORY> history{};
    sky::platform::Grid grid{};  // the screen at the last key
    std::atomic<bool> reported{false};
};

std::string lastKeys(const Record& r) {
    std::ostringstream out;
    const long n = r.sent.load();
    const long first = n > static_cast<long>(HISTORY) ? n - static_cast<long>(HISTORY) : 0;
    out << "last " << (n - first) << " keys (key " << (first + 1) << " on):";
    for (long i = first; i < n; ++i) {
        if ((i - first) % 16 == 0) out << "\n ";
        out << ' ' << keyName(r.history[static_cast<size_t>(i) % HISTORY]);
    }
    return out.str();
}

// The seed, the last keys, the screen they left and the replay command.
void report(const Options& opt, const Record& r, const fs::path& dir, const std::string& what) {
    std::memcpy(sky::toolkit::screen.cells, r.grid, sizeof r.grid);
    std::fprintf(stderr,
                 "soak: FAIL %s seed %llu after %ld keys (run %ld): %s\n%s\nscreen:\n%s"
                 "working directory kept: %s\nreplay: soak --program %s --seed %llu --keys %ld%s\n",
                 opt.program.c_str(), static_cast<unsigned long long>(opt.seed), r.sent.load(), r.runs.load(),
                 what.c_str(), lastKeys(r).c_str(), sky::toolkit::screenText().c_str(), dir.c_str(),
                 opt.program.c_str(), static_cast<unsigned long long>(opt.seed), r.sent.load(),
                 opt.strict ? " --strict" : "");
    std::fflush(stderr);
}

// FNV-1a over the screen's cells, attributes and cursor.
unsigned long long screenHash() {
    const sky::toolkit::Screen& s = sky::toolkit::screen;
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    for (const auto& row : s.cells)
        for (const auto& cell : row) mix(static_cast<uint64_t>(cell.ch) << 8 | cell.attr);
    mix(static_cast<uint64_t>(s.row) << 16 | static_cast<uint64_t>(s.col) << 1 | (s.cursorVisible ? 1 : 0));
    return h;
}

struct Soak {
    Options opt;
    std::FILE* trace = nullptr;
    KeyStream stream{1};
    Record* record = nullptr;
    long quits = 0, starts = 0, overflows = 0;
    fs::path dir;

    void remember(const Key& k) { record->history[static_cast<size_t>(record->sent.load()) % HISTORY] = k; }

    [[noreturn]] void fail(const std::string& what) const {
        std::memcpy(record->grid, sky::toolkit::screen.cells, sizeof record->grid);
        record->reported = true;
        report(opt, *record, dir, what);
        std::exit(1);
    }

    // Called whenever the program asks for a key and none is waiting: the
    // previous key has been dealt with, so the checks run here.
    void refill() {
        check();
        if (trace) std::fprintf(trace, "%ld %016llx\n", record->sent.load(), screenHash());
        std::memcpy(record->grid, sky::toolkit::screen.cells, sizeof record->grid);
        // Recordings the soak does not read: kept small over a long run.
        script::state.tones.clear();
        script::state.pages.clear();
        script::state.execs.clear();
        if (script::state.pageLines.size() > 1000) script::state.pageLines.clear();
        script::state.beeps = 0;
        script::state.presents = 0;
        if (record->sent.load() >= opt.keys) {
            script::state.idleLimit = 0;  // the end: the program's next wait ends the run
            return;
        }
        bool lockChange = false;
        Key k = stream.next(lockChange);
        if (lockChange) {
            script::lockChange(stream.locks());
            k = stream.next(lockChange);
            if (lockChange) k = script::ch(static_cast<char>(keys::ENTER));
        }
        remember(k);
        ++record->sent;
        script::push(k);
    }

    // The program waits for a key: it must be on a screen of its own.
    void check() const {
        using sky::toolkit::screen;
        if (screen.cursorVisible && (screen.row < 1 || screen.row > 25 || screen.col < 1 || screen.col > 80))
            fail("cursor shown off the screen at row " + std::to_string(screen.row) + ", column " +
                 std::to_string(screen.col));
        if (screen.scrollTop < 1 || screen.scrollBottom > 25 || screen.scrollTop > screen.scrollBottom)
            fail("scrolling region " + std::to_string(screen.scrollTop) + "-" + std::to_string(screen.scrollBottom));
        const std::string text = sky::toolkit::screenText();
        if (text.find("Undetected Error") != std::string::npos) fail("the error trap is on the screen");
        bool drawn = false;
        for (const auto& row : screen.cells)
            for (const auto& cell : row)
                if (cell.ch != ' ' && cell.ch != 0) drawn = true;
        if (!drawn) fail("waiting for a key on a blank screen");
    }

    // One run of the program until it ends; false when the keys ran out.
    bool runOnce() {
        freshProcess();
        ++record->runs;
        int status = 0;
        try {
            status = opt.program == "skypln" ? sky::programs::plannerStart() : sky::programs::calcStart();
        } catch (const script::OutOfKeys&) {
            return false;
        } catch (const script::Replaced& r) {
            ++starts;  // another program in its place: an end the design has
            return true;
        } catch (const sky::RunError& e) {
            fail("run-time error " + std::to_string(e.number) + " escaped the program");
        } catch (const std::exception& e) {
            fail(std::string("exception escaped the program: ") + e.what());
        } catch (...) {
            fail("unknown exception escaped the program");
        }
        if (status == sky::programs::exitError) {
            // A number too large for its variable (error 6) ends the program
            // through the error trap by design; random digits type such
            // numbers now and then. Any other error is a finding.
            const std::string row = sky::toolkit::textAt(12, 1, 80);
            const bool overflow = row.find("Undetected Error =  6 ") != std::string::npos ||
                                  row.find("Undetected Error Overflow") != std::string::npos;
            if (!overflow || opt.strict) fail("the program ended through the error trap");
            ++overflows;
            return true;
        }
        if (status != sky::programs::exitOk) fail("the program ended with status " + std::to_string(status));
        if (!script::state.finished) fail("the program ended without giving the terminal back");
        ++quits;
        return true;
    }
};


// ---------------------------------------------------------------- files

using FileMap = std::map<std::string, std::string>;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

FileMap snapshot(const fs::path& root) {
    FileMap files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = readFile(e.path());
    return files;
}

void checkDataFiles(const Soak& soak, const FileMap& before, const fs::path& root, const char* what) {
    const FileMap after = snapshot(root);
    for (const auto& [name, bytes] : before) {
        auto it = after.find(name);
        if (it == after.end()) soak.fail(std::string(what) + " file " + name + " is gone");
        if (it->second != bytes) soak.fail(std::string(what) + " file " + name + " changed");
    }
    for (const auto& [name, bytes] : after)
        if (!before.count(name)) soak.fail(std::string("new file in the ") + what + " directory: " + name);
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        out.push_back(text.substr(from, end - from));
    if (from < text.size()) out.push_back(text.substr(from));  // an unended last line
    return out;
}

// Every file in the plan directory is a plan that reads back whole: the
// reader takes it and the writer gives the same lines again.
int checkPlans(const Soak& soak, const fs::path& plans) {
    int count = 0;
    for (const auto& e : fs::directory_iterator(plans)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file()) soak.fail("plan directory holds " + name + ", not a file");
        const std::string bytes = readFile(e.path());
        sky::planner::FlightPlan plan;
        try {
            sky::planner::readPlanFileText(bytes, plan);
        } catch (const sky::RunError& err) {
            soak.fail("plan file " + name + " does not read back (error " + std::to_string(err.number) + ")");
        }
        // Written again, every line comes back the same; only the count of
        // checkpoints may differ (the file lists them up to the first one
        // without a distance).
        std::vector<std::string> want = lines(bytes), got = lines(sky::planner::planFileText(plan));
        if (want.size() > 4 && got.size() > 4) want[4] = got[4];
        if (want != got) soak.fail("plan file " + name + " does not read back whole");
        ++count;
    }
    return count;
}

// ---------------------------------------------------------------- set-up

fs::path makeWorkingDirectory(const Options& opt) {
    std::string pattern = (fs::temp_directory_path() / ("sky-soak-" + opt.program + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("soak: mkdtemp");
        std::exit(2);
    }
    const fs::path dir = fs::path(pattern) / "work";
    std::vector<std::string> args = {opt.skyutil, "init", "--quiet", dir.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // skyutil's report goes to /dev/null; its errors stay on stderr.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    const int rc = posix_spawn(&pid, opt.skyutil.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "soak: %s init %s failed\n", opt.skyutil.c_str(), dir.c_str());
        std::exit(2);
    }
    return dir;
}

Options parse(int argc, char** argv) {
    Options opt;
    auto value = [&](int& i) -> std::string {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "soak: %s needs a value\n%s", argv[i], usageText);
            std::exit(2);
        }
        return argv[++i];
    };
    auto number = [&](int& i) -> unsigned long long {
        const std::string name = argv[i], text = value(i);
        char* end = nullptr;
        errno = 0;
        const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
        if (text.empty() || *end || errno || text[0] == '-') {
            std::fprintf(stderr, "soak: %s takes a number, not \"%s\"\n", name.c_str(), text.c_str());
            std::exit(2);
        }
        return v;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--program") opt.program = value(i);
        else if (a == "--seed") opt.seed = number(i);
        else if (a == "--keys") opt.keys = static_cast<long>(number(i));
        else if (a == "--skyutil") opt.skyutil = value(i);
        else if (a == "--keep") opt.keep = true;
        else if (a == "--strict") opt.strict = true;
        else if (a == "--trace") opt.trace = value(i);
        else if (a == "-h" || a == "--help") {
            std::fputs(usageText, stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "soak: unknown argument %s\n%s", a.c_str(), usageText);
            std::exit(2);
        }
    }
    if (opt.program != "skypln" && opt.program != "skycal") {
        std::fprintf(stderr, "soak: --program skypln or skycal\n%s", usageText);
        std::exit(2);
    }
    return opt;
}

// The soak itself, in the child process.
int soakRun(Soak& soak) {
    if (!soak.opt.trace.empty() && !(soak.trace = std::fopen(soak.opt.trace.c_str(), "w"))) {
        std::perror(("soak: " + soak.opt.trace).c_str());
        return 2;
    }
    fs::current_path(soak.dir);
    const FileMap airports = snapshot("AIRPORTS"), aircraft = snapshot("AIRCRAFT");
    const auto started = std::chrono::steady_clock::now();
    script::reset();
    script::state.keySource = [&soak] { soak.refill(); };
    while (soak.runOnce()) {
    }
    script::state.keySource = nullptr;

    checkDataFiles(soak, airports, "AIRPORTS", "airport");
    checkDataFiles(soak, aircraft, "AIRCRAFT", "aircraft");
    const int plans = checkPlans(soak, "PLANS");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak %s seed %llu: %ld keys, %ld runs (%ld ended by the user, %ld by starting a program, "
                "%ld by an overflow), %d plan files read back, %.1f s\n",
                soak.opt.program.c_str(), static_cast<unsigned long long>(soak.opt.seed), soak.record->sent.load(),
                soak.record->runs.load(), soak.quits, soak.starts, soak.overflows, plans, seconds);
    if (soak.trace) std::fclose(soak.trace);
    fs::current_path(soak.dir.parent_path().parent_path());
    if (soak.opt.keep) {
        std::printf("last screen:\n%sworking directory kept: %s\n", sky::toolkit::screenText().c_str(),
                    soak.dir.c_str());
    } else {
        std::error_code ec;
        fs::remove_all(soak.dir.parent_path(), ec);
    }
    return 0;
}

}  // namespace

// The run goes on in a child process; this one watches it, so that a run
// the sanitizers stop, a signal kills or a hang holds is reported too.
int main(int argc, char** argv) {
    Soak soak;
    soak.opt = parse(argc, argv);
    soak.stream = KeyStream(soak.opt.seed);
    soak.dir = makeWorkingDirectory(soak.opt);
    void* shared = ::mmap(nullptr, sizeof(Record), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::perror("soak: mmap");
        return 2;
    }
    soak.record = new (shared) Record;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("soak: fork");
        return 2;
    }
    if (child == 0) std::exit(soakRun(soak));

    // A program that stops asking for keys has hung.
    constexpr auto limit = std::chrono::seconds(60);
    long last = -1;
    auto since = std::chrono::steady_clock::now();
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) {
            std::perror("soak: waitpid");
            return 2;
        }
        const long now = soak.record->sent.load();
        if (now != last) {
            last = now;
            since = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - since > limit) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            report(soak.opt, *soak.record, soak.dir, "no key asked for in 60 seconds: the program hangs");
            return 1;
        }
        ::usleep(20000);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return 0;
    if (!soak.record->reported) {
        const std::string how = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                                    : "stopped with status " + std::to_string(WEXITSTATUS(status));
        report(soak.opt, *soak.record, soak.dir, "the run was " + how + " (a sanitizer's report is above)");
    }
    return 1;
}
