// LOADPLAN on plan files of any content: the whole load, the airports
// read again by number from a small database and placed, ends with a plan
// or a RunError, never a crash, and the checkpoint count stays within the
// table. (fuzz_planfile covers the text reader and writer alone.)
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "airports/airportfile.h"
#include "planner/plan.h"
#include "planner/planfile.h"
#include "tests/programstate.h"
#include "platform/scripted.h"
#include "programs/state.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"

namespace {

using namespace sky;

void put(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A scratch directory with PLANS/ and an airport database of three
// airports: two with map coordinates, one without.
const std::string& scratch() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/skyfuzz.XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        std::string d = std::string(made ? made : "/tmp") + "/";
        (void)::mkdir((d + "PLANS").c_str(), 0755);
        airports::AirportRecord a, b, c;
        a.airportName = "DALLAS LOVE FIELD";
        a.north = "13420";
        a.east = "13343";
        b.airportName = "WILLIAM P HOBBY AIRP";
        b.north = "11000";
        b.east = "14000";
        c.airportName = "NO COORDINATES";
        put(d + "AIRPORT.DAT",
            airports::encodeAirport(a) + airports::encodeAirport(b) + airports::encodeAirport(c));
        put(d + "RECORD.IDX", std::string("\x01\x00\x02\x00\x03\x00\xff\xff", 8));
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    programs::resetState();  // each input from a new program's state
    config::settings.planPath = scratch() + "PLANS/";
    config::settings.airportPath = scratch();
    put(scratch() + "PLANS/FUZ-ZED.FPN", bytes);
    platform::script::reset();
    toolkit::resetScreen();
    try {
        planner::NEWPLAN(planner::flightPlan);
        planner::LOADPLAN(sky::planner::flightPlan, sky::config::settings, "FUZ-ZED.FPN");
        const planner::FlightPlan& p = planner::flightPlan;
        if (p.checkpointCount < 0 || p.checkpointCount > planner::maxCheckpoints) std::abort();
    } catch (const RunError&) {
    } catch (const platform::script::OutOfKeys&) {
    }
    return 0;
}
