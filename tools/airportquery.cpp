#include "tools/airportquery.h"

#include <algorithm>

#include "settings/settings.h"
#include "tools/cli.h"

namespace sky::util {

using namespace airports;

void useAirportDir(const std::vector<std::string>& words, size_t at) {
    if (words.size() > at && !isDirectory(words[at])) fail("no directory " + words[at]);
    config::settings.airportPath = words.size() > at ? dirPrefix(words[at]) : settingDefault(4);
}

std::string whereAirports() {
    return config::settings.airportPath.empty() ? std::string("the current directory") : config::settings.airportPath;
}

std::string_view identOf(const AirportRecord& a) {
    std::string_view notes = a.notes;
    const size_t start = notes.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    notes.remove_prefix(start);
    return notes.substr(0, notes.find(' '));
}

bool sameLetters(std::string_view a, std::string_view b) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return upper(x) == upper(y); });
}

std::vector<int> findIdent(std::string_view ident, int last) {
    std::vector<int> found;
    if (ident.empty()) return found;
    AirportSession files;
    for (int k = 1; k <= last; ++k) {
        READAIRPORT(k);
        if (!noSuchAirport && sameLetters(identOf(currentAirport), ident)) found.push_back(k);
    }
    return found;
}

int recordIndexSize() {
    std::string bytes;
    if (!readFile(airportFile("RECORD.IDX"), bytes)) return 0;
    return static_cast<int>(std::min<size_t>(bytes.size() / 2, 32767));
}

int lookupAirport(const std::string& word) {
    if (word.empty()) usage("an airport is a number or an ident");
    const bool number = word.find_first_not_of("0123456789") == std::string::npos;
    int n = 0;
    if (number) {
        n = intArg(word, "the airport number", 1, 32767);
    } else {
        std::vector<int> found = findIdent(word, recordIndexSize());
        if (found.empty()) fail("no airport with the ident " + word);
        n = found.front();
    }
    READAIRPORT(n);
    if (noSuchAirport) fail("no airport number " + word + " in " + whereAirports());
    return n;
}

}  // namespace sky::util
