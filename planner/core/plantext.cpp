#include "planner/plantext.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <optional>
#include <vector>

#include "navigation/single.h"
#include "planner/planfields.h"
#include "text/cp437.h"
#include "toolkit/errors.h"
#include "toolkit/items.h"
#include "toolkit/numtext.h"

namespace sky::planner {

using namespace toolkit;

namespace {

// The longest text item a plan file may hold.
constexpr size_t maxItemLength = 255;

// The ten texts of an airport line, in file order.
template <class Airport> auto airportTexts(Airport& a) {
    return std::array{&a.recordText, &a.airportName, &a.altitude, &a.vor, &a.spare,
            &a.atis,       &a.activeRunway, &a.longitudeText, &a.latitudeText, &a.state};
}

// A text item. A double quote would end the item early and a line end,
// NUL or Ctrl-Z would end the line or the file: they cannot be held, so a
// quote is written as an apostrophe and the others as blanks.
std::string textItem(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"')
            c = '\'';
        else if (c == '\r' || c == '\n' || c == '\0' || c == '\x1A')
            c = ' ';
        out += c;
    }
    out += '"';
    return out;
}

void airportLine(std::string& out, const PlanAirport& a) {
    const char* comma = "";
    for (const std::string* text : airportTexts(a)) {
        out += comma + textItem(*text);
        comma = ",";
    }
    out += "\r\n";
}

// A number of the extension lines: the shortest text that reads back as
// the same double.
std::string exactNumber(double v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::optional<double> exactValue(std::string_view text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int> checkpointNumber(std::string_view text, const FlightPlan& plan) {
    int k = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), k);
    if (ec != std::errc() || end != text.data() + text.size() || k < 1 || k > plan.checkpointCount) return std::nullopt;
    return k;
}

// The positions line: the checkpoint's number, its latitude and its
// longitude, for each checkpoint whose place is known.
std::vector<std::string> positionItems(const FlightPlan& plan, int written) {
    std::vector<std::string> items;
    for (int i = 1; i <= written; ++i)
        if (const auto& at = plan.checkpoints[static_cast<size_t>(i)].position) {
            items.push_back(std::to_string(i));
            items.push_back(exactNumber(at->lat));
            items.push_back(exactNumber(at->lon));
        }
    return items;
}

bool readPositions(FlightPlan& plan, const std::vector<std::string>& items) {
    if (items.size() % 3 != 0) return false;
    for (size_t i = 0; i < items.size(); i += 3) {
        const auto k = checkpointNumber(items[i], plan);
        const auto lat = exactValue(items[i + 1]), lon = exactValue(items[i + 2]);
        if (!k || !lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) return false;
        plan.checkpoints[static_cast<size_t>(*k)].position = GeoPosition{*lat, *lon};
    }
    return true;
}

// "2027-01-03T22:42:52Z" for Unix seconds, and back.
std::string isoText(int64_t utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    char buf[32];
    if (!gmtime_r(&t, &tm) || std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm) == 0) return "0";
    return buf;
}

std::optional<int64_t> isoValue(std::string_view s) {
    int v[6] = {};
    const size_t at[6] = {0, 5, 8, 11, 14, 17}, len[6] = {4, 2, 2, 2, 2, 2};
    if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':' || s[19] != 'Z')
        return std::nullopt;
    for (int i = 0; i < 6; ++i) {
        auto [end, ec] = std::from_chars(s.data() + at[i], s.data() + at[i] + len[i], v[i]);
        if (ec != std::errc() || end != s.data() + at[i] + len[i]) return std::nullopt;
    }
    if (v[1] < 1 || v[1] > 12 || v[2] < 1 || v[2] > 31 || v[3] > 23 || v[4] > 59 || v[5] > 60) return std::nullopt;
    std::tm tm{};
    tm.tm_year = v[0] - 1900;
    tm.tm_mon = v[1] - 1;
    tm.tm_mday = v[2];
    tm.tm_hour = v[3];
    tm.tm_min = v[4];
    tm.tm_sec = v[5];
    return static_cast<int64_t>(timegm(&tm));
}

// The actuals line: 0 and the takeoff's time, then the number and the
// time of each checkpoint passed.
std::vector<std::string> actualItems(const FlightPlan& plan, int written) {
    std::vector<std::string> items;
    if (!plan.takeoffUtc) return items;
    items = {"0", isoText(*plan.takeoffUtc)};
    for (int i = 1; i <= written; ++i)
        if (const auto& at = plan.checkpoints[static_cast<size_t>(i)].passedUtc) {
            items.push_back(std::to_string(i));
            items.push_back(isoText(*at));
        }
    return items;
}

bool readActuals(FlightPlan& plan, const std::vector<std::string>& items) {
    if (items.size() % 2 != 0) return false;
    for (size_t i = 0; i < items.size(); i += 2) {
        const auto at = isoValue(items[i + 1]);
        const auto k = items[i] == "0" ? std::optional<int>(0) : checkpointNumber(items[i], plan);
        if (!k || !at) return false;
        if (*k == 0)
            plan.takeoffUtc = *at;
        else
            plan.checkpoints[static_cast<size_t>(*k)].passedUtc = *at;
    }
    return true;
}

// Lines a later layout added after the checkpoints (and the added texts'
// line), each led by its quoted tag. A reader of an older layout stops
// before them; this reader takes each by its tag and passes over a tag it
// does not know. A line is written only when it has items.
struct ExtensionLine {
    std::string_view tag;
    std::vector<std::string> (*items)(const FlightPlan& plan, int written);
    bool (*read)(FlightPlan& plan, const std::vector<std::string>& items);  // false: damaged
};
constexpr ExtensionLine extensionLines[] = {
    {.tag = "POSITIONS", .items = positionItems, .read = readPositions},
    {.tag = "ACTUALS", .items = actualItems, .read = readActuals},
};

// Whether the data left begins with a tagged line: a file written before
// the form gained its added fields has no line of their texts, and its
// tagged lines follow the checkpoints at once.
bool atTaggedLine(std::string_view rest) {
    const size_t start = rest.find_first_not_of(" \r\n");
    if (start == std::string_view::npos) return false;
    rest.remove_prefix(start);
    for (const ExtensionLine& known : extensionLines) {
        const std::string quoted = "\"" + std::string(known.tag) + "\"";
        if (rest.substr(0, quoted.size()) == quoted &&
            (rest.size() == quoted.size() || rest.find_first_of(",\r\n", quoted.size()) == quoted.size()))
            return true;
    }
    return false;
}

// The items of one line of the data, the line end not included.
std::vector<std::string> lineItems(std::string_view line) {
    std::vector<std::string> items;
    ItemReader in(line, maxItemLength);
    while (!in.atEnd()) items.push_back(in.item());
    return items;
}

}  // namespace

std::string planFileName(const FlightPlan& plan) {
    std::string name = plan.departure.airportName.substr(0, 3) + "-" + plan.destination.airportName.substr(0, 3);
    for (char& c : name)
        if (c == '/' || c == '\\' || c == '\0') c = '_';
    if (name[0] == '.') name[0] = '_';
    return text::toUtf8(name + ".FPN");
}

std::string planFileText(const FlightPlan& plan, PlanFormTable table) {
    const FlightPlan& p = plan;
    std::string out;
    airportLine(out, p.departure);
    airportLine(out, p.destination);
    out += NumBare(p.groundSpeed);
    for (const std::string* text : planFileTexts(p, table)) out += "," + textItem(*text);
    out += "\r\n";
    out += textItem(p.takeoffName) + "\r\n";
    // The list stops at the first checkpoint without a distance.
    const int count = std::clamp(p.checkpointCount, 0, maxCheckpoints);
    std::string checkpoints;
    int written = 0;
    for (int i = 1; i <= count; ++i, ++written) {
        const Checkpoint& c = p.checkpoints[static_cast<size_t>(i)];
        if (c.legDistance == 0) break;
        checkpoints += textItem(c.pointName) + "," + NumBare(c.legDistance) + "\r\n";
    }
    // Texts added to the form after the layout was fixed follow on a line
    // of their own when there is one to keep, then the extension lines.
    std::string extensions;
    for (const ExtensionLine& line : extensionLines) {
        const std::vector<std::string> items = line.items(p, written);
        if (items.empty()) continue;
        extensions += textItem(line.tag);
        for (const std::string& item : items) extensions += "," + item;
        extensions += "\r\n";
    }
    const auto added = planItemTexts(p, table, &PlanFormLine::addedItem);
    const bool addedLine = !added.empty() && (!extensions.empty() || std::any_of(added.begin(), added.end(), [](const std::string* t) { return !t->empty(); }));
    // The count is that of the lines written, so that a count above them
    // tells a file cut short.
    out += NumBare(static_cast<int16_t>(written)) + "\r\n" + checkpoints;
    if (addedLine) {
        const char* comma = "";
        for (const std::string* text : added) {
            out += comma + textItem(*text);
            comma = ",";
        }
        out += "\r\n";
    }
    return out + extensions;
}

namespace {

// The line (from 1) that a reader at that offset of the data stands on.
int lineAt(std::string_view bytes, size_t offset) {
    int line = 1;
    for (size_t i = 0; i < offset && i < bytes.size(); ++i)
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) ++line;
    return line;
}

// The reader's error as a plan file's damage: a NUL byte (device error
// of the item reader) means no text file at all.
int damageOf(const RunError& e) { return e.number == err::deviceIo ? err::badFileNumber : e.number; }

// A plan file's items, each damage told with the line it stands on.
class PlanReader {
public:
    explicit PlanReader(std::string_view bytes) : bytes_(bytes), in_(bytes, maxItemLength) {}

    // Damage of the last item read, or where the reader stands.
    [[noreturn]] void damaged(int number) const { throw PlanDamage{{number}, itemLine_}; }
    [[noreturn]] void damagedHere(int number) const { throw PlanDamage{{number}, line()}; }
    int line() const { return lineAt(bytes_, offset()); }

    std::string item() {
        itemLine_ = line();
        try {
            return in_.item();
        } catch (const RunError& e) {
            damaged(damageOf(e));
        }
    }
    // The line's last item was read: nothing else stands on it.
    void lineEnds() const {
        if (in_.afterComma()) damaged(err::badFileNumber);
    }
    // The next item stands on the same line.
    void lineGoesOn() const {
        if (!in_.afterComma()) damaged(in_.atEnd() ? err::inputPastEnd : err::badFileNumber);
    }
    bool atEnd() const { return in_.atEnd(); }
    std::string_view rest() const { return in_.rest(); }

private:
    size_t offset() const { return static_cast<size_t>(in_.rest().data() - bytes_.data()); }
    std::string_view bytes_;
    ItemReader in_;
    int itemLine_ = 1;
};

// The digits of a number text that count: leading zeros and, after a
// decimal point, trailing zeros do not.
size_t significantDigits(std::string_view text) {
    const size_t e = text.find_first_of("EeDd");
    std::string digits;
    bool point = false;
    for (char c : text.substr(0, e)) {
        if (c == '.') point = true;
        if (c >= '0' && c <= '9' && (c != '0' || !digits.empty())) digits += c;
    }
    if (point)
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits.size();
}

// A leg: a number as the file writes it, single precision with at most
// seven significant digits.
float legItem(PlanReader& in) {
    const std::string item = in.item();
    const std::optional<double> v = item.empty() ? std::nullopt : decimalOf(item, true);
    if (!v) in.damaged(err::badFileNumber);
    const float leg = nav::toSingle(*v);
    if (!std::isfinite(leg) || significantDigits(item) > 7) in.damaged(err::overflow);
    return leg;
}

// The fifth line: the whole number of checkpoint lines that follow.
int countItem(PlanReader& in) {
    const std::string item = in.item();
    int count = -1;
    auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), count);
    if (item.empty() || ec != std::errc() || end != item.data() + item.size() || count < 0)
        in.damaged(err::badFileNumber);
    return count;
}

void readPlan(PlanReader& in, FlightPlan& plan, PlanFormTable table) {
    for (PlanAirport* a : {&plan.departure, &plan.destination}) {
        for (std::string* text : airportTexts(*a)) *text = in.item();
        in.lineEnds();
    }
    plan.groundSpeed = round16(NumValue(in.item()));
    for (std::string* text : planFileTexts(plan, table)) *text = in.item();
    in.lineEnds();
    plan.takeoffName = in.item();
    in.lineEnds();
    const int listed = countItem(in);
    in.lineEnds();
    // Every checkpoint line the count gives, a name and its distance; the
    // rows the table has room for are taken.
    plan.checkpointCount = 0;
    for (int i = 1; i <= listed; ++i) {
        if (in.atEnd()) in.damagedHere(err::inputPastEnd);
        std::string name = in.item();
        in.lineGoesOn();
        const float distance = legItem(in);
        in.lineEnds();
        const int k = addCheckpoint(plan);
        if (k == 0) continue;
        plan.checkpoints[static_cast<size_t>(k)].pointName = std::move(name);
        plan.checkpoints[static_cast<size_t>(k)].legDistance = distance;
    }
    const bool addedLine = !atTaggedLine(in.rest());
    for (std::string* text : planItemTexts(plan, table, &PlanFormLine::addedItem))
        *text = in.atEnd() || !addedLine ? std::string() : in.item();
    for (int i = 1; i <= plan.checkpointCount; ++i) {
        plan.checkpoints[static_cast<size_t>(i)].position.reset();
        plan.checkpoints[static_cast<size_t>(i)].passedUtc.reset();
    }
    plan.takeoffUtc.reset();
    const std::string_view all = in.rest();
    std::string_view rest = all;
    while (!rest.empty()) {
        const size_t end = rest.find_first_of("\r\n");
        const std::string_view line = rest.substr(0, end);
        const size_t at = static_cast<size_t>(line.data() - all.data());
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const int number = in.line() + lineAt(all, at) - 1;
        std::vector<std::string> items;
        try {
            items = lineItems(line);
        } catch (const RunError& e) {
            throw PlanDamage{{damageOf(e)}, number};
        }
        if (items.empty()) continue;
        for (const ExtensionLine& known : extensionLines)
            if (items[0] == known.tag && !known.read(plan, std::vector<std::string>(items.begin() + 1, items.end())))
                throw PlanDamage{{err::badFileNumber}, number};
    }
}

// Data ended early by a Ctrl-Z that other bytes follow: no plan cut
// short, but bytes that are no text file.
PlanDamage toldAsJunk(std::string_view bytes, const PlanDamage& d) {
    const size_t eof = bytes.find('\x1A');
    if (d.number == err::inputPastEnd && eof != std::string_view::npos &&
        bytes.find_first_not_of('\x1A', eof) != std::string_view::npos)
        return PlanDamage{{err::badFileNumber}, d.line};
    return d;
}

}  // namespace

void readPlanFileText(std::string_view bytes, FlightPlan& plan, PlanFormTable table) {
    // A NUL byte anywhere, past a Ctrl-Z too: no text file at all.
    if (const size_t nul = bytes.find('\0'); nul != std::string_view::npos)
        throw PlanDamage{{err::badFileNumber}, lineAt(bytes, nul)};
    PlanReader in(bytes);
    try {
        readPlan(in, plan, table);
    } catch (const PlanDamage& d) {
        throw toldAsJunk(bytes, d);
    } catch (const RunError& e) {
        in.damaged(damageOf(e));  // the ground speed
    }
}

}  // namespace sky::planner
