#include "planner/planfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "airports/airportfile.h"
#include "airports/database.h"
#include "navigation/mapcoords.h"
#include "navigation/position.h"
#include "planner/planload.h"
#include "settings/settings.h"
#include "text/cp437.h"
#include "toolkit/errors.h"
#include "toolkit/items.h"
#include "toolkit/menu.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/stripblk.h"
#include "toolkit/window.h"

namespace sky::planner {

using namespace toolkit;

namespace {

void clearRow24() { CENTERLINE(24, std::string(70, ' ')); }

// A plan file that does not read as a plan (cut short, a text too long,
// not a regular file): the reader's error. A missing file is no refusal.
Refused unreadablePlan(const std::string& file) {
    try {
        std::string bytes;
        FlightPlan scratch;
        if (readTextFile(hostPath(file), bytes, planReadLimit)) readPlanFileText(bytes, scratch);
    } catch (const RunError& e) {
        return Refusal{e.number, "Plan not loaded"};
    }
    return std::nullopt;
}

}  // namespace

std::string pilotName(const PlannerRecords& records, const config::Settings& settings) {
    return records.pilotNameTrimmed ? TRIMBLK(settings.pilotName, 2) : settings.pilotName;
}

LibraryResult PLANLIBRARY(PlannerRecords& records, const config::Settings& settings) {
    normalColours();
    clearScreen();
    WINDOW({.box = {.top = 10, .left = 24, .bottom = 19, .right = 70},
            .grow = true,
            .shadow = true,
            .title = " " + settings.pilotFirstName + " "});
    normalColours();
    CENTERLINE(1, "ZUMARA");
    // The pilot's name loses its trailing blanks for the rest of the run.
    records.pilotNameTrimmed = true;
    CENTERLINE(2, " \"" + pilotName(records, settings) + "'s Flight Plan Library\"");
    moveCursor(13, 26);
    PRINT("These are your stored FLIGHT PLANS. When ");
    moveCursor(14, 26);
    PRINT("you select one you can then EDIT, PRINT  ");
    moveCursor(15, 26);
    PRINT("or DELETE the FLIGHT PLAN.               ");
    moveCursor(20, 39);
    PRINT(" ESCape to EXIT ");
    const std::string name = PICKFILE({.pattern = settings.planPath + "*.FPN"});
    if (name.empty()) return {Outcome::backToMenu, std::nullopt};
    if (const Refused damaged = unreadablePlan(settings.planPath + name)) return {Outcome::backToMenu, damaged};
    return {LOADPLAN(records.flightPlan, settings, name), std::nullopt};
}

Outcome LOADPLAN(FlightPlan& plan, const config::Settings& settings, const std::string& fileName) {
    LoadedPlan loaded = loadPlanFile(plan, settings, fileName, nav::noMapCoordinates);
    plan = std::move(loaded.plan);
    if (!loaded.outcome) {
        TONE(tones::fault);
        return Outcome::chosen;
    }
    return *loaded.outcome;
}

Refused SAVEPLAN(FlightPlan& p, const config::Settings& settings) {
    const std::string previousFile = p.planFile;
    p.planFile = settings.planPath + planFileName(p);
    if (FILEEXISTS(p.planFile)) {
        // A file of another route is named, with what it holds, on the
        // row above the question until it is answered.
        const std::optional<std::string> other = otherRouteLine(hostPath(p.planFile), p);
        constexpr Rect questionRow{.top = 23, .left = 1, .bottom = 23, .right = screenCols};
        ScreenBuffer row23;
        if (other) {
            SAVESCREEN(row23, questionRow);
            TONE(tones::otherRoute);
            CENTERLINE(23, std::string(70, ' '));
            CENTERLINE(23, other->substr(0, 70));
        }
        TONE(tones::prompt);
        clearRow24();
        CENTERLINE(24, " Update Current File? Y-N ");
        const char answer = KEYIN("YN");
        if (other) RESTSCREEN(row23, questionRow);
        if (answer == 'N') {
            clearRow24();
            return std::nullopt;
        }
    }
    clearRow24();
    const std::string path = hostPath(p.planFile);
    try {
        // A replaced file keeps its read, write and run bits; a new one gets
        // what the umask leaves (keptMode).
        // A plan file that is a link stays one: its file is written.
        airports::StagedFiles files;
        files.stage(airports::writeTarget(path), planFileText(p));
        files.commit();
    } catch (const airports::WriteError& e) {
        // Nothing was written: the plan is kept, and names the file it
        // named before.
        p.planFile = previousFile;
        return Refusal{e.error ? errnoError(e.error, path) : err::deviceIo, "Plan not saved"};
    }
    return std::nullopt;
}

void clearStaleSaves(const config::Settings& settings) {
    std::string dir = hostPath(settings.planPath);
    if (dir.empty()) dir = ".";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const int fd = ::dirfd(d);
    const time_t now = ::time(nullptr);
    while (dirent* e = ::readdir(d)) {
        if (!isSaveTemp(e->d_name)) continue;
        struct stat st {};
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        // A save running now writes its file within the minute. One dated
        // ahead of this clock (another instance's, on a clock set otherwise)
        // is kept too.
        if (st.st_mtime < now - 60) ::unlinkat(fd, e->d_name, 0);
    }
    ::closedir(d);
}

bool isSaveTemp(std::string_view name) {
    const std::optional<std::string_view> target = airports::stagedTarget(name);
    if (!target || target->size() < 5) return false;
    // Up to three characters, "-", up to three characters and ".FPN" in
    // any letter case (a name found in another case is saved so).
    const std::string_view ext = target->substr(target->size() - 4);
    if (::strncasecmp(ext.data(), ".FPN", 4) != 0) return false;
    // Counted in characters: a name is the UTF-8 form of code page 437.
    const std::string cp437 = text::fileNameCp437(target->substr(0, target->size() - 4));
    const std::string_view stem = cp437;
    for (size_t dash = 0; dash <= 3 && dash < stem.size(); ++dash)
        if (stem[dash] == '-' && stem.size() - dash - 1 <= 3) return true;
    return false;
}

std::string refusalText(const Refusal& refusal) {
    return " " + std::string(refusal.what) + " - Error " + std::to_string(refusal.error) + ": " +
           errorMeaning(refusal.error) + " ";
}

void refusalTone() { TONE(tones::notDone); }

void showRefusal(Notice& notice, const Refusal& refusal, const config::Settings& settings) {
    notice.show(refusalText(refusal), settings.textAttr);
}

Refused DELETEPLAN(const FlightPlan& plan) {
    const std::string& file = plan.planFile;
    if (file.empty() || !FILEEXISTS(file)) return std::nullopt;
    const std::string path = hostPath(file);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Refusal{errnoError(errno, path), "Plan not deleted"};
    return std::nullopt;
}

}  // namespace sky::planner
