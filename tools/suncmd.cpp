// skyutil sun: sunrise and sunset for an airport, by the calculator's own
// computation and texts.
#include <cstdio>

#include "airports/airportfile.h"
#include "calculator/calendarcore.h"
#include "calculator/suncore.h"
#include "tools/airportquery.h"
#include "tools/cli.h"
#include "tools/json.h"
#include "toolkit/errors.h"
#include "toolkit/stripblk.h"

namespace sky::util {

namespace {

struct Ymd {
    int year, month, day;
};

// YYYY-MM-DD of 1901 to 2099, a real date.
Ymd dateArg(const std::string& text) {
    const std::string bad = "--date must be a date YYYY-MM-DD from 1901-01-01 to 2099-12-31, not \"" + text + "\"";
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') usage(bad);
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9') usage(bad);
    const Ymd d{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
    if (d.year < 1901 || d.year > 2099 || !calc::WEEKDAYRULE(d.month, d.day, d.year - 1900).valid) usage(bad);
    return d;
}

}  // namespace

int cmdSun(const std::vector<std::string>& argv) {
    Args a = parseArgs(argv, {"date"}, {"json"});
    expectWords(a, 1, 2, "sun AIRPORT [DIR] [--date YYYY-MM-DD] [--json]");
    Ymd date{};
    if (a.has("date")) {
        date = dateArg(a.get("date"));
    } else {
        const platform::DateTime today = localNow();
        date = {today.year, today.month, today.day};
    }
    // The selected date as the calculator holds it, and February's length.
    const calc::CalendarDate day = calc::DATEOF(date.year - 1900, date.month, date.day);
    useAirportDir(a.words, 1);
    int number = 0;
    try {
        number = lookupAirport(a.words[0]);
    } catch (const RunError& e) {
        fail("cannot read the airport files in " + whereAirports() + ": error " + errorText(e.number));
    }
    const airports::AirportRecord& r = currentAirport;
    const std::optional<nav::LatLon> pos = calc::SUNPOSITION(r);
    if (!pos) fail("airport " + a.words[0] + " has no map coordinates");
    const calc::SunScreen sun =
        calc::SUNSCREEN(*pos, calc::DAYOFYEAR(day.month, day.day, calc::MONTHTABLE(day.year)));
    const std::string airport = shown(toolkit::STRIPBLK(r.airportName) + ", " + r.state);
    const std::string dateLine = shown(toolkit::TRIMBLK(calc::SUNDATELINE(day), 1));
    const bool rises = sun.day.risesAndSets;

    if (a.has("json")) {
        auto times = [](const calc::TimeTexts& t) {
            return JsonObject().text("lst", t.hours + ":" + t.minutes).text("gmt", t.gmtHours + ":" + t.minutes).str();
        };
        JsonObject o;
        o.integer("number", number)
            .text("ident", shown(std::string(identOf(r))))
            .text("airport", airport)
            .text("date", dateLine)
            .number("latitude", sun.latText)
            .number("longitude", sun.lonText)
            .boolean("risesAndSets", rises);
        if (rises)
            o.raw("sunrise", times(sun.rise)).raw("sunset", times(sun.set));
        else
            o.null("sunrise").null("sunset");
        std::printf("%s\n", o.str().c_str());
        return 0;
    }
    std::printf("airport   %s\ndate      %s\nlatitude  %s\nlongitude %s\n", airport.c_str(), dateLine.c_str(),
                sun.latText.c_str(), sun.lonText.c_str());
    if (!rises) {
        std::printf("no sunrise or sunset\n");
        return 0;
    }
    for (const auto& [label, t] : {std::pair{"sunrise", &sun.rise}, std::pair{"sunset ", &sun.set}})
        std::printf("%s   %s:%s LST  %s:%s GMT\n", label, t->hours.c_str(), t->minutes.c_str(), t->gmtHours.c_str(),
                    t->minutes.c_str());
    return 0;
}

}  // namespace sky::util
