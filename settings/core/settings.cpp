#include "settings/settings.h"

#include <cmath>
#include <optional>
#include <string>

#include "toolkit/errors.h"
#include "toolkit/items.h"
#include "toolkit/numtext.h"
#include "toolkit/colours.h"
#include "toolkit/words.h"

namespace sky::config {

namespace {


// A whole-number field: blanks around, an optional sign, digits and an
// optional fraction; empty is 0.
int16_t wholeNumber(const std::string& text) {
    const std::optional<double> value = toolkit::decimalOf(text, false);
    if (!value) raise(err::typeMismatch);
    const double rounded = std::nearbyint(*value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) raise(err::overflow);
    return static_cast<int16_t>(rounded);
}

}  // namespace

std::string firstNameOf(std::string_view pilotName) {
    toolkit::WordPos w = toolkit::WORDAT(pilotName, ' ', 1);
    if (w.length <= 0) return {};
    return std::string(pilotName.substr(static_cast<size_t>(w.start - 1), static_cast<size_t>(w.length)));
}

Settings parseSettingsText(std::string_view bytes) {
    toolkit::ItemReader in(bytes, maxField);
    Settings s;
    for (const SettingField& f : settingFields) {
        if (f.kind == FieldKind::Number) {
            s.*f.number = wholeNumber(in.item());
        } else {
            s.*f.text = in.item();
        }
    }
    s.pilotFirstName = firstNameOf(s.pilotName);
    s.textAttr = toolkit::ATTRIB(s.textColour, s.backColour);
    return s;
}

}  // namespace sky::config
