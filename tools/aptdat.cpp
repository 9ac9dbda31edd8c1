#include "tools/aptdat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "tools/navdata.h"

namespace sky::util {

namespace {

// The row codes of an airport's other rows, all layouts: runways and
// taxiways (10), viewpoint, start-up and beacon (14, 15, 18), windsock
// and signs (19, 20), lighting objects (21), frequencies (50-56,
// 1050-1056), pavement and lines (110-116, 120, 130), flows (1000-1004),
// truck and taxi routes (1100, 1101, 1200-1206, 1400-1402), start-up
// locations and metadata (1300-1302), jetways (1500, 1501).
bool airportRow(long code) {
    return code == 10 || code == 14 || code == 15 || (code >= 18 && code <= 21) || (code >= 50 && code <= 56) ||
           (code >= 1050 && code <= 1056) || (code >= 110 && code <= 116) || code == 120 || code == 130 ||
           (code >= 1000 && code <= 1004) || code == 1100 || code == 1101 || (code >= 1200 && code <= 1206) ||
           (code >= 1300 && code <= 1302) || (code >= 1400 && code <= 1402) || code == 1500 || code == 1501;
}

// An airport being read, with its runways' middle so far.
struct Building {
    AptAirport a;
    bool closed = false;
    std::optional<double> datumLat, datumLon;
    double sumLat = 0, sumLon = 0;
    int points = 0;
    void runway(planner::GeoPosition middle, double lengthFt) {
        sumLat += middle.lat;
        sumLon += middle.lon;
        ++points;
        ++a.runways;
        a.longestFt = std::max(a.longestFt, lengthFt);
    }
    void runway(planner::GeoPosition end1, planner::GeoPosition end2) {
        planner::GeoPosition middle{(end1.lat + end2.lat) / 2, (end1.lon + end2.lon) / 2};
        // Ends on both sides of the 180th meridian.
        if (std::fabs(end1.lon - end2.lon) > 180) middle.lon += middle.lon > 0 ? -180 : 180;
        runway(middle, distanceNm(end1, end2) * 1852 / 0.3048);
    }
};

constexpr struct {
    const char* name;
    const char* code;
} STATES[] = {
    {"Alabama", "AL"}, {"Alaska", "AK"}, {"Arizona", "AZ"}, {"Arkansas", "AR"}, {"California", "CA"},
    {"Colorado", "CO"}, {"Connecticut", "CT"}, {"Delaware", "DE"}, {"District of Columbia", "DC"},
    {"Florida", "FL"}, {"Georgia", "GA"}, {"Hawaii", "HI"}, {"Idaho", "ID"}, {"Illinois", "IL"},
    {"Indiana", "IN"}, {"Iowa", "IA"}, {"Kansas", "KS"}, {"Kentucky", "KY"}, {"Louisiana", "LA"},
    {"Maine", "ME"}, {"Maryland", "MD"}, {"Massachusetts", "MA"}, {"Michigan", "MI"}, {"Minnesota", "MN"},
    {"Mississippi", "MS"}, {"Missouri", "MO"}, {"Montana", "MT"}, {"Nebraska", "NE"}, {"Nevada", "NV"},
    {"New Hampshire", "NH"}, {"New Jersey", "NJ"}, {"New Mexico", "NM"}, {"New York", "NY"},
    {"North Carolina", "NC"}, {"North Dakota", "ND"}, {"Ohio", "OH"}, {"Oklahoma", "OK"}, {"Oregon", "OR"},
    {"Pennsylvania", "PA"}, {"Rhode Island", "RI"}, {"South Carolina", "SC"}, {"South Dakota", "SD"},
    {"Tennessee", "TN"}, {"Texas", "TX"}, {"Utah", "UT"}, {"Vermont", "VT"}, {"Virginia", "VA"},
    {"Washington", "WA"}, {"West Virginia", "WV"}, {"Wisconsin", "WI"}, {"Wyoming", "WY"},
    {"Puerto Rico", "PR"}, {"Guam", "GU"}, {"American Samoa", "AS"}, {"U.S. Virgin Islands", "VI"},
    {"Virgin Islands", "VI"}, {"Northern Mariana Islands", "MP"},
};

// The files mark a name with its kind: "[H] " a heliport, "[S] " a
// seaplane base, "[X] " a closed airport. The marker's letter, or 0.
char nameMarker(std::string_view name) {
    if (name.size() >= 3 && name[0] == '[' && std::isalpha(static_cast<unsigned char>(name[1])) && name[2] == ']' &&
        (name.size() == 3 || name[3] == ' '))
        return static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])));
    return 0;
}

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

std::string stateCode(std::string_view name) {
    for (const auto& s : STATES)
        if (sameText(name, s.name)) return s.code;
    if (name.size() == 2 && std::isalpha(static_cast<unsigned char>(name[0])) &&
        std::isalpha(static_cast<unsigned char>(name[1])))
        return {static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))),
                static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])))};
    return {};
}

int aptRank(const AptAirport& a) {
    const int kind = a.code == 1 ? 0 : a.code == 16 ? 1 : 2;
    const int shorter = 999999 - static_cast<int>(std::clamp(a.longestFt, 0.0, 999999.0));
    return kind * 1000000 + shorter;
}

AptRead readAptRows(DatRows& rows, bool strict) {
    if (rows.layout() != DatLayout::apt)
        throw DatError(std::string("a ") + std::string(layoutName(rows.layout())) +
                       " (navaids or fixes), not an apt.dat: skyutil navdata import reads it");
    AptRead out;
    out.version = rows.version();
    Problems problems{strict, {}};
    std::optional<Building> open;
    auto close = [&] {
        if (!open) return;
        Building& b = *open;
        if (b.closed) {
            ++out.closed;
            open.reset();
            return;
        }
        if (b.datumLat && b.datumLon) {
            b.a.airport.lat = *b.datumLat;
            b.a.airport.lonEast = *b.datumLon;
        } else if (b.points > 0) {
            b.a.airport.lat = b.sumLat / b.points;
            b.a.airport.lonEast = b.sumLon / b.points;
        } else {
            problems.add(b.a.line, "airport " + excerpt(b.a.airport.ident, 20) +
                                       " has no position (no datum_lat and datum_lon, no runway)");
            open.reset();
            return;
        }
        out.airports.push_back(std::move(b.a));
        open.reset();
    };
    std::vector<std::string_view> w;
    while (rows.next(w)) {
        const long line = rows.lineNumber();
        if (rows.lineTooLong()) {
            problems.add(line, "longer than " + std::to_string(maxDatLine / 1024) + " KB");
            continue;
        }
        const RowWords r{w};
        try {
            long code = 0;
            if (!intWord(w[0], code)) throw RowProblem{"not a row code: \"" + excerpt(w[0], 20) + "\""};
            if (code == 1 || code == 16 || code == 17) {
                close();
                r.need(5, "an airport header");
                Building b;
                b.a.code = static_cast<int>(code);
                b.a.line = line;
                b.a.airport.elevationFt = r.real(1, "elevation", -1500, 30000);
                b.a.airport.ident = r.ident(4);
                b.a.airport.name = textOf(restOf(rows.line(), 5));
                if (const char marker = nameMarker(b.a.airport.name)) {
                    b.closed = marker == 'X';
                    b.a.airport.name.erase(0, 3);
                    while (!b.a.airport.name.empty() && b.a.airport.name[0] == ' ') b.a.airport.name.erase(0, 1);
                }
                if (b.a.airport.name.empty()) b.a.airport.name = b.a.airport.ident;
                open = std::move(b);
                continue;
            }
            if (!airportRow(code) && code != 100 && code != 101 && code != 102)
                throw RowProblem{"unknown row code " + excerpt(w[0], 20)};
            if (!open) {
                // The rows of an airport whose header was bad, or rows before
                // the first airport: passed over with it.
                continue;
            }
            Building& b = *open;
            switch (code) {
                case 100:
                    r.need(20, "a runway");
                    b.runway(r.position(9), r.position(18));
                    break;
                case 101:
                    r.need(9, "a water runway");
                    b.runway(r.position(4), r.position(7));
                    break;
                case 102:
                    r.need(4, "a helipad");
                    b.runway(r.position(2), 0);
                    break;
                case 10:
                    // Layout 810: runways and taxiways; a taxiway's number is xxx.
                    r.need(6, "a runway or taxiway");
                    if (w[3].substr(0, 3) == "xxx") break;
                    b.runway(r.position(1), r.real(5, "length", 0, 100000));
                    break;
                case 1302: {
                    if (w.size() < 3) break;  // a key without a value
                    const std::string_view key = w[1];
                    const std::string value = textOf(restOf(rows.line(), 2));
                    if (key == "datum_lat")
                        b.datumLat = r.real(2, "datum_lat", -90, 90);
                    else if (key == "datum_lon")
                        b.datumLon = r.real(2, "datum_lon", -180, 180);
                    else if (key == "city")
                        b.a.airport.municipality = value;
                    else if (key == "state")
                        b.a.airport.state = stateCode(value);
                    break;
                }
                default: break;
            }
        } catch (const RowProblem& p) {
            problems.add(rows, p);
        }
    }
    close();
    problems.finish(rows);
    out.problems = std::move(problems.list);
    // An airport without a position is told at its header's line.
    std::stable_sort(out.problems.begin(), out.problems.end(),
                     [](const DatProblem& x, const DatProblem& y) { return x.line < y.line; });
    return out;
}

AptRead readAptText(std::string_view text, bool strict) {
    TextLines lines(text);
    DatRows rows(lines);
    return readAptRows(rows, strict);
}

}  // namespace sky::util
