// What skyutil echoes of its input: control characters and bytes that
// are not UTF-8 escaped, quoted pieces cut short, so that nothing typed
// or read can drive the user's terminal.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "test_skyutil_run.h"
#include "text/cp437.h"
#include "tools/cli.h"

namespace {

using namespace sky;
using fixture::Outcome;

// Retitles and clears an xterm, then a byte that is not UTF-8 and a C1
// control (CSI).
const std::string HOSTILE = std::string("\x1b]0;owned\x07\x1b[2J") + "\xff" + "\xc2\x9b" + "1m";

TEST(Defanged, EscapesControlsAndBadBytesAndCuts) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"KSEA 47.45", "KSEA 47.45"},
        {"caf\xc3\xa9 \xe2\x94\x80", "caf\xc3\xa9 \xe2\x94\x80"},
        {"\x1b]0;x\x07\x1b[2J", "\\x1b]0;x\\x07\\x1b[2J"},
        {"a\tb\nc\rd\x7f", "a\\x09b\\x0ac\\x0dd\\x7f"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3", "\\xc3"},                       // cut short
        {"\xc0\xaf", "\\xc0\\xaf"},              // overlong '/'
        {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},     // C1 CSI
        {"ab\xe2\x80\xae" "cd", "ab\\xe2\\x80\\xaecd"},  // right-to-left override
        {std::string(80, 'x'), std::string(80, 'x')},
        {std::string(81, 'x'), std::string(80, 'x') + "..."},
        {std::string(10 << 20, 'x'), std::string(80, 'x') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.substr(0, 20));
        EXPECT_EQ(text::defanged(c.in), c.out);
    }
    // A character of several bytes, or an escape, counts as one.
    std::string accents;
    for (int i = 0; i < 81; ++i) accents += "\xc3\xa9";
    EXPECT_EQ(text::defanged(accents), accents.substr(0, 160) + "...");
    EXPECT_EQ(text::defanged(std::string(81, '\x1b')).size(), 80 * 4 + 3);
}

TEST(Defanged, MessagesCutEachQuotedRunAndTheWhole) {
    const std::string longRun(500, 'y');
    EXPECT_EQ(util::messageText("LAT must be a number, not \"" + longRun + "\""),
              "LAT must be a number, not \"" + std::string(80, 'y') + "...\"");
    // Outside quotes only the whole is cut.
    const std::string whole = util::messageText("no directory " + longRun);
    EXPECT_EQ(whole, ("no directory " + longRun).substr(0, 400) + "...");
    // A quote that is not closed opens no run.
    EXPECT_EQ(util::messageText("a \"b"), "a \"b");
    EXPECT_EQ(util::messageText("\"\x1b\" and \"ok\""), "\"\\x1b\" and \"ok\"");
}

class SkyutilHostile : public ::testing::Test {
protected:
    fixture::TempDir dir;
    void SetUp() override {
        if (::access(fixture::skyutilPath().c_str(), X_OK) != 0) GTEST_SKIP() << "no skyutil binary";
        ASSERT_EQ(fixture::skyutil("init --quiet work", dir).status, 0);
    }
    Outcome inWork(const std::string& args) { return fixture::skyutilHere(args, dir, "work"); }

    // Standard error as a terminal may safely show it: lines of
    // printable UTF-8, none longer than a message allows.
    static void expectDefanged(const Outcome& r, const std::string& what) {
        SCOPED_TRACE(what);
        EXPECT_NE(r.status, 0);
        ASSERT_FALSE(r.err.empty());
        EXPECT_TRUE(text::isUtf8(r.err)) << r.err;
        size_t line = 0;
        for (char c : r.err) {
            const auto b = static_cast<unsigned char>(c);
            if (c == '\n') {
                line = 0;
                continue;
            }
            ++line;
            EXPECT_FALSE(b < 0x20 || b == 0x7F) << "byte " << int(b) << " in " << r.err;
            EXPECT_LE(line, 420u) << r.err.substr(0, 200);
        }
        std::string flat = r.err;
        std::erase(flat, '\n');
        EXPECT_FALSE(util::hasControlCharacter(flat)) << r.err;
    }
};

TEST_F(SkyutilHostile, ArgumentsAreShownDefanged) {
    const std::string h = "'" + HOSTILE + "'";
    const std::string huge = "'" + HOSTILE + std::string(100000, 'Z') + "'";
    const std::vector<std::string> lines = {
        "magvar " + h + " 0",
        "magvar 0 " + huge,
        "magvar 0 0 --date " + h,
        "course 1 2 3 " + h,
        "wind " + huge + " 1 1 1",
        "locate " + h + " 5",
        h,
        "airports " + h,
        "airports find " + huge,
        "airports show " + h,
        "airports list " + h,
        "sun " + h,
        "settings set " + h + " 1",
        "plan " + h,
        "plan show " + h,
        "plan navlog DAL-WIL.FPN --wind " + h,
        "plan import " + h,
        "aircraft " + h,
        "aircraft add --name x --id x --fuel " + h + " --arm 1 --payload 1 --empty 1",
        "airports import " + h + " db",
        "init --csv " + h + " other",
        "magvar 0 0 --" + HOSTILE,
        "course --airports KDAL " + h,
        "navaids find " + h,
        "navaids find KDAL --near " + h,
        "navaids near 0 " + h,
        "navdata import " + h,
        "plan export --gpx " + h,
        "plan export --gpx DAL-WIL.FPN -o " + h + "/x.gpx",
        "plan import " + h + ".gpx --name x",
    };
    for (const std::string& l : lines) expectDefanged(inWork(l), l.substr(0, 40));
}

TEST_F(SkyutilHostile, FileNamesAreShownDefanged) {
    // Plan files whose names hold the escapes, and that cannot be read: a
    // UTF-8 name escaped, another by its code page 437 characters.
    const std::string plans = dir.file("work/PLANS/");
    ASSERT_EQ(::mkdir((plans + "\x1b]0;owned\x07.FPN").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((plans + HOSTILE + ".FPN").c_str(), 0755), 0);
    Outcome list = inWork("plan list");
    EXPECT_NE(list.err.find("PLANS/\\x1b]0;owned\\x07.FPN: it is a directory"), std::string::npos) << list.err;
    expectDefanged(list, "plan list");
    // An import whose file holds them in an attribute, 10 MB of it.
    dir.write("work/evil.gpx", "<gpx version=\"1.1\"><rte><rtept lat=\"" + HOSTILE + std::string(10 << 20, '9') +
                                   "\" lon=\"0\"/><rtept lat=\"1\" lon=\"1\"/></rte></gpx>");
    Outcome import = inWork("plan import evil.gpx");
    expectDefanged(import, "plan import");
    EXPECT_NE(import.err.find("\\x1b]0;owned"), std::string::npos) << import.err.substr(0, 300);
}

TEST_F(SkyutilHostile, LongFileNamesAreShownCut) {
    // A folder of 200 characters: every message naming a file in it shows
    // the first 80 characters and "...".
    const std::string folder(200, 'Q');
    ASSERT_EQ(::mkdir(dir.file("work/" + folder).c_str(), 0755), 0);
    const std::string f = folder + "/";
    dir.write("work/" + f + "apt.dat", "I\n1000 Version\n\n1 100 0 0 KXYZ X\n99\n");
    dir.write("work/" + f + "bad.dat", "I\nnot a header\n");
    dir.write("work/" + f + "bad.gpx", "<gpx");
    dir.write("work/" + f + "far.gpx", "<gpx version=\"1.1\"><rte><rtept lat=\"10\" lon=\"10\"/>"
                                      "<rtept lat=\"11\" lon=\"11\"/></rte></gpx>");
    const std::vector<std::string> lines = {
        "navdata import " + f + "none.dat",
        "navdata import " + f + "apt.dat",
        "navdata import " + f + "bad.dat",
        "navdata import " + folder,
        "navaids find ABC " + f + "none",
        "airports import " + f + "bad.dat AIRPORTS",
        "init --quiet --sim " + folder + " other",
        "plan import " + f + "bad.gpx",
        "plan import " + f + "far.gpx",
    };
    for (const std::string& l : lines) {
        SCOPED_TRACE(l.substr(200));
        const Outcome r = inWork(l);
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(r.err.find(folder), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(folder.substr(0, 80) + "..."), std::string::npos) << r.err;
    }
}

TEST_F(SkyutilHostile, PlanNamesWithControlsOrSlashesAreRefused) {
    dir.write("work/ok.gpx", "<gpx version=\"1.1\"><rte><rtept lat=\"32.85\" lon=\"-96.85\"><name>KDAL</name></rtept>"
                             "<rtept lat=\"35.39\" lon=\"-97.6\"><name>KOKC</name></rtept></rte></gpx>");
    for (const std::string& name : {std::string("a/b"), std::string("..x"), std::string("a\x1b[2Jb"),
                                   std::string("tab\there"), std::string("c1\xc2\x9b"),
                                   // Bidirectional overrides and isolates, a line separator.
                                   std::string("gpx.\xe2\x80\xaeNPF"), std::string("a\xe2\x81\xa6" "b"),
                                   std::string("a\xe2\x80\xa8" "b")}) {
        SCOPED_TRACE(text::defanged(name));
        Outcome r = inWork("plan import ok.gpx --name '" + name + "'");
        EXPECT_EQ(r.status, 2) << r.err;
        EXPECT_NE(r.err.find("control character"), std::string::npos) << r.err;
        expectDefanged(r, "--name");
    }
}

}  // namespace
