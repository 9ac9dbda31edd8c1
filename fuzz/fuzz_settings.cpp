// PARM.OVL images of any content: a Settings value or a RunError, never a
// crash, and never a field longer than the limit.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings.h"
#include "toolkit/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace sky::config;
    try {
        const Settings s = parseSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
        for (const SettingField& f : settingFields)
            if (f.kind != FieldKind::Number &&
                ((s.*f.text).size() > maxField || (s.*f.text).find('\0') != std::string::npos))
                std::abort();
        if (s.pilotFirstName.size() > s.pilotName.size()) std::abort();
    } catch (const sky::RunError&) {
    }
    return 0;
}
