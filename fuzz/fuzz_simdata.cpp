// The simulators' data readers (nav.dat, fix.dat, apt.dat) on any bytes:
// rows or a DatError, never a crash; every entry read is within range, the
// navigation database made of them finds each by its ident, and the
// database reader takes the same bytes as a database file.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/aptdat.h"
#include "tools/navdata.h"

namespace {

bool inRange(sky::planner::GeoPosition p) { return std::fabs(p.lat) <= 90 && std::fabs(p.lon) <= 180; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sky::util;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool strict : {false, true}) {
        try {
            const NavRead r = readNavText(text, strict);
            for (const Navaid& n : r.entries)
                if (!inRange(n.position) || n.ident.empty() || n.ident.size() > 32) std::abort();
            if (!strict && !r.entries.empty()) {
                const NavDatabase db = NavDatabase::fromText(navDatabaseText(r.entries));
                if (db.navaidCount() + db.fixCount() != r.entries.size()) std::abort();
                for (size_t i = 0; i < r.entries.size() && i < 20; ++i)
                    if (!db.nearest(r.entries[i].ident, r.entries[i].position)) std::abort();
                db.within(r.entries[0].position, 10);
            }
        } catch (const DatError&) {
        }
        try {
            const AptRead r = readAptText(text, strict);
            for (const AptAirport& a : r.airports)
                if (!inRange({a.airport.lat, a.airport.lonEast}) || a.airport.ident.empty()) std::abort();
        } catch (const DatError&) {
        }
    }
    try {
        const NavDatabase db = NavDatabase::fromText(std::string(text));
        db.all();
        db.find("SEA");
        db.within({47.4, -122.3}, 50);
    } catch (const NavDataError&) {
    }
    return 0;
}
