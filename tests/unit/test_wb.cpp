// Weight and balance: the sheet's values from the record's texts, and the
// aircraft files read by number.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "calculator/aircraft.h"
#include "calculator/wbsheet.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "test_airport_fixture.h"
#include "toolkit/errors.h"
#include "toolkit/numtext.h"
#include "tests/programstate.h"

using namespace sky::calc;
namespace fixture = sky::fixture;

namespace {

using Read = sky::calc::AircraftRead;

TEST(WeightAndBalance, WorkedSheet) {
    SheetValues v = sheetValues("40", "40", "340", "1500");
    EXPECT_EQ(v.fuelGallons, 40);
    EXPECT_EQ(v.cgArm, 40);
    EXPECT_EQ(v.payload, 340);
    EXPECT_EQ(v.emptyWeight, 1500);
    EXPECT_EQ(v.fuelWeight, 240);
    EXPECT_EQ(v.runupFuel, 5);  // 4.8
    EXPECT_EQ(v.rampWeight, 2080);
    EXPECT_EQ(v.emptyMoment, 60);
    EXPECT_EQ(v.fuelMoment, 10);     // 9.6
    EXPECT_EQ(v.payloadMoment, 14);  // 13.6
    EXPECT_EQ(v.rampMoment, 84);
    EXPECT_EQ(sky::toolkit::NumText(v.runupMoment), " .2");
    EXPECT_EQ(v.takeoffWeight, 2075);
    EXPECT_EQ(sky::toolkit::NumText(v.takeoffMoment).substr(0, 5), " 83.8");
}

TEST(WeightAndBalance, SheetsFromTexts) {
    struct Case {
        const char *fuel, *arm, *payload, *empty;
        int16_t fuelWeight, runupFuel, rampWeight, emptyMoment, fuelMoment, payloadMoment, rampMoment, takeoffWeight;
        const char* takeoffMoment;  // the five characters shown
    } cases[] = {
        // Blanks before and after a number change nothing.
        {" 40  ", "40 ", "  340", "1500  ", 240, 5, 2080, 60, 10, 14, 84, 2075, " 83.8"},
        // Fractions round halves to even: 2.5 -> 2, 3.5 -> 4.
        {"2.5", "3.5", "0", "0", 12, 0, 12, 0, 0, 0, 0, 12, " 0"},
        // Moments of 0.5 and 1.5 (per thousand) round to even.
        {"0", "1", "500", "1500", 0, 0, 2000, 2, 0, 0, 2, 2000, " 2"},
        // 125 pounds of run-up fuel.
        {"1041.7", "100", "0", "0", 6252, 125, 6252, 0, 625, 0, 625, 6127, " 612."},
        // Texts that are not numbers count as 0 (an airport's fields).
        {"KANSAS", "", "19L   ", "ABC", 0, 0, 19, 0, 0, 0, 0, 19, " 0"},
        // A negative arm.
        {"10", "-20", "0", "1000", 60, 1, 1060, -20, -1, 0, -21, 1059, "-20.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fuel << "|" << c.arm << "|" << c.payload << "|" << c.empty);
        SheetValues v = sheetValues(c.fuel, c.arm, c.payload, c.empty);
        EXPECT_EQ(v.fuelWeight, c.fuelWeight);
        EXPECT_EQ(v.runupFuel, c.runupFuel);
        EXPECT_EQ(v.rampWeight, c.rampWeight);
        EXPECT_EQ(v.emptyMoment, c.emptyMoment);
        EXPECT_EQ(v.fuelMoment, c.fuelMoment);
        EXPECT_EQ(v.payloadMoment, c.payloadMoment);
        EXPECT_EQ(v.rampMoment, c.rampMoment);
        EXPECT_EQ(v.takeoffWeight, c.takeoffWeight);
        EXPECT_EQ(sky::toolkit::NumText(v.takeoffMoment).substr(0, 5), c.takeoffMoment);
    }
}

TEST(WeightAndBalance, ValuesBeyond16BitsWrap) {
    EXPECT_EQ(wrap16(32767), 32767);
    EXPECT_EQ(wrap16(32768), -32768);
    EXPECT_EQ(wrap16(65536 + 7), 7);
    EXPECT_EQ(wrap16(-32769), 32767);
    EXPECT_EQ(wrap16(2.5), 2);
    EXPECT_EQ(wrap16(-3.5), -4);

    // Six-digit fields, and sums and products past the range: no error.
    SheetValues v = sheetValues("99999", "999", "9999", "999999");
    EXPECT_EQ(v.fuelGallons, wrap16(99999));
    EXPECT_EQ(v.emptyWeight, wrap16(999999));
    EXPECT_EQ(v.fuelWeight, wrap16(6.0 * v.fuelGallons));
    EXPECT_EQ(v.rampWeight, wrap16(double(v.emptyWeight) + v.fuelWeight + v.payload));
    EXPECT_EQ(v.payloadMoment, wrap16(9999.0 * 999 / 1000));
}

// ------------------------------------------------------------- the files

AircraftFields sample() {
    AircraftFields f;
    f[0] = "CESSNA 172 SKYHAWK  ";
    f[2] = "N738X";
    f[5] = "850  ";
    f[9] = "40   ";
    f[12] = "40 ";
    f[13] = "340 ";
    f[17] = "1500  ";
    for (size_t i = 0; i < f.size(); ++i) f[i].resize(static_cast<size_t>(aircraftLayout[i].width), ' ');
    return f;
}

TEST(AircraftFile, RecordLayout) {
    int offset = 0;
    for (const auto& f : aircraftLayout) {
        EXPECT_EQ(f.offset, offset);
        offset += f.width;
    }
    EXPECT_EQ(offset, aircraftRecordLength);

    AircraftFields f = sample();
    f[19] = std::string(42, 'Z');
    std::string bytes = encodeAircraft(f);
    ASSERT_EQ(bytes.size(), 236u);
    EXPECT_EQ(bytes.substr(0, 20), "CESSNA 172 SKYHAWK  ");
    EXPECT_EQ(bytes.substr(22, 5), "N738X");
    EXPECT_EQ(bytes.substr(96, 5), "40   ");
    EXPECT_EQ(bytes.substr(113, 3), "40 ");
    EXPECT_EQ(bytes.substr(116, 4), "340 ");
    EXPECT_EQ(bytes.substr(138, 6), "1500  ");
    EXPECT_EQ(bytes.substr(194), std::string(42, 'Z'));
    EXPECT_EQ(decodeAircraft(bytes), f);

    // Too long texts are cut to their widths; a short record gives cut and
    // empty fields.
    AircraftFields longer;
    longer[2] = "N12345678";
    EXPECT_EQ(encodeAircraft(longer).substr(22, 6), "N1234 ");
    AircraftFields part = decodeAircraft(bytes.substr(0, 25));
    EXPECT_EQ(part[0], "CESSNA 172 SKYHAWK  ");
    EXPECT_EQ(part[2], "N73");
    EXPECT_EQ(part[3], "");
}

TEST(AircraftFile, IndexRecords) {
    std::string index = fixture::words({3, 0, -1, 258});
    EXPECT_EQ(indexRecord(index, 1), 3);
    EXPECT_EQ(indexRecord(index, 2), 0);
    EXPECT_EQ(indexRecord(index, 3), -1);
    EXPECT_EQ(indexRecord(index, 4), 258);
    EXPECT_EQ(indexRecord(index, 5), 0);
    EXPECT_EQ(indexRecord(index, 0), 0);
    EXPECT_EQ(indexRecord(index.substr(0, 7), 4), 0);  // half a record
}

class AircraftFiles : public ::testing::Test {
protected:
    fixture::TempDir dir;
    void SetUp() override { sky::config::settings.aircraftPath = dir.prefix(); }
    void TearDown() override { sky::config::settings.aircraftPath.clear(); }
    void database(const std::vector<int16_t>& index, int records) {
        dir.write("RECORD.IDX", fixture::words(index));
        std::string data;
        for (int r = 1; r <= records; ++r) {
            AircraftFields f = sample();
            f[2] = "N" + std::to_string(r) + std::string(4 - std::to_string(r).size(), ' ');
            data += encodeAircraft(f);
        }
        dir.write("AIRCRAFT.DAT", data);
    }
};

TEST_F(AircraftFiles, ByNumber) {
    database({2, 0, 1, 9, -4}, 2);
    struct Case {
        int number;
        Read result;
        const char* id;
    } cases[] = {
        {1, Read::Loaded, "N2   "},
        {3, Read::Loaded, "N1   "},
        {2, Read::NoAircraft, ""},  // entry 0
        {4, Read::NoAircraft, ""},  // beyond AIRCRAFT.DAT
        {5, Read::NoAircraft, ""},  // a negative entry
        {6, Read::NoAircraft, ""},  // beyond RECORD.IDX
        {0, Read::NoAircraft, ""},
        {9999, Read::NoAircraft, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const AircraftLoad a = loadAircraft(sky::config::settings.aircraftPath, c.number);
        EXPECT_EQ(a.status, c.result);
        EXPECT_EQ(a.fields[2], c.id);
        if (c.result == Read::Loaded) {
            EXPECT_EQ(a.fields[0], "CESSNA 172 SKYHAWK  ");
        }
    }
}

TEST_F(AircraftFiles, MissingFilesAreAPathError) {
    EXPECT_EQ(loadAircraft(sky::config::settings.aircraftPath, 1).status, Read::PathError);  // no RECORD.IDX
    dir.write("RECORD.IDX", fixture::words({1}));
    EXPECT_EQ(loadAircraft(sky::config::settings.aircraftPath, 1).status, Read::PathError);  // no AIRCRAFT.DAT
    EXPECT_EQ(loadAircraft(sky::config::settings.aircraftPath, 2).status, Read::NoAircraft);  // the index says so first
    sky::config::settings.aircraftPath = dir.prefix() + "NOWHERE/";
    EXPECT_EQ(loadAircraft(sky::config::settings.aircraftPath, 1).status, Read::PathError);
}

TEST_F(AircraftFiles, APipeInAFilesPlaceIsError75) {
    for (const char* name : {"RECORD.IDX", "AIRCRAFT.DAT"}) {
        SCOPED_TRACE(name);
        database({1}, 1);
        ::unlink(dir.file(name).c_str());
        ASSERT_EQ(::mkfifo(dir.file(name).c_str(), 0644), 0);
        try {
            loadAircraft(sky::config::settings.aircraftPath, 1);
            ADD_FAILURE() << "no error";
        } catch (const sky::RunError& e) {
            EXPECT_EQ(e.number, sky::err::pathAccess);
        }
        ::unlink(dir.file(name).c_str());
    }
}

TEST_F(AircraftFiles, NamesInAnyCaseAndBackslashes) {
    database({1}, 1);
    std::rename(dir.file("RECORD.IDX").c_str(), dir.file("record.idx").c_str());
    std::filesystem::create_directory(dir.file("SUB"));
    std::rename(dir.file("AIRCRAFT.DAT").c_str(), dir.file("SUB/Aircraft.dat").c_str());
    std::rename(dir.file("record.idx").c_str(), dir.file("SUB/record.idx").c_str());
    sky::config::settings.aircraftPath = dir.prefix() + "sub\\";
    const AircraftLoad a = loadAircraft(sky::config::settings.aircraftPath, 1);
    EXPECT_EQ(a.status, Read::Loaded);
    EXPECT_EQ(a.fields[2], "N1   ");
}

TEST_F(AircraftFiles, AnAirportRecordsFields) {
    const sky::airports::AirportRecord rec = fixture::airport("KANSAS CITY", "MO", "KMKC");
    const AircraftFields f = recordFields(rec);
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(f[static_cast<size_t>(i - 1)], rec.field(i)) << i;
}

}  // namespace
