#include <string>

#include "settings/loadsettings.h"
#include "toolkit/items.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"
#include "toolkit/style.h"

namespace sky::config {

namespace {

// More than twelve fields of MAXFIELD characters with their separators
// ever need; the rest of a bigger file is never looked at.
constexpr size_t READLIMIT = 64 * 1024;

// The file's bytes, at most READLIMIT of them; false when there is no file.
bool readParm(std::string& bytes) { return toolkit::READTEXTFILE(toolkit::hostPath("PARM.OVL"), bytes, READLIMIT); }

void missingMessage() {
    toolkit::COLOR(15, 0);
    toolkit::CLS();
    toolkit::CENTERLINE(12, toolkit::style->missingSettings);
    if (toolkit::style->greyAfterMissing) toolkit::COLOR(7, 0);
    toolkit::present();
}

}  // namespace

Loaded LOADSETTINGS(Settings& settings) {
    std::string bytes;
    if (!readParm(bytes)) {
        missingMessage();
        return Loaded::Missing;
    }
    settings = PARSESETTINGS(bytes);
    toolkit::normal = toolkit::NormalColours{settings.textColour, settings.backColour};
    return Loaded::Ok;
}

}  // namespace sky::config
