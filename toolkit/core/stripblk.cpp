#include "toolkit/stripblk.h"

namespace sky::toolkit {

namespace {
bool blank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string TRIMBLK(std::string_view text, int mode) {
    size_t b = 0, e = text.size();
    if (mode & 1)
        while (b < e && blank(text[b])) ++b;
    if (mode & 2)
        while (e > b && blank(text[e - 1])) --e;
    return std::string(text.substr(b, e - b));
}

std::string STRIPBLK(std::string_view text) {
    if (text.size() <= 1) return std::string(text);
    return TRIMBLK(text, 3);
}

}  // namespace sky::toolkit
