// The look of the running program, chosen at start-up: what the toolkit
// draws differently in the planner and in the calculator.
#pragma once

#include <span>
#include <string_view>

namespace sky::toolkit {

// The colours a field is edited in (FIELDIN): the normal colours the other
// way round, ending in the normal colours; or black on yellow, ending in
// yellow on black (and in the normal colours when the edit is stopped).
enum class FieldColours { inverseNormal, blackOnYellow };

// A line of text centred on a row.
struct CentredLine {
    int row;
    std::string_view text;
};

// The form editor's help: the rows blanked, where the two key lines
// stand, and the lines centred around them.
struct FormHelp {
    std::span<const int> blankRows;
    int keysRow, keysColumn;
    int cursorRow, cursorColumn;
    std::string_view acceptLine;  // row 24, after the blanks ("" for none)
    std::string_view escapeLine;  // row 22, after the key lines ("" for none)
};

// The error-trap screen: its first line (the error's number follows it;
// error 6 gives overflowTitle instead, when there is one) and the lines
// below; the lock lights put out first or not.
struct ErrorTrapLook {
    bool locksOff;
    std::string_view title;
    std::string_view overflowTitle;
    std::span<const CentredLine> lines;
};

// The airport lookup's match list: the notes column and the rules of the
// record screen around it, its heading, and how closing it mends the
// screen (the rows cleared, the blanks on row 24, the frame drawn again).
struct LookupLook {
    bool ruled;  // the notes column, a rule on row 17 and the record's bottom rule
    std::string_view heading;
    int clearTo;
    int row24Blanks;
    int frameLeft, frameBottom, frameRight;
};

struct Style {
    std::string_view program;   // the command's name in messages
    std::string_view menuHelp;  // row 24 under a menu bar
    FieldColours field;
    bool formCapitals;          // a completed form's texts lose their trailing blanks and are capitals
    FormHelp formHelp;
    ErrorTrapLook errorTrap;
    std::string_view missingSettings;  // row 12 when PARM.OVL is missing
    bool greyAfterMissing;             // light grey on black after that message
    LookupLook lookup;
};

namespace looks {
inline constexpr int plannerHelpRows[] = {22, 23, 24};
inline constexpr int calculatorHelpRows[] = {20, 21, 22, 24, 25};
inline constexpr CentredLine plannerTrap[] = {{14, "Please report this error to Corvane Customer Support"}};
inline constexpr CentredLine calculatorTrap[] = {
    {14, "Please notify Corvane and document what you were doing"},
    {15, "when the error occurred. Please note Series & SKYCAL.EXE"},
    {16, "time and date stamps. We will send you a FREE update  "},
    {17, "if the error is due to software code problems.        "},
    {20, "Thank you..."},
};
}  // namespace looks

inline constexpr Style plannerStyle{
    .program = "skypln",
    .menuHelp = "Use TAB Key or SPACE Bar to Select - ENTER to Choose",
    .field = FieldColours::inverseNormal,
    .formCapitals = true,
    .formHelp = {.blankRows = looks::plannerHelpRows, .keysRow = 22, .keysColumn = 8, .cursorRow = 23,
                 .cursorColumn = 10, .acceptLine = "", .escapeLine = ""},
    .errorTrap = {.locksOff = false, .title = "Undetected Error =  ", .overflowTitle = "",
                  .lines = looks::plannerTrap},
    .missingSettings = "PARM.OVL File Missing. Run SKYUPD.EXE or SKYINS.EXE",
    .greyAfterMissing = false,
    .lookup = {.ruled = true,
               .heading = "RECORD # AIRPORT               ALTITUDE              PHONE",
               .clearTo = 22,
               .row24Blanks = 64,
               .frameLeft = 1,
               .frameBottom = 23,
               .frameRight = 79},
};

inline constexpr Style calculatorStyle{
    .program = "skycal",
    .menuHelp = "Use TAB Key or SPACE Bar to Select - ENTER to Execute",
    .field = FieldColours::blackOnYellow,
    .formCapitals = false,
    .formHelp = {.blankRows = looks::calculatorHelpRows, .keysRow = 20, .keysColumn = 11, .cursorRow = 21,
                 .cursorColumn = 10, .acceptLine = "Just enter RETurn to accept current data.",
                 .escapeLine = " Press ESCape to exit "},
    .errorTrap = {.locksOff = true, .title = "Undetected Error  ", .overflowTitle = "Undetected Error Overflow",
                  .lines = looks::calculatorTrap},
    .missingSettings = "PARM.OVL File Missing. Please run SKYINS.EXE",
    .greyAfterMissing = true,
    .lookup = {.ruled = false,
               .heading = "RECORD #      AIRPORT",
               .clearTo = 23,
               .row24Blanks = 79,
               .frameLeft = 5,
               .frameBottom = 21,
               .frameRight = 76},
};

// The running program's look (in the program state).
extern const Style*& style;

}  // namespace sky::toolkit
