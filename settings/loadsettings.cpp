#include <string>

#include "settings/loadsettings.h"
#include "toolkit/items.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/style.h"

namespace sky::config {

namespace {

// More than twelve fields of maxField characters with their separators
// ever need; the rest of a bigger file is never looked at.
constexpr size_t readLimit = 64 * 1024;

// The file's bytes, at most readLimit of them; false when there is no file.
bool readParm(std::string& bytes) { return toolkit::readTextFile(toolkit::hostPath("PARM.OVL"), bytes, readLimit); }

void missingMessage() {
    toolkit::setColour(15, 0);
    toolkit::clearScreen();
    toolkit::CENTERLINE(12, toolkit::style->missingSettings);
    if (toolkit::style->greyAfterMissing) toolkit::setColour(7, 0);
    toolkit::present();
}

}  // namespace

Loaded LOADSETTINGS(Settings& settings) {
    std::string bytes;
    if (!readParm(bytes)) {
        missingMessage();
        return Loaded::Missing;
    }
    settings = parseSettingsText(bytes);
    toolkit::normal = toolkit::NormalColours{settings.textColour, settings.backColour};
    return Loaded::Ok;
}

}  // namespace sky::config
