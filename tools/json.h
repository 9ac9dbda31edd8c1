// skyutil's --json output, one style for every command: members in the
// order given, camelCase names, texts as UTF-8 strings (a malformed byte
// becomes U+FFFD), numbers as JSON numbers, null for a value not there,
// positions as "lat" (north positive) and "lon" (east positive).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace sky::util {

// A text as a JSON string, quotes included; always valid UTF-8.
std::string jsonString(std::string_view utf8);
// A time of Unix seconds as ISO 8601 UTC: "2027-01-03T22:42:52Z".
std::string isoTime(int64_t utc);
// A number text of the programs (" 111.1", ".5", "1.2E+07") as a JSON
// number; null when it is empty or no number.
std::string jsonNumber(std::string_view text);
// A double with up to `decimals` digits after the point.
std::string jsonReal(double v, int decimals);

class JsonObject {
public:
    JsonObject() { text_.reserve(256); }
    JsonObject& text(std::string_view name, std::string_view utf8);
    // A text, or null when it is empty (a field left blank).
    JsonObject& field(std::string_view name, std::string_view utf8);
    JsonObject& number(std::string_view name, std::string_view numberText);
    JsonObject& real(std::string_view name, double v, int decimals);
    JsonObject& integer(std::string_view name, long long v);
    JsonObject& boolean(std::string_view name, bool v);
    JsonObject& null(std::string_view name);
    // "lat" and "lon" from the suite's latitude and west-positive
    // longitude, in decimal degrees.
    JsonObject& latLon(double lat, double lonWest);
    // The same, or both null.
    JsonObject& latLon(const std::optional<std::pair<double, double>>& latLonWest);
    // A member whose value is already JSON (an object or an array).
    JsonObject& raw(std::string_view name, std::string_view json);
    std::string str() const&;
    std::string str() &&;

private:
    std::string text_ = "{";
};

// A JSON array of values that are already JSON.
std::string jsonArray(const std::vector<std::string>& values);

// The same array written to a stream as its values come, on one line;
// finish() (or the end of its scope) closes it with "]" and a newline.
class JsonArrayWriter {
public:
    explicit JsonArrayWriter(std::FILE* out);
    ~JsonArrayWriter();
    JsonArrayWriter(const JsonArrayWriter&) = delete;
    JsonArrayWriter& operator=(const JsonArrayWriter&) = delete;
    void add(std::string_view json);
    void finish();

private:
    std::FILE* out_;
    bool first_ = true;
    bool open_ = true;
};

}  // namespace sky::util
