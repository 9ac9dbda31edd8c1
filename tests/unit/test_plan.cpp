#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/leglog.h"
#include "planner/plan.h"
#include "tests/programstate.h"
#include "toolkit/errors.h"
#include "toolkit/numtext.h"

using namespace sky::planner;

namespace {

FlightPlan planWith(int16_t groundSpeed, int16_t fuelBurnRate, const std::vector<float>& legs) {
    FlightPlan p;
    p.groundSpeed = groundSpeed;
    p.fuelBurnRate = fuelBurnRate;
    for (float d : legs) {
        int i = addCheckpoint(p);
        p.checkpoints[i].pointName = "P" + std::to_string(i);
        p.checkpoints[i].legDistance = d;
    }
    return p;
}

}  // namespace

TEST(LegCalc, WorkedLegsTimesFuelAndTotal) {
    FlightPlan p = planWith(120, 10, {30, 45});
    LEGCALC(p);
    const Checkpoint &a = p.checkpoints[1], &b = p.checkpoints[2];
    const LegFigures f = legFigures(p);
    EXPECT_EQ(a.legTime, 15);
    EXPECT_EQ(b.legTime, 23);  // 22.5 rounds up
    EXPECT_EQ(f.rows[1].cumTime, 15);
    EXPECT_EQ(f.rows[2].cumTime, 38);
    EXPECT_EQ(a.legFuel, 2.5f);
    EXPECT_EQ(b.legFuel, static_cast<float>(23.0 * 10 / 60));
    EXPECT_EQ(f.rows[1].cumFuel, 2.5f);
    EXPECT_EQ(f.rows[2].cumFuel, static_cast<float>(2.5 + static_cast<double>(static_cast<float>(23.0 * 10 / 60))));
    EXPECT_EQ(sky::toolkit::NumText(f.rows[2].cumFuel).substr(0, 5), " 6.33");
    EXPECT_EQ(legFigures(p).checkpointTotal, 75);
    EXPECT_EQ(p.checkpointCount, 2);
}

TEST(LegCalc, LegTimeRoundingStepsInSinglePrecision) {
    struct Case {
        int16_t gs;
        float distance;
        float minutes;
    };
    const Case cases[] = {
        {120, 1, 1},      // 0.5 goes up
        {120, 0.9f, 0},   // 0.45 goes down
        {60, 15, 15},     // exact
        {90, 100, 67},    // 66.67
        {52, 1.3f, 2},    // 1.49999994 in double, 1.5 once stored in single
        {52, 11.7f, 14},  // likewise 13.4999998 -> 13.5
        {100, 0, 0},
    };
    for (const Case& c : cases) {
        FlightPlan p = planWith(c.gs, 6, {c.distance});
        LEGCALC(p);
        EXPECT_EQ(p.checkpoints[1].legTime, c.minutes) << "gs " << c.gs << " distance " << c.distance;
        EXPECT_EQ(p.checkpoints[1].legFuel, static_cast<float>(c.minutes * 6.0 / 60));
    }
}

TEST(LegCalc, RunsAgainFromScratchAndLeavesEntryZeroAlone) {
    FlightPlan p = planWith(120, 12, {60, 60, 60});
    LEGCALC(p);
    LEGCALC(p);  // a second run gives the same sums, not doubled ones
    EXPECT_EQ(legFigures(p).rows[3].cumTime, 90);
    EXPECT_EQ(legFigures(p).rows[3].cumFuel, 18);
    EXPECT_EQ(legFigures(p).checkpointTotal, 180);
    EXPECT_EQ(legFigures(p).rows[0].cumTime, 0);
    EXPECT_EQ(legFigures(p).rows[0].cumFuel, 0);
}

TEST(LegCalc, WithoutGroundSpeedNoTimesButTheTotal) {
    for (int16_t gs : {int16_t{0}, int16_t{-40}}) {
        FlightPlan p = planWith(gs, 10, {30, 45});
        LEGCALC(p);
        for (int i = 1; i <= 2; ++i) {
            EXPECT_EQ(p.checkpoints[i].legTime, 0) << gs;
            EXPECT_EQ(legFigures(p).rows[i].cumTime, 0) << gs;
            EXPECT_EQ(p.checkpoints[i].legFuel, 0) << gs;
            EXPECT_EQ(legFigures(p).rows[i].cumFuel, 0) << gs;
        }
        EXPECT_EQ(legFigures(p).checkpointTotal, 75) << gs;
    }
}

TEST(LegCalc, AValueBeyondSinglePrecisionIsAnOverflow) {
    struct Case {
        const char* what;
        int16_t gs;
        std::vector<float> legs;
    };
    const Case cases[] = {
        {"leg time", 1, {3e38f}},
        {"cumulative time", 100, {3e38f, 3e38f}},
        {"distance total", 32767, {3e38f, 3e38f}},
    };
    for (const Case& c : cases) {
        FlightPlan p = planWith(c.gs, 1, c.legs);
        try {
            LEGCALC(p);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const sky::RunError& e) {
            EXPECT_EQ(e.number, sky::err::overflow) << c.what;
        }
    }
}

TEST(CheckpointTable, ThirtyFitTheThirtyFirstIsRefused) {
    FlightPlan p;
    for (int i = 1; i <= maxCheckpoints; ++i) EXPECT_EQ(addCheckpoint(p), i);
    EXPECT_EQ(addCheckpoint(p), 0);
    EXPECT_EQ(p.checkpointCount, maxCheckpoints);
}

TEST(CheckpointTable, ACountBeyondTheTableIsHeldToIt) {
    FlightPlan p = planWith(60, 6, {10});
    p.checkpointCount = 45;
    LEGCALC(p);
    EXPECT_EQ(p.checkpointCount, maxCheckpoints);
    p.checkpointCount = 99;
    EXPECT_EQ(addCheckpoint(p), 0);
    NEWPLAN(p);
    EXPECT_EQ(p.checkpointCount, 0);
}

TEST(CheckpointTable, AnAddedEntryStartsEmpty) {
    FlightPlan p = planWith(120, 10, {30, 45});
    LEGCALC(p);
    p.checkpointCount = 1;  // entry started again over old rows
    int i = addCheckpoint(p);
    ASSERT_EQ(i, 2);
    EXPECT_EQ(p.checkpoints[2].pointName, "");
    EXPECT_EQ(p.checkpoints[2].legDistance, 0);
    EXPECT_EQ(p.checkpoints[2].legTime, 0);
    EXPECT_EQ(p.checkpoints[2].legFuel, 0);
}

TEST(NewPlan, EmptiesThePlanAndKeepsWhatItShould) {
    FlightPlan& p = flightPlan;
    auto fillAirport = [](PlanAirport& a, const std::string& tag) {
        for (std::string* t : {&a.recordText, &a.airportName, &a.altitude, &a.vor, &a.spare, &a.atis,
                               &a.activeRunway, &a.longitudeText, &a.latitudeText, &a.state, &a.north, &a.east,
                               &a.beacon, &a.ils, &a.tower, &a.latLongText})
            *t = tag;
    };
    p = planWith(120, 9, {10, 20});
    fillAirport(p.departure, "D");
    fillAirport(p.destination, "A");
    for (std::string* t : {&p.nauticalMiles, &p.purpose, &p.departHour, &p.departMin, &p.estHour, &p.estMin,
                           &p.fuelHour, &p.fuelMin, &p.fuelBurn, &p.route, &p.aircraft, &p.groundSpeedText,
                           &p.trueAirSpeed, &p.generalHeading, &p.takeoffName, &p.planFile})
        *t = "X";
    p.departTime = "10:30:00";
    LEGCALC(p);
    p.freshCheckpoints = p.modified = true;
    windState = WindState{110, 90, 20, 270, 95, " 95\xF8 "};

    NEWPLAN(flightPlan);

    for (const PlanAirport* a : {&p.departure, &p.destination}) {
        for (const std::string* t : {&a->recordText, &a->airportName, &a->altitude, &a->vor, &a->spare, &a->atis,
                                     &a->activeRunway, &a->state, &a->beacon, &a->ils, &a->tower})
            EXPECT_EQ(*t, "");
    }
    EXPECT_EQ(p.departure.north, "D");
    EXPECT_EQ(p.departure.east, "D");
    EXPECT_EQ(p.departure.latLongText, "D");
    EXPECT_EQ(p.departure.longitudeText, "D");
    EXPECT_EQ(p.destination.latitudeText, "A");
    for (const std::string* t : {&p.nauticalMiles, &p.purpose, &p.departHour, &p.departMin, &p.estHour,
                                 &p.estMin, &p.fuelHour, &p.fuelMin, &p.fuelBurn, &p.route, &p.aircraft,
                                 &p.groundSpeedText, &p.trueAirSpeed, &p.generalHeading, &p.takeoffName,
                                 &p.planFile})
        EXPECT_EQ(*t, "");
    EXPECT_EQ(p.groundSpeed, 0);
    EXPECT_EQ(p.fuelBurnRate, 9);
    EXPECT_EQ(p.departTime, "10:30:00");
    EXPECT_EQ(p.checkpointCount, 0);
    EXPECT_EQ(legFigures(p).checkpointTotal, 0);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(p.checkpoints[i].pointName, "");
        EXPECT_EQ(p.checkpoints[i].legDistance, 0);
        EXPECT_EQ(legFigures(p).rows[i].cumTime, 0);
        EXPECT_EQ(legFigures(p).rows[i].toGo, 0);
    }
    EXPECT_FALSE(p.freshCheckpoints);
    EXPECT_FALSE(p.modified);
    EXPECT_EQ(windState.windHeading, 95);
    EXPECT_EQ(windState.courseCorrection, " 95\xF8 ");
}
