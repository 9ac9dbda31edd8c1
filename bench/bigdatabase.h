// 10,000 airports whose names all begin with K ("KILO 1" .. "KILO 10000",
// idents K0001 .. K10000), in a temporary directory; a benchmark names it
// as its airportPath. database30000() has 30,000 of them.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "airports/airportfile.h"
#include "airports/database.h"
#include "settings/settings.h"

namespace sky::bench {

struct BigDatabase {
    std::string dir;
    explicit BigDatabase(size_t count = 10000) {
        char tmpl[] = "/tmp/skybench.XXXXXX";
        dir = std::string(::mkdtemp(tmpl)) + "/";
        std::vector<airports::AirportRecord> records(count);
        for (size_t i = 0; i < records.size(); ++i) {
            char ident[32];
            std::snprintf(ident, sizeof ident, "K%04zu", i + 1);
            records[i].airportName = "KILO " + std::to_string(i + 1);
            records[i].state = "KS";
            records[i].north = "17000";
            records[i].east = "16500";
            records[i].notes = std::string(ident) + " Kilo Town";
        }
        airports::StagedFiles files;
        airports::stageDatabase(files, dir, records);
        files.commit();
    }
    ~BigDatabase() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

inline BigDatabase& database() {
    static BigDatabase db;
    return db;
}

// The same with 30,000 airports ("KILO 1" .. "KILO 30000").
inline BigDatabase& database30000() {
    static BigDatabase db(30000);
    return db;
}

}  // namespace sky::bench
