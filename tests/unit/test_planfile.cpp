#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "airports/airportfile.h"
#include "airports/database.h"
#include "airports/lookup.h"
#include "planner/departure.h"
#include "planner/leglog.h"
#include "planner/plan.h"
#include "planner/planfields.h"
#include "planner/planfile.h"
#include "planner/planform.h"
#include "planner/planload.h"
#include "planner/planpage.h"
#include "planner/print.h"
#include "tests/programstate.h"
#include "platform/scripted.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "test_airport_fixture.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

using namespace sky;
using namespace sky::planner;
namespace script = sky::platform::script;
namespace fs = std::filesystem;
using Tones = std::vector<script::Tone>;

namespace {

PlanAirport airport(const char* number, const char* name, const char* altitude, const char* vor, const char* atis,
                    const char* runway) {
    // Fields not set here, such as spare and the coordinate texts, stay empty and give the file
    // its empty quoted items.
    PlanAirport a;
    a.recordText = number;
    a.airportName = name;
    a.altitude = altitude;
    a.vor = vor;
    a.atis = atis;
    a.activeRunway = runway;
    a.state = "TX";
    return a;
}

// A plan as the airport selection and the form leave it.
FlightPlan dallasHouston() {
    FlightPlan p;
    p.departure = airport(" 12", "DALLAS LOVE FIELD   ", "487  ", "114.3 ", "120.3 ", "13R   ");
    p.departure.longitudeText = " 95.26";
    p.departure.latitudeText = " 29.65";
    p.destination = airport(" 7", "HOUSTON HOBBY       ", "46   ", "113.9 ", "124.6 ", "12R   ");
    p.groundSpeed = 120;
    p.nauticalMiles = "215";
    p.purpose = "PLEASURE";
    p.departHour = "09";
    p.departMin = "05";
    p.estHour = "01";
    p.estMin = "47";
    p.fuelHour = "04";
    p.fuelMin = "30";
    p.fuelBurn = "9";
    p.route = "DAL,ACT,HOU   ";
    p.aircraft = "C172";
    p.groundSpeedText = "120";
    p.trueAirSpeed = "125";
    p.generalHeading = "SSE 151\xF8";
    p.takeoffName = "LOVE";
    for (auto [name, distance] : {std::pair{"WAXAHACHIE", 30.5f}, {"WACO", 60}, {"HOBBY", 124.5f}}) {
        int i = addCheckpoint(p);
        p.checkpoints[i].pointName = name;
        p.checkpoints[i].legDistance = distance;
    }
    return p;
}

// Two airport lines of ten texts, then the ground speed as a bare number with fourteen texts, the
// takeoff name, the checkpoint count and one line per checkpoint. Texts are quoted with their
// trailing blanks kept, numbers have neither quotes nor a leading blank, and lines end in CR LF.
const char* const dallasHoustonText =
    "\" 12\",\"DALLAS LOVE FIELD   \",\"487  \",\"114.3 \",\"\",\"120.3 \",\"13R   \",\" 95.26\",\" 29.65\",\"TX\"\r\n"
    "\" 7\",\"HOUSTON HOBBY       \",\"46   \",\"113.9 \",\"\",\"124.6 \",\"12R   \",\"\",\"\",\"TX\"\r\n"
    "120,\"215\",\"PLEASURE\",\"09\",\"05\",\"01\",\"47\",\"04\",\"30\",\"9\",\"DAL,ACT,HOU   \",\"C172\",\"120\","
    "\"125\",\"SSE 151\xF8\"\r\n"
    "\"LOVE\"\r\n"
    "3\r\n"
    "\"WAXAHACHIE\",30.5\r\n"
    "\"WACO\",60\r\n"
    "\"HOBBY\",124.5\r\n";

// The first five lines of a file with the given ground speed, record
// texts and count.
std::string head(const std::string& speedText, const std::string& count, const std::string& depNumber = "12",
                 const std::string& destNumber = "7") {
    // Departure time 9 and 5, fuel burn 6 and the airport names A and B are fixed. The third line
    // always starts with the number 0, while speedText goes into its thirteenth item, so a load
    // that went by the leading number would find no speed.
    return "\"" + depNumber + "\",\"A\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n\"" + destNumber +
           "\",\"B\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n0,\"\",\"\",\"9\",\"5\",\"\",\"\",\"\",\"\",\"6\",\"\",\"\",\"" +
           speedText + "\",\"\",\"\"\r\n\"\"\r\n" + count + "\r\n";
}

std::string checkpointLines(int n) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += "\"P" + std::to_string(i) + "\"," + std::to_string(i) + "\r\n";
    return out;
}

// The error and the line a damaged file is told with; {0, 0} when whole.
struct Damage {
    int error, line;
    bool operator==(const Damage&) const = default;
};
Damage damageOf(const std::string& bytes, PlanFormTable table = planFormTable) {
    FlightPlan p;
    try {
        readPlanFileText(bytes, p, table);
    } catch (const PlanDamage& e) {
        return {e.number, e.line};
    }
    return {0, 0};
}
std::ostream& operator<<(std::ostream& os, const Damage& d) {
    return os << "error " << d.error << " line " << d.line;
}

}  // namespace

TEST(PlanFileName, ThreeCharactersOfEachNameAsUtf8AndNothingAPathActsOn) {
    struct Case {
        std::string departure, destination, name;
    };
    const Case cases[] = {
        {"DALLAS LOVE FIELD   ", "HOUSTON HOBBY       ", "DAL-HOU.FPN"},
        {"ST. LOUIS", "ST PAUL", "ST.-ST .FPN"},  // blanks included
        {"AB", "X", "AB-X.FPN"},                  // short names give what they have
        {"", "", "-.FPN"},
        {"A/B C", "..\\D", "A_B-.._.FPN"},
        {"../ETC", "X", "_._-X.FPN"},  // a leading point too
        {".", "Y", "_-Y.FPN"},
        {std::string("A\0B", 3), "C", "A_B-C.FPN"},
        // The name is UTF-8: code page 437 0xA5 is U+00D1, 0xB0 U+2591.
        {"BOB", "\xA5" "ANDU", "BOB-\xC3\x91" "AN.FPN"},
        {"\xB0" "X", "Y", "\xE2\x96\x91" "X-Y.FPN"},
    };
    for (const Case& c : cases) {
        FlightPlan p;
        p.departure.airportName = c.departure;
        p.destination.airportName = c.destination;
        EXPECT_EQ(planFileName(p), c.name) << c.departure << " / " << c.destination;
    }
}

TEST(PlanFileText, WholeFileAndItsReading) {
    const FlightPlan p = dallasHouston();
    EXPECT_EQ(planFileText(p), dallasHoustonText);

    FlightPlan back;
    readPlanFileText(dallasHoustonText, back);
    // Writing the plan just read and comparing it with the same text covers its items in one go,
    // including those not looked at one by one below.
    EXPECT_EQ(planFileText(back), dallasHoustonText);
    EXPECT_EQ(back.route, "DAL,ACT,HOU   ");  // commas and trailing blanks kept
    EXPECT_EQ(back.departure.airportName, "DALLAS LOVE FIELD   ");
    EXPECT_EQ(back.generalHeading, "SSE 151\xF8");
    EXPECT_EQ(back.groundSpeed, 120);
    EXPECT_EQ(back.checkpointCount, 3);
    EXPECT_EQ(back.checkpoints[3].pointName, "HOBBY");
    EXPECT_EQ(back.checkpoints[3].legDistance, 124.5f);
}

// The form table gives the third line one plan text per item, each once,
// and never the airport names of the airport lines.
TEST(PlanFileText, ThirdLineTextsFromTheFormTable) {
    FlightPlan p;
    std::set<const std::string*> seen;
    for (const std::string* text : planFileTexts(p)) {
        ASSERT_NE(text, nullptr);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(planFileTextCount));
    EXPECT_FALSE(seen.count(&p.departure.airportName) || seen.count(&p.destination.airportName));
}

TEST(PlanFileText, DistancesAsNumberTexts) {
    struct Case {
        float distance;
        const char* text;
    };
    const Case cases[] = {{0.5f, ".5"}, {12, "12"}, {1.25f, "1.25"}, {0.05f, ".05"}, {-3.5f, "-3.5"},
                          {1234567, "1234567"}, {15000000, "1.5E+07"}, {33.33333f, "33.33333"}};
    for (const Case& c : cases) {
        FlightPlan p;
        const int i = addCheckpoint(p);
        p.checkpoints[i].pointName = "X";
        p.checkpoints[i].legDistance = c.distance;
        const std::string text = planFileText(p);
        EXPECT_NE(text.find("\r\n\"X\"," + std::string(c.text) + "\r\n"), std::string::npos) << text;
        FlightPlan back;
        readPlanFileText(text, back);
        ASSERT_EQ(back.checkpointCount, 1);
        EXPECT_EQ(back.checkpoints[1].legDistance, c.distance) << c.text;
    }
}

// The layout of the plans stored before any field was added: the form
// table without its added items.
std::vector<PlanFormLine> storedLayout() {
    std::vector<PlanFormLine> table;
    for (const PlanFormLine& line : planFormTable)
        if (line.addedItem == 0) table.push_back(line);
    return table;
}

// The form table with one more field added, its text carried after the
// checkpoints.
std::vector<PlanFormLine> layoutWithAnAddedField() {
    std::vector<PlanFormLine> table(planFormTable.begin(), planFormTable.end());
    table.push_back({.row = 17, .column = 6, .label = "Remarks............. ", .width = 20,
                     .text = &FlightPlan::departTime, .addedItem = static_cast<int>(planAddedTextCount) + 1});
    return table;
}

TEST(PlanFileText, ZeroDistanceEndsTheWrittenList) {
    FlightPlan p = dallasHouston();
    p.checkpoints[3].legDistance = 0;
    // The count is that of the lines written, in the stored layout and
    // with a text after the checkpoints: a count above the lines is a file
    // cut short.
    const std::string stored = planFileText(p, storedLayout());
    EXPECT_NE(stored.find("\r\n2\r\n\"WAXAHACHIE\",30.5\r\n\"WACO\",60\r\n"), std::string::npos);
    EXPECT_EQ(stored.find("\"HOBBY\""), std::string::npos);
    const std::vector<PlanFormLine> added = layoutWithAnAddedField();
    EXPECT_EQ(planFileText(p, added), stored);
    p.departTime = "REMARK";
    const std::string withText = planFileText(p, added);
    EXPECT_NE(withText.find("\r\n2\r\n\"WAXAHACHIE\",30.5\r\n\"WACO\",60\r\n"), std::string::npos);
    for (const std::string& text : {stored, withText}) {
        FlightPlan back;
        readPlanFileText(text, back, added);
        EXPECT_EQ(back.checkpointCount, 2);
    }
}

TEST(PlanFileText, FilesWrittenBeforeAnAddedFieldReadBackUnchanged) {
    const std::vector<PlanFormLine> stored = storedLayout(), added = layoutWithAnAddedField();
    FlightPlan zeroLeg = dallasHouston();
    zeroLeg.checkpoints[2].legDistance = 0;  // one line written, and counted
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"three checkpoints", dallasHoustonText},
        {"a zero leg ends the list", planFileText(zeroLeg, stored)},
        {"no checkpoints", head("1", "0")},
        {"blank line at the end", head("1", "2") + checkpointLines(2) + "\r\n"},
        {"last line unended", head("1", "2") + "\"P1\",1\r\n\"P2\",2"},
        {"a full table", head("1", "30") + checkpointLines(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FlightPlan before, after;
        for (FlightPlan* p : {&before, &after})
            for (std::string* text : planItemTexts(*p, added, &PlanFormLine::addedItem)) *text = "LEFT OVER";
        readPlanFileText(c.bytes, before, stored);
        readPlanFileText(c.bytes, after, added);
        EXPECT_EQ(planFileText(after, stored), planFileText(before, stored));
        for (const std::string* text : planItemTexts(after, added, &PlanFormLine::addedItem))
            EXPECT_EQ(*text, "");  // the file holds no added text

        // Written with the added text, read back whole by the new layout,
        // and by the stored one up to its checkpoints.
        after.departTime = "IFR \"ALT\" 5000";
        const std::string text = planFileText(after, added);
        FlightPlan back, older;
        readPlanFileText(text, back, added);
        EXPECT_EQ(back.departTime, "IFR 'ALT' 5000");
        EXPECT_EQ(planFileText(back, added), text);
        readPlanFileText(text, older, stored);
        EXPECT_EQ(planFileText(older, stored), planFileText(before, stored));
    }
}

// An added field is printed after the page's last line when it holds a
// text; without one the page is that of the stored layout.
TEST(PlanFileText, AddedFieldsFollowThePageWhenTheyHoldAText) {
    const std::vector<PlanFormLine> stored = storedLayout(), added = layoutWithAnAddedField();
    FlightPlan p = dallasHouston();
    LEGCALC(p);
    const WindState wind{};
    const std::vector<std::string> page = planPage(p, wind, "Jane Q Pilot", "DATE", "14:05:09", stored);
    EXPECT_EQ(planPage(p, wind, "Jane Q Pilot", "DATE", "14:05:09", added), page);
    // The table's added field edits a text of the plan: the page of the
    // stored layout gains one last line.
    p.departTime = "IFR ALTERNATE KCLL " + std::string(60, 'X');
    std::vector<std::string> want = planPage(p, wind, "Jane Q Pilot", "DATE", "14:05:09", stored);
    want.push_back(("  Remarks............. " + p.departTime).substr(0, pageWidth));
    EXPECT_EQ(planPage(p, wind, "Jane Q Pilot", "DATE", "14:05:09", added), want);
}

// Known checkpoint positions follow the checkpoints on a line of their
// own, exact to the double; a plan without them is written as before, and
// a reader that stops after the checkpoints reads the plan unchanged.
TEST(PlanFileText, PositionsLineAfterTheCheckpoints) {
    // In the layout of the stored plans, whatever fields the form gains.
    const std::vector<PlanFormLine> stored = storedLayout();
    FlightPlan p = dallasHouston();
    EXPECT_EQ(planFileText(p, stored), dallasHoustonText);
    p.checkpoints[1].position = GeoPosition{32.3865, -96.8486};
    p.checkpoints[3].position = GeoPosition{29.645419, -95.278889};
    const std::string text = planFileText(p, stored);
    EXPECT_EQ(text, std::string(dallasHoustonText) + "\"POSITIONS\",1,32.3865,-96.8486,3,29.645419,-95.278889\r\n");

    FlightPlan back;
    readPlanFileText(text, back, stored);
    EXPECT_EQ(back.checkpoints[1].position, p.checkpoints[1].position);
    EXPECT_FALSE(back.checkpoints[2].position);
    EXPECT_EQ(back.checkpoints[3].position, p.checkpoints[3].position);
    EXPECT_EQ(planFileText(back, stored), text);

    // The count is that of the lines written, so an older reader stops
    // before the positions.
    p.checkpoints[3].legDistance = 0;
    const std::string cut = planFileText(p, stored);
    EXPECT_NE(cut.find("\r\n2\r\n\"WAXAHACHIE\""), std::string::npos) << cut;
    EXPECT_NE(cut.find("\"POSITIONS\",1,32.3865,-96.8486\r\n"), std::string::npos) << cut;

    // Reading again over a plan forgets the positions it had; a line of a
    // tag this reader does not know is passed over.
    FlightPlan over = back;
    readPlanFileText(std::string(dallasHoustonText) + "\"LATER\",1,2\r\n", over, stored);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(over.checkpoints[i].position) << i;
    EXPECT_EQ(planFileText(over, stored), dallasHoustonText);
}

// The follower's actual times follow on a line of their own, after the
// positions; a plan without a takeoff is written as before, and a damaged
// actuals line is passed over.
// A plan stored before the form gained a field, with its tagged lines
// right after the checkpoints, reads back whole in the layout with the
// field: the tagged lines are no line of added texts.
TEST(PlanFileText, TaggedLinesOfAnOlderLayoutStayTagged) {
    FlightPlan p = dallasHouston();
    p.checkpoints[1].position = GeoPosition{32.3865, -96.8486};
    const std::string text = planFileText(p, storedLayout());
    const std::vector<PlanFormLine> added = layoutWithAnAddedField();
    FlightPlan back;
    back.departTime = "LEFT";
    readPlanFileText(text, back, added);
    EXPECT_EQ(back.checkpoints[1].position, p.checkpoints[1].position);
    EXPECT_EQ(back.departTime, "");  // the added text, empty
    // Written in the new layout, it reads back so too.
    back.departTime = "NOTE";
    FlightPlan again;
    readPlanFileText(planFileText(back, added), again, added);
    EXPECT_EQ(again.departTime, "NOTE");
    EXPECT_EQ(again.checkpoints[1].position, p.checkpoints[1].position);
}

TEST(PlanFileText, ActualsLineAfterThePositions) {
    // In the layout of the stored plans, whatever fields the form gains.
    const std::vector<PlanFormLine> stored = storedLayout();
    FlightPlan p = dallasHouston();
    p.checkpoints[2].passedUtc = 1799016172;  // passed, but no takeoff: nothing to keep
    EXPECT_EQ(planFileText(p, stored), dallasHoustonText);
    p.takeoffUtc = 1799015911;
    p.checkpoints[1].position = GeoPosition{32.3865, -96.8486};
    const std::string text = planFileText(p, stored);
    EXPECT_EQ(text, std::string(dallasHoustonText) + "\"POSITIONS\",1,32.3865,-96.8486\r\n" +
                        "\"ACTUALS\",0,2027-01-03T22:38:31Z,2,2027-01-03T22:42:52Z\r\n");
    FlightPlan back;
    readPlanFileText(text, back, stored);
    EXPECT_EQ(back.takeoffUtc, p.takeoffUtc);
    EXPECT_FALSE(back.checkpoints[1].passedUtc);
    EXPECT_EQ(back.checkpoints[2].passedUtc, p.checkpoints[2].passedUtc);
    EXPECT_EQ(planFileText(back, stored), text);

    for (const char* damaged : {"\"ACTUALS\",0,2027-13-03T22:38:31Z\r\n", "\"ACTUALS\",9,2027-01-03T22:38:31Z\r\n",
                                "\"ACTUALS\",0\r\n", "\"ACTUALS\",0,yesterday\r\n"}) {
        SCOPED_TRACE(damaged);
        // A damaged actuals line is a damaged file, told with its line.
        FlightPlan over = back;
        try {
            readPlanFileText(std::string(dallasHoustonText) + damaged, over, stored);
            ADD_FAILURE() << "read as whole";
        } catch (const PlanDamage& e) {
            EXPECT_EQ(e.line, 9);
        }
    }
}

TEST(PlanFileText, TextsAFileCannotHoldStayInTheirItem) {
    FlightPlan p = dallasHouston();
    p.purpose = "SAY \"HI\"";
    // The NUL is added as a string of its own because a literal would end at it. The four control
    // characters become one blank each, so CR LF gives two and the text keeps its length.
    p.route = "A\r\nB\x1A" + std::string(1, '\0') + "C";
    FlightPlan back;
    readPlanFileText(planFileText(p), back);
    EXPECT_EQ(back.purpose, "SAY 'HI'");
    EXPECT_EQ(back.route, "A  B  C");
    EXPECT_EQ(back.aircraft, "C172");  // the items after them are where they were
    EXPECT_EQ(back.checkpointCount, 3);
}

TEST(PlanFileRead, CheckpointLines) {
    struct Case {
        const char* what;
        std::string bytes;
        int count;
        const char* last;  // name of the last checkpoint read
    };
    const Case cases[] = {
        {"count as listed", head("1", "3") + checkpointLines(3), 3, "P3"},
        {"count ends first", head("1", "2") + checkpointLines(4), 2, "P2"},
        {"no checkpoints", head("1", "0"), 0, ""},
        {"a full table", head("1", "30") + checkpointLines(30), 30, "P30"},
        {"more than the table holds", head("1", "35") + checkpointLines(35), 30, "P30"},
        {"blank line at the end", head("1", "2") + checkpointLines(2) + "\r\n", 2, "P2"},
        {"last line unended", head("1", "2") + "\"P1\",1\r\n\"P2\",2", 2, "P2"},
        {"Ctrl-Z ends the data", head("1", "1") + checkpointLines(1) + "\x1A" + checkpointLines(2), 1, "P1"},
        {"seven digits and zeros that do not count", head("1", "1") + "\"P1\",0012345.670\r\n", 1, "P1"},
    };
    for (const Case& c : cases) {
        FlightPlan p;
        readPlanFileText(c.bytes, p);
        EXPECT_EQ(p.checkpointCount, c.count) << c.what;
        if (c.count > 0) {
            EXPECT_EQ(p.checkpoints[static_cast<size_t>(c.count)].pointName, c.last) << c.what;
        }
    }
}

TEST(PlanFileRead, ItemRules) {
    // Unquoted items, blanks before items, LF line ends and quoted commas.
    const std::string bytes =
        "  12, DALLAS  ,\"a,b\",,,,,,,TX\n7,\"HOU\",,,,,,,,\n 100 ,x,,,,,,,,,,,\"80\",,\n LOVE\n2\n \"Q,R\" , 7.5\nS,.25\n";
    // Blanks around an unquoted item go away, while a comma inside quotes belongs to the text. An
    // empty item between two commas still holds its place, which is what puts TX into the tenth
    // item, the state, and 80 into the thirteenth of the third line.
    FlightPlan p;
    readPlanFileText(bytes, p);
    EXPECT_EQ(p.departure.recordText, "12");
    EXPECT_EQ(p.departure.airportName, "DALLAS");
    EXPECT_EQ(p.departure.altitude, "a,b");
    EXPECT_EQ(p.departure.state, "TX");
    EXPECT_EQ(p.destination.airportName, "HOU");
    // The number at the start of the line and the speed text further on are stored apart; the
    // reader does not reconcile 100 with 80.
    EXPECT_EQ(p.groundSpeed, 100);
    EXPECT_EQ(p.nauticalMiles, "x");
    EXPECT_EQ(p.groundSpeedText, "80");
    EXPECT_EQ(p.takeoffName, "LOVE");
    ASSERT_EQ(p.checkpointCount, 2);
    EXPECT_EQ(p.checkpoints[1].pointName, "Q,R");
    EXPECT_EQ(p.checkpoints[1].legDistance, 7.5f);
    EXPECT_EQ(p.checkpoints[2].pointName, "S");
    EXPECT_EQ(p.checkpoints[2].legDistance, .25f);
}

// A file that is not a whole plan is never read as one: each damage with
// its error and the line it stands on.
TEST(PlanFileRead, DamagedFilesRaiseTheirErrorAndLine) {
    const std::string full = head("1", "1") + checkpointLines(1);
    const std::string two = head("1", "2") + checkpointLines(2);
    auto withLine5 = [&](const std::string& count) { return head("1", count) + checkpointLines(2); };
    struct Case {
        const char* what;
        std::string bytes;
        Damage damage;
    };
    const Case cases[] = {
        {"empty file", "", {err::inputPastEnd, 1}},
        {"ends in line 1", full.substr(0, 20), {err::inputPastEnd, 1}},
        {"ends after line 4", full.substr(0, full.find("\r\n1\r\n") + 2), {err::inputPastEnd, 5}},
        {"cut after the first of two checkpoints", two.substr(0, two.rfind("\"P2\"")), {err::inputPastEnd, 7}},
        {"cut inside a checkpoint line", two.substr(0, two.rfind(",2")), {err::inputPastEnd, 7}},
        {"a count of 99 with two lines", withLine5("99"), {err::inputPastEnd, 8}},
        {"a count of 99 with 35 lines", head("1", "99") + checkpointLines(35), {err::inputPastEnd, 41}},
        {"a count past the lines", withLine5("5"), {err::inputPastEnd, 8}},
        {"a negative count", withLine5("-5"), {err::badFileNumber, 5}},
        {"a fractional count", withLine5("2.5"), {err::badFileNumber, 5}},
        {"no count", withLine5(""), {err::badFileNumber, 5}},
        {"a count with another item", withLine5("2,3"), {err::badFileNumber, 5}},
        {"a leg of twelve digits", head("1", "1") + "\"P\",999999999999\r\n", {err::overflow, 6}},
        {"a leg beyond single", head("1", "1") + "\"P\",1E+39\r\n", {err::overflow, 6}},
        {"a leg that is no number", head("1", "2") + checkpointLines(1) + "\"P\",12 NM\r\n", {err::badFileNumber, 7}},
        {"a leg left out", head("1", "1") + "\"P\",\r\n", {err::badFileNumber, 6}},
        {"a checkpoint line of three items", head("1", "1") + "\"P\",1,2\r\n", {err::badFileNumber, 6}},
        {"a name alone on its line", head("1", "1") + "\"P\"\r\n1\r\n", {err::badFileNumber, 6}},
        {"an airport line of eleven items", std::string(full).insert(full.find("\r\n"), ",\"\""), {err::badFileNumber, 1}},
        {"ground speed beyond 16 bits", std::string(full).replace(full.find("\r\n0,") + 2, 1, "99999"), {err::overflow, 3}},
        {"text item too long", head("1", "1") + "\"" + std::string(300, 'A') + "\",1\r\n", {err::outOfStringSpace, 6}},
        {"NUL byte", full.substr(0, 5) + std::string(1, '\0') + full.substr(5), {err::badFileNumber, 1}},
        {"NUL byte past a Ctrl-Z", "\x1A\r\n\xC3" + std::string(1, '\0'), {err::badFileNumber, 2}},
        {"junk", std::string("\x8f\x01,\xff\r\n\0\x7f\xe2,,\n", 13) + std::string(200, '\xb7'), {err::badFileNumber, 2}},
        {"junk without a NUL, ended early by a Ctrl-Z", "\x8f\x01,\xff\x1a\x7f\xe2,,\n" + std::string(200, '\xb7'), {err::badFileNumber, 1}},
        {"a cut plan ended by a Ctrl-Z", two.substr(0, two.rfind("\"P2\"")) + "\x1A", {err::inputPastEnd, 7}},
        {"a cut plan padded with Ctrl-Z", two.substr(0, two.rfind("\"P2\"")) + "\x1A\x1A\x1A", {err::inputPastEnd, 7}},
        {"a damaged positions line", full + "\"POSITIONS\",1,91,0\r\n", {err::badFileNumber, 7}},
        {"a damaged positions line after a blank one", full + "\r\n\"POSITIONS\",1,2\r\n", {err::badFileNumber, 8}},
        {"an unknown tag", full + "\"LATER\",1,2\r\n", {0, 0}},
        {"well formed", full, {0, 0}},
    };
    // Read in the layout of the stored plans, whatever fields the form gains.
    const std::vector<PlanFormLine> stored = storedLayout();
    for (const Case& c : cases) EXPECT_EQ(damageOf(c.bytes, stored), c.damage) << c.what;
}

// The plan file operations, in a plan directory of their own.
class PlanFiles : public ::testing::Test {
protected:
    fixture::TempDir dir;
    std::string savedPlanPath;
    toolkit::Outcome outcome = toolkit::Outcome::chosen;

    void SetUp() override {
        script::reset();
        toolkit::resetScreen();
        savedPlanPath = config::settings.planPath;
        config::settings.planPath = dir.prefix();
        NEWPLAN(flightPlan);
    }
    void TearDown() override { config::settings.planPath = savedPlanPath; }

    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // SAVEPLAN with the keys for its question; false when it waited for more.
    static bool save(std::string_view keys) {
        script::type(keys);
        try {
            SAVEPLAN(sky::planner::flightPlan, sky::config::settings);
        } catch (const script::OutOfKeys&) {
            return false;
        }
        return true;
    }
};

TEST_F(PlanFiles, SaveAsksBeforeReplacing) {
    flightPlan = dallasHouston();
    ASSERT_TRUE(save(""));
    EXPECT_EQ(files(), std::vector<std::string>{"DAL-HOU.FPN"});  // and no temporary file left
    EXPECT_EQ(dir.read("DAL-HOU.FPN"), dallasHoustonText);
    EXPECT_EQ(flightPlan.planFile, dir.prefix() + "DAL-HOU.FPN");
    EXPECT_TRUE(script::state.tones.empty());

    // The second time: the question, and N leaves the file as it was.
    flightPlan.purpose = "BUSINESS";
    EXPECT_FALSE(save(""));
    EXPECT_EQ(script::state.tones, (Tones{{50, 2}}));
    EXPECT_EQ(toolkit::textAt(24, 27, 26), " Update Current File? Y-N ");
    EXPECT_EQ(toolkit::textAt(23, 1, 80), std::string(80, ' '));  // the same route: no line above
    ASSERT_TRUE(save("xn"));
    EXPECT_EQ(dir.read("DAL-HOU.FPN"), dallasHoustonText);
    EXPECT_EQ(toolkit::textAt(24, 1, 80), std::string(80, ' '));

    fs::permissions(dir.file("DAL-HOU.FPN"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(save("Y"));
    EXPECT_NE(dir.read("DAL-HOU.FPN").find("\"BUSINESS\""), std::string::npos);
    EXPECT_EQ(fs::status(dir.file("DAL-HOU.FPN")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(files(), std::vector<std::string>{"DAL-HOU.FPN"});
    EXPECT_EQ(toolkit::textAt(24, 1, 80), std::string(80, ' '));
}

// What the file a save would replace holds, against the plan to be saved.
TEST_F(PlanFiles, OtherRouteLineNamesWhatTheFileHolds) {
    const FlightPlan plan = dallasHouston();
    auto withDestination = [&](auto change) {
        std::string text = dallasHoustonText;
        FlightPlan held;
        readPlanFileText(text, held);
        change(held.destination);
        return planFileText(held);
    };
    const std::string otherHouston = "DAL-HOU.FPN holds DALLAS LOVE FIELD, TX to HOUSTON HOBBY, LA";
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<std::string> line;
    } cases[] = {
        {"the same route", dallasHoustonText, std::nullopt},
        {"the same route, other plan texts", std::string(dallasHoustonText).replace(
                                                 std::string(dallasHoustonText).find("PLEASURE"), 8, "BUSINESS"),
         std::nullopt},
        {"same name, another state", withDestination([](PlanAirport& a) { a.state = "LA"; }), otherHouston},
        {"same name and state, another number", withDestination([](PlanAirport& a) { a.recordText = " 8"; }),
         "DAL-HOU.FPN holds DALLAS LOVE FIELD, TX to HOUSTON HOBBY, TX"},
        {"another name", withDestination([](PlanAirport& a) { a.airportName = "HOUSTON INTERCONTINE"; }),
         "DAL-HOU.FPN holds DALLAS LOVE FIELD, TX to HOUSTON INTERCONTINE, TX"},
        {"cut short", std::string(dallasHoustonText).substr(0, 40), "DAL-HOU.FPN holds no readable plan"},
        {"empty", "", "DAL-HOU.FPN holds no readable plan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("DAL-HOU.FPN", c.bytes);
        EXPECT_EQ(otherRouteLine(dir.file("DAL-HOU.FPN"), plan), c.line);
    }
    fs::remove(dir.file("DAL-HOU.FPN"));
    EXPECT_EQ(otherRouteLine(dir.file("DAL-HOU.FPN"), plan), std::nullopt);
    fs::create_directory(dir.file("DAL-HOU.FPN"));
    EXPECT_EQ(otherRouteLine(dir.file("DAL-HOU.FPN"), plan), "DAL-HOU.FPN holds no readable plan");
}

// Saving over another route's plan: a tone and the line above the
// question, which then goes as the Part has it.
TEST_F(PlanFiles, SaveOverAnotherRoutesPlanSaysWhatTheFileHolds) {
    flightPlan = dallasHouston();
    flightPlan.destination.state = "LA";
    const std::string otherRoute = planFileText(flightPlan);
    flightPlan = dallasHouston();
    const std::string line = "DAL-HOU.FPN holds DALLAS LOVE FIELD, TX to HOUSTON HOBBY, LA";
    for (const char* answer : {"N", "Y"}) {
        SCOPED_TRACE(answer);
        dir.write("DAL-HOU.FPN", otherRoute);
        script::state.tones.clear();
        toolkit::resetScreen();
        toolkit::moveAndPrint(23, 1, std::string(80, '.'));
        // Rows 23 and 24 as the question waits for its key.
        std::string row23, row24;
        script::state.onPresent = [&](const sky::platform::Grid&) {
            row23 = toolkit::textAt(23, 1, 80);
            row24 = toolkit::textAt(24, 1, 80);
        };
        ASSERT_TRUE(save(answer));
        script::state.onPresent = nullptr;
        EXPECT_EQ(script::state.tones, (Tones{{800, 2}, {50, 2}}));
        const size_t margin = (70 - line.size()) / 2;
        EXPECT_EQ(row23, "...." + std::string(margin, ' ') + line + std::string(70 - line.size() - margin, ' ') +
                             "......");
        EXPECT_EQ(row24.substr(26, 26), " Update Current File? Y-N ");
        EXPECT_EQ(toolkit::textAt(23, 1, 80), std::string(80, '.'));  // the row as it was
        EXPECT_EQ(toolkit::textAt(24, 1, 80), std::string(80, ' '));
        EXPECT_EQ(dir.read("DAL-HOU.FPN"), *answer == 'Y' ? std::string(dallasHoustonText) : otherRoute);
    }
}

TEST_F(PlanFiles, NameFromHostileAirportNamesStaysInThePlanDirectory) {
    // Only the first three characters count: ../ becomes _._ and /ET becomes _ET, so no separator
    // is left in the name.
    flightPlan.departure.airportName = "../X";
    flightPlan.destination.airportName = "/ETC/PASSWD";
    ASSERT_TRUE(save(""));
    EXPECT_EQ(files(), std::vector<std::string>{"_._-_ET.FPN"});
    EXPECT_EQ(flightPlan.planFile, dir.prefix() + "_._-_ET.FPN");
}

// System calls that fail with an errno, put in place of the real ones.
struct FailingCall {
    // The calls are plain functions without room for data of their own, so the errno to report
    // sits in a static that the test sets for each row.
    static inline int error = 0;
    // The comma expression sets errno first and then yields -1, the way a system call reports
    // failure.
    static ssize_t write(int, const void*, size_t) { return errno = error, -1; }
    static int fsync(int) { return errno = error, -1; }
    static int rename(const char*, const char*) { return errno = error, -1; }
};

TEST_F(PlanFiles, RefusedSaveKeepsTheOldFileAndThePlan) {
    dir.write("plainfile", "x");
    struct Case {
        const char* what;
        std::string planPath;    // empty: the test's directory
        airports::StagingCalls calls;
        int error;
    };
    const airports::StagingCalls real = airports::stagingCalls;
    const Case cases[] = {
        {"missing directory", dir.prefix() + "NOPLANS/", real, err::pathNotFound},
        {"plan path is a file", dir.prefix() + "plainfile/", real, err::pathNotFound},
        {"disk full on write", "", {FailingCall::write, real.fsync, real.rename}, err::diskFull},
        {"flush fails", "", {real.write, FailingCall::fsync, real.rename}, err::deviceIo},
        {"rename refused", "", {real.write, real.fsync, FailingCall::rename}, err::permissionDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FailingCall::error = c.error == err::diskFull ? ENOSPC : c.error == err::deviceIo ? EIO : EACCES;
        dir.write("DAL-HOU.FPN", "old plan");
        config::settings.planPath = c.planPath.empty() ? dir.prefix() : c.planPath;
        flightPlan = dallasHouston();
        flightPlan.planFile = "LOADED.FPN";
        const FlightPlan before = flightPlan;
        airports::stagingCalls = c.calls;
        script::type(c.planPath.empty() ? "Y" : "");
        const Refused refused = SAVEPLAN(sky::planner::flightPlan, sky::config::settings);
        airports::stagingCalls = real;
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->error, c.error);
        EXPECT_EQ(refusalText(*refused), " Plan not saved - Error " + std::to_string(c.error) + ": " +
                                             errorMeaning(c.error) + " ");
        // No temporary file, the old file as it was, the plan untouched.
        EXPECT_EQ(files(), (std::vector<std::string>{"DAL-HOU.FPN", "plainfile"}));
        EXPECT_EQ(dir.read("DAL-HOU.FPN"), "old plan");
        EXPECT_EQ(planFileText(flightPlan), planFileText(before));
        EXPECT_EQ(flightPlan.planFile, "LOADED.FPN");

        // The cause gone, the save writes as always.
        config::settings.planPath = dir.prefix();
        script::type("Y");
        EXPECT_FALSE(SAVEPLAN(sky::planner::flightPlan, sky::config::settings).has_value());
        EXPECT_EQ(dir.read("DAL-HOU.FPN"), dallasHoustonText);
        EXPECT_EQ(flightPlan.planFile, dir.prefix() + "DAL-HOU.FPN");
    }
}

// A plan file that is a symbolic link stays one: the save writes its file
// (staged beside that file), through a chain of links too; a link to a
// missing file is refused and left as it is.
TEST_F(PlanFiles, SaveWritesThroughALink) {
    const std::string plan = dir.file("DAL-HOU.FPN");
    ::mkdir(dir.file("kept").c_str(), 0755);
    dir.write("kept/REAL.FPN", "old plan");
    for (const char* to : {"kept/REAL.FPN", "CHAIN.FPN"}) {
        SCOPED_TRACE(to);
        dir.write("kept/REAL.FPN", "old plan");
        ::unlink(plan.c_str());
        ::unlink(dir.file("CHAIN.FPN").c_str());
        ASSERT_EQ(::symlink("kept/REAL.FPN", dir.file("CHAIN.FPN").c_str()), 0);
        ASSERT_EQ(::symlink(to, plan.c_str()), 0);
        flightPlan = dallasHouston();
        ASSERT_TRUE(save("Y"));
        struct stat st {};
        ASSERT_EQ(::lstat(plan.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode));
        EXPECT_EQ(dir.read("kept/REAL.FPN"), dallasHoustonText);
        EXPECT_EQ(files(), (std::vector<std::string>{"CHAIN.FPN", "DAL-HOU.FPN", "kept"}));
        std::vector<std::string> kept;
        for (const auto& e : fs::directory_iterator(dir.file("kept"))) kept.push_back(e.path().filename().string());
        EXPECT_EQ(kept, std::vector<std::string>{"REAL.FPN"});  // no temporary file left
    }

    ::unlink(plan.c_str());
    ASSERT_EQ(::symlink("kept/GONE.FPN", plan.c_str()), 0);
    flightPlan = dallasHouston();
    const Refused refused = SAVEPLAN(sky::planner::flightPlan, sky::config::settings);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->error, err::fileNotFound);
    struct stat st {};
    ASSERT_EQ(::lstat(plan.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_FALSE(fs::exists(dir.file("kept/GONE.FPN")));
}

TEST_F(PlanFiles, ReplacedPlanKeepsOnlyItsReadWriteAndRunBits) {
    flightPlan = dallasHouston();
    const std::string plan = dir.file("DAL-HOU.FPN");
    dir.write("DAL-HOU.FPN", "old plan");
    ASSERT_EQ(::chmod(plan.c_str(), 04755), 0);
    ASSERT_TRUE(save("Y"));
    struct stat st {};
    ASSERT_EQ(::stat(plan.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u);

    // A plan that is a link to a set-user-ID file is not saved: the link
    // and its target stay as they are.
    fixture::TempDir elsewhere;
    elsewhere.write("target", "target text");
    ASSERT_EQ(::chmod(elsewhere.file("target").c_str(), 07777), 0);
    fs::remove(plan);
    fs::create_symlink(elsewhere.file("target"), plan);
    script::type("Y");
    const Refused refused = SAVEPLAN(sky::planner::flightPlan, sky::config::settings);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->error, err::permissionDenied);
    ASSERT_EQ(::lstat(plan.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(elsewhere.file("target").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 07777u);
    EXPECT_EQ(elsewhere.read("target"), "target text");
    EXPECT_EQ(files(), std::vector<std::string>{"DAL-HOU.FPN"});
}

TEST_F(PlanFiles, StartUpClearsOnlyStaleTemporaryFilesOfSaves) {
    const auto age = [&](const std::string& name, int seconds) {
        const auto when = fs::file_time_type::clock::now() - std::chrono::seconds(seconds);
        fs::last_write_time(dir.file(name), when);
    };
    const std::vector<std::string> stale = {"DAL-WIL.FPN.tmp3288b6", "dal-hou.fpn.tmp00ff00", "-.FPN.tmpabcdef",
                                            "A-B.FPN.tmp123456",
                                            "DAL-\xC3\x91" "AN.FPN.tmp123456"};  // three characters, four bytes
    const std::vector<std::string> kept = {
        "DAL-WIL.FPN",            // a plan
        "DAL-HOU.FPN.tmp1a2b3c",  // young: a save may be running
        "FUT-URE.FPN.tmp654321",  // dated ahead of the clock: maybe a running save's too
        "NOTES.TXT.tmp123456",    // not a plan's
        "AIRPORT.DAT.tmp123456",  // not a plan's
        "LONGER-NAME.FPN.tmp123456",
        "DAL-WIL.FPN.tmp12345",   // five digits
        "DAL-WIL.FPN.tmpABCDEF",  // not as the saves name them
        "DAL-WIL.FPN.tmp3288b6x",
    };
    for (const std::string& name : stale) {
        dir.write(name, "x");
        age(name, 120);
    }
    for (const std::string& name : kept) {
        dir.write(name, "x");
        if (name != "DAL-HOU.FPN.tmp1a2b3c") age(name, name[0] == 'F' ? -120 : 120);
    }
    age("DAL-HOU.FPN.tmp1a2b3c", 10);
    // A directory and a link of such a name are not the saves' either.
    fs::create_directory(dir.file("XYZ-ABC.FPN.tmp111111"));
    fs::create_symlink(dir.file("DAL-WIL.FPN"), dir.file("LNK-LNK.FPN.tmp222222"));
    clearStaleSaves(sky::config::settings);
    std::vector<std::string> want = kept;
    want.push_back("XYZ-ABC.FPN.tmp111111");
    want.push_back("LNK-LNK.FPN.tmp222222");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(files(), want);
}

TEST_F(PlanFiles, DeleteRemovesOnlyTheNamedFile) {
    dir.write("DAL-HOU.FPN", dallasHoustonText);
    DELETEPLAN(sky::planner::flightPlan);  // a new plan, never saved
    EXPECT_EQ(files(), std::vector<std::string>{"DAL-HOU.FPN"});
    flightPlan.planFile = dir.prefix() + "OTHER.FPN";
    DELETEPLAN(sky::planner::flightPlan);  // no such file: nothing happens
    EXPECT_EQ(files(), std::vector<std::string>{"DAL-HOU.FPN"});
    flightPlan.planFile = dir.prefix() + "dal-hou.fpn";  // any letter case
    DELETEPLAN(sky::planner::flightPlan);
    EXPECT_TRUE(files().empty());
}

TEST_F(PlanFiles, LoadMissingFileGivesTheLowToneAndAnEmptyPlan) {
    outcome = LOADPLAN(sky::planner::flightPlan, sky::config::settings, "GONE.FPN");
    EXPECT_EQ(script::state.tones, (Tones{{50, 2}}));
    EXPECT_EQ(flightPlan.planFile, dir.prefix() + "GONE.FPN");
    EXPECT_TRUE(flightPlan.departure.airportName.empty());
    EXPECT_EQ(outcome, toolkit::Outcome::chosen);
}

TEST_F(PlanFiles, LoadWithoutGroundSpeedKeepsThePlanAsRead) {
    dir.write("A-B.FPN", head("0", "1") + "\"P1\",30\r\n");
    flightPlan.departure.north = "17000";
    outcome = LOADPLAN(sky::planner::flightPlan, sky::config::settings, "A-B.FPN");
    const FlightPlan& p = flightPlan;
    EXPECT_EQ(p.planFile, dir.prefix() + "A-B.FPN");
    EXPECT_EQ(p.departTime, "09:05:00");
    EXPECT_EQ(p.fuelBurnRate, 6);
    EXPECT_EQ(p.groundSpeed, 0);  // the text's value, not line 3's number
    EXPECT_EQ(p.checkpoints[1].legTime, 0);
    EXPECT_EQ(legFigures(p).checkpointTotal, 0);
    EXPECT_EQ(p.departure.recordText, "12");
    EXPECT_EQ(p.departure.airportName, "A");
    EXPECT_EQ(p.departure.north, "17000");
    EXPECT_EQ(outcome, toolkit::Outcome::chosen);
}

TEST_F(PlanFiles, LoadReadsTheAirportsAgain) {
    fixture::TempDir airportDir;
    fixture::AirportDb()
        .add(12, fixture::airport("DALLAS LOVE FIELD", "TX", "", "17000", "16500"))
        .add(7, fixture::airport("HOUSTON HOBBY", "TX", "", "16000", "17000"))
        .writeTo(airportDir);
    fixture::UseAirportDir use(airportDir.prefix());

    // Departure number below 1: the plan as read, airports untouched.
    dir.write("A-B.FPN", head("120", "2", " 0 ", " 7") + checkpointLines(2));
    outcome = LOADPLAN(sky::planner::flightPlan, sky::config::settings, "A-B.FPN");
    EXPECT_EQ(flightPlan.departure.airportName, "A");
    EXPECT_EQ(flightPlan.destination.airportName, "B");
    EXPECT_EQ(flightPlan.departure.recordText, "0");
    EXPECT_EQ(legFigures(flightPlan).rows[2].cumTime, 2);  // the legs are computed
    EXPECT_EQ(outcome, toolkit::Outcome::chosen);

    // Both numbers: the airports come from the database and are placed.
    NEWPLAN(flightPlan);
    dir.write("A-B.FPN", head("120", "2", " 12 ", " 7") + checkpointLines(2));
    outcome = LOADPLAN(sky::planner::flightPlan, sky::config::settings, "A-B.FPN");
    EXPECT_EQ(flightPlan.departure.airportName.substr(0, 17), "DALLAS LOVE FIELD");
    EXPECT_EQ(flightPlan.destination.airportName.substr(0, 13), "HOUSTON HOBBY");
    EXPECT_EQ(flightPlan.departure.recordText, " 12");
    EXPECT_FALSE(flightPlan.departure.latLongText.empty());
    EXPECT_FALSE(flightPlan.destination.latLongText.empty());
    EXPECT_EQ(outcome, toolkit::Outcome::chosen);

    // A number the database lacks keeps the file's texts.
    NEWPLAN(flightPlan);
    dir.write("A-B.FPN", head("120", "0", "12", "99"));
    outcome = LOADPLAN(sky::planner::flightPlan, sky::config::settings, "A-B.FPN");
    EXPECT_EQ(flightPlan.destination.airportName, "B");
    EXPECT_EQ(outcome, toolkit::Outcome::chosen);

    // Destination number below 1: the plan is not to be shown.
    NEWPLAN(flightPlan);
    dir.write("A-B.FPN", head("120", "0", "12", ""));
    outcome = LOADPLAN(sky::planner::flightPlan, sky::config::settings, "A-B.FPN");
    EXPECT_EQ(outcome, toolkit::Outcome::backToMenu);
}

TEST_F(PlanFiles, SavedAndLoadedBackIsTheSamePlanOnEveryScreen) {
    fixture::TempDir airportDir;
    airports::AirportRecord love = fixture::airport("DALLAS LOVE FIELD", "TX", "", "13420", "13343");
    love.vor = "114.3 ";
    love.adf = "266   ";
    love.atis = "120.3 ";
    airports::AirportRecord hobby = fixture::airport("WILLIAM P HOBBY AIRP", "TX", "", "11000", "14000");
    hobby.vor = "113.9 ";
    fixture::AirportDb().add(181, love).add(843, hobby).writeTo(airportDir);
    fixture::UseAirportDir use(airportDir.prefix());

    // A plan as the selection, the form, the checkpoints and a wind
    // correction leave it.
    FlightPlan& p = flightPlan;
    for (auto [number, take] : {std::pair{int16_t{181}, &TAKEDEPARTURE}, {int16_t{843}, &TAKEDESTINATION}})
        ASSERT_TRUE(take(p, airports::READAIRPORT(config::settings.airportPath, number).value(), number).has_value());
    const FlightPlan fresh = dallasHouston();
    p.nauticalMiles = "208";
    p.generalHeading = "SSE 157\xF8";
    p.purpose = "PLEASURE, FUN  ";
    p.trueAirSpeed = fresh.trueAirSpeed;
    p.departHour = "09";
    p.departMin = "05";
    p.departTime = "09:05:00";
    p.estHour = fresh.estHour;
    p.estMin = fresh.estMin;
    p.fuelHour = fresh.fuelHour;
    p.fuelMin = fresh.fuelMin;
    p.fuelBurn = "9";
    p.fuelBurnRate = 9;
    p.route = fresh.route;
    p.aircraft = "C172 N123";
    p.groundSpeedText = "120";
    p.groundSpeed = 120;
    p.takeoffName = "LOVE";
    p.checkpoints = fresh.checkpoints;
    p.checkpointCount = fresh.checkpointCount;
    p.departure.spare = "KEPT";
    LEGCALC(p);
    windState = {125, 157, 15, 200, 131, "131\xF8 "};
    const WindState wind = windState;
    toolkit::dateText = "Monday June  21, 1993";

    const FlightPlan before = p;
    PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    const std::string form = toolkit::screenText();
    const std::vector<std::string> page = planPage(p, wind, "Jane Q Pilot", toolkit::dateText, "14:05:09");

    ASSERT_TRUE(save(""));
    NEWPLAN(flightPlan);
    toolkit::resetScreen();
    outcome = LOADPLAN(sky::planner::flightPlan, sky::config::settings, "DAL-WIL.FPN");
    EXPECT_EQ(outcome, toolkit::Outcome::chosen);
    EXPECT_TRUE(script::state.tones.empty());

    EXPECT_EQ(planFileText(p), planFileText(before));
    EXPECT_EQ(p.planFile, dir.prefix() + "DAL-WIL.FPN");
    for (auto [got, want] : {std::pair{&p.departure, &before.departure}, {&p.destination, &before.destination}}) {
        EXPECT_EQ(got->recordText, want->recordText);
        EXPECT_EQ(got->north, want->north);
        EXPECT_EQ(got->east, want->east);
        EXPECT_EQ(got->beacon, want->beacon);
        EXPECT_EQ(got->latLongText, want->latLongText);
    }
    EXPECT_EQ(p.departure.spare, "KEPT");
    EXPECT_EQ(p.departTime, before.departTime);
    EXPECT_EQ(p.fuelBurnRate, before.fuelBurnRate);
    EXPECT_EQ(p.groundSpeed, before.groundSpeed);
    const LegFigures gotFigures = legFigures(p), wantFigures = legFigures(before);
    EXPECT_EQ(gotFigures.checkpointTotal, wantFigures.checkpointTotal);
    for (int i = 1; i <= before.checkpointCount; ++i) {
        EXPECT_EQ(gotFigures.rows[static_cast<size_t>(i)].cumTime, wantFigures.rows[static_cast<size_t>(i)].cumTime) << i;
        EXPECT_EQ(gotFigures.rows[static_cast<size_t>(i)].cumFuel, wantFigures.rows[static_cast<size_t>(i)].cumFuel) << i;
    }
    for (int i = 1; i <= before.checkpointCount; ++i) {
        const Checkpoint &got = p.checkpoints[static_cast<size_t>(i)], &want = before.checkpoints[static_cast<size_t>(i)];
        EXPECT_EQ(got.legTime, want.legTime) << i;
        EXPECT_EQ(got.legFuel, want.legFuel) << i;
    }
    EXPECT_FALSE(p.modified);
    EXPECT_FALSE(p.freshCheckpoints);
    // The wind values belong to the run: a load leaves them alone.
    EXPECT_EQ(windState.courseCorrection, wind.courseCorrection);
    EXPECT_EQ(windState.windHeading, wind.windHeading);

    PLANFORM(sky::planner::flightPlan, sky::planner::pilotName(sky::planner::plannerRecords, sky::config::settings));
    EXPECT_EQ(toolkit::screenText(), form);
    EXPECT_EQ(planPage(p, windState, "Jane Q Pilot", toolkit::dateText, "14:05:09"), page);
}

TEST_F(PlanFiles, NewFilesFollowTheUmask) {
    const mode_t saved = ::umask(077);
    flightPlan = dallasHouston();
    // The result is kept and the umask restored before ASSERT_TRUE, because the umask belongs to
    // the whole process and a failed ASSERT would leave it at 077.
    const bool saved1 = save("");
    ::umask(saved);
    ASSERT_TRUE(saved1);
    EXPECT_EQ(fs::status(dir.file("DAL-HOU.FPN")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}
