// The flight plan in memory: its two airports, the checkpoint table and
// the leg computation, and the wind values of the planner's run.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sky::planner {

// Copies of airport record fields, kept as texts as the record gives them
// (trailing blanks included).
struct PlanAirport {
    std::string recordText;  // " 12": the airport number with its leading blank
    std::string airportName;
    std::string altitude;
    std::string vor;
    std::string spare;  // read from a plan file and written back; empty otherwise
    std::string atis;
    std::string activeRunway;
    // Items 8 and 9 of the plan file line: on the departure's line the
    // longitude and latitude number texts of the airport placed last.
    std::string longitudeText;
    std::string latitudeText;
    std::string state;
    // Not in the plan file.
    std::string north, east;  // map coordinates as stored, padding included
    std::string beacon;
    std::string ils, tower;    // no airport field fills them
    std::string latLongText;  // " 41.27 / 88:2"
};

// A place on the earth: degrees, north and east positive.
struct GeoPosition {
    double lat = 0, lon = 0;
    bool operator==(const GeoPosition&) const = default;
};

// One row of the checkpoint table. Every number is single precision. The
// running sums (time and fuel so far, the distance still to go) are not
// kept here: legFigures (planner/leglog.h) works them out from the plan.
struct Checkpoint {
    std::string pointName;
    float legDistance = 0;
    float legTime = 0;  // minutes
    float legFuel = 0;  // fuel units
    // Where the checkpoint lies, when a route brought it with its place;
    // kept in the plan file on the positions line.
    std::optional<GeoPosition> position;
    // When the aircraft passed it in flight (Unix seconds, UTC), as the
    // follower stored it; kept in the plan file on the actuals line.
    std::optional<int64_t> passedUtc;
};

// The table holds checkpoints 1 to 30; entry 0 is the start of the running
// sums and is never written. There is no room for more: entry takes its
// rows from addCheckpoint, and a plan file's checkpoint lines after the
// 30th are not read.
constexpr int maxCheckpoints = 30;

struct FlightPlan {
    PlanAirport departure;
    PlanAirport destination;
    std::string nauticalMiles;
    std::string purpose;
    std::string departHour, departMin;
    std::string estHour, estMin;
    std::string fuelHour, fuelMin;
    std::string fuelBurn;
    std::string route;
    std::string aircraft;
    std::string groundSpeedText;
    std::string trueAirSpeed;
    std::string generalHeading;  // "ESE 123\xF8"
    int16_t groundSpeed = 0;
    int16_t fuelBurnRate = 0;
    std::string departTime;  // "hh:mm:00"
    std::string takeoffName;
    // The actual takeoff (Unix seconds, UTC), kept with the checkpoints'
    // passedUtc on the actuals line.
    std::optional<int64_t> takeoffUtc;
    int checkpointCount = 0;  // 0 to maxCheckpoints, always
    std::array<Checkpoint, maxCheckpoints + 1> checkpoints{};
    // How many checkpoints, from the first, LEGCALC last worked out: the
    // leg log's total distance is theirs. 0 from the start of an entry
    // until LEGCALC runs.
    int legsWorkedOut = 0;
    std::string planFile;  // full path loaded from or last saved to
    bool freshCheckpoints = false;
    bool modified = false;
};

// The planner's last wind correction: it belongs to the run, not to a plan.
struct WindState {
    int16_t windTas = 0;
    int16_t windCourse = 0;
    int16_t windSpeed = 0;
    int16_t windFrom = 0;
    int16_t windHeading = 0;
    std::string courseCorrection;  // empty until the first correction
};

// The planner's program-wide records (its part of the program state,
// programs/state.h).
struct PlannerRecords {
    FlightPlan flightPlan;  // the plan being edited
    WindState windState;    // the run's last wind correction
    // The plan library drops the pilot's name's trailing blanks for the
    // rest of the run (pilotName()).
    bool pilotNameTrimmed = false;
};


// Empties the plan: its texts (the airports' spare, ils and tower too, so
// a new plan never carries a loaded plan's spare item), the checkpoints in
// use, the counts, the ground speed and both flags. Keeps the airports'
// north, east, latLongText, longitudeText and latitudeText, departTime,
// fuelBurnRate, and windState.
void NEWPLAN(FlightPlan& plan);

// Leg time and leg fuel of checkpoints 1 to checkpointCount, which the
// leg log's total then covers (legsWorkedOut). Without a ground speed
// above 0 the time and fuel columns are 0 (there is no time to divide
// by). A value beyond single precision's range, the running sums
// included, raises the overflow error.
void LEGCALC(FlightPlan& plan);

// Counts in one more checkpoint, emptied, and gives its number; 0 when the
// table is full (the entry is refused and nothing changes).
int addCheckpoint(FlightPlan& plan);

}  // namespace sky::planner
