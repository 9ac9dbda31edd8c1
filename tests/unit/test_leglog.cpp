#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/checkpoints.h"
#include "planner/plan.h"

using namespace sky::planner;

namespace {

// A plan with the given speed, burn and checkpoints, legs worked out.
FlightPlan planWith(int16_t groundSpeed, int16_t fuelBurnRate, const std::vector<float>& legs) {
    FlightPlan p;
    p.groundSpeed = groundSpeed;
    p.fuelBurnRate = fuelBurnRate;
    p.takeoffName = "MEIGS FIELD";
    p.departTime = "09:30:00";
    for (float d : legs) {
        int i = addCheckpoint(p);
        p.checkpoints[i].pointName = std::string(1, static_cast<char>('A' + i - 1));
        p.checkpoints[i].legDistance = d;
    }
    LEGCALC(p);
    return p;
}

// The text of a line at a 1-based column.
std::string at(const std::string& line, int column, int width) {
    return line.substr(static_cast<size_t>(column - 1), static_cast<size_t>(width));
}

}  // namespace

TEST(PlanComplete, GroundSpeedAboveTenAndFuelBurnAboveZero) {
    struct Case {
        const char* groundSpeed;
        const char* fuelBurn;
        bool complete;
    };
    const Case cases[] = {
        {"120", "10", true},  {"11", "1", true},     {"10", "10", false},
        {"10.5", "10", true}, {"120", "0", false},   {"120", ".1", true},
        {"", "", false},      {"120", "ABC", false}, {" 12 KT", "-3", false},
    };
    for (const Case& c : cases) {
        FlightPlan p;
        p.groundSpeedText = c.groundSpeed;
        p.fuelBurn = c.fuelBurn;
        EXPECT_EQ(PLANCOMPLETE(p), c.complete) << c.groundSpeed << " / " << c.fuelBurn;
    }
}

TEST(LegLog, WorkedTwoLegsRowsAndStop) {
    const FlightPlan p = planWith(120, 10, {30, 45});
    const LegFigures f = legFigures(p);
    EXPECT_EQ(f.rows[1].toGo, 45);
    EXPECT_EQ(f.rows[2].toGo, 0);
    EXPECT_EQ(logLength(p), 2);

    EXPECT_EQ(headerLine(p), "       LOCATION     DISTANCE     TIME EST   TIME ACTUAL   FUEL(  10 fph)");
    const std::string takeoff = takeoffLine(p, f);
    EXPECT_EQ(at(takeoff, 8, 11), "MEIGS FIELD");
    EXPECT_EQ(at(takeoff, 26, 4), "  75");
    EXPECT_EQ(at(takeoff, 52, 16), "_____T'OFF 09:30");
    EXPECT_EQ(takeoff.size(), 67u);

    const std::string legA = legLine(p.checkpoints[1]), legB = legLine(p.checkpoints[2]);
    EXPECT_EQ(legA, std::string(21, ' ') + " 30" + std::string(9, ' ') + "15" + std::string(10, ' ') + "_____" +
                        std::string(9, ' ') + "   2.5");
    EXPECT_EQ(at(legB, 22, 3), " 45");
    EXPECT_EQ(at(legB, 34, 2), "23");
    EXPECT_EQ(at(legB, 60, 6), "   3.8");

    const std::string pointA = checkpointLine(p.checkpoints[1], f.rows[1]),
                      pointB = checkpointLine(p.checkpoints[2], f.rows[2]);
    EXPECT_EQ(pointA, "       A                   45        0:15          _____           2.5");
    EXPECT_EQ(at(pointB, 8, 11), "B          ");
    EXPECT_EQ(at(pointB, 26, 4), "   0");
    EXPECT_EQ(at(pointB, 37, 5), " 0:38");
    EXPECT_EQ(at(pointB, 65, 6), "   6.3");
}

// A plan the follower stored actual times in: the takeoff's clock time
// before T'OFF, the leg's minutes and the time since takeoff in TIME
// ACTUAL; "_____" where a checkpoint was not passed.
TEST(LegLog, ActualTimesFillTheBlanks) {
    FlightPlan p = planWith(120, 10, {30, 45});
    p.takeoffUtc = 1799015911;  // 22:38:31 UTC
    p.checkpoints[1].passedUtc = *p.takeoffUtc + 16 * 60 + 40;
    const std::vector<std::string> lines = logLines(p, "--");
    EXPECT_EQ(at(lines[5], 52, 16), "22:38T'OFF 09:30");
    EXPECT_EQ(lines[7], std::string(21, ' ') + " 30" + std::string(9, ' ') + "15" + std::string(10, ' ') + "17   " +
                            std::string(9, ' ') + "   2.5");
    EXPECT_EQ(lines[8], "       A                   45        0:15           0:17           2.5");
    EXPECT_EQ(at(lines[10], 46, 5), "_____");
    EXPECT_EQ(at(lines[11], 52, 5), "_____");
    // Passed without the checkpoint before it: no leg time, the time since takeoff.
    p.checkpoints[1].passedUtc.reset();
    p.checkpoints[2].passedUtc = *p.takeoffUtc + 125 * 60;
    EXPECT_EQ(at(legLine(p.checkpoints[2], actualTexts(p, 2).leg), 46, 5), "_____");
    EXPECT_EQ(actualTexts(p, 2).cumulative, " 2:05");
}

TEST(LegLog, LinesStopAtTheFirstCheckpointWithNothingToGoOrNoDistance) {
    struct Case {
        std::vector<float> legs;
        bool workedOut;  // false: entered, LEGCALC not run (the total is 0)
        int shown;
    };
    const Case cases[] = {
        {{}, true, 0},
        {{30, 45}, true, 2},
        {{10, 20, 30, 40, -40}, true, 3},  // the legs after the third add up to 0: it has 0 to go
        {{10, 0, 30}, true, 2},            // a checkpoint without distance ends the list
        {{0}, true, 1},                    // an empty first entry: one row of zeros
        {{10, 20}, false, 2},              // never 0 to go: all of them
    };
    for (const Case& c : cases) {
        FlightPlan p = planWith(120, 10, c.legs);
        if (!c.workedOut) p.legsWorkedOut = 0;
        EXPECT_EQ(logLength(p), c.shown) << c.legs.size() << " legs";
        const std::vector<std::string> lines = logLines(p, "--");
        EXPECT_EQ(lines.size(), 7u + 3u * static_cast<size_t>(c.shown)) << c.legs.size() << " legs";
    }
}

TEST(LegLog, LineOrderWithTheRule) {
    const FlightPlan p = planWith(120, 10, {30});
    const std::vector<std::string> lines = logLines(p, "RULE");
    const std::vector<std::string> want{
        headerLine(p),
        "RULE",
        "                     LEG/        LEG/        LEG/          LEG/",
        "                        /TO-GO      /CUML         /CUML       /CUML ",
        "RULE",
        takeoffLine(p, legFigures(p)),
        "RULE",
        legLine(p.checkpoints[1]),
        checkpointLine(p.checkpoints[1], legFigures(p).rows[1]),
        "RULE",
    };
    EXPECT_EQ(lines, want);
}

TEST(LegLog, CumulativeTimeAsWholeHoursAndMinutes) {
    struct Case {
        float minutes;
        double hours, rest;
        const char* field;  // columns 37-41 of the checkpoint row
    };
    const Case cases[] = {
        {65, 1, 5, " 1: 5"},
        {38, 0, 38, " 0:38"},
        {60, 1, 0, " 1: 0"},
        {59.5f, 1, 0, " 1: 0"},  // halves to even
        {58.5f, 0, 58, " 0:58"},
        {0, 0, 0, " 0: 0"},
        {6000, 100, 0, "%100: 0"},
        {-65, -1, -5, "-1:-5"},
        {3e9f, 5e7, 0, "%50000000: 0"},  // beyond 32 bits: no overflow
    };
    for (const Case& c : cases) {
        const HoursMinutes t = splitTime(c.minutes);
        EXPECT_EQ(t.hours, c.hours) << c.minutes;
        EXPECT_EQ(t.minutes, c.rest) << c.minutes;
        const std::string field(c.field);
        EXPECT_EQ(at(checkpointLine(Checkpoint{}, LegRow{.cumTime = c.minutes}), 37, static_cast<int>(field.size())), field) << c.minutes;
    }
}

TEST(LegLog, LongLegPrintsInOverflowForm) {
    const FlightPlan p = planWith(120, 10, {1000});
    const std::string leg = legLine(p.checkpoints[1]);
    EXPECT_EQ(at(leg, 22, 5), "%1000");
    EXPECT_EQ(at(leg, 36, 4), "%500");  // the rest of the line moves right
}

TEST(LegLogSummary, WorkedTexts) {
    FlightPlan p = planWith(120, 10, {30, 45});
    p.nauticalMiles = "100";
    p.departure.airportName = "MEIGS FIELD";
    p.destination.airportName = "RALEIGH DURHAM";
    p.destination.state = "NC";
    p.groundSpeedText = "120";
    const std::vector<std::string> want{
        "TAKOFF from      : MEIGS FIELD   09:30:00",
        "Trip total       : 100  statute miles",
        "DESTINATION      : RALEIGH DURHAM,NC",
        "=========== CURRENT LEG ===========",
        "Estimated groundspeed: 120",
        " 2 checkpoints entered for 75 statute miles",
        "Undocumented mileage : 25 statute miles",
        "Fuel used this leg: 6.33 gals/pounds at a rate of 10 /Hr",
        "Estimated time this leg:  0 Hr 38 Min",
    };
    EXPECT_EQ(summaryTexts(p, 2), want);
}

TEST(LegLogSummary, UndocumentedMileageNeverBelowZero) {
    struct Case {
        const char* nauticalMiles;
        std::vector<float> legs;
        const char* text;
    };
    const Case cases[] = {
        {"100", {30, 45}, "Undocumented mileage : 25 statute miles"},
        {"100", {60, 45}, "Undocumented mileage : 0 statute miles"},
        {"100", {60, 40}, "Undocumented mileage : 0 statute miles"},
        {"", {}, "Undocumented mileage : 0 statute miles"},
        {"  563 ", {}, "Undocumented mileage : 563 statute miles"},
    };
    for (const Case& c : cases) {
        FlightPlan p = planWith(120, 10, c.legs);
        p.nauticalMiles = c.nauticalMiles;
        EXPECT_EQ(summaryTexts(p, logLength(p))[6], c.text) << c.nauticalMiles;
    }
}

TEST(LegLogSummary, NoCheckpointsShowsZeros) {
    FlightPlan p = planWith(120, 10, {});
    const std::vector<std::string> s = summaryTexts(p, 0);
    EXPECT_EQ(s[5], " 0 checkpoints entered for 0 statute miles");
    EXPECT_EQ(s[7], "Fuel used this leg: 0 gals/pounds at a rate of 10 /Hr");
    EXPECT_EQ(s[8], "Estimated time this leg:  0 Hr 0 Min");
}

TEST(LegLogSummary, CurrentLegIsTheLastCheckpointShown) {
    struct Case {
        std::vector<float> legs;
        const char* count;
        const char* fuel;
        const char* time;
    };
    const Case cases[] = {
        // The log stops at the third (nothing to go): its sums, but the total of all.
        {{10, 20, 30, 40, -40}, " 3 checkpoints entered for 60 statute miles",
         "Fuel used this leg: 5 gals/pounds at a rate of 10 /Hr", "Estimated time this leg:  0 Hr 30 Min"},
        // Five characters of the fuel text: " 61.6" of 61.66667, " 246." of 246.6667.
        {{370, 370}, " 2 checkpoints entered for 740 statute miles",
         "Fuel used this leg: 61.6 gals/pounds at a rate of 10 /Hr", "Estimated time this leg:  6 Hr 10 Min"},
        {{1480, 1480}, " 2 checkpoints entered for 2960 statute miles",
         "Fuel used this leg: 246. gals/pounds at a rate of 10 /Hr", "Estimated time this leg:  24 Hr 40 Min"},
    };
    for (const Case& c : cases) {
        const FlightPlan p = planWith(120, 10, c.legs);
        const std::vector<std::string> s = summaryTexts(p, logLength(p));
        EXPECT_EQ(s[5], c.count) << c.legs.size() << " legs";
        EXPECT_EQ(s[7], c.fuel) << c.legs.size() << " legs";
        EXPECT_EQ(s[8], c.time) << c.legs.size() << " legs";
    }
}

// The total is that of the checkpoints LEGCALC last worked out: a wind
// correction at the start of an entry works out none, and checkpoints
// entered after it count only once LEGCALC runs again.
TEST(LegFigures, TheTotalCoversTheLegsLastWorkedOut) {
    FlightPlan p = planWith(120, 10, {});
    for (float d : {30.0f, 45.0f}) p.checkpoints[static_cast<size_t>(addCheckpoint(p))].legDistance = d;
    LegFigures f = legFigures(p);
    EXPECT_EQ(f.checkpointTotal, 0);
    EXPECT_EQ(f.rows[1].toGo, -30);
    EXPECT_EQ(f.rows[2].toGo, -75);
    EXPECT_EQ(f.rows[2].cumTime, 0);
    LEGCALC(p);
    f = legFigures(p);
    EXPECT_EQ(f.checkpointTotal, 75);
    EXPECT_EQ(f.rows[1].toGo, 45);
    EXPECT_EQ(f.rows[2].cumTime, 38);
    EXPECT_EQ(f.rows[2].cumFuel, legFigures(p).rows[1].cumFuel + p.checkpoints[2].legFuel);
}
