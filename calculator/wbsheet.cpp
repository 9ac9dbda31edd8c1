#include "calculator/wbsheet.h"

#include <cmath>
#include <vector>

#include "airports/airportfile.h"
#include "calculator/aircraft.h"
#include "calculator/calc4.h"
#include "settings/settings.h"
#include "toolkit/form.h"
#include "toolkit/input.h"
#include "toolkit/menu.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace sky::calc {

using namespace toolkit;

// ------------------------------------------------------------ the screens

namespace {

// The loading inputs of sheetFields, in walking order: fuel, CG arm,
// payload, empty weight (a table with other than four does not build).
constexpr std::array<SheetField, 4> sheetInputs = [] {
    std::array<SheetField, 4> inputs{};
    size_t n = 0;
    for (const SheetField& f : sheetFields)
        if (f.editWidth > 0) inputs.at(n++) = f;
    if (n != inputs.size()) throw "four loading inputs";
    return inputs;
}();

// The computed lines: each label at lineCol, and its weight and moment
// texts in the two columns to the right.
constexpr int lineCol = 40;
struct SheetTexts {
    std::string weight, moment;
};
template <class W, class M>
SheetTexts printed(W weight, M moment) {
    return {NumPrint(weight), NumPrint(moment)};
}
struct SheetLine {
    std::string_view label;
    int row;
    SheetTexts (*texts)(const SheetValues&);
};
const SheetLine sheetLines[] = {
    {"EMPTY WEIGHT = ", 5, [](const SheetValues& v) { return printed(v.emptyWeight, v.emptyMoment); }},
    {"FUEL WEIGHT  = ", 6, [](const SheetValues& v) { return printed(v.fuelWeight, v.fuelMoment); }},
    {"PASS/CARGO   = ", 7, [](const SheetValues& v) { return printed(v.payload, v.payloadMoment); }},
    {"RAMP WEIGHT  = ", 8, [](const SheetValues& v) { return printed(v.rampWeight, v.rampMoment); }},
    {"LESS RUNUP   = ", 9, [](const SheetValues& v) { return printed(v.runupFuel, v.runupMoment); }},
    // Under "TAKEOFF": the moment to five characters.
    {"TOTALS       = ", 12,
     [](const SheetValues& v) { return SheetTexts{NumPrint(v.takeoffWeight), NumText(v.takeoffMoment).substr(0, 5)}; }},
};

uint8_t labelAttr() { return ATTRIB(Color::yellow, Color::black); }
uint8_t valueAttr() { return ATTRIB(Color::white, Color::black); }

void label(int row, int col, std::string_view text) { PRINTAT(row, col, text, labelAttr()); }

// ------------------------------------------------------------- the frame

// The sheet's frame and the frame of its menu bar.
constexpr Rect sheetBox{.top = 2, .left = 2, .bottom = 16, .right = 79};
constexpr Rect menuBox{.top = 18, .left = 1, .bottom = 23, .right = 79};

void drawFrame() {
    clearScreen();
    BOXFRAME(menuBox, 0);
    BOXFRAME(sheetBox, 0);
    for (const SheetField& f : sheetFields) label(f.row, f.col, f.label);
    label(3, 45, "WEIGHTS (lbs)");
    label(3, 62, "MOMENT (in/lbs)");
    label(4, 4, std::string(74, '\xC4'));
    for (const SheetLine& line : sheetLines) label(line.row, lineCol, line.label);
    label(10, lineCol, std::string(35, '\xC4'));
    label(11, lineCol, "TAKEOFF");
    PAINTAT(sheetBox.interior(), labelAttr());
}

// --------------------------------------------------------------- values

// A number at its column. What an earlier number left in the cells up to
// `room` (cells in the values' colours) is emptied first, so that a shorter
// number leaves nothing of a longer one behind; other texts there stay.
void value(const std::string& text, int row, int col, int room) {
    for (int c = col; c < col + room && c <= screenCols; ++c) {
        auto& cell = screen.cells[row - 1][c - 1];
        if (cell.attr == valueAttr()) cell.ch = ' ';
    }
    PRINTAT(row, col, text, valueAttr());
}

constexpr int weightCol = 55, momentCol = 68, valueRoom = 10;

void pair(int row, const std::string& weight, const std::string& moment) {
    value(weight, row, weightCol, valueRoom);
    value(moment, row, momentCol, valueRoom);
}

// ----------------------------------------------------------- the choices

void pathError() {
    clearScreen();
    TONE(tones::fault);
    CENTERLINE(12, "Your AIRCRAFT directory PATH is incorrect.");
    PAUSE(1);
}

// The field of the aircraft a sheet line shows (its record field, from 1).
std::string& fieldOf(AircraftFields& aircraft, int recordField) {
    return aircraft[static_cast<size_t>(recordField - 1)];
}

void editSheet(AircraftFields& aircraft) {
    std::vector<FormField> form;
    for (const SheetField& f : sheetInputs) form.push_back({f.valueCol(), f.row, f.editWidth});
    FormResult r = FORMEDIT(form);
    if (!r.completed) {
        // The record is unchanged: what was typed goes, and SHOWSHEET
        // draws the record's texts again.
        for (const FormField& f : form) label(f.row, f.column, std::string(static_cast<size_t>(f.width), ' '));
        return;
    }
    for (size_t i = 0; i < sheetInputs.size(); ++i) fieldOf(aircraft, sheetInputs[i].recordField) = r.texts[i];
}

// " Aircraft Module ": the aircraft data base program in place of the
// calculator. Returns when it is not there (false) or could not be started
// (true).
bool handOverFailed(const config::Settings& settings) {
    const std::string program = settings.suitePath + "SKYACF.EXE";
    if (!FILEEXISTS(program)) {
        TONE(tones::faultShort);
        return false;
    }
    handOver(program, settings.pilotFirstName + ", we are loading AIRCRAFT DATA BASE Module");
    TONE(tones::faultShort);
    return true;
}

}  // namespace

void SHOWSHEET(const AircraftFields& aircraft) {
    auto field = [&](int recordField) -> const std::string& {
        return aircraft[static_cast<size_t>(recordField - 1)];
    };
    for (const SheetField& f : sheetFields) PRINTAT(f.row, f.valueCol(), field(f.recordField), valueAttr());
    const SheetValues v = sheetValues(field(sheetInputs[0].recordField), field(sheetInputs[1].recordField),
                                      field(sheetInputs[2].recordField), field(sheetInputs[3].recordField));
    for (const SheetLine& line : sheetLines) {
        const SheetTexts t = line.texts(v);
        pair(line.row, t.weight, t.moment);
    }
}

void PICKAIRCRAFT(AircraftFields& aircraft, const config::Settings& settings) {
    CENTERLINE(20, std::string(74, ' '));
    CENTERLINE(19, "Please enter the aircraft record number");
    CENTERLINE(20, "This will load the aircraft data into the calculator.");
    const int row = screen.row, col = screen.col;
    // The entry and its arrow stay inside the box, whose frame is column 79.
    const size_t room = col < 78 ? static_cast<size_t>(78 - col) : 0;
    int number = 0;
    for (;;) {
        moveCursor(row, col);
        std::string entry = LINEIN(room);
        // What was typed goes from the line again: the menu bar comes back
        // there, or a new entry starts in its place.
        for (size_t i = 0; i <= entry.size(); ++i) {
            long at = (row - 1) * static_cast<long>(screenCols) + (col - 1) + static_cast<long>(i);
            if (at < screenRows * screenCols)
                PRINTAT(static_cast<int>(at / screenCols) + 1, static_cast<int>(at % screenCols) + 1, " ",
                        normalAttr());
        }
        if (entry.empty()) return;
        DigitsResult d = DIGITSONLY(entry);
        // There is no aircraft 0: refused like a number with a letter in it.
        if (!d.notNumber && d.number > 0) {
            number = d.number;
            break;
        }
        ringBell();
    }
    const AircraftLoad loaded = loadAircraft(settings.aircraftPath, number);
    switch (loaded.status) {
        case AircraftRead::PathError: pathError(); return;
        case AircraftRead::NoAircraft: return;
        case AircraftRead::Loaded: break;
    }
    aircraft = loaded.fields;
    for (int r : {19, 20, 24}) CENTERLINE(r, std::string(60, ' '));
}

void WBSHEET(AircraftFields& aircraft, const config::Settings& settings) {
    Notice notice;
    // A choice drawn over the sheet, which comes back as it was.
    auto overSheet = [](auto choice) {
        ScreenBuffer saved;
        SAVESCREEN(saved, fullScreen);
        choice();
        RESTSCREEN(saved, fullScreen);
        return MenuNext::Stay;
    };
    const MenuTable menu = {
        {" Select Aircraft ",
         [&] {
             PICKAIRCRAFT(aircraft, settings);
             SHOWSHEET(aircraft);
             return MenuNext::Stay;
         }},
        {" Edit Data ",
         [&] {
             editSheet(aircraft);
             SHOWSHEET(aircraft);
             return MenuNext::Stay;
         }},
        {" Calculator ", [&] { return overSheet(CALCMENU); }},
        {" Aircraft Module ",
         [&] {
             bool failed = false;
             overSheet([&] { failed = handOverFailed(settings); });
             if (failed) notice.show(" SKYACF.EXE cannot be started ", normalAttr());
             return MenuNext::Stay;
         }},
        {" Menu ", [] { return MenuNext::Leave; }},
    };
    normalColours();
    drawFrame();
    runMenu(menu, {.name = "the loading sheet's menu",
                   .within = menuBox.interior(),
                   .bar = {.row = 20, .column = 7},
                   .prepare =
                       [] {
                           normalColours();
                           for (int r : {19, 20, 21, 22, 24}) CENTERLINE(r, std::string(60, ' '));
                           SETLOCKS(false, false, false, false);
                       },
                   .chosen = [&] { notice.clear(); },
                   .escape =
                       [] {
                           TONE(tones::refusalLong);
                           return MenuNext::Stay;
                       }});
}

}  // namespace sky::calc
