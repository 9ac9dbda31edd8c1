// The menu bar and the file pick list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/screen.h"

namespace sky::toolkit {

// A menu bar by name. The first item starts at row, column; perRow items
// fill the first row and the rest go on below it (0: all on one row). A
// title, when given, stands before the items in titleAttr. Colours left
// out are read when the bar is drawn.
struct MenuSpec {
    int row = 1, column = 1;
    int perRow = 0;
    std::string title{};
    std::optional<uint8_t> normalAttr{};  // left out: the normal colours
    uint8_t highlightAttr = 0x70;         // black on light grey
    uint8_t titleAttr = 0x07;             // light grey on black
};

// Returns the chosen item 1..n, or 0 for Esc.
int MENUBAR(const std::vector<std::string>& items, const MenuSpec& spec);

// A menu as a table: each item's label, in the order shown, and what
// choosing it does. The action says whether the menu goes on or its
// caller returns.
enum class MenuNext { Stay, Leave };
struct MenuItem {
    std::string label;
    std::function<MenuNext()> action;
};
using MenuTable = std::vector<MenuItem>;

// The bar of the table's labels; the chosen item, or nullptr for Esc.
const MenuItem* menuChoice(const MenuTable& table, const MenuSpec& spec);
// Where each item of a bar stands (its row and first column), for the
// widths of its labels.
struct MenuPlace {
    int row, col;
};
std::vector<MenuPlace> menuPlaces(const std::vector<size_t>& widths, const MenuSpec& spec);

// The hot key of a label: its first character after one leading blank
// (" Open " is O; a label without the blank has none), or '\0'.
char hotKeyOf(std::string_view label);

// What is wrong with a menu bar in the window interior it stands in: an
// item past its right edge or below its bottom row, a hot key that two
// items share (the second could never be chosen by it), or an item named
// for Escape that the table does not have. Empty when nothing is.
std::string menuProblem(const MenuTable& table, const MenuSpec& spec, const Rect& within,
                        std::string_view escapeItem = {});

// A menu shown until a choice leaves it. Before each choice prepare draws
// what the bar stands on; after it chosen runs (for Esc too), then the
// item's action; Esc runs the action of the item it names (escapeItem, a
// label of the table) or, naming none, escape. Returns when one of them
// says Leave. A bar that does not fit within, two items with one hot key
// or an escapeItem the table lacks is a fault of the table: runMenu
// throws std::logic_error with its name.
struct MenuRun {
    std::string_view name;  // the table's, for its faults
    Rect within;            // the window interior the bar stands in
    MenuSpec bar;
    std::string_view escapeItem{};
    std::function<void()> prepare = [] {};
    std::function<void()> chosen = [] {};
    std::function<MenuNext()> escape = [] { return MenuNext::Stay; };
};
void runMenu(const MenuTable& table, const MenuRun& run);
// A line of key choices: each label holds its key in angle brackets
// ("<C>hain Calculator"). The labels, `gap` blanks apart, centred on row
// in the current colour; then the item of the key typed (upper case).
struct KeyChoiceRun {
    std::string_view name;  // the table's, for its faults
    Rect within;            // the window interior the line stands in
    int row = 1;
    int gap = 4;
};
// What is wrong with a line of key choices: the line past the window
// interior, or a key that two items share. Empty when nothing is.
std::string keyChoiceProblem(const MenuTable& table, const KeyChoiceRun& run);
// Such a fault of the table throws std::logic_error with its name.
const MenuItem* keyChoice(const MenuTable& table, const KeyChoiceRun& run);

// What PICKFILE lists besides plain files: the bits of searchAttr.
namespace listed {
inline constexpr int hidden = 2, system = 4, volume = 8, directories = 16;
inline constexpr int all = hidden | system | volume | directories;
}  // namespace listed

// A file pick list by name: the names matching pattern (a directory and a
// wild card), listed in a double-framed window 12 wide from row top to
// row bottom at column left. Colours left out are read when it is drawn.
struct PickSpec {
    std::string pattern{};
    int searchAttr = listed::all;
    int top = 4, left = 4, bottom = 20;
    std::optional<uint8_t> listColour{};     // the frame; left out: the text colour byte
    std::optional<uint8_t> normalAttr{};     // the names; left out: the normal colours
    std::optional<uint8_t> highlightAttr{};  // the name at the cursor; left out: the text colour byte
    std::string title{};
};

// Returns the chosen name (no directory, no trailing blanks), or "" for Esc.
std::string PICKFILE(const PickSpec& spec);

}  // namespace sky::toolkit
