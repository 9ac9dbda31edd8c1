#include "text/cp437.h"

namespace sky::text {

char32_t nextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0 || b >= 0xF8) return 0xFFFD;
    char32_t u = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        u = (u << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return u;
}

std::string fromUtf8(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const char32_t u = nextCodePoint(s, i);
        out += static_cast<char>(u < 0x80 ? static_cast<uint8_t>(u) : fromUnicode(u));
    }
    return out;
}

}  // namespace sky::text
