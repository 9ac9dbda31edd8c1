#include "tools/aircraftfile.h"

#include <algorithm>

namespace sky::util {

namespace {

void readBoth(const std::string& dir, std::string& index, std::string& data) {
    index.clear();
    data.clear();
    readFile(dir + "RECORD.IDX", index);
    readFile(dir + "AIRCRAFT.DAT", data);
}

}  // namespace

std::vector<Aircraft> readAircraft(const std::string& dir) {
    std::string index, data;
    readBoth(dir, index, data);
    std::vector<Aircraft> list;
    for (long k = 1; k <= static_cast<long>(index.size() / 2); ++k) {
        int r = calc::indexRecord(index, k);
        if (r <= 0 || static_cast<size_t>(r) * calc::aircraftRecordLength > data.size()) continue;
        Aircraft a;
        a.number = static_cast<int>(k);
        a.fields = calc::decodeAircraft(
            std::string_view(data).substr(static_cast<size_t>(r - 1) * calc::aircraftRecordLength, calc::aircraftRecordLength));
        list.push_back(std::move(a));
    }
    return list;
}

void stageAircraft(airports::StagedFiles& files, const std::string& dir, const std::vector<Aircraft>& list) {
    std::string data;
    std::vector<int16_t> index;
    for (size_t k = 0; k < list.size(); ++k) {
        data += calc::encodeAircraft(list[k].fields);
        index.push_back(static_cast<int16_t>(k + 1));
    }
    files.stage(dir + "AIRCRAFT.DAT", data);
    files.stage(dir + "RECORD.IDX", airports::indexBytes(index));
}

int appendAircraft(const std::string& dir, const Aircraft& a) {
    std::string index, data;
    readBoth(dir, index, data);
    if (data.size() % calc::aircraftRecordLength != 0 || index.size() % 2 != 0)
        fail("the aircraft files in " + (dir.empty() ? std::string(".") : fileShown(dir)) +
             " are not whole records; nothing was changed");
    size_t number = index.size() / 2 + 1;
    size_t record = data.size() / calc::aircraftRecordLength + 1;
    if (number > 9999 || record > 32767) fail("the aircraft database is full (9999 aircraft)");
    data += calc::encodeAircraft(a.fields);
    index += airports::indexBytes({static_cast<int16_t>(record)});
    airports::StagedFiles files;
    files.stage(dir + "AIRCRAFT.DAT", data);
    files.stage(dir + "RECORD.IDX", index);
    files.commit();
    return static_cast<int>(number);
}

std::vector<Aircraft> sampleAircraft() {
    struct Sample {
        const char *name, *id, *smoh, *fuel, *arm, *payload, *empty;
    };
    static const Sample samples[] = {
        {"CESSNA 172 SKYHAWK", "N738X", "850", "40", "40", "340", "1500"},
        {"PIPER PA-28 ARCHER", "N4321", "1240", "48", "88", "400", "1450"},
        {"CESSNA 182 SKYLANE", "N182S", "1420", "88", "46", "500", "1750"},
        {"MOONEY M20J 201", "N201M", "560", "64", "48", "420", "1740"},
        {"BEECH A36 BONANZA", "N36BZ", "310", "74", "80", "700", "2250"},
        {"BEECH 58 BARON", "N58BE", "95", "166", "75", "700", "3600"},
    };
    std::vector<Aircraft> list;
    for (const Sample& s : samples) {
        Aircraft a;
        a.field(1) = s.name;
        a.field(3) = s.id;
        a.field(6) = s.smoh;
        a.field(10) = s.fuel;
        a.field(13) = s.arm;
        a.field(14) = s.payload;
        a.field(18) = s.empty;
        list.push_back(std::move(a));
    }
    return list;
}

namespace {


int widthOf(int field) { return calc::aircraftLayout[static_cast<size_t>(field - 1)].width; }

}  // namespace

std::string textOption(const Args& a, const std::string& name, int field) {
    if (!a.has(name)) usage("aircraft add needs --" + name);
    std::string text = airports::upperCp437(a.get(name));
    if (text.find_first_not_of(' ') == std::string::npos) usage("--" + name + " is empty");
    if (static_cast<int>(text.size()) > widthOf(field))
        usage("--" + name + " has more than " + std::to_string(widthOf(field)) + " characters");
    return text;
}

std::string numberOption(const Args& a, const std::string& name, int field, bool required) {
    if (!a.has(name)) {
        if (required) usage("aircraft add needs --" + name);
        return {};
    }
    std::string text = a.get(name);
    realAtLeast(text, "--" + name, 0);
    bool point = false, digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            usage("--" + name + " must be a number, not " + quoted(text));
        }
    }
    if (!digit) usage("--" + name + " must be a number, not " + quoted(text));
    if (static_cast<int>(text.size()) > widthOf(field))
        usage("--" + name + " has room for " + std::to_string(widthOf(field)) + " characters");
    return text;
}

}  // namespace sky::util
