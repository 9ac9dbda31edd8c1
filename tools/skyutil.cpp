// skyutil: sets up working directories and looks after the data files of
// the flight planner and the flight calculator.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>

#include "settings/settings.h"
#include "text/cp437.h"
#include "tools/cli.h"
#include "toolkit/errors.h"

namespace sky::util {

namespace {

constexpr const char* HELP = R"(usage: skyutil COMMAND [ARGUMENTS]

Set-up:
  init [--force] [--quiet] [--strict] [--csv FILE] [--pilot NAME] DIR
        make DIR a ready working directory: PARM.OVL, the airport database
        (from the bundled airport list, or FILE), sample aircraft, a plan
        directory with a sample plan (DAL-WIL.FPN) and the suite stand-ins
        ZUMARA.EXE and SKYACF.EXE. --force rebuilds a directory that is
        already set up (plans stay); --quiet does not list the airports
        left out; --strict as for airports import.
  menu  the suite menu: start the planner or the calculator, or quit.

Airports (DIR defaults to the airport directory of ./PARM.OVL):
  airports import [--strict] CSV DIR   build AIRPORT.DAT, RECORD.IDX and
                            A.IDX..Z.IDX; a malformed line is told and
                            skipped (--strict: the import stops there)
  airports list [DIR]       every airport by number
  airports show AIRPORT [DIR]   all fields of an airport and its position
  airports find KEY [DIR]   the airport whose ident is KEY (any case) and
                            those whose names begin with KEY
        AIRPORT is an airport number or an ident (KPDX); KEY is taken in
        upper case, accented letters included.

Aircraft (DIR defaults to the aircraft directory of ./PARM.OVL):
  aircraft list [DIR]
  aircraft add [DIR] --name NAME --id ID --fuel GALLONS --arm INCHES
               --payload POUNDS --empty POUNDS [--smoh HOURS]

Settings (FILE defaults to ./PARM.OVL):
  settings show [FILE]
  settings set NAME VALUE [FILE]   NAME: suitePath planPath airportPath
        aircraftPath pilotName textColour backColour spare3 spare9..spare12

Navigation (degrees, latitude north-positive, longitude west-positive, or
unsigned with a trailing N, S, E or W):
  locate NORTH EAST          map coordinates to latitude and longitude
  locate --map LAT LON       latitude and longitude to map coordinates
  course LAT1 LON1 LAT2 LON2 distance and initial heading as the planner
        works them out, the WGS84 geodesic distance and initial true
        course, and the magnetic course (less the variation at the start,
        today or on --date YYYY-MM-DD)
  course --airports AIRPORT1 AIRPORT2 [DIR]   the same between two airports
  wind COURSE TAS WINDFROM WINDSPEED   heading to fly and ground speed, as
        the planner works them out and by the exact triangle
  magvar LAT LON [--date YYYY-MM-DD] [--altitude FT]   the magnetic
        variation (east or west) and its yearly change by the World
        Magnetic Model 2025, valid 2025.0 to 2030.0; today by default.
        LAT and LON may end in N, S, E or W (47.45N 122.31W)

Sun (DIR as for airports):
  sun AIRPORT [DIR] [--date YYYY-MM-DD]   sunrise and sunset as the
        calculator works them out (local standard time and GMT; the
        sunset's local time on a 12-hour clock, as the calculator shows
        it); today by default

Plans (DIR defaults to the plan directory of ./PARM.OVL; the airports are
those of its airport directory):
  plan list [DIR]           the saved plans, one line each: file, departure,
                            destination, nautical miles, checkpoints,
                            ground speed
  plan show FILE            the plan as the printed page
  plan export --gpx FILE [-o OUT]   the plan as a GPX 1.1 route (to
                            standard output without -o)
  plan export --fms|--pln FILE [--altitude FT] [-o OUT]   the plan as an
                            X-Plane 11/12 (.fms) or MSFS 2020/2024 (.pln)
                            flight plan, the checkpoints at FT (0)
  plan import FILE [--name NAME] [--force] [DIR]   a GPX route, an X-Plane
                            .fms or an MSFS .pln as a plan file in DIR:
                            the first and last points are the airports
                            (by ident, else the nearest within 2 NM), the
                            points between the checkpoints, ending at
                            the destination; an existing plan is
                            replaced only with --force
        The files carry positions, names and airport idents: runways,
        procedures and airways are neither written nor read.
  plan navlog FILE [--wind FROM@KNOTS] [--tas KNOTS] [--date YYYY-MM-DD]
                            the nav log: a row for each leg (checkpoints
                            placed as export places them) with distance,
                            true and magnetic course, wind correction,
                            magnetic heading, ground speed, time and fuel
        FILE is a path, or a plan's file name in the plan directory.

--json on every command that prints a result: the result as JSON (lat and
lon east-positive, ISO 8601 dates and times; see skyutil(1)).

  --version  the version of skyutil; --help  this text (see skyutil(1))

Exit status: 0 done, 1 failed, 2 bad arguments.
)";

}  // namespace

std::string Args::get(const std::string& name, const std::string& fallback) const {
    auto it = options.find(name);
    return it == options.end() ? fallback : it->second;
}

Args parseArgs(const std::vector<std::string>& argv, const std::vector<std::string>& valued,
               const std::vector<std::string>& flags) {
    Args a;
    bool onlyWords = false;
    for (size_t i = 0; i < argv.size(); ++i) {
        const std::string& w = argv[i];
        if (onlyWords || w.size() < 3 || w.compare(0, 2, "--") != 0) {
            if (w == "--") {
                onlyWords = true;
                continue;
            }
            a.words.push_back(w);
            continue;
        }
        std::string name = w.substr(2), value;
        size_t eq = name.find('=');
        bool inlineValue = eq != std::string::npos;
        if (inlineValue) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        bool takesValue = false, isFlag = false;
        for (const auto& v : valued) takesValue = takesValue || v == name;
        for (const auto& f : flags) isFlag = isFlag || f == name;
        if (takesValue) {
            if (!inlineValue) {
                if (i + 1 >= argv.size()) usage("option --" + name + " needs a value");
                value = argv[++i];
            }
            a.options[name] = value;
        } else if (isFlag && !inlineValue) {
            a.options[name] = std::string(1, '1');
        } else {
            usage("unknown option " + w);
        }
    }
    return a;
}

void expectWords(const Args& a, size_t least, size_t most, const std::string& usageLine) {
    if (a.words.size() < least || a.words.size() > most) usage("usage: skyutil " + usageLine);
}

std::string dirPrefix(const std::string& dir) {
    if (dir.empty()) return dir;
    char last = dir.back();
    return last == '/' || last == '\\' ? dir : dir + "/";
}

bool readFile(const std::string& path, std::string& bytes) {
    // A directory opens as a stream too, and reads as empty.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    bytes = s.str();
    return !in.bad();
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string readCsv(const std::string& path) { return readBounded(path, MAXCSVBYTES); }

std::string readBounded(const std::string& path, size_t most) {
    // Opened without blocking (a FIFO with no writer would wait for ever)
    // and looked at before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) fail("cannot read " + path + ": " + std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) fail("cannot read " + path + ": " + std::strerror(errno));
    if (S_ISDIR(st.st_mode)) fail("cannot read " + path + ": it is a directory");
    if (S_ISFIFO(st.st_mode)) fail("cannot read " + path + ": it is a FIFO, not a regular file");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) fail("cannot read " + path + ": it is a device, not a regular file");
    if (!S_ISREG(st.st_mode)) fail("cannot read " + path + ": not a regular file");
    const std::string tooBig =
        "cannot read " + path + ": larger than " + std::to_string(most >> 20) + " MB";
    if (static_cast<unsigned long long>(st.st_size) > most) fail(tooBig);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot read " + path + ": " + std::strerror(errno));
        }
        if (n == 0) break;
        bytes.append(buf, static_cast<size_t>(n));
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() > most) fail(tooBig);
    }
    return bytes;
}

void makeDirectory(const std::string& path) {
    if (path.empty() || isDirectory(path)) return;
    size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
    if (slash != std::string::npos && slash > 0) makeDirectory(path.substr(0, slash));
    if (::mkdir(path.c_str(), 0777) != 0 && (errno != EEXIST || !isDirectory(path)))
        fail("cannot create the directory " + path + ": " + std::strerror(errno));
}

std::string selfDirectory() {
    char buf[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::optional<config::Settings> parmSettings() {
    std::string bytes;
    if (!readFile("PARM.OVL", bytes)) {
        if (::access("PARM.OVL", F_OK) == 0) fail("cannot read ./PARM.OVL");
        return std::nullopt;
    }
    try {
        return config::PARSESETTINGS(bytes);
    } catch (const RunError& e) {
        fail("./PARM.OVL is malformed: error " + errorText(e.number));
    }
}

std::string settingDefault(int field) {
    const std::optional<config::Settings> s = parmSettings();
    if (!s) return {};
    switch (field) {
        case 1: return s->suitePath;
        case 2: return s->planPath;
        case 4: return s->airportPath;
        case 5: return s->aircraftPath;
        default: return {};
    }
}

platform::DateTime localNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return platform::dateTimeOf(local);
}

std::string column(const std::string& cp437, size_t width) {
    std::string t = cp437;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
    if (t.size() < width) t.append(width - t.size(), ' ');
    return text::toUtf8(t);
}

std::string shown(const std::string& cp437) {
    std::string t = cp437;
    while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
    return text::toUtf8(t);
}

std::string errorText(int number) { return std::to_string(number) + " (" + errorMeaning(number) + ")"; }

}  // namespace sky::util

namespace {

int runCommand(const std::string& command, const std::vector<std::string>& rest) {
    using namespace sky::util;
    try {
        if (command == "init") return cmdInit(rest);
        if (command == "airports") return cmdAirports(rest);
        if (command == "aircraft") return cmdAircraft(rest);
        if (command == "settings") return cmdSettings(rest);
        if (command == "locate") return cmdLocate(rest);
        if (command == "course") return cmdCourse(rest);
        if (command == "wind") return cmdWind(rest);
        if (command == "menu") return cmdMenu(rest);
        if (command == "sun") return cmdSun(rest);
        if (command == "plan") return cmdPlan(rest);
        if (command == "magvar") return cmdMagvar(rest);
        usage("unknown command \"" + command + "\" (see skyutil --help)");
    } catch (const Failure& f) {
        std::fprintf(stderr, "skyutil: %s\n", f.what());
        return f.status;
    } catch (const sky::RunError& e) {
        std::fprintf(stderr, "skyutil: error %s\n", errorText(e.number).c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skyutil: %s\n", e.what());
        return 1;
    }
}

// A listing that did not reach its reader is a failure too.
int outputWritten(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "skyutil: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs("skyutil: no command given (see skyutil --help)\n", stderr);
        return 2;
    }
    const std::string command = args[0];
    if (command == "--version") {
        std::puts("skyutil " SKY_VERSION);
        return outputWritten(0);
    }
    for (const std::string& a : args)
        if (a == "--help" || a == "-h" || (a == "help" && &a == &args[0])) {
            std::fputs(sky::util::HELP, stdout);
            return outputWritten(0);
        }
    return outputWritten(runCommand(command, std::vector<std::string>(args.begin() + 1, args.end())));
}
