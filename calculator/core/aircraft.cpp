#include "calculator/aircraft.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "toolkit/errors.h"
#include "toolkit/paths.h"

namespace sky::calc {

AircraftFields decodeAircraft(std::string_view bytes) {
    AircraftFields fields;
    for (size_t i = 0; i < aircraftLayout.size(); ++i) {
        const airports::FieldLayout f = aircraftLayout[i];
        if (static_cast<size_t>(f.offset) < bytes.size())
            fields[i] = std::string(bytes.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width)));
    }
    return fields;
}

std::string encodeAircraft(const AircraftFields& fields) {
    std::string out(aircraftRecordLength, ' ');
    for (size_t i = 0; i < aircraftLayout.size(); ++i) {
        const airports::FieldLayout f = aircraftLayout[i];
        size_t n = std::min(fields[i].size(), static_cast<size_t>(f.width));
        out.replace(static_cast<size_t>(f.offset), n, fields[i], 0, n);
    }
    return out;
}

int16_t indexRecord(std::string_view index, long k) {
    if (k < 1 || static_cast<unsigned long>(k) > index.size() / 2) return 0;
    const size_t at = static_cast<size_t>(k - 1) * 2;
    auto lo = static_cast<unsigned char>(index[at]), hi = static_cast<unsigned char>(index[at + 1]);
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

namespace {

// Up to length bytes of a file from offset (fewer at its end); the file is
// opened and closed around the read.
std::string readPart(const std::string& path, long long offset, size_t length) {
    // Only a plain file: a pipe or device could block for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) raiseErrno(path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        raise(err::pathAccess);
    }
    std::string buf(length, '\0');
    size_t got = 0;
    while (got < length) {
        ssize_t n = ::pread(fd, buf.data() + got, length - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            raise(errnoError(e));
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    buf.resize(got);
    return buf;
}

}  // namespace

AircraftLoad loadAircraft(const std::string& dir, int n) {
    if (!toolkit::FILEEXISTS(dir + "RECORD.IDX")) return {AircraftRead::PathError};
    if (n < 1) return {AircraftRead::NoAircraft};
    const std::string index = readPart(toolkit::hostPath(dir + "RECORD.IDX"), (n - 1) * 2LL, 2);
    const int16_t r = indexRecord(index, 1);
    if (r <= 0) return {AircraftRead::NoAircraft};
    if (!toolkit::FILEEXISTS(dir + "AIRCRAFT.DAT")) return {AircraftRead::PathError};
    const std::string record =
        readPart(toolkit::hostPath(dir + "AIRCRAFT.DAT"), (r - 1) * static_cast<long long>(aircraftRecordLength),
                 aircraftRecordLength);
    if (record.empty()) return {AircraftRead::NoAircraft};
    return {AircraftRead::Loaded, decodeAircraft(record)};
}

AircraftFields recordFields(const airports::AirportRecord& record) {
    AircraftFields fields;
    for (int i = 1; i <= aircraftFieldCount; ++i) fields[static_cast<size_t>(i - 1)] = record.field(i);
    return fields;
}

}  // namespace sky::calc
