// skyutil magvar and plan navlog: magnetic variation by the World Magnetic
// Model, and the nav log a pilot flies from, leg by leg.
#include <GeographicLib/Geodesic.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "navigation/windexact.h"
#include "text/cp437.h"
#include "tools/json.h"
#include "tools/navlog.h"
#include "tools/route.h"
#include "tools/routeplace.h"
#include "toolkit/numtext.h"
#include "toolkit/stripblk.h"

namespace sky::util {

namespace {

// The model, read once.
std::string modelDir() {
    const std::string dir = magneticModelDir(selfDirectory());
    if (dir.empty())
        fail(std::string("cannot find the magnetic model ") + magneticModelName +
             ".wmm (installed with skyutil's data)");
    return dir;
}
const MagneticVariation& model() {
    static const MagneticVariation wmm(modelDir());
    return wmm;
}

double normalised(double degrees) {
    double d = std::fmod(degrees, 360);
    if (d < 0) d += 360;
    return d >= 360 ? 0 : d;
}

}  // namespace

std::string signedText(double v, int decimals, const char* plus, const char* minus) {
    char t[48];
    std::snprintf(t, sizeof t, "%.*f", decimals, std::fabs(v));
    const bool zero = std::strtod(t, nullptr) == 0;
    return std::string(t) + (zero ? "" : v > 0 ? plus : minus);
}

ModelDate modelDate(const Args& a) {
    const Ymd d = dateOption(a);
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", d.year, d.month, d.day);
    const ModelDate date{iso, decimalYear(d.year, d.month, d.day)};
    const MagneticVariation& m = model();
    if (date.year < m.firstYear() || date.year > m.lastYear())
        std::fprintf(stderr, "skyutil: %s lies outside the years of the magnetic model (%.1f to %.1f): the variation is "
                     "extrapolated\n", date.iso.c_str(), m.firstYear(), m.lastYear());
    return date;
}

Variation variationOn(double lat, double lon, double metres, const ModelDate& date) {
    return model().at(lat, lon, date.year, metres);
}

std::string variationText(double east) { return signedText(east, 1, " E", " W"); }

double magneticOf(double trueDegrees, double east) { return normalised(trueDegrees - east); }

// ---- the nav log ----

namespace {

struct Wind {
    double from = 0, knots = 0;
};

Wind windArg(const std::string& text) {
    const size_t at = text.find('@');
    if (at == std::string::npos) usage("--wind must be FROM@KNOTS (270@15), not " + quoted(text));
    Wind w{realArg(text.substr(0, at), "--wind's direction"), realArg(text.substr(at + 1), "--wind's speed")};
    if (w.from < 0 || w.from > 360) usage("--wind's direction must be between 0 and 360");
    if (w.knots < 0 || w.knots > 999) usage("--wind's speed must be between 0 and 999 knots");
    return w;
}

// A VOR or NDB at one end of a leg, and the radial the leg flies from or
// to a VOR (by the station's own declination).
struct Station {
    Navaid navaid;
    std::optional<int> radial;
};

struct LogRow {
    std::string from, to;
    std::optional<Station> fromStation, toStation;
    double legNm = 0, remainingNm = 0;
    double trueCourse = 0, variation = 0, magneticCourse = 0;
    double correction = 0, magneticHeading = 0;
    double groundSpeed = 0, legMinutes = 0, cumMinutes = 0, legFuel = 0;
    std::optional<int64_t> passedUtc;  // the actual time at its end, when stored
    std::optional<double> cumMinutesActual;
};

// Whole degrees 0 to 359 (000 for north, as the course is written).
int wholeDegrees(double d) {
    const int w = static_cast<int>(std::lround(d)) % 360;
    return w < 0 ? w + 360 : w;
}

// Whole minutes as h:mm.
std::string clock(long m) {
    char t[32];
    std::snprintf(t, sizeof t, "%ld:%02ld", m / 60, m % 60);
    return t;
}

// A name cut to its column.
std::string cut(const std::string& utf8, size_t width) {
    std::string t;
    size_t chars = 0;
    for (char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80 && ++chars > width) break;
        t += c;
    }
    while (!t.empty() && t.back() == ' ') t.pop_back();
    chars = 0;
    for (char c : t) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return t + std::string(width - chars, ' ');
}

std::string optionalReal(std::optional<double> v, int decimals) { return v ? jsonReal(*v, decimals) : "null"; }

// A checkpoint that is a VOR or an NDB.
std::optional<Navaid> stationAt(const std::optional<NavDatabase>& db, const RoutePoint& p) {
    std::optional<Navaid> n = navaidAt(db, p.name, {p.lat, p.lon});
    if (n && !isVor(n->kind) && n->kind != NavKind::ndb) return std::nullopt;
    return n;
}

// The radial of a VOR on which a true bearing from it lies: the station's
// own declination where the file gives one, as its receiver reads it;
// otherwise the model's variation there.
std::optional<int> radialOf(const Navaid& n, double trueFromStation, const ModelDate& date) {
    if (!isVor(n.kind)) return std::nullopt;
    const double east = n.declinationDeg ? *n.declinationDeg
                                         : variationOn(n.position.lat, n.position.lon, 0, date).east;
    return wholeDegrees(magneticOf(trueFromStation, east));
}

std::string stationJson(const std::optional<Station>& s) {
    if (!s) return "null";
    JsonObject o;
    // The members navaids find gives a station, by the same names.
    o.text("ident", s->navaid.ident).text("type", std::string(kindName(s->navaid.kind))).text("name", s->navaid.name);
    if (s->navaid.frequencyKhz)
        o.integer("frequencyKhz", *s->navaid.frequencyKhz);
    else
        o.null("frequencyKhz");
    if (s->navaid.frequencyKhz && tunedInMhz(s->navaid.kind))
        o.real("frequencyMhz", *s->navaid.frequencyKhz / 1000.0, 2);
    else
        o.null("frequencyMhz");
    if (s->radial)
        o.integer("radialDeg", *s->radial);
    else
        o.null("radialDeg");
    return o.str();
}

std::string stationText(const Station& s) {
    std::string t = s.navaid.ident + " " + std::string(kindName(s.navaid.kind));
    if (const std::string f = frequencyText(s.navaid); !f.empty()) t += " " + f;
    if (s.radial) {
        char r[16];
        std::snprintf(r, sizeof r, " R-%03d", *s.radial);
        t += r;
    }
    return t;
}

}  // namespace

int planNavlog(const Args& a, planner::FlightPlan& plan, const std::string& path, const std::string& airportDir) {
    const bool windy = a.has("wind");
    const Wind wind = windy ? windArg(a.get("wind")) : Wind{};
    double tas = toolkit::NumValue(toolkit::STRIPBLK(plan.trueAirSpeed));
    if (a.has("tas")) {
        const std::string text = a.get("tas");
        tas = realArg(text, "--tas", 0, 9999);
        if (!(tas > 0)) usage("--tas must be above 0 (got " + text::defanged(text) + ")");
    }
    if (!std::isfinite(tas) || tas < 0) tas = 0;
    // Without a wind the aircraft makes its true air speed good; without
    // that either, the plan's ground speed.
    double calm = tas > 0 ? tas : plan.groundSpeed;
    if (windy && !(tas > 0)) fail(fileShown(path) + " has no true air speed for the wind triangle: give --tas KNOTS");
    if (!(calm > 0)) fail(fileShown(path) + " has no true air speed or ground speed: give --tas KNOTS");
    const ModelDate date = modelDate(a);
    const double burn = plan.fuelBurnRate;

    const Route route = routeOf(plan, airportDir);
    std::vector<RoutePoint> points{route.from};
    points.insert(points.end(), route.checkpoints.begin(), route.checkpoints.end());
    points.push_back(route.to);
    const GeographicLib::Geodesic& earth = GeographicLib::Geodesic::WGS84();
    const std::optional<NavDatabase> db = openNavDatabase(airportDir);
    std::vector<std::optional<Navaid>> stations;
    for (const RoutePoint& p : points) stations.push_back(&p == &points.front() || &p == &points.back() ? std::nullopt : stationAt(db, p));
    // The route's own length: the sum of its legs.
    double routeNm = 0;
    for (size_t i = 1; i < points.size(); ++i)
        routeNm += geodesicNm(points[i - 1].lat, points[i - 1].lon, points[i].lat, points[i].lon);
    std::vector<LogRow> rows;
    double done = 0, minutes = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const RoutePoint& p = points[i - 1];
        const RoutePoint& q = points[i];
        double metres = 0, azi1 = 0, azi2 = 0;
        earth.Inverse(p.lat, p.lon, q.lat, q.lon, metres, azi1, azi2);
        // A checkpoint at the very place of the one before (the destination
        // as the last checkpoint) makes no leg.
        if (metres < 1) continue;
        LogRow r;
        r.from = p.name;
        r.to = q.name;
        r.legNm = metres / 1852;
        done += r.legNm;
        r.remainingNm = std::max(0.0, routeNm - done);
        r.trueCourse = normalised(azi1);
        if (stations[i - 1]) r.fromStation = Station{*stations[i - 1], radialOf(*stations[i - 1], azi1, date)};
        if (stations[i]) r.toStation = Station{*stations[i], radialOf(*stations[i], azi2 + 180, date)};
        r.variation = variationOn(p.lat, p.lon, p.metres.value_or(0), date).east;
        r.magneticCourse = magneticOf(r.trueCourse, r.variation);
        r.groundSpeed = calm;
        if (windy) {
            const std::optional<nav::ExactWind> w = nav::windExact(r.trueCourse, tas, wind.from, wind.knots);
            if (!w)
                fail("leg " + std::to_string(rows.size() + 1) + " (" + r.from + " to " + r.to +
                     "): the aircraft cannot hold the course in this wind");
            r.correction = w->correction;
            r.groundSpeed = w->groundSpeed;
        }
        r.magneticHeading = magneticOf(r.trueCourse + r.correction, r.variation);
        r.legMinutes = r.legNm / r.groundSpeed * 60;
        minutes += r.legMinutes;
        r.cumMinutes = minutes;
        r.legFuel = r.legMinutes * burn / 60;
        if (i <= route.checkpoints.size() && plan.takeoffUtc)
            if ((r.passedUtc = plan.checkpoints[i].passedUtc))
                r.cumMinutesActual = static_cast<double>(*r.passedUtc - *plan.takeoffUtc) / 60;
        rows.push_back(r);
    }
    const double fuel = minutes * burn / 60;

    if (a.has("json")) {
        std::vector<std::string> legs;
        for (const LogRow& r : rows) {
            JsonObject leg;
            leg.text("from", r.from)
                .text("to", r.to)
                .real("distanceNm", r.legNm, 3)
                .real("toGoNm", r.remainingNm, 3)
                .real("trueCourse", r.trueCourse, 3)
                .real("variation", r.variation, 3)
                .real("magneticCourse", r.magneticCourse, 3)
                .real("windCorrection", r.correction, 3)
                .real("magneticHeading", r.magneticHeading, 3)
                .real("groundSpeedKt", r.groundSpeed, 3)
                .real("timeMin", r.legMinutes, 3)
                .real("cumTimeMin", r.cumMinutes, 3)
                .real("fuel", r.legFuel, 3)
                .raw("fromStation", stationJson(r.fromStation))
                .raw("toStation", stationJson(r.toStation));
            // A plan that holds actual times (skyfly's) gives them too.
            if (plan.takeoffUtc)
                leg.raw("timeActual", r.passedUtc ? jsonString(isoTime(*r.passedUtc)) : "null")
                    .raw("cumTimeActualMin", optionalReal(r.cumMinutesActual, 1));
            legs.push_back(leg.str());
        }
        std::printf("%s\n", JsonObject()
                                .text("file", fileNameText(path))
                                .text("date", date.iso)
                                .raw("trueAirSpeedKt", optionalReal(tas > 0 ? std::optional<double>(tas) : std::nullopt, 1))
                                .raw("windFrom", optionalReal(windy ? std::optional<double>(wind.from) : std::nullopt, 1))
                                .raw("windSpeedKt", optionalReal(windy ? std::optional<double>(wind.knots) : std::nullopt, 1))
                                .integer("fuelBurn", plan.fuelBurnRate)
                                .raw("legs", jsonArray(legs))
                                .raw("totals", JsonObject()
                                                   .real("distanceNm", routeNm, 3)
                                                   .real("timeMin", minutes, 3)
                                                   .real("fuel", fuel, 3)
                                                   .str())
                                .str()
                                .c_str());
        return 0;
    }

    char windText[48] = "calm";
    if (windy) std::snprintf(windText, sizeof windText, "wind %03.0f@%.0f", wind.from, wind.knots);
    char speed[48];
    if (tas > 0)
        std::snprintf(speed, sizeof speed, "TAS %.0f", tas);
    else
        std::snprintf(speed, sizeof speed, "no TAS, ground speed %.0f", calm);
    std::printf("%s - %s\n%s  %s  %s  fuel %d/hr\n", route.from.name.c_str(), route.to.name.c_str(), date.iso.c_str(),
                speed, windText, plan.fuelBurnRate);
    // The actual time since takeoff beside the estimate, when the plan holds actuals.
    const bool actuals = plan.takeoffUtc.has_value();
    std::printf("%-11s %-11s %6s %6s  TC VAR  MC WCA  MH  GS  TIME   CUM%s  FUEL\n", "FROM", "TO", "LEG", "REM",
                actuals ? "   ACT" : "");
    // The times on paper: each leg to the whole minute (halves up), the
    // cumulative time their sum, so the column adds up.
    long clockMinutes = 0;
    for (const LogRow& r : rows) {
        const long legClock = static_cast<long>(std::floor(r.legMinutes + 0.5));
        clockMinutes += legClock;
        // Whole degrees, each column worked from the ones before it as on paper.
        const int tc = wholeDegrees(r.trueCourse), var = static_cast<int>(std::lround(r.variation)),
                  wca = static_cast<int>(std::lround(r.correction));
        const int mc = wholeDegrees(tc - var), mh = wholeDegrees(mc + wca);
        const std::string correction = wca == 0 ? "0" : (wca > 0 ? "+" : "-") + std::to_string(std::abs(wca));
        std::string actual;
        if (actuals) actual = " " + (r.cumMinutesActual ? std::string(5 - std::min<size_t>(5, clock(std::lround(*r.cumMinutesActual)).size()), ' ') + clock(std::lround(*r.cumMinutesActual)) : std::string("_____"));
        std::printf("%s %s %6.1f %6.1f %03d %3s %03d %3s %03d %3.0f %5s %5s%s %5.1f\n", cut(r.from, 11).c_str(),
                    cut(r.to, 11).c_str(), r.legNm, r.remainingNm, tc, signedText(var, 0, "E", "W").c_str(), mc,
                    correction.c_str(), mh, r.groundSpeed,
                    clock(legClock).c_str(), clock(clockMinutes).c_str(), actual.c_str(), r.legFuel);
        // What to tune: the VOR or NDB at either end, and the radial.
        if (r.fromStation || r.toStation)
            std::printf("  %s%s%s\n", r.fromStation ? ("from " + stationText(*r.fromStation)).c_str() : "",
                        r.fromStation && r.toStation ? ", " : "",
                        r.toStation ? ("to " + stationText(*r.toStation)).c_str() : "");
    }
    std::printf("%-23s %6.1f %42s%s %5.1f\n", "TOTAL", routeNm, clock(clockMinutes).c_str(), actuals ? "      " : "",
                fuel);
    return 0;
}

}  // namespace sky::util
