// The airport readers on arbitrary files: the input is cut into RECORD.IDX,
// AIRPORT.DAT and K.IDX, which READAIRPORT, the letter index and the whole
// name search then read; the same bytes also go through the CSV import.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "airports/airportfile.h"
#include "airports/database.h"
#include "airports/lookup.h"
#include "platform/scripted.h"
#include "programs/state.h"
#include "settings/loadsettings.h"
#include "settings/settings.h"
#include "toolkit/errors.h"
#include "toolkit/screen.h"

#include "scratchfiles.h"
#include "tests/programstate.h"

using namespace sky;
using fuzzing::put;
using fuzzing::scratch;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    if (size < 3) return 0;
    // Two length bytes split the rest into the three files.
    size_t a = data[0] * 4u, b = data[1] * 8u;
    std::string_view rest = in.substr(2);
    std::string_view index = rest.substr(0, std::min(a, rest.size()));
    rest.remove_prefix(index.size());
    std::string_view letters = rest.substr(0, std::min(b, rest.size()));
    rest.remove_prefix(letters.size());
    put("RECORD.IDX", index);
    put("K.IDX", letters);
    put("AIRPORT.DAT", rest);
    programs::resetState();  // each input from a new program's state
    config::settings.airportPath = scratch();

    airports::decodeAirport(in);
    for (int n : {-1, 0, 1, 2, static_cast<int>(data[2]), 32767}) airports::READAIRPORT(config::settings.airportPath, n);
    {
        airports::LetterIndex k(config::settings.airportPath, 'K');
        for (int i = 1; i <= k.last() + 1 && i < 40000; ++i) airports::READAIRPORT(config::settings.airportPath, k.entry(i));
    }
    // The whole name search, list and all, for the entry "k".
    platform::script::reset();
    platform::script::type("k\r");
    toolkit::resetScreen();
    try {
        airports::FINDAIRPORT(config::settings);
    } catch (const platform::script::OutOfKeys&) {
    }

    // Strict, and passing over the malformed lines.
    for (const airports::CsvLines lines : {airports::CsvLines::strict, airports::CsvLines::skipMalformed}) {
        std::istringstream csv{std::string(in)};
        try {
            airports::importAirportCsv(csv, lines);
        } catch (const airports::CsvError&) {
        }
    }
    return 0;
}
