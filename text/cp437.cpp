#include "text/cp437.h"

namespace sky::text {

namespace {

// The length of the well-formed UTF-8 sequence at s[i], 0 for none.
size_t sequenceAt(std::string_view s, size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return 1;
    size_t n = 0;
    char32_t u = 0, least = 0;
    if (b >= 0xC2 && b <= 0xDF) n = 2, u = b & 0x1F, least = 0x80;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, u = b & 0x0F, least = 0x800;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, u = b & 0x07, least = 0x10000;
    else return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        u = (u << 6) | (c & 0x3F);
    }
    if (u < least || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

char32_t nextCodePoint(std::string_view s, size_t& i) {
    const size_t n = sequenceAt(s, i);
    if (n == 0) {
        ++i;
        return 0xFFFD;
    }
    const auto b = static_cast<unsigned char>(s[i]);
    char32_t u = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) u = (u << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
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


bool isUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = sequenceAt(bytes, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string validUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const size_t n = sequenceAt(bytes, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(bytes.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string defanged(std::string_view bytes, size_t most) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    auto escape = [&](std::string_view run) {
        for (char c : run) {
            const auto b = static_cast<unsigned char>(c);
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    };
    size_t shownChars = 0;
    for (size_t i = 0; i < bytes.size();) {
        if (shownChars == most) {
            out += "...";
            break;
        }
        ++shownChars;
        const size_t n = sequenceAt(bytes, i);
        if (n == 0) {
            escape(bytes.substr(i, 1));
            ++i;
            continue;
        }
        size_t at = i;
        const char32_t u = nextCodePoint(bytes, at);
        const bool control = u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0x202A && u <= 0x202E) ||
                             (u >= 0x2066 && u <= 0x2069) || u == 0x2028 || u == 0x2029;
        if (control)
            escape(bytes.substr(i, n));
        else
            out.append(bytes.substr(i, n));
        i += n;
    }
    return out;
}

std::string fileNameCp437(std::string_view name) {
    return isUtf8(name) ? fromUtf8(name) : std::string(name);
}

}  // namespace sky::text
