// The aircraft reader on arbitrary files: the input is cut into RECORD.IDX
// and AIRCRAFT.DAT, aircraft are read by number and the sheet is computed
// and shown from whatever the records hold; the same bytes also go
// through the record codec and the sheet values directly.
#include <cstdint>
#include <string>

#include "airports/airportfile.h"
#include "airports/lookup.h"
#include "calculator/aircraft.h"
#include "calculator/wbsheet.h"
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
    if (size < 2) return 0;
    // The first byte gives the length of RECORD.IDX (in records); the rest
    // after it is AIRCRAFT.DAT.
    std::string_view rest = in.substr(1);
    std::string_view index = rest.substr(0, std::min<size_t>(data[0] * 2u, rest.size()));
    rest.remove_prefix(index.size());
    put("RECORD.IDX", index);
    put("AIRCRAFT.DAT", rest);
    programs::resetState();  // each input from a new program's state
    config::settings.aircraftPath = scratch();

    calc::AircraftFields fields = calc::decodeAircraft(in);
    // A whole record comes back unchanged through the codec.
    if (size >= calc::aircraftRecordLength && calc::decodeAircraft(calc::encodeAircraft(fields)) != fields)
        __builtin_trap();
    calc::sheetValues(fields[9], fields[12], fields[13], fields[17]);
    calc::sheetValues(in, in.substr(size / 2), in.substr(size / 3), in.substr(size / 4));
    for (long k = -1; k <= static_cast<long>(index.size() / 2) + 1; ++k) calc::indexRecord(index, k);

    toolkit::resetScreen();
    for (int n : {-1, 0, 1, 2, static_cast<int>(data[1]), 9999, 32767}) {
        const calc::AircraftLoad aircraft = calc::loadAircraft(config::settings.aircraftPath, n);
        if (aircraft.status != calc::AircraftRead::Loaded) continue;
        calc::SHOWSHEET(aircraft.fields);
    }
    return 0;
}
