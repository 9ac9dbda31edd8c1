// Fuzz targets' files: one scratch directory for the run, and files written
// into it from the input's bytes.
#pragma once

#include <unistd.h>

#include <fstream>
#include <string>
#include <string_view>

namespace sky::fuzzing {

// The directory as a prefix ending with '/'.
inline const std::string& scratch() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/skyfuzz.XXXXXX";
        const char* made = ::mkdtemp(tmpl);
        return std::string(made ? made : "/tmp") + "/";
    }();
    return dir;
}

inline void put(const std::string& name, std::string_view bytes) {
    std::ofstream out(scratch() + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace sky::fuzzing
