#include "toolkit/menu.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "common/keys.h"
#include "text/cp437.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/style.h"
#include "toolkit/stripblk.h"
#include "toolkit/window.h"

namespace sky::toolkit {

// --------------------------------------------------------------- MENUBAR

namespace {

// The bar of n items, label(k) giving item k (1..n). One body for every
// form, so that no form adds a call between the bar and its key wait.
template <class Label>
int menuBar(int n, Label label, const MenuSpec& spec, uint8_t normalAttr) {
    const std::string_view title = spec.title;
    const int row = spec.row;
    int column = spec.column;
    const uint8_t highlightAttr = spec.highlightAttr, titleAttr = spec.titleAttr;
    CENTERLINE(24, style->menuHelp);
    if (n == 0) return 0;
    if (column == 1) column = 2;
    if (!title.empty()) PRINTAT(row, column - 1, title, titleAttr);
    std::vector<size_t> widths;
    for (int k = 1; k <= n; ++k) widths.push_back(label(k).size());
    const std::vector<MenuPlace> places = menuPlaces(widths, spec);
    auto draw = [&](int k, uint8_t attr) {
        const MenuPlace& p = places[static_cast<size_t>(k - 1)];
        PRINTAT(p.row, p.col, label(k), attr);
    };
    for (int k = 1; k <= n; ++k) draw(k, normalAttr);
    int current = 1;
    draw(current, highlightAttr);
    for (;;) {
        platform::Key key = getKey();
        int previous = current;
        if (key.ascii == keys::ENTER) return current;
        if (key.ascii == keys::ESC) return 0;
        if (key.ascii == ' ' || key.ascii == keys::TAB) {
            ++current;
        } else if (key.scan == keys::DEL || key.ascii == keys::BACKSPACE) {
            --current;
        } else {
            if (key.extended()) continue;
            const char c = upperCase(static_cast<char>(key.ascii));
            if (c == '?') return current;
            for (int k = 1; k <= n; ++k)
                if (hotKeyOf(label(k)) == c && c != '\0') return k;
            continue;
        }
        if (current > n) current = 1;
        if (current < 1) current = n;
        draw(previous, normalAttr);
        draw(current, highlightAttr);
    }
}

// The bar by its spec.
template <class Label>
int menuBar(int n, Label label, const MenuSpec& spec) {
    return menuBar(n, label, spec, spec.normalAttr.value_or(normalAttr()));
}

}  // namespace

std::vector<MenuPlace> menuPlaces(const std::vector<size_t>& widths, const MenuSpec& spec) {
    const int n = static_cast<int>(widths.size());
    const int perRow = spec.perRow == 0 ? n : spec.perRow;
    int row = spec.row;
    int column = spec.column == 1 ? 2 : spec.column;
    column += static_cast<int>(spec.title.size());
    std::vector<MenuPlace> places;
    int x = column;
    for (int k = 1; k <= n; ++k) {
        if (k == perRow + 1) {
            ++row;
            x = column;
        }
        places.push_back({row, x - 1});
        x += static_cast<int>(widths[static_cast<size_t>(k - 1)]) + 1;
    }
    return places;
}

// The hot key: an item whose first two characters, leading blanks
// removed, are that one character (" Open..." or "O").
char hotKeyOf(std::string_view label) {
    std::string_view head = label.substr(0, 2);
    while (!head.empty() && head.front() == ' ') head.remove_prefix(1);
    return head.size() == 1 ? head[0] : '\0';
}

namespace {

// The item of that label, or nullptr.
const MenuItem* itemLabelled(const MenuTable& table, std::string_view label) {
    for (const MenuItem& item : table)
        if (item.label == label) return &item;
    return nullptr;
}

}  // namespace

std::string menuProblem(const MenuTable& table, const MenuSpec& spec, const Rect& within,
                        std::string_view escapeItem) {
    std::vector<size_t> widths;
    for (const MenuItem& item : table) widths.push_back(item.label.size());
    const std::vector<MenuPlace> places = menuPlaces(widths, spec);
    for (size_t k = 0; k < table.size(); ++k) {
        const std::string& label = table[k].label;
        const MenuPlace& p = places[k];
        if (p.row < within.top || p.row > within.bottom || p.col < within.left ||
            p.col + static_cast<int>(label.size()) - 1 > within.right)
            return "item \"" + label + "\" stands at row " + std::to_string(p.row) + ", columns " +
                   std::to_string(p.col) + "-" + std::to_string(p.col + static_cast<int>(label.size()) - 1) +
                   ", outside rows " + std::to_string(within.top) + "-" + std::to_string(within.bottom) +
                   ", columns " + std::to_string(within.left) + "-" + std::to_string(within.right);
        const char key = hotKeyOf(label);
        for (size_t j = 0; j < k && key != '\0'; ++j)
            if (hotKeyOf(table[j].label) == key)
                return "items \"" + table[j].label + "\" and \"" + label + "\" share the hot key " + key;
    }
    if (!escapeItem.empty() && !itemLabelled(table, escapeItem))
        return "no item \"" + std::string(escapeItem) + "\" for Escape";
    return {};
}

int MENUBAR(const std::vector<std::string>& items, const MenuSpec& spec) {
    return menuBar(
        static_cast<int>(items.size()), [&](int k) -> const std::string& { return items[static_cast<size_t>(k - 1)]; },
        spec);
}

const MenuItem* menuChoice(const MenuTable& table, const MenuSpec& spec) {
    const int choice = menuBar(
        static_cast<int>(table.size()),
        [&](int k) -> const std::string& { return table[static_cast<size_t>(k - 1)].label; }, spec);
    return choice >= 1 && choice <= static_cast<int>(table.size()) ? &table[static_cast<size_t>(choice - 1)] : nullptr;
}

namespace {

// The key of a label: the character after its first "<", or none.
char keyOf(std::string_view label) {
    const size_t at = label.find('<');
    return at + 1 < label.size() ? label[at + 1] : '\0';
}

}  // namespace

void runMenu(const MenuTable& table, const MenuRun& run) {
    if (const std::string problem = menuProblem(table, run.bar, run.within, run.escapeItem); !problem.empty())
        throw std::logic_error("menu " + std::string(run.name) + ": " + problem);
    const MenuItem* onEscape = run.escapeItem.empty() ? nullptr : itemLabelled(table, run.escapeItem);
    for (;;) {
        run.prepare();
        const MenuItem* item = menuChoice(table, run.bar);
        run.chosen();
        if (!item) item = onEscape;
        if ((item ? item->action() : run.escape()) == MenuNext::Leave) return;
    }
}

namespace {

// The labels of a line of key choices, gap blanks apart.
std::string keyLine(const MenuTable& table, int gap) {
    std::string line;
    for (const MenuItem& item : table) {
        if (!line.empty()) line.append(static_cast<size_t>(std::max(gap, 0)), ' ');
        line += item.label;
    }
    return line;
}

}  // namespace

std::string keyChoiceProblem(const MenuTable& table, const KeyChoiceRun& run) {
    const std::string line = keyLine(table, run.gap);
    // Where CENTERLINE puts it: a line of the screen's width or more from
    // column 1, cut there.
    const int width = static_cast<int>(std::min<size_t>(line.size(), screenCols));
    const int first = line.size() >= screenCols ? 1 : std::max((screenCols - width) / 2, 1);
    const int last = first + width - 1;
    const Rect& w = run.within;
    if (run.row < w.top || run.row > w.bottom || first < w.left || last > w.right)
        return "the line \"" + line + "\" stands at row " + std::to_string(run.row) + ", columns " +
               std::to_string(first) + "-" + std::to_string(last) + ", outside rows " + std::to_string(w.top) + "-" +
               std::to_string(w.bottom) + ", columns " + std::to_string(w.left) + "-" + std::to_string(w.right);
    for (size_t k = 0; k < table.size(); ++k) {
        const char key = keyOf(table[k].label);
        for (size_t j = 0; j < k && key != '\0'; ++j)
            if (keyOf(table[j].label) == key)
                return "items \"" + table[j].label + "\" and \"" + table[k].label + "\" share the key " + key;
    }
    return {};
}

const MenuItem* keyChoice(const MenuTable& table, const KeyChoiceRun& run) {
    if (const std::string problem = keyChoiceProblem(table, run); !problem.empty())
        throw std::logic_error("key choices " + std::string(run.name) + ": " + problem);
    std::string keys;
    for (const MenuItem& item : table)
        if (keyOf(item.label) != '\0') keys += keyOf(item.label);
    CENTERLINE(run.row, keyLine(table, run.gap));
    const char key = KEYIN(keys);
    for (const MenuItem& item : table)
        if (keyOf(item.label) == key) return &item;
    return nullptr;
}

// -------------------------------------------------------------- PICKFILE

namespace {

constexpr size_t maxEntries = 1000;

struct Entry {
    std::string key;   // the 12 characters listed and sorted
    std::string name;  // what a choice returns
};

bool wildMatch(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        for (size_t i = 0; i <= name.size(); ++i)
            if (wildMatch(pattern.substr(1), name.substr(i))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern[0] != '?' &&
        std::toupper(static_cast<unsigned char>(pattern[0])) != std::toupper(static_cast<unsigned char>(name[0])))
        return false;
    return wildMatch(pattern.substr(1), name.substr(1));
}

// DOS rules on top of the plain match: "*.*" takes every name, and a
// pattern ending in "." takes names without an extension.
bool dosMatch(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*" || pattern == "*") return true;
    if (!pattern.empty() && pattern.back() == '.' && name.find('.') == std::string_view::npos)
        return wildMatch(pattern.substr(0, pattern.size() - 1), name);
    return wildMatch(pattern, name);
}

// A name shortened to DOS form for the list: at most 8 characters before
// the extension and 3 after it; a longer part ends in "~".
std::string listKey(const std::string& name, bool directory) {
    std::string base = name, ext;
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) {
        base = name.substr(0, dot);
        ext = name.substr(dot + 1);
    }
    std::replace(base.begin(), base.end(), '.', '_');
    if (base.size() > 8) base = base.substr(0, 7) + "~";
    if (ext.size() > 3) ext = ext.substr(0, 2) + "~";
    std::string key = ext.empty() ? base : base + "." + ext;
    if (directory) {
        if (key.size() < 12)
            key += '\\';
        else
            key.back() = '\\';
    }
    key.resize(12, ' ');
    return key;
}

std::vector<Entry> collect(const std::string& pattern, int searchAttr) {
    size_t slash = pattern.find_last_of("\\/");
    std::string dir = slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
    std::string wild = slash == std::string::npos ? pattern : pattern.substr(slash + 1);
    std::string hostDir = dir.empty() ? "." : hostPath(dir);
    std::vector<Entry> entries;
    DIR* d = ::opendir(hostDir.c_str());
    if (!d) return entries;
    const bool hidden = searchAttr & 2, system = searchAttr & 4, directories = searchAttr & 16;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        if (name[0] == '.' && !hidden) continue;
        if (!dosMatch(wild, name)) continue;
        struct stat st {};
        if (::stat((hostDir + "/" + name).c_str(), &st) != 0) continue;
        bool isDir = S_ISDIR(st.st_mode);
        if (isDir && !directories) continue;
        if (!isDir && !S_ISREG(st.st_mode) && !system) continue;
        // A UTF-8 name is listed by its code page 437 characters.
        entries.push_back({listKey(text::fileNameCp437(name), isDir), isDir ? name + "\\" : name});
    }
    ::closedir(d);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.name < b.name;
    });
    if (entries.size() > maxEntries) entries.resize(maxEntries);
    return entries;
}

// The line shown for an entry: the name part padded to 8, ".", then the
// extension; a name without a "." is shown as it is. A directory marker
// after an extension takes a blank of the padding, so it stays in the 12.
std::string displayText(const std::string& key) {
    std::string t = STRIPBLK(key);
    if (t == " ") t.clear();
    size_t dot = t.find('.');
    if (dot != std::string::npos) {
        std::string base = t.substr(0, dot), rest = t.substr(dot);
        size_t room = rest.size() < 12 ? 12 - rest.size() : 0;
        base.resize(std::max(base.size(), std::min<size_t>(8, room)), ' ');
        t = base + rest;
    }
    t.resize(12, ' ');
    return t;
}

// The colours of a pick list, its spec's or the defaults.
struct PickColours {
    uint8_t list, normal, highlight;
};

std::string pickFile(const PickSpec& spec, const PickColours& colours) {
    const int top = spec.top, left = spec.left, bottom = spec.bottom;
    const uint8_t listColour = colours.list, normalAttr = colours.normal, highlightAttr = colours.highlight;
    // The list's window: 12 names wide between its frame's sides.
    const Rect list{top, left, bottom, left + 13};
    std::vector<Entry> entries = collect(spec.pattern, spec.searchAttr);
    const int count = static_cast<int>(entries.size());
    const int H = bottom - top + 1;
    int first = 1;
    int cursor = count > 0 ? 1 : 0;

    ScreenBuffer saved;
    SAVESCREEN(saved, list.grow(1));
    int fg = (listColour & 15) + ((listColour & 128) ? 16 : 0);
    int bg = (listColour >> 4) & 7;
    WINDOW({.box = list,
            .fg = fg,
            .bg = bg,
            .titleFg = Color::white,
            .title = spec.title});
    moveCursor(17, 30);
    printLine("Use \x18 \x19 to select \x11\xC4\xC4\xD9 to choose");
    moveCursor(18, 34);
    printLine("PgUp-PgDn scrolls window");

    auto show = [&] {
        for (int w = 1; w <= H; ++w) {
            int i = first + w - 1;
            std::string text = i <= count ? displayText(entries[static_cast<size_t>(i - 1)].key) : std::string(12, ' ');
            PRINTAT(top + w - 1, left, " " + text + " ", w == cursor ? highlightAttr : normalAttr);
        }
    };

    std::string name;
    for (;;) {
        show();
        platform::Key k = getKey();
        const uint8_t a = k.ascii, s = k.extended() ? k.scan : 0;
        if (a == keys::ESC) break;
        if (a == keys::ENTER) {
            if (count > 0 && first + cursor - 1 <= count) {
                name = entries[static_cast<size_t>(first + cursor - 2)].name;
                break;
            }
        } else if (s == keys::UP || a == keys::CTRL_E) {
            if (cursor > 1)
                --cursor;
            else if (first > 1)
                --first;
        } else if (s == keys::DOWN || a == keys::CTRL_X) {
            if (cursor < H && first + cursor - 1 < count)
                ++cursor;
            else if (first + H - 1 < count)
                ++first;
        } else if (s == keys::PGUP || a == keys::CTRL_R) {
            first = first > H ? first - H : 1;
        } else if (s == keys::PGDN || a == keys::CTRL_C) {
            if (count > 0) {
                first = first + H < count ? first + H : std::max(count - H + 1, 1);
                if (first > count) first = count;
                if (first + cursor - 1 > count) cursor = count - first + 1;
            }
        } else if (s == keys::HOME) {
            first = 1;
            cursor = count > 0 ? 1 : 0;
        } else if (s == keys::END) {
            first = std::max(count - H + 1, 1);
            cursor = count > 0 ? 1 : 0;
        }
    }
    RESTSCREEN(saved, list.grow(1));
    return name;
}

}  // namespace

std::string PICKFILE(const PickSpec& spec) {
    const auto textByte = static_cast<uint8_t>(normal.text);
    return pickFile(spec, {.list = spec.listColour.value_or(textByte),
                           .normal = spec.normalAttr.value_or(normalAttr()),
                           .highlight = spec.highlightAttr.value_or(textByte)});
}

}  // namespace sky::toolkit
