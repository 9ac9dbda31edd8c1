// The airport file readers: record layout, READAIRPORT through RECORD.IDX,
// the letter index's V, and damaged or missing files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "airports/airportfile.h"
#include "airports/lookup.h"
#include "airports/namesearch.h"
#include "settings/loadsettings.h"
#include "test_airport_fixture.h"
#include "toolkit/errors.h"
#include "toolkit/stripblk.h"
#include "tests/programstate.h"

namespace {

using namespace sky;
using namespace sky::airports;
using fixture::airport;
using fixture::AirportDb;
using fixture::TempDir;
using fixture::UseAirportDir;
using fixture::words;
using toolkit::STRIPBLK;

// A 267-byte record whose field n is filled with the letter 'a' + n - 1.
std::string patternRecord() {
    std::string rec;
    for (int i = 0; i < airportFieldCount; ++i)
        rec += std::string(static_cast<size_t>(airportLayout[static_cast<size_t>(i)].width), static_cast<char>('a' + i));
    return rec;
}

TEST(AirportLayout, FieldsAreContiguousAndFillTheRecord) {
    int offset = 0;
    for (const FieldLayout& f : airportLayout) {
        EXPECT_EQ(f.offset, offset);
        offset += f.width;
    }
    EXPECT_EQ(offset, airportRecordLength);
    EXPECT_EQ(airportLayout[18].offset, 175);  // notes
    EXPECT_EQ(airportLayout[19].offset + airportLayout[19].width - 1, 266);
}

TEST(AirportLayout, DecodeTakesEachFieldAtItsOffset) {
    const std::string rec = patternRecord();
    ASSERT_EQ(rec.size(), 267u);
    AirportRecord r = decodeAirport(rec);
    for (int i = 1; i <= airportFieldCount; ++i) {
        const FieldLayout f = airportLayout[static_cast<size_t>(i - 1)];
        EXPECT_EQ(r.field(i), std::string(static_cast<size_t>(f.width), static_cast<char>('a' + i - 1))) << "field " << i;
    }
    EXPECT_EQ(r.airportName, std::string(20, 'a'));
    EXPECT_EQ(r.notes, std::string(50, 's'));
    EXPECT_EQ(r.info20, std::string(42, 't'));
    EXPECT_EQ(encodeAirport(r), rec);
}

TEST(AirportLayout, ShortBufferGivesCutAndEmptyFields) {
    AirportRecord r = decodeAirport(patternRecord().substr(0, 30));
    EXPECT_EQ(r.airportName, std::string(20, 'a'));
    EXPECT_EQ(r.state, "bb");
    EXPECT_EQ(r.altitude, "ccccc");
    EXPECT_EQ(r.activeRunway, "ddd");
    EXPECT_EQ(r.north, "");
    EXPECT_EQ(r.info20, "");
}

TEST(AirportLayout, EncodePadsAndCuts) {
    AirportRecord r;
    r.airportName = "A NAME LONGER THAN TWENTY";
    r.state = "K";
    std::string bytes = encodeAirport(r);
    ASSERT_EQ(bytes.size(), 267u);
    EXPECT_EQ(bytes.substr(0, 20), "A NAME LONGER THAN T");
    EXPECT_EQ(bytes.substr(20, 2), "K ");
    EXPECT_EQ(bytes.find_first_not_of(' ', 22), std::string::npos);
}

class AirportFiles : public ::testing::Test {
protected:
    TempDir dir;
    UseAirportDir use{dir.prefix()};
};

TEST_F(AirportFiles, NumberGoesThroughRecordIdx) {
    // Airport 1 is record 3, airport 2 record 1, airport 3 has none.
    dir.write("AIRPORT.DAT", encodeAirport(airport("SECOND")) + encodeAirport(airport("UNUSED")) +
                                 encodeAirport(airport("FIRST", "MO")));
    dir.write("RECORD.IDX", words({3, 1, 0, -2}));
    std::optional<AirportRecord> r = READAIRPORT(config::settings.airportPath, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->airportName, "FIRST               ");
    EXPECT_EQ(r->state, "MO");
    r = READAIRPORT(config::settings.airportPath, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->airportName, "SECOND              ");

    struct Case {
        int number;
        const char* why;
    } cases[] = {{3, "entry 0"}, {4, "negative entry"}, {5, "beyond RECORD.IDX"}, {0, "number 0"},
                 {-1, "negative number"}, {32767, "far beyond"}};
    AirportRecord record;
    for (const Case& c : cases) {
        EXPECT_FALSE(READAIRPORT(config::settings.airportPath, c.number)) << c.why;
        ASSERT_TRUE(readAirportInto(config::settings.airportPath, 2, record));
        EXPECT_FALSE(readAirportInto(config::settings.airportPath, c.number, record)) << c.why;
        EXPECT_EQ(record.airportName, "SECOND              ") << c.why << ": the record stays";
    }
}

TEST_F(AirportFiles, DamagedDataFilesReadSafely) {
    std::string two = encodeAirport(airport("ONE")) + encodeAirport(airport("TWO", "KS", "NOTES HERE"));
    // The second record cut in the middle of its notes; an odd byte at the
    // end of RECORD.IDX.
    dir.write("AIRPORT.DAT", two.substr(0, 267 + 180));
    dir.write("RECORD.IDX", words({1, 2, 9}) + "\x01");
    std::optional<AirportRecord> r = READAIRPORT(config::settings.airportPath, 2);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->state, "KS");
    EXPECT_EQ(r->notes, "NOTES");
    EXPECT_EQ(r->info20, "");
    r = READAIRPORT(config::settings.airportPath, 3);  // record 9 lies beyond the end: 20 empty fields
    ASSERT_TRUE(r);
    for (int i = 1; i <= airportFieldCount; ++i) EXPECT_EQ(r->field(i), "") << i;
    EXPECT_FALSE(READAIRPORT(config::settings.airportPath, 4));  // the lone byte is no whole record
}

TEST_F(AirportFiles, NonAsciiBytesStayAsStored) {
    AirportRecord r = airport("MAYAG\x9A" "EZ \xFF\x01");
    AirportDb().add(1, r).writeTo(dir);
    std::optional<AirportRecord> read = READAIRPORT(config::settings.airportPath, 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->airportName, r.airportName);
}

TEST_F(AirportFiles, MissingFilesReadAsEmpty) {
    EXPECT_FALSE(READAIRPORT(config::settings.airportPath, 1));
    LetterIndex k(config::settings.airportPath, 'K');
    EXPECT_EQ(k.last(), 0);
    EXPECT_EQ(k.entry(2), 0);
    // RECORD.IDX without AIRPORT.DAT: empty fields.
    dir.write("RECORD.IDX", words({1}));
    std::optional<AirportRecord> r = READAIRPORT(config::settings.airportPath, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->airportName, "");
}

TEST_F(AirportFiles, StoredNamesInAnyCaseAndBackslashes) {
    dir.write("airport.dat", encodeAirport(airport("LOWER CASE FILES")));
    dir.write("record.idx", words({1}));
    dir.write("k.idx", words({2, 1}));
    config::settings.airportPath = dir.path() + "\\";
    std::optional<AirportRecord> r = READAIRPORT(config::settings.airportPath, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->airportName, "LOWER CASE FILES    ");
    EXPECT_EQ(LetterIndex(config::settings.airportPath, 'K').last(), 2);
}

TEST_F(AirportFiles, MissingDirectoryIsARunError) {
    config::settings.airportPath = dir.file("NOSUCHDIR/");
    try {
        READAIRPORT(config::settings.airportPath, 1);
        FAIL() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.number, err::pathNotFound);
    }
    EXPECT_THROW(LetterIndex(config::settings.airportPath, 'K'), RunError);
    // Numbers that need no file read no file.
    EXPECT_NO_THROW(READAIRPORT(config::settings.airportPath, 0));
}

TEST_F(AirportFiles, SessionReadsTheSameRecords) {
    AirportDb().add(1, airport("ONE")).add(3, airport("THREE")).writeTo(dir);
    {
        AirportSession files(config::settings.airportPath);
        std::optional<AirportRecord> r = READAIRPORT(config::settings.airportPath, 3);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->airportName, "THREE               ");
        EXPECT_FALSE(READAIRPORT(config::settings.airportPath, 2));
        {
            AirportSession nested(config::settings.airportPath);
        }
        r = READAIRPORT(config::settings.airportPath, 1);  // still open after the nested session ended
        ASSERT_TRUE(r);
        EXPECT_EQ(r->airportName, "ONE                 ");
    }
    ::unlink(dir.file("RECORD.IDX").c_str());
    {
        AirportSession files(config::settings.airportPath);
        EXPECT_FALSE(READAIRPORT(config::settings.airportPath, 1));
    }
    config::settings.airportPath = dir.file("NOSUCHDIR/");
    EXPECT_THROW(AirportSession(config::settings.airportPath), RunError);
}

// Records many blocks apart, backwards, repeated, and a last record cut
// short: the session reads what single reads do.
TEST_F(AirportFiles, SessionReadsAnyOrderAcrossTheFile) {
    const int count = 500;
    std::string data, index;
    for (int k = 1; k <= count; ++k) {
        const int r = (k * 7) % count + 1;  // record numbers out of order
        index += words({static_cast<int16_t>(r)});
        if (data.size() < static_cast<size_t>(r) * airportRecordLength) data.resize(static_cast<size_t>(r) * airportRecordLength, ' ');
        data.replace(static_cast<size_t>(r - 1) * airportRecordLength, airportRecordLength,
                     encodeAirport(airport("AIRPORT " + std::to_string(k))));
    }
    data.resize(data.size() - 100);  // the last record loses its end
    index += words({static_cast<int16_t>(count + 5)});  // a record beyond the file's end
    dir.write("AIRPORT.DAT", data);
    dir.write("RECORD.IDX", index);
    std::vector<int> order;
    for (int k = 1; k <= count + 2; ++k) order.push_back(k);
    for (int k = count + 2; k >= 1; k -= 3) order.push_back(k);
    for (int k = 1; k <= count; k += 97) order.insert(order.end(), {k, k, count + 1 - k});
    std::vector<AirportRecord> single;
    std::vector<bool> missing;
    AirportRecord record;
    for (int k : order) {
        missing.push_back(!readAirportInto(config::settings.airportPath, k, record));
        single.push_back(record);
    }
    AirportSession files(config::settings.airportPath);
    for (size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        ASSERT_EQ(!readAirportInto(config::settings.airportPath, order[i], record), missing[i]);
        for (int f = 1; f <= airportFieldCount; ++f) ASSERT_EQ(record.field(f), single[i].field(f)) << "field " << f;
    }
}

// A directory or a pipe in a file's place: error 75, and never a wait on
// the pipe.
TEST_F(AirportFiles, NotAPlainFileIsARunError) {
    dir.write("AIRPORT.DAT", encodeAirport(airport("FIRST")));
    dir.write("RECORD.IDX", words({1}));
    dir.write("K.IDX", words({2, 1}));
    auto expect75 = [](const char* what, auto read) {
        try {
            read();
            ADD_FAILURE() << what << ": no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.number, err::pathAccess) << what;
        }
    };
    for (const char* name : {"RECORD.IDX", "AIRPORT.DAT", "K.IDX"}) {
        for (bool pipe : {false, true}) {
            const std::string path = dir.file(name), saved = dir.read(name);
            ::unlink(path.c_str());
            ASSERT_EQ(pipe ? ::mkfifo(path.c_str(), 0644) : ::mkdir(path.c_str(), 0755), 0);
            const std::string what = std::string(name) + (pipe ? " as a pipe" : " as a directory");
            if (std::string(name) == "K.IDX") {
                expect75(what.c_str(), [] { LetterIndex k(config::settings.airportPath, 'K'); });
            } else {
                expect75(what.c_str(), [] { READAIRPORT(config::settings.airportPath, 1); });
                expect75(what.c_str(), [] { AirportSession files(config::settings.airportPath); });
            }
            pipe ? ::unlink(path.c_str()) : ::rmdir(path.c_str());
            dir.write(name, saved);
        }
    }
    EXPECT_EQ(READAIRPORT(config::settings.airportPath, 1).value_or(AirportRecord{}).airportName, "FIRST               ");
}

TEST_F(AirportFiles, LetterIndexEntriesStopAtVAndTheFileEnd) {
    struct Case {
        std::vector<int16_t> records;
        int last;
        const char* why;
    } cases[] = {
        {{0, 7, 8}, 0, "V 0"},
        {{1, 7, 8}, 1, "V 1: no entries"},
        {{5, 11, 12, 13, 14, 15, 16, 17}, 5, "V 5: records 2-5 only"},
        {{-3, 7}, -3, "negative V"},
        {{32767, 11, 12, 13}, 4, "V beyond the file"},
        {{-32768}, -32768, "most negative V"},
        {{}, 0, "empty file"},
    };
    for (const Case& c : cases) {
        dir.write("K.IDX", words(c.records));
        LetterIndex k(config::settings.airportPath, 'K');
        EXPECT_EQ(k.last(), c.last) << c.why;
        for (int i = 2; i <= k.last(); ++i) EXPECT_EQ(k.entry(i), c.records[static_cast<size_t>(i - 1)]) << c.why;
        EXPECT_EQ(k.entry(k.last() + 1), 0) << c.why;
        EXPECT_EQ(k.entry(1), 0) << c.why;
    }
    dir.write("K.IDX", words({3, 11}) + "\x05");  // a half record at the end
    EXPECT_EQ(LetterIndex(config::settings.airportPath, 'K').last(), 2);
    dir.write("K.IDX", "\x05");
    EXPECT_EQ(LetterIndex(config::settings.airportPath, 'K').last(), 0);
}

// The shared name search: a letter's index in its order, every record for
// a key that no index holds, exact comparison, and a stop before a read.
TEST_F(AirportFiles, NameSearchFollowsTheIndexOrEveryRecord) {
    AirportDb()
        .add(1, airport("KANSAS CITY"))
        .add(2, airport("kansas"))
        .add(3, airport("KANSASVILLE"))
        .add(5, airport("\xA5" "ANDU"))
        .add(6, airport("1ST STREET"))
        .add(7, airport("KILO"))
        .writeTo(dir);
    dir.write("K.IDX", words({6, 7, 1, 4, 2, 3}));  // 4 has no airport
    const std::string& path = config::settings.airportPath;
    auto search = [&](std::string_view key, AirportRecord& record, const SearchStop& stop = nullptr) {
        std::vector<int> numbers;
        searchNames(
            path, key, record,
            [&](int16_t number, const AirportRecord& r) {
                EXPECT_EQ(r.airportName.substr(0, key.size()), key);
                numbers.push_back(number);
            },
            stop);
        return numbers;
    };
    const struct Case {
        const char* key;
        std::vector<int> numbers;
        const char* last;  // the record read last
    } cases[] = {
        {"KANSAS", {1, 3}, "KANSASVILLE"},
        {"K", {7, 1, 3}, "KANSASVILLE"},
        {"KANSAS CITY", {1}, "KANSASVILLE"},
        {"KANSAS CITY X", {}, "KANSASVILLE"},
        {"\xA5", {5}, "KILO"},
        {"1", {6}, "KILO"},
        {"1ST STREET X", {}, "KILO"},
        {"Z", {}, ""},
        {"", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        AirportRecord record;
        EXPECT_EQ(search(c.key, record), c.numbers);
        EXPECT_EQ(STRIPBLK(record.airportName), c.last);
    }
    int asked = 0;
    AirportRecord record;
    EXPECT_EQ(search("K", record, [&] { return ++asked == 3; }), (std::vector<int>{7, 1}));
    EXPECT_EQ(STRIPBLK(record.airportName), "KANSAS CITY");
}

}  // namespace
