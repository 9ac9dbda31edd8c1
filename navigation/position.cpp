// The airport record's position with its message when it has none.
#include <string>

#include "navigation/position.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace sky::nav {

void noMapCoordinates() {
    using namespace toolkit;
    const std::string blanks(60, ' ');
    TONE(tones::fault);
    CENTERLINE(22, blanks);
    CENTERLINE(22, "Your Airport File has no FS MAP coordinates.");
    PAUSE(2);
    CENTERLINE(22, blanks);
}

}  // namespace sky::nav
