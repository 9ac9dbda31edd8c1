#include "flight/replay.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sky::flight {

namespace {

// "1799049024.849 " at the start of a line: the time, and the rest.
std::optional<double> leadingTime(std::string_view& line) {
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0) return std::nullopt;
    const std::string_view word = line.substr(0, blank);
    if (word.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
    line.remove_prefix(blank + 1);
    return v;
}

}  // namespace

std::vector<ReplayLine> readReplay(std::string_view bytes) {
    std::vector<ReplayLine> lines;
    std::optional<double> first;
    double untimed = -1, last = 0;
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        ReplayLine r;
        if (const auto t = leadingTime(line)) {
            if (!first) first = *t;
            r.received = *t;
            r.at = std::max(last, *t - *first);
        } else {
            if (line.size() > 6 && line[0] == '$' && line.substr(3, 3) == "RMC") ++untimed;
            r.at = std::max(last, std::max(0.0, untimed));
        }
        last = r.at;
        r.text = std::string(line);
        lines.push_back(std::move(r));
    }
    return lines;
}

}  // namespace sky::flight
