// A JSON object for skyutil's --json output: members in the order given,
// texts escaped (UTF-8 passes through), numbers as given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sky::util {

// A text as a JSON string, quotes included.
std::string jsonString(std::string_view utf8);
// A number text of the programs (" 111.1", ".5", "1.2E+07") as a JSON
// number; null when it is empty or no number.
std::string jsonNumber(std::string_view text);
// A double with up to `decimals` digits after the point.
std::string jsonReal(double v, int decimals);

class JsonObject {
public:
    JsonObject& text(std::string_view name, std::string_view utf8);
    JsonObject& number(std::string_view name, std::string_view numberText);
    JsonObject& real(std::string_view name, double v, int decimals);
    JsonObject& integer(std::string_view name, long long v);
    JsonObject& boolean(std::string_view name, bool v);
    JsonObject& null(std::string_view name);
    // A member whose value is already JSON (an object or an array).
    JsonObject& raw(std::string_view name, std::string_view json);
    std::string str() const;

private:
    std::vector<std::string> members_;
};

// A JSON array of values that are already JSON.
std::string jsonArray(const std::vector<std::string>& values);

}  // namespace sky::util
