#include "airports/namesearch.h"

#include <algorithm>
#include <optional>

#include "toolkit/words.h"

namespace sky::airports {

namespace {

// Number into record; a match goes to found.
void visit(const std::string& dir, std::string_view key, int16_t number, AirportRecord& record,
           const NameMatch& found) {
    if (!readAirportInto(dir, number, record)) return;
    if (record.airportName.compare(0, key.size(), key) == 0) found(number, record);
}

}  // namespace

void searchNames(const std::string& dir, std::string_view key, AirportRecord& record, const NameMatch& found,
                 const SearchStop& stop) {
    if (key.empty()) return;
    // The data files stay open for the search, once it has entries.
    std::optional<AirportSession> files;
    if (key[0] >= 'A' && key[0] <= 'Z') {
        LetterIndex index(dir, key[0]);
        if (index.last() >= 2) files.emplace(dir);
        for (int i = 2; i <= index.last(); ++i) {
            const int16_t number = index.entry(i);
            if (stop && stop()) return;
            visit(dir, key, number, record, found);
        }
        return;
    }
    const int last = recordIndexSize(dir);
    if (last >= 1) files.emplace(dir);
    for (int k = 1; k <= last; ++k) {
        if (stop && stop()) return;
        visit(dir, key, static_cast<int16_t>(k), record, found);
    }
}

std::string_view identOf(const AirportRecord& a) {
    const std::string_view notes = a.notes;
    return notes.substr(0, notes.find(' '));
}

std::vector<int16_t> searchIdent(const std::string& dir, std::string_view ident, AirportRecord& record,
                                 const SearchStop& stop) {
    std::vector<int16_t> found;
    if (ident.empty()) return found;
    auto same = [&](std::string_view held) {
        return held.size() == ident.size() && std::equal(held.begin(), held.end(), ident.begin(), [](char x, char y) {
                   return toolkit::upperCase(x) == toolkit::upperCase(y);
               });
    };
    const int last = recordIndexSize(dir);
    std::optional<AirportSession> files;
    if (last >= 1) files.emplace(dir);
    for (int k = 1; k <= last; ++k) {
        if (stop && stop()) break;
        if (readAirportInto(dir, k, record) && same(identOf(record))) found.push_back(static_cast<int16_t>(k));
    }
    return found;
}

}  // namespace sky::airports
