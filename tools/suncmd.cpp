// skyutil sun: sunrise and sunset for an airport, by the calculator's own
// computation and texts.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "airports/airportfile.h"
#include "calculator/calendarcore.h"
#include "calculator/suncore.h"
#include "tools/airportquery.h"
#include "tools/exactsun.h"
#include "text/cp437.h"
#include "tools/cli.h"
#include "tools/json.h"
#include "toolkit/errors.h"
#include "toolkit/stripblk.h"

namespace sky::util {

namespace {

// "2027-01-02" of a date moved by some days.
std::string isoDate(const Ymd& d, int days = 0) {
    using namespace std::chrono;
    const year_month_day moved{sys_days{year{d.year} / d.month / d.day} + std::chrono::days{days}};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(moved.year()),
                  static_cast<unsigned>(moved.month()), static_cast<unsigned>(moved.day()));
    return buf;
}

// A time of the sun screen as ISO 8601: local standard time with the zone's
// offset ("2027-01-02T16:29-08:00"), and the same moment in UTC, dated the
// next (or the previous) day when it falls there ("2027-01-03T00:29Z").
struct IsoTimes {
    std::string local, utc;
};
IsoTimes isoTimes(const Ymd& date, const calc::TimeTexts& t, bool sunset, int zoneHours) {
    const int local = (std::atoi(t.hours.c_str()) + (sunset ? 12 : 0)) * 60 + std::atoi(t.minutes.c_str());
    const int utc = local + zoneHours * 60;
    const int localDay = local >= 0 ? local / 1440 : -((1439 - local) / 1440);
    const int utcDay = utc >= 0 ? utc / 1440 : -((1439 - utc) / 1440);
    auto clock = [](int minutes) {
        const int m = ((minutes % 1440) + 1440) % 1440;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d:%02d", m / 60, m % 60);
        return std::string(buf);
    };
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:00", zoneHours > 0 ? '-' : '+', std::abs(zoneHours));
    return {isoDate(date, localDay) + "T" + clock(local) + zone, isoDate(date, utcDay) + "T" + clock(utc) + "Z"};
}

// A moment in minutes after 00:00 UTC of the date as local standard time
// and UTC, each with its own date when it falls on another day.
IsoTimes isoMoment(const Ymd& date, int utcMinutes, int zoneHours) {
    auto day = [](int m) { return m >= 0 ? m / 1440 : -((1439 - m) / 1440); };
    auto clock = [](int minutes) {
        const int m = ((minutes % 1440) + 1440) % 1440;
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d:%02d", m / 60, m % 60);
        return std::string(buf);
    };
    const int local = utcMinutes - zoneHours * 60;
    char zone[16];
    std::snprintf(zone, sizeof zone, "%c%02d:00", zoneHours > 0 ? '-' : '+', std::abs(zoneHours));
    return {isoDate(date, day(local)) + "T" + clock(local) + zone,
            isoDate(date, day(utcMinutes)) + "T" + clock(utcMinutes) + "Z"};
}

}  // namespace

int cmdSun(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {"date"}, {"json"});
    expectWords(a, 1, 2, "sun AIRPORT [DIR] [--date YYYY-MM-DD] [--json]");
    const Ymd date = dateOption(a);
    // The selected date as the calculator holds it, and February's length.
    const calc::CalendarDate day = calc::dateOf(date.year - 1900, date.month, date.day);
    const std::string dir = airportDir(a.words, 1);
    NamedAirport named;
    try {
        named = lookupAirport(dir, a.words[0]);
    } catch (const RunError& e) {
        fail("cannot read the airport files in " + whereAirports(dir) + ": error " + errorText(e.number));
    }
    const int number = named.number;
    const airports::AirportRecord& r = named.record;
    const std::optional<nav::LatLon> pos = calc::sunPosition(r);
    if (!pos) fail("airport " + text::defanged(a.words[0]) + " has no map coordinates");
    const calc::SunScreen sun =
        calc::sunScreen(*pos, calc::dayOfYearFor(day.month, day.day, calc::monthTable(day.yearsSince1900)));
    const std::string airport = shown(toolkit::STRIPBLK(r.airportName) + ", " + r.state);
    const std::string dateLine = shown(toolkit::TRIMBLK(calc::sunDateLine(day), 1));
    const bool rises = sun.day.risesAndSets;
    // Beside the calculator's figures, the real ones at the airport itself.
    const std::optional<nav::AirportPosition> at = positionOf(r);
    const ExactSun exact = at ? exactSunTimes(at->lat, -at->lon, date.year, date.month, date.day, sun.day.zoneHours)
                              : ExactSun{};
    const bool exactRises = exact.kind == ExactSun::Kind::risesAndSets || exact.kind == ExactSun::Kind::risesOnly;
    const bool exactSets = exact.kind == ExactSun::Kind::risesAndSets || exact.kind == ExactSun::Kind::setsOnly;
    const char* const polar = exact.kind == ExactSun::Kind::polarDay     ? "day"
                              : exact.kind == ExactSun::Kind::polarNight ? "night"
                                                                         : nullptr;
    const IsoTimes exactRise = isoMoment(date, exact.riseUtc, sun.day.zoneHours);
    const IsoTimes exactSet = isoMoment(date, exact.setUtc, sun.day.zoneHours);

    if (a.has("json")) {
        JsonObject o;
        o.raw("airport", airportJson(number, r)).text("date", isoDate(date)).latLon(pos->lat, pos->lon);
        o.boolean("risesAndSets", rises);
        if (rises) {
            const IsoTimes rise = isoTimes(date, sun.rise, false, sun.day.zoneHours);
            const IsoTimes set = isoTimes(date, sun.set, true, sun.day.zoneHours);
            o.text("sunrise", rise.local).text("sunriseUtc", rise.utc).text("sunset", set.local).text("sunsetUtc",
                                                                                                      set.utc);
        } else {
            o.null("sunrise").null("sunriseUtc").null("sunset").null("sunsetUtc");
        }
        if (polar)
            o.text("polar", polar);
        else
            o.null("polar");
        if (exactRises)
            o.text("exactSunrise", exactRise.local).text("exactSunriseUtc", exactRise.utc);
        else
            o.null("exactSunrise").null("exactSunriseUtc");
        if (exactSets)
            o.text("exactSunset", exactSet.local).text("exactSunsetUtc", exactSet.utc);
        else
            o.null("exactSunset").null("exactSunsetUtc");
        std::printf("%s\n", o.str().c_str());
        return 0;
    }
    // The screen's figures, with the hemisphere.
    auto hemisphere = [](std::string figure, char plus, char minus) {
        figure = toolkit::STRIPBLK(figure);
        const bool negative = !figure.empty() && figure[0] == '-';
        return (negative ? figure.substr(1) : figure) + " " + (negative ? minus : plus);
    };
    std::printf("airport   %s\ndate      %s\nlatitude  %s\nlongitude %s\n", airport.c_str(), dateLine.c_str(),
                hemisphere(sun.latText, 'N', 'S').c_str(), hemisphere(sun.lonText, 'W', 'E').c_str());
    if (!rises) {
        std::printf("no sunrise or sunset\n");
    } else {
        for (const auto& [label, t] : {std::pair{"sunrise", &sun.rise}, std::pair{"sunset ", &sun.set}})
            std::printf("%s   %s:%s LST  %s:%s GMT\n", label, t->hours.c_str(), t->minutes.c_str(),
                        t->gmtHours.c_str(), t->minutes.c_str());
    }
    // The exact times on a 24-hour clock, with the date when not the day's.
    const std::string today = isoDate(date);
    auto moment = [&](const IsoTimes& t) {
        auto part = [&](const std::string& iso, const char* zone) {
            return (iso.compare(0, 10, today) == 0 ? std::string() : iso.substr(0, 10) + " ") + iso.substr(11, 5) +
                   " " + zone;
        };
        return part(t.local, "LST") + "  " + part(t.utc, "GMT");
    };
    if (polar) {
        std::printf("exact        polar %s (the sun %s)\n", polar,
                    exact.kind == ExactSun::Kind::polarDay ? "does not set" : "does not rise");
        return 0;
    }
    std::printf("exactSunrise %s\n", exactRises ? moment(exactRise).c_str() : "none (the sun does not rise this day)");
    std::printf("exactSunset  %s\n", exactSets ? moment(exactSet).c_str() : "none (the sun does not set this day)");
    return 0;
}

}  // namespace sky::util
