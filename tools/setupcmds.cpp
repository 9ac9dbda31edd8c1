// skyutil init, settings and menu: working directories, PARM.OVL and the
// suite menu stand-in.
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <optional>
#include <vector>

#include "airports/database.h"
#include "settings/settings.h"
#include "text/cp437.h"
#include "tools/aircraftfile.h"
#include "tools/cli.h"
#include "tools/json.h"
#include "tools/sampleplan.h"
#include "tools/simdata.h"
#include "toolkit/errors.h"
#include "toolkit/stripblk.h"

namespace sky::util {

namespace {

using config::Settings;

using config::FieldKind;
using config::settingFields;
using config::SettingField;

// A text field as PARM.OVL holds it: quoted, so that commas may stand in it.
std::string parmField(const std::string& name, const std::string& value) {
    if (value.size() > config::maxField)
        usage(name + " has more than " + std::to_string(config::maxField) + " characters");
    for (char c : value)
        if (c == '"' || c == '\r' || c == '\n' || c == '\0' || c == '\x1A')
            usage(name + " may not hold a double quote or a control character");
    return "\"" + value + "\"";
}

// PARM.OVL as the set-up programs write it: nine fields on the first line,
// three on the second, DOS line ends.
std::string settingsText(const Settings& s) {
    std::string out;
    for (size_t i = 0; i < std::size(settingFields); ++i) {
        const SettingField& f = settingFields[i];
        if (f.kind == FieldKind::Number)
            out += std::to_string(s.*f.number);
        else
            out += parmField(f.name, s.*f.text);
        out += i == 8 || i == 11 ? "\r\n" : ",";
    }
    return out;
}

Settings readSettings(const std::string& file) {
    std::string bytes;
    if (!readFile(file, bytes)) fail("cannot read " + fileShown(file));
    try {
        return config::parseSettingsText(bytes);
    } catch (const RunError& e) {
        fail(fileShown(file) + " is malformed: error " + errorText(e.number));
    }
}

// A file's text for a single-quoted shell word.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string selfPath() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) fail("cannot find the skyutil program itself");
    return std::string(buf, static_cast<size_t>(n));
}

// The bundled airport list: in the installed tree beside this program,
// else in the source tree it was built from.
std::string bundledCsv() {
    const std::string self = selfDirectory();
    for (const std::string& c : {self + "/" SKY_DATA_FROM_BIN "/us-airports.csv", self + "/../data/us-airports.csv",
                                 self + "/data/us-airports.csv", std::string(SKY_SOURCE_DATA "/us-airports.csv")}) {
        char real[PATH_MAX];
        if (::realpath(c.c_str(), real)) return real;
    }
    fail("cannot find the bundled airport list data/us-airports.csv (give one with --csv FILE)");
}

int settingsShow(const Args& a) {
    expectWords(a, 0, 1, "settings show [FILE] [--json]");
    Settings s = readSettings(a.words.empty() ? "PARM.OVL" : a.words[0]);
    if (a.has("json")) {
        JsonObject o;
        for (const SettingField& f : settingFields) {
            if (f.kind == FieldKind::Number)
                o.integer(f.name, s.*f.number);
            else
                o.field(f.name, text::toUtf8(s.*f.text));
        }
        std::printf("%s\n", o.str().c_str());
        return 0;
    }
    for (const SettingField& f : settingFields) {
        std::string value = f.kind == FieldKind::Number ? std::to_string(s.*f.number) : text::toUtf8(s.*f.text);
        std::printf("%-13s %s\n", f.name, value.c_str());
    }
    return 0;
}

int settingsSet(const Args& a) {
    expectWords(a, 2, 3, "settings set NAME VALUE [FILE]");
    const std::string name = a.words[0], file = a.words.size() > 2 ? a.words[2] : "PARM.OVL";
    std::string value = a.words[1];
    const SettingField* f = nullptr;
    for (const SettingField& n : settingFields)
        if (name == n.name) f = &n;
    if (!f) usage("no setting " + quoted(name) + " (see skyutil --help)");
    int number = 0;
    if (f->kind == FieldKind::Number) number = intArg(value, name, 0, f->most);
    Settings s = readSettings(file);
    if (f->kind == FieldKind::Number) {
        s.*f->number = static_cast<int16_t>(number);
    } else {
        // The programs join directory and file name as they stand.
        if (f->kind == FieldKind::Directory) value = dirPrefix(value);
        s.*f->text = text::fromUtf8(value);
    }
    sweepStaleTempsOf(file);
    airports::StagedFiles files;
    files.stage(file, settingsText(s));
    files.commit();
    return 0;
}

// What a new working directory's making created, removed again unless it
// is kept: files first, then the directories, innermost first. What was
// there before stays.
class Created {
public:
    Created() = default;
    Created(const Created&) = delete;
    Created& operator=(const Created&) = delete;
    ~Created() {
        if (kept_) return;
        for (const std::string& f : files_) ::unlink(f.c_str());
        for (auto d = dirs_.rbegin(); d != dirs_.rend(); ++d) ::rmdir(d->c_str());
    }
    // Make a directory and its parents, noting those that were not there.
    void directory(const std::string& path) {
        std::string prefix;
        for (size_t at = 0; at != std::string::npos;) {
            const size_t slash = path.find('/', at + 1);
            prefix = path.substr(0, slash);
            at = slash;
            if (prefix.empty() || prefix == "." || isDirectory(prefix)) continue;
            makeDirectory(prefix);
            dirs_.push_back(prefix);
        }
    }
    // A file about to be written: noted when it is new.
    void file(const std::string& path) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) files_.push_back(path);
    }
    void keep() { kept_ = true; }

private:
    std::vector<std::string> files_, dirs_;
    bool kept_ = false;
};

}  // namespace

int cmdSettings(const std::vector<std::string>& argv) {
    if (argv.empty()) usage("usage: skyutil settings show|set ...");
    std::vector<std::string> rest(argv.begin() + 1, argv.end());
    try {
        if (argv[0] == "show") return settingsShow(parseArgs(rest, {}, {"json"}));
        if (argv[0] == "set") return settingsSet(parseArgs(rest, {}, {}));
    } catch (const airports::WriteError& e) {
        fail(e.what());
    }
    usage("unknown settings command " + quoted(argv[0]) + " (show, set)");
}

namespace {

// The account's full name (the first part of its GECOS field, "&" standing
// for the login name with a capital), for the pilot's name; "Demo Pilot"
// when it has none, only its login name again (root's "root": a system
// account names no pilot), or one PARM.OVL cannot hold.
std::string accountName() {
    const struct passwd* pw = ::getpwuid(::getuid());
    std::string name = pw && pw->pw_gecos ? pw->pw_gecos : "";
    name = name.substr(0, name.find(','));
    if (const size_t amp = name.find('&'); amp != std::string::npos && pw->pw_name && pw->pw_name[0]) {
        std::string login = pw->pw_name;
        login[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(login[0])));
        name.replace(amp, 1, login);
    }
    name = toolkit::STRIPBLK(name);
    if (pw && pw->pw_name && strcasecmp(name.c_str(), pw->pw_name) == 0) name.clear();
    const bool fits = !name.empty() && name.size() <= config::maxField && text::isUtf8(name) &&
                      name.find('"') == std::string::npos && !hasControlCharacter(name);
    return fits ? name : "Demo Pilot";
}

}  // namespace

int cmdInit(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {"csv", "airports", "sim", "pilot"}, {"force", "quiet", "strict"});
    expectWords(a, 1, 1,
                "init [--force] [--quiet] [--strict] [--airports FILE] [--sim PATH] [--pilot NAME] DIR");
    if (a.has("csv") && a.has("airports")) usage("--csv and --airports name the same file: give one");
    const std::string dir = dirPrefix(a.words[0]);
    struct stat st {};
    if (::stat(a.words[0].c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) fail(fileShown(a.words[0]) + " is not a directory");
    if (!a.has("force")) {
        std::ifstream existing(dir + "PARM.OVL");
        if (existing) fail(fileShown(a.words[0]) + " is already set up (it has a PARM.OVL); --force rebuilds it");
    }
    Settings s;
    s.suitePath = "./";
    s.planPath = "PLANS/";
    s.airportPath = "AIRPORTS/";
    s.aircraftPath = "AIRCRAFT/";
    s.pilotName = text::fromUtf8(a.has("pilot") ? a.get("pilot") : accountName());
    s.textColour = 15;
    s.backColour = 1;
    std::string parm = settingsText(s);  // checks the pilot's name first

    // A simulator's folder gives the airports (unless a file is named) and
    // the navigation data.
    std::string csv = a.has("csv") ? a.get("csv") : a.get("airports");
    std::optional<NavImport> navdata;
    if (a.has("sim")) {
        const std::string sim = a.get("sim");
        if (!isDirectory(sim)) fail("--sim " + fileShown(sim) + ": not a directory (give the simulator's folder)");
        if (csv.empty()) csv = findAptFile(sim);
        if (csv.empty())
            fail("--sim " + fileShown(sim) + ": no apt.dat in it (give it with --airports FILE)");
        const NavFiles found = findNavFiles(sim);
        if (found.nav.empty() && found.fix.empty()) fail("--sim " + fileShown(sim) + ": no nav.dat or fix.dat in it (" + navFilesLooked() + ")");
        navdata = importNavFiles(found, dir + s.airportPath, a.has("strict"));
    }
    if (csv.empty()) csv = bundledCsv();
    const airports::ImportResult imported = importCsv(csv, a.has("strict"), a.has("quiet"));

    const std::string self = selfPath();
    const std::string bin = self.substr(0, self.rfind('/'));
    const std::string zumara = "#!/bin/sh\n# Stand-in for the suite's main menu.\nexec " + shellQuote(self) + " menu\n";
    const std::string skyacf =
        "#!/bin/sh\n# Stand-in for the aircraft data base program: shows the aircraft, then back to the "
        "calculator.\n" +
        shellQuote(self) +
        " aircraft list\nprintf '\\nPress Enter to return to the calculator '\nread answer\nexec " +
        shellQuote(bin + "/skycal") + "\n";
    // The sample plan, unless a plan of its name is there already.
    std::optional<PlanFile> plan = samplePlan(imported.records);
    if (plan && ::lstat((dir + s.planPath + plan->name).c_str(), &st) == 0) plan.reset();

    Created created;
    for (const char* sub : {"", "AIRPORTS", "AIRCRAFT", "PLANS"}) created.directory(dir + sub);
    for (const char* sub : {"", "AIRPORTS/", "AIRCRAFT/", "PLANS/"}) sweepStaleTemps(dir + sub);
    try {
        airports::StagedFiles files;
        auto stage = [&](const std::string& path, const std::string& bytes, unsigned fresh = 0666) {
            created.file(path);
            files.stage(path, bytes, airports::keptMode(path, fresh));
        };
        for (const char* name : {"AIRPORT.DAT", "RECORD.IDX"}) created.file(dir + s.airportPath + name);
        for (char letter = 'A'; letter <= 'Z'; ++letter) created.file(dir + s.airportPath + letter + ".IDX");
        for (const char* name : {"AIRCRAFT.DAT", "RECORD.IDX"}) created.file(dir + s.aircraftPath + name);
        airports::stageDatabase(files, dir + s.airportPath, imported.records);
        if (navdata) {
            created.file(dir + s.airportPath + navDataFile);
            stageNavDatabase(files, dir + s.airportPath, navdata->entries);
        }
        stageAircraft(files, dir + s.aircraftPath, sampleAircraft());
        stage(dir + "ZUMARA.EXE", zumara, 0777);
        stage(dir + "SKYACF.EXE", skyacf, 0777);
        if (plan) stage(dir + s.planPath + plan->name, plan->bytes);
        stage(dir + "PARM.OVL", parm);
        files.commit();
    } catch (const airports::WriteError& e) {
        fail(e.what());
    }
    created.keep();
    std::printf("%s is ready: %s, %zu aircraft%s\n", fileShown(a.words[0]).c_str(), importSummary(imported).c_str(),
                sampleAircraft().size(), plan ? (", the sample plan " + plan->name).c_str() : "");
    if (navdata) std::printf("navigation data: %s\n", navdata->summary.c_str());
    return 0;
}

int cmdMenu(const std::vector<std::string>& argv) {
    if (!argv.empty()) usage("usage: skyutil menu");
    const std::string bin = selfDirectory();
    const bool tty = ::isatty(STDOUT_FILENO) != 0;
    for (;;) {
        if (tty) std::fputs("\033[0m\033[H\033[2J", stdout);
        std::fputs("\n   ZUMARA  -  suite main menu (stand-in)\n\n"
                   "     1   Flight planner     (SKYPLN)\n"
                   "     2   Flight calculator  (SKYCAL)\n"
                   "     Q   Quit\n\n"
                   "   Your choice: ",
                   stdout);
        std::fflush(stdout);
        std::string line;
        if (!std::getline(std::cin, line)) {
            std::fputs("\n", stdout);
            return 0;
        }
        std::string program;
        if (line == "1" || line == "p" || line == "P") program = bin + "/skypln";
        else if (line == "2" || line == "c" || line == "C") program = bin + "/skycal";
        else if (line == "q" || line == "Q" || line == "3") return 0;
        else continue;
        char* const args[] = {program.data(), nullptr};
        ::execv(program.c_str(), args);
        fail("cannot start " + fileShown(program) + ": " + std::strerror(errno));
    }
}

}  // namespace sky::util
