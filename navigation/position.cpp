// The airport record's position with its message when it has none.
#include <string>

#include "navigation/mapcoords.h"
#include "toolkit/numtext.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/stripblk.h"

namespace sky::nav {

std::optional<AirportPosition> AIRPORTPOS(std::string_view airportName, std::string& north,
                                          std::string& east) {
    using namespace toolkit;
    if (!HASMAPCOORDS(airportName, north, east)) {
        const std::string blanks(60, ' ');
        TONE(tones::fault);
        CENTERLINE(22, blanks);
        CENTERLINE(22, "Your Airport File has no FS MAP coordinates.");
        PAUSE(2);
        CENTERLINE(22, blanks);
        return std::nullopt;
    }
    north = STRIPBLK(north);
    east = STRIPBLK(east);
    return POSITIONOF(static_cast<float>(NumValue(north)), static_cast<float>(NumValue(east)));
}

}  // namespace sky::nav
