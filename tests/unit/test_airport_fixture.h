// Small airport databases for tests, written byte by byte into a fresh
// temporary directory that airportPath then names.
#pragma once

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "airports/airportfile.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "tests/programstate.h"

namespace sky::fixture {

// CSV fields, quotes allowed around a field with commas; a CR is dropped.
inline std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) fields.emplace_back();
        else if (c != '\r') fields.back() += c;
    }
    return fields;
}

inline std::string words(const std::vector<int16_t>& values) {
    std::string out;
    for (int16_t v : values) {
        auto u = static_cast<uint16_t>(v);
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// A record with the given name, state and notes; other fields blank.
inline airports::AirportRecord airport(const std::string& name, const std::string& state = "XX",
                                       const std::string& notes = "", const std::string& north = "17000",
                                       const std::string& east = "16500") {
    airports::AirportRecord r;
    r.airportName = name;
    r.state = state;
    r.altitude = "1026";
    r.activeRunway = "19L";
    r.north = north;
    r.east = east;
    r.notes = notes;
    for (int i = 1; i <= airports::airportFieldCount; ++i) {
        std::string& f = r.field(i);
        f.resize(static_cast<size_t>(airports::airportLayout[static_cast<size_t>(i - 1)].width), ' ');
    }
    return r;
}

class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/skytest.XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        path_ = made ? made : "/tmp";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string prefix() const { return path_ + "/"; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::string path_;
};

// A database built from airport numbers: AIRPORT.DAT holds the airports in
// the order added, RECORD.IDX is as long as the highest number (0 for the
// gaps), and each letter index lists its numbers ascending.
class AirportDb {
public:
    AirportDb& add(int number, const airports::AirportRecord& r) {
        airports_[number] = r;
        return *this;
    }

    void writeTo(const TempDir& dir) const {
        std::string data;
        int highest = airports_.empty() ? 0 : airports_.rbegin()->first;
        std::vector<int16_t> index(static_cast<size_t>(highest), 0);
        std::map<char, std::vector<int16_t>> letters;
        int16_t record = 0;
        for (const auto& [number, r] : airports_) {
            data += airports::encodeAirport(r);
            index[static_cast<size_t>(number - 1)] = ++record;
            char first = r.airportName.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(r.airportName[0])));
            if (first >= 'A' && first <= 'Z') letters[first].push_back(static_cast<int16_t>(number));
        }
        dir.write("AIRPORT.DAT", data);
        dir.write("RECORD.IDX", words(index));
        for (auto& [letter, numbers] : letters) {
            std::vector<int16_t> idx{static_cast<int16_t>(numbers.size() + 1)};
            idx.insert(idx.end(), numbers.begin(), numbers.end());
            dir.write(std::string(1, letter) + ".IDX", words(idx));
        }
    }

private:
    std::map<int, airports::AirportRecord> airports_;
};

// Point airportPath at a directory for the length of a test.
struct UseAirportDir {
    std::string saved;
    explicit UseAirportDir(const std::string& prefix) : saved(config::settings.airportPath) {
        config::settings.airportPath = prefix;
    }
    ~UseAirportDir() { config::settings.airportPath = saved; }
};

}  // namespace sky::fixture
