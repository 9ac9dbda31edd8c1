// Airports from a simulator's apt.dat into the airport database.
#include <algorithm>
#include <cstdio>
#include <numeric>

#include "tools/aptdat.h"
#include "tools/cli.h"
#include "tools/simdata.h"

namespace sky::util {

bool isSimDataFile(const std::string& path) {
    try {
        FileLines lines(path);
        lines.glanceOnly();
        std::string_view first;
        if (!lines.next(first) || lines.tooLong()) return false;
        if (first.substr(0, 3) == "\xEF\xBB\xBF") first.remove_prefix(3);
        while (!first.empty() && (first.back() == ' ' || first.back() == '\t')) first.remove_suffix(1);
        if (first == "I" || first == "A") return true;
        // An empty first line, then the version: "810 Version".
        std::string_view second;
        if (!first.empty() || !lines.next(second) || lines.tooLong()) return false;
        std::vector<std::string_view> words;
        splitWords(second, words);
        long version = 0;
        return words.size() >= 2 && intWord(words[0], version) && words[1] == "Version";
    } catch (const DatError&) {
        return false;  // the CSV reader says what is wrong with it
    }
}

airports::ImportResult importAptDat(const std::string& path, bool strict, bool quiet) {
    AptRead read;
    try {
        FileLines lines(path);
        DatRows rows(lines);
        read = readAptRows(rows, strict);
    } catch (const DatError& e) {
        fail(fileShown(path) + ": " + e.what());
    }
    airports::ImportResult result;
    result.closed = read.closed;
    for (const DatProblem& p : read.problems)
        if (p.skipped) result.malformed.emplace_back(static_cast<int>(p.line), p.what);
    constexpr size_t problemsShown = 50;
    for (size_t i = 0; i < read.problems.size() && i < problemsShown; ++i)
        warn(fileShown(path) + ": " + read.problems[i].message() + (read.problems[i].skipped ? " (skipped)" : ""));
    if (read.problems.size() > problemsShown)
        warn(fileShown(path) + ": " + std::to_string(read.problems.size() - problemsShown) + " more lines skipped");
    for (const AptAirport& a : read.airports) {
        std::string why;
        std::optional<airports::AirportRecord> r = airports::importRecord(a.airport, why);
        if (!r) {
            result.skipped.push_back("line " + std::to_string(a.line) + ": " + a.airport.ident + " " + a.airport.name +
                                     ": " + why);
            continue;
        }
        result.records.push_back(std::move(*r));
        result.rank.push_back(aptRank(a));
    }
    if (!quiet)
        for (const std::string& s : result.skipped) warn(fileShown(path) + ": skipped " + s);
    if (result.records.empty()) fail(fileShown(path) + ": no row gives an airport the map can hold (" + importSummary(result) + ")");
    return result;
}

size_t cutToLimit(airports::ImportResult& result) {
    if (result.records.size() <= maxAirports) return 0;
    std::vector<size_t> order(result.records.size());
    std::iota(order.begin(), order.end(), 0);
    auto rank = [&](size_t i) { return i < result.rank.size() ? result.rank[i] : 0; };
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) { return rank(x) < rank(y); });
    order.resize(maxAirports);
    std::sort(order.begin(), order.end());
    const size_t cut = result.records.size() - maxAirports;
    std::vector<airports::AirportRecord> kept;
    std::vector<int> ranks;
    kept.reserve(maxAirports);
    for (size_t i : order) {
        kept.push_back(std::move(result.records[i]));
        ranks.push_back(rank(i));
    }
    result.records = std::move(kept);
    result.rank = std::move(ranks);
    return cut;
}

}  // namespace sky::util
