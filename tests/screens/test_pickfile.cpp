#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "common/keys.h"
#include "screentest.h"
#include "toolkit/menu.h"

using namespace sky::toolkit;
using namespace sky::screentest;
namespace kc = sky::keys;
namespace fs = std::filesystem;

namespace {

// The list at rows 4-20, column 4, in white on blue with the cursor in
// bright white on black.
PickSpec list(std::string pattern, int searchAttr) {
    return {.pattern = std::move(pattern),
            .searchAttr = searchAttr,
            .listColour = 0x1F,
            .normalAttr = 0x1F,
            .highlightAttr = 0x0F};
}

// A plan directory of its own for each test.
class PickFile : public ScreenTest {
protected:
    fs::path dir;
    void SetUp() override {
        ScreenTest::SetUp();
        dir = fs::temp_directory_path() / ("pickfile_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void file(const std::string& name) { std::ofstream(dir / name) << "x"; }
    // Twenty plans P01.FPN .. P20.FPN, written in reverse order.
    void twentyPlans() {
        for (int i = 20; i >= 1; --i) file((i < 10 ? "P0" : "P") + std::to_string(i) + ".FPN");
    }
    std::string pick(int attr = 30) {
        return PICKFILE(list(dir.string() + "/*.FPN", attr));
    }
    // The 12 characters of window line w.
    std::string line(int w) { return textAt(4 + w - 1, 5, 12); }
    static std::string shown(int i) { return std::string(i < 10 ? "P0" : "P") + std::to_string(i) + "     .FPN"; }
    // Runs the keys, then reads the window as it stands on the last key.
    void browse() { EXPECT_FALSE(runFeature([&] { pick(); })); }
};

TEST_F(PickFile, WindowAndHelpLines) {
    file("TRIP1.FPN");
    browse();
    EXPECT_EQ(textAt(3, 3, 16), "\xC9" + std::string(14, '\xCD') + "\xBB");
    EXPECT_EQ(textAt(4, 3, 16), "\xBA TRIP1   .FPN \xBA");
    EXPECT_EQ(attrAt(4, 4), 0x0F);  // highlighted
    EXPECT_EQ(textAt(5, 4, 14), std::string(14, ' '));
    EXPECT_EQ(attrAt(5, 4), 0x1F);
    EXPECT_EQ(textAt(21, 3, 1), "\xC8");
    EXPECT_EQ(textAt(17, 30, 32), "Use \x18 \x19 to select \x11\xC4\xC4\xD9 to choose");
    EXPECT_EQ(textAt(18, 34, 24), "PgUp-PgDn scrolls window");
}

TEST_F(PickFile, EnterReturnsTheNameAndRestoresTheScreen) {
    PRINTAT(4, 4, "under", 0x42);
    file("TRIP1.FPN");
    file("other.txt");
    keys("\r");
    EXPECT_EQ(pick(), "TRIP1.FPN");
    EXPECT_EQ(textAt(4, 4, 5), "under");
    EXPECT_EQ(attrAt(4, 4), 0x42);
    // The help lines stay.
    EXPECT_EQ(textAt(18, 34, 4), "PgUp");
}

TEST_F(PickFile, SortedAndMatchedWithoutCase) {
    file("b.fpn");
    file("A.FPN");
    file("C.Fpn");
    file("D.FPX");
    browse();
    EXPECT_EQ(line(1), "A       .FPN");
    EXPECT_EQ(line(2), "C       .Fpn");
    EXPECT_EQ(line(3), "b       .fpn");
    EXPECT_EQ(line(4), std::string(12, ' '));
}

TEST_F(PickFile, EmptyListIgnoresEnter) {
    keys("\r\r\x1b");
    EXPECT_EQ(pick(), "");
    keys("\x1b");
    EXPECT_EQ(PICKFILE(list(dir.string() + "/nowhere/*.FPN", 30)), "");
}

TEST_F(PickFile, EndShowsTheLastPageThenPgUpTheFirst) {
    twentyPlans();
    push(ext(kc::END));
    browse();
    EXPECT_EQ(line(1), shown(4));
    EXPECT_EQ(line(17), shown(20));
    EXPECT_EQ(attrAt(4, 4), 0x0F);
    push(ext(kc::END));
    push(ext(kc::PGUP));
    browse();
    EXPECT_EQ(line(1), shown(1));
    EXPECT_EQ(line(17), shown(17));
    EXPECT_EQ(attrAt(4, 4), 0x0F);
}

TEST_F(PickFile, DownOnTheLastLineScrolls) {
    twentyPlans();
    for (int i = 0; i < 17; ++i) push(ext(kc::DOWN));
    browse();
    EXPECT_EQ(line(1), shown(2));
    EXPECT_EQ(line(17), shown(18));
    EXPECT_EQ(attrAt(20, 4), 0x0F);
    EXPECT_EQ(attrAt(19, 4), 0x1F);
    keys("\r");
    EXPECT_EQ(pick(), "P01.FPN");
}

TEST_F(PickFile, Moves) {
    twentyPlans();
    struct Case {
        const char* name;
        std::vector<sky::platform::Key> keys;
        std::string chosen;
    };
    const Case cases[] = {
        {"down", {ext(kc::DOWN)}, "P02.FPN"},
        {"ctrlX", {ch('\x18'), ch('\x18')}, "P03.FPN"},
        {"upAtTopNothing", {ext(kc::UP)}, "P01.FPN"},
        {"ctrlE", {ext(kc::DOWN), ch('\x05')}, "P01.FPN"},
        {"upScrollsBack", {ext(kc::END), ext(kc::UP)}, "P03.FPN"},
        // A page on from the first: entries 18-20 are shown.
        {"pgDnPages", {ext(kc::DOWN), ext(kc::PGDN)}, "P19.FPN"},
        {"ctrlCPages", {ch('\x03')}, "P18.FPN"},
        {"pgDnAtTheEndShowsTheLastPage", {ext(kc::PGDN), ext(kc::PGDN)}, "P04.FPN"},
        {"ctrlRPagesBack", {ext(kc::END), ch('\x12')}, "P01.FPN"},
        {"home", {ext(kc::END), ext(kc::DOWN), ext(kc::HOME)}, "P01.FPN"},
        {"downStopsAtTheEnd", std::vector<sky::platform::Key>(30, ext(kc::DOWN)), "P20.FPN"},
        {"otherKeysIgnored", {ch('x'), ext(kc::F1)}, "P01.FPN"},
    };
    for (const Case& c : cases) {
        resetAll();
        for (auto k : c.keys) push(k);
        push(ch('\r'));
        EXPECT_EQ(pick(), c.chosen) << c.name;
    }
}

TEST_F(PickFile, PgDnOnAShortListKeepsTheHighlightInside) {
    for (int i = 1; i <= 5; ++i) file("S" + std::to_string(i) + ".FPN");
    push(ext(kc::DOWN));
    push(ext(kc::DOWN));
    push(ext(kc::PGDN));
    keys("\r");
    EXPECT_EQ(pick(), "S3.FPN");
}

TEST_F(PickFile, DirectoriesAndHiddenEntries) {
    file("TRIP1.FPN");
    file(".HIDDEN.FPN");
    fs::create_directory(dir / "OLD.FPN");
    browse();
    // The marker fits in the 12 characters: the name part gives way.
    EXPECT_EQ(line(1), "OLD    .FPN\\");
    EXPECT_EQ(charAt(4, 18), 0xBA);
    EXPECT_EQ(line(2), "TRIP1   .FPN");
    EXPECT_EQ(line(3), "_HIDDEN .FPN");

    resetAll();
    keys("\r");
    EXPECT_EQ(PICKFILE(list(dir.string() + "/*.FPN", 0)), "TRIP1.FPN");
    keys("\r");
    EXPECT_EQ(pick(), "OLD.FPN\\");
}

TEST_F(PickFile, LongNamesAreShortenedButChosenWhole) {
    file("A_VERY_LONG_NAME.FPN");
    file("notes.markdown");
    fs::create_directory(dir / "LONGDIRECTORY");
    fs::create_directory(dir / "ABCDEFGH.XYZ");
    auto all = [&] { return PICKFILE(list(dir.string() + "/*.*", 30)); };
    EXPECT_FALSE(runFeature(all));
    EXPECT_EQ(line(1), "ABCDEFGH.XY\\");
    EXPECT_EQ(line(2), "A_VERY_~.FPN");
    EXPECT_EQ(line(3), "LONGDIR~\\   ");
    EXPECT_EQ(line(4), "notes   .ma~");
    push(ext(kc::DOWN));
    keys("\r");
    EXPECT_EQ(all(), "A_VERY_LONG_NAME.FPN");
    push(ext(kc::END));
    keys("\r");
    EXPECT_EQ(all(), "ABCDEFGH.XYZ\\");
}

TEST_F(PickFile, BackslashPatternAndWindowColours) {
    file("TRIP1.FPN");
    std::string pattern = dir.string() + "\\*.fpn";
    PickSpec blinking = list(pattern, listed::all);
    blinking.listColour = 0x9E;
    blinking.title = " Plans ";
    EXPECT_FALSE(runFeature([&] { PICKFILE(blinking); }));
    EXPECT_EQ(line(1), "TRIP1   .FPN");
    EXPECT_EQ(attrAt(3, 3), 0x9E);  // blinking yellow on blue frame
    EXPECT_EQ(textAt(3, 4, 9), "[ Plans ]");
    EXPECT_EQ(attrAt(3, 5), 0x1F);  // the title in white
}

TEST_F(PickFile, KeepsTheFirstThousandInSortedOrder) {
    for (int i = 1; i <= 1005; ++i) {
        std::string n = std::to_string(i);
        file(std::string(4 - n.size(), '0') + n + ".FPN");
    }
    push(ext(kc::END));
    for (int i = 0; i < 16; ++i) push(ext(kc::DOWN));
    push(ext(kc::DOWN));
    keys("\r");
    EXPECT_EQ(pick(), "1000.FPN");
}

// A pick list with its colours left out lists and answers as the list with
// them given: the text colour for the frame and the cursor, the normal
// colours for the names.
TEST_F(PickFile, LeftOutColoursAreTheNormalOnes) {
    twentyPlans();
    normal = NormalColours{14, 1};
    const PickSpec given{.pattern = dir.string() + "/*.FPN",
                         .listColour = 14,
                         .normalAttr = ATTRIB(14, 1),
                         .highlightAttr = 14,
                         .title = " Plans "};
    push(ext(kc::DOWN));
    keys("\r");
    EXPECT_EQ(PICKFILE(given), "P02.FPN");
    push(ext(kc::DOWN));
    EXPECT_FALSE(runFeature([&] { PICKFILE(given); }));
    const std::string text = screenText(), attrs = screenAttrs();

    resetAll();
    normal = NormalColours{14, 1};
    push(ext(kc::DOWN));
    keys("\r");
    EXPECT_EQ(PICKFILE({.pattern = dir.string() + "/*.FPN", .title = " Plans "}), "P02.FPN");
    push(ext(kc::DOWN));
    EXPECT_FALSE(runFeature([&] { PICKFILE({.pattern = dir.string() + "/*.FPN", .title = " Plans "}); }));
    EXPECT_EQ(screenText(), text);
    EXPECT_EQ(screenAttrs(), attrs);
}

}  // namespace

// A UTF-8 name is listed by its code page 437 characters, as is a name of
// code page 437 bytes; each is chosen by its own name.
TEST_F(PickFile, NamesListedByTheirCodePage437Characters) {
    file("DAL-\xC3\x91" "AN.FPN");
    file("OLD-\xA5" "AN.FPN");
    browse();
    EXPECT_EQ(line(1), "DAL-\xA5" "AN .FPN");
    EXPECT_EQ(line(2), "OLD-\xA5" "AN .FPN");
    keys("\r");
    EXPECT_EQ(pick(), "DAL-\xC3\x91" "AN.FPN");
    push(ext(kc::DOWN));
    keys("\r");
    EXPECT_EQ(pick(), "OLD-\xA5" "AN.FPN");
}
