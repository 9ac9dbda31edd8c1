#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/keys.h"
#include "platform/scripted.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/stripblk.h"

using namespace sky::toolkit;
namespace script = sky::platform::script;

namespace {

class Services : public ::testing::Test {
protected:
    void SetUp() override {
        script::reset();
        resetScreen();
        normal = NormalColours{};
    }
};

TEST(Wordat, Fields) {
    struct Case {
        const char* text;
        const char* delimiter;
        int n, start, length;
    };
    const Case cases[] = {
        {"Jane Q Pilot", " ", 1, 1, 4},
        {"Jane Q Pilot", " ", 2, 6, 1},
        {"Jane Q Pilot", " ", 3, 8, 5},
        {"Jane Q Pilot", " ", 4, 13, 0},
        {"Monday,Tuesday", ",", 3, 15, 0},
        {"Monday,Tuesday", ",", 2, 8, 7},
        {"NoDelimiter", ",", 1, 1, 11},
        {",lead", ",", 1, 1, 0},
        {",lead", ",", 2, 2, 4},
        {"a,,b", ",", 2, 3, 0},
        {"a,,b", ",", 3, 4, 1},
        {"trail,", ",", 2, 7, 0},
        {"", ",", 1, 1, 0},
        {"", ",", 5, 1, 0},
    };
    for (const auto& c : cases) {
        WordPos w = WORDAT(c.text, std::string_view(c.delimiter), c.n);
        EXPECT_EQ(w.start, c.start) << c.text << " field " << c.n;
        EXPECT_EQ(w.length, c.length) << c.text << " field " << c.n;
    }
    EXPECT_EQ(WORDAT("a,b", std::string_view(""), 1).length, -1);
    EXPECT_EQ(WORDAT("", std::string_view(""), 1).length, -1);
}

TEST(Stripblk, Modes) {
    EXPECT_EQ(STRIPBLK("  A\t"), "A");
    EXPECT_EQ(STRIPBLK(" "), " ");
    EXPECT_EQ(STRIPBLK(""), "");
    EXPECT_EQ(STRIPBLK("\t"), "\t");
    EXPECT_EQ(STRIPBLK("  "), "");
    EXPECT_EQ(STRIPBLK(" A B "), "A B");
    EXPECT_EQ(STRIPBLK(std::string("\0\x1F" "A\x20", 4)), "A");
    EXPECT_EQ(STRIPBLK("\xFF" "A"), "\xFF" "A");  // codes above 32 stay
    EXPECT_EQ(TRIMBLK("  A  ", 1), "A  ");
    EXPECT_EQ(TRIMBLK("  A  ", 2), "  A");
    EXPECT_EQ(TRIMBLK("  A  ", 3), "A");
    EXPECT_EQ(TRIMBLK(" ", 3), "");
}

TEST_F(Services, DateText) {
    struct Case {
        sky::DateTime date;
        const char* text;
    };
    const Case cases[] = {
        {{1995, 1, 1, 0, 12, 0, 0, 0}, "Sunday January  1, 1995"},
        {{1989, 3, 9, 4, 12, 0, 0, 0}, "Thursday March  9, 1989"},
        {{1993, 6, 21, 1, 12, 0, 0, 0}, "Monday June  21, 1993"},
        {{2000, 12, 30, 6, 12, 0, 0, 0}, "Saturday December  30, 2000"},
        {{2024, 9, 18, 3, 12, 0, 0, 0}, "Wednesday September  18, 2024"},
    };
    for (const auto& c : cases) {
        script::state.start = c.date;
        EXPECT_EQ(DATETEXT(), c.text);
    }
}

TEST_F(Services, KeyinFoldsAndIgnores) {
    script::push(script::ch('x'));
    script::push(script::ext(sky::keys::UP));
    script::push(script::ch('y'));
    script::push(script::ch('n'));
    EXPECT_EQ(KEYIN("YNE"), 'Y');
    EXPECT_EQ(script::state.keys.size(), 1u);
    EXPECT_EQ(script::state.beeps, 0);
    EXPECT_TRUE(script::state.tones.empty());
    EXPECT_EQ(KEYIN("YNE"), 'N');

    script::push(script::ext(sky::keys::F1));
    script::push(script::ch('q'));
    EXPECT_EQ(KEYIN(""), 'Q');  // any ordinary key
    EXPECT_THROW(KEYIN("Y"), script::OutOfKeys);
}

TEST_F(Services, WaitkeyTakesAnyKey) {
    script::push(script::ext(sky::keys::F10));
    script::push(script::ch('a'));
    WAITKEY();
    EXPECT_EQ(script::state.keys.size(), 1u);
    WAITKEY();
    EXPECT_TRUE(script::state.keys.empty());
}

TEST_F(Services, PauseWaitsEighteenTicksASecond) {
    PAUSE(0);
    EXPECT_EQ(script::state.clockTicks, 0);
    script::state.start = {1993, 6, 21, 1, 23, 59, 59, 0};  // the wait crosses midnight
    PAUSE(2);
    EXPECT_DOUBLE_EQ(script::state.clockTicks, 36);
    EXPECT_EQ(sky::platform::now().day, 22);
    PAUSE(1);
    EXPECT_DOUBLE_EQ(script::state.clockTicks, 54);
}

TEST_F(Services, PrinterReady) {
    EXPECT_TRUE(PRINTERREADY());
    EXPECT_TRUE(script::state.tones.empty());
    EXPECT_EQ(textAt(20, 1, 80), std::string(80, ' '));

    script::state.printerIsReady = false;
    setColour(14, 1);
    EXPECT_FALSE(PRINTERREADY());
    ASSERT_EQ(script::state.tones.size(), 1u);
    EXPECT_EQ(script::state.tones[0], (script::Tone{100, 1}));
    EXPECT_DOUBLE_EQ(script::state.clockTicks, 18);
    EXPECT_EQ(textAt(20, 29, 22), " Printer is not ready ");
    EXPECT_EQ(charAt(20, 28), ' ');
    EXPECT_EQ(attrAt(20, 29), ATTRIB(14, 1));
    EXPECT_EQ(attrAt(20, 28), 7);

    script::state.printerIsReady = true;  // no memory of the last answer
    EXPECT_TRUE(PRINTERREADY());
}

TEST_F(Services, FileExists) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("skyfe" + std::to_string(::getpid()));
    fs::create_directories(dir / "SUB");
    std::ofstream(dir / "PLAN.FPN") << "x";
    std::ofstream(dir / "SUB" / "upper.dat") << "x";
    ::mkfifo((dir / "PIPE").c_str(), 0600);

    EXPECT_TRUE(FILEEXISTS((dir / "PLAN.FPN").string()));
    EXPECT_TRUE(FILEEXISTS((dir / "plan.fpn").string()));  // case-insensitive
    EXPECT_TRUE(FILEEXISTS(dir.string() + "\\sub\\UPPER.DAT"));
    EXPECT_FALSE(FILEEXISTS((dir / "NONE.FPN").string()));
    EXPECT_FALSE(FILEEXISTS((dir / "SUB").string()));  // a directory
    EXPECT_FALSE(FILEEXISTS(""));
    EXPECT_TRUE(FILEEXISTS((dir / "PIPE").string()));  // opened without blocking
    if (::geteuid() != 0) {
        fs::permissions(dir / "PLAN.FPN", fs::perms::none);
        EXPECT_FALSE(FILEEXISTS((dir / "PLAN.FPN").string()));
    }
    fs::remove_all(dir);
}

TEST_F(Services, SetLocks) {
    SETLOCKS(true, false, true, false);
    EXPECT_EQ(script::state.locks, (sky::platform::Locks{true, false, true, false}));
    SETLOCKS(false, false, false, false);
    EXPECT_EQ(script::state.locks, sky::platform::Locks{});
}

TEST_F(Services, BarprintSwitchesColours) {
    normal = NormalColours{14, 1};
    setColour(15, 4);
    moveCursor(3, 1);
    BARPRINT("-|prior line.|x|y");
    EXPECT_EQ(textAt(3, 1, 15), "-prior line.xy ");
    EXPECT_EQ(attrAt(3, 1), ATTRIB(15, 4));   // the colour of the call
    EXPECT_EQ(attrAt(3, 2), ATTRIB(7, 4));    // light grey, background kept
    EXPECT_EQ(attrAt(3, 12), ATTRIB(7, 4));
    EXPECT_EQ(attrAt(3, 13), ATTRIB(14, 4));  // textColour
    EXPECT_EQ(attrAt(3, 14), ATTRIB(7, 4));
    EXPECT_EQ(screen.fg, 14);
    EXPECT_EQ(screen.bg, 1);
    EXPECT_EQ(screen.col, 15);
}

TEST(Errors, ErrnoNumbers) {
    struct Case {
        int e, number;
    };
    const Case cases[] = {
        {ENOENT, 53}, {EACCES, 70}, {EPERM, 70}, {EROFS, 70},  {ENOSPC, 61},
        {ENOTDIR, 76}, {EIO, 57},   {EEXIST, 58}, {EMFILE, 67}, {ENAMETOOLONG, 64},
        {EISDIR, 75}, {ENOMEM, 7},  {ENXIO, 68},
    };
    for (const auto& c : cases) EXPECT_EQ(sky::errnoError(c.e), c.number) << "errno " << c.e;
    EXPECT_EQ(sky::errnoError(ENOENT, "/no/such/dir/FILE.DAT"), 76);
    EXPECT_EQ(sky::errnoError(ENOENT, "/tmp/NO-SUCH-FILE.DAT"), 53);
    EXPECT_EQ(sky::errnoError(ENOENT, "NO-SUCH-FILE.DAT"), 53);
    EXPECT_EQ(sky::errnoError(EACCES, "/no/such/dir/FILE.DAT"), 70);
    errno = ENOSPC;
    try {
        sky::raiseErrno();
        FAIL();
    } catch (const sky::RunError& e) {
        EXPECT_EQ(e.number, 61);
    }
}

}  // namespace
