#include "text/cp437.h"

namespace sky::text {

std::string fromUtf8(std::string_view s) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        char32_t u;
        int n;
        if (b < 0x80) { u = b; n = 1; }
        else if ((b & 0xE0) == 0xC0) { u = b & 0x1F; n = 2; }
        else if ((b & 0xF0) == 0xE0) { u = b & 0x0F; n = 3; }
        else if ((b & 0xF8) == 0xF0) { u = b & 0x07; n = 4; }
        else { out += '?'; ++i; continue; }
        if (i + n > s.size()) { out += '?'; break; }
        for (int k = 1; k < n; ++k) u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        out += static_cast<char>(u < 0x80 ? static_cast<uint8_t>(u) : fromUnicode(u));
    }
    return out;
}

}  // namespace sky::text
