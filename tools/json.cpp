#include "tools/json.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <cstdio>
#include <ctime>

#include "text/cp437.h"

namespace sky::util {

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    out.reserve(utf8.size() + 2);
    const bool plain = text::isUtf8(utf8);
    const std::string mended = plain ? std::string() : text::validUtf8(utf8);
    for (char ch : plain ? utf8 : std::string_view(mended)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string jsonNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return "null";
    std::string t(text);
    const size_t digits = t[0] == '-' ? 1 : 0;
    if (t.size() > digits && t[digits] == '.') t = t.substr(0, digits) + "0" + t.substr(digits);
    // Strictly the JSON grammar: -? int (. digits)? ([eE] [+-]? digits)?
    size_t i = digits;
    auto run = [&] {
        const size_t from = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        return i > from;
    };
    bool ok = run();
    if (ok && i < t.size() && t[i] == '.') {
        ++i;
        ok = run();
    }
    if (ok && i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        ok = run();
    }
    if (!ok || i != t.size()) return "null";
    // A leading zero before more digits is not JSON either.
    if (t.size() > digits + 1 && t[digits] == '0' && t[digits + 1] >= '0' && t[digits + 1] <= '9') return "null";
    return t;
}

std::string jsonReal(double v, int decimals) {
    if (!std::isfinite(v)) return "null";
    char buf[400];
    std::string t(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals).ptr);
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0') t.pop_back();
        if (t.back() == '.') t.pop_back();
    }
    if (t == "-0") t = "0";
    return t;
}

JsonObject& JsonObject::raw(std::string_view name, std::string_view json) {
    // Names are the program's own: plain ASCII, nothing to escape.
    if (text_.size() > 1) text_ += ", ";
    text_ += '"';
    text_ += name;
    text_ += "\": ";
    text_ += json;
    return *this;
}
JsonObject& JsonObject::text(std::string_view name, std::string_view utf8) { return raw(name, jsonString(utf8)); }
JsonObject& JsonObject::field(std::string_view name, std::string_view utf8) {
    return utf8.empty() ? null(name) : text(name, utf8);
}
JsonObject& JsonObject::number(std::string_view name, std::string_view numberText) {
    return raw(name, jsonNumber(numberText));
}
JsonObject& JsonObject::real(std::string_view name, double v, int decimals) { return raw(name, jsonReal(v, decimals)); }
JsonObject& JsonObject::integer(std::string_view name, long long v) { return raw(name, std::to_string(v)); }
JsonObject& JsonObject::boolean(std::string_view name, bool v) { return raw(name, v ? "true" : "false"); }
JsonObject& JsonObject::null(std::string_view name) { return raw(name, "null"); }

JsonObject& JsonObject::latLon(double lat, double lonWest) {
    // East-positive within -180..180, whatever turn the suite's figure is on
    // (arguments run to 360 either way).
    double lon = std::fmod(-lonWest, 360.0);
    if (lon > 180) lon -= 360;
    if (lon < -180) lon += 360;
    return real("lat", lat, 6).real("lon", lon, 6);
}

JsonObject& JsonObject::latLon(const std::optional<std::pair<double, double>>& latLonWest) {
    if (!latLonWest) return null("lat").null("lon");
    return latLon(latLonWest->first, latLonWest->second);
}

std::string JsonObject::str() const& { return text_ + "}"; }
std::string JsonObject::str() && { return std::move(text_ += '}'); }

std::string jsonArray(const std::vector<std::string>& values) {
    std::string out = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += values[i];
    }
    return out + "]";
}

JsonArrayWriter::JsonArrayWriter(std::FILE* out) : out_(out) { std::fputc('[', out_); }
JsonArrayWriter::~JsonArrayWriter() { finish(); }

void JsonArrayWriter::add(std::string_view json) {
    if (!first_) std::fputs(", ", out_);
    first_ = false;
    std::fwrite(json.data(), 1, json.size(), out_);
}

void JsonArrayWriter::finish() {
    if (!open_) return;
    open_ = false;
    std::fputs("]\n", out_);
}

std::string isoTime(int64_t utc) {
    const std::time_t t = static_cast<std::time_t>(utc);
    std::tm tm{};
    char buf[32] = "";
    if (gmtime_r(&t, &tm)) std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace sky::util
