#include "airports/airportfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "settings/settings.h"
#include "toolkit/errors.h"
#include "toolkit/services.h"

namespace sky::airports {

AirportRecord currentAirport;

namespace {

using Member = std::string AirportRecord::*;
constexpr Member MEMBERS[FIELDCOUNT] = {
    &AirportRecord::airportName, &AirportRecord::state,  &AirportRecord::altitude, &AirportRecord::activeRunway,
    &AirportRecord::north,       &AirportRecord::east,   &AirportRecord::info7,    &AirportRecord::info8,
    &AirportRecord::info9,       &AirportRecord::info10, &AirportRecord::atis,     &AirportRecord::info12,
    &AirportRecord::info13,      &AirportRecord::vor,    &AirportRecord::info15,   &AirportRecord::adf,
    &AirportRecord::info17,      &AirportRecord::info18, &AirportRecord::notes,    &AirportRecord::info20,
};

// The directory part of a host path ("." for a bare name).
std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Open a database file for reading. A missing file gives -1 (the caller
// reads it as empty) as long as its directory exists; a missing directory
// and every other failure raise the error of the errno.
int openData(const std::string& path) {
    // Only a plain file: a directory would fail at its first read, and a
    // pipe or device could block for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
        ::close(fd);
        raise(err::pathAccess);
    }
    int e = errno;
    if (e == ENOENT) {
        struct stat st {};
        if (::stat(directoryOf(path).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) raise(err::pathNotFound);
        return -1;
    }
    raise(errnoError(e));
}

// Read up to length bytes at offset; the count read (short at the end).
size_t readAt(int fd, char* buf, size_t length, off_t offset) {
    size_t got = 0;
    while (got < length) {
        ssize_t n = ::pread(fd, buf + got, length - got, offset + static_cast<off_t>(got));
        if (n < 0) {
            if (errno == EINTR) continue;
            raiseErrno();
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return got;
}

// 16-bit record n (from 1) of an open file; 0 beyond its end.
int16_t readWord(int fd, long n) {
    unsigned char b[2];
    if (n < 1 || readAt(fd, reinterpret_cast<char*>(b), 2, static_cast<off_t>(n - 1) * 2) < 2) return 0;
    return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
}

// A file descriptor closed when it goes out of scope.
struct OpenFile {
    int fd;
    explicit OpenFile(const std::string& path) : fd(openData(path)) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

}  // namespace

std::string& AirportRecord::field(int n) { return this->*MEMBERS[n - 1]; }
const std::string& AirportRecord::field(int n) const { return this->*MEMBERS[n - 1]; }

std::string airportFile(std::string_view name) {
    return toolkit::hostPath(config::settings.airportPath + std::string(name));
}

std::string letterIndexName(char letter) { return std::string(1, letter) + ".IDX"; }

AirportRecord DECODEAIRPORT(std::string_view bytes) {
    AirportRecord r;
    for (int i = 0; i < FIELDCOUNT; ++i) {
        const FieldLayout f = FIELDLAYOUT[i];
        if (static_cast<size_t>(f.offset) < bytes.size())
            r.field(i + 1) = std::string(bytes.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width)));
    }
    return r;
}

std::string ENCODEAIRPORT(const AirportRecord& record) {
    std::string out(RECORDLENGTH, ' ');
    for (int i = 0; i < FIELDCOUNT; ++i) {
        const FieldLayout f = FIELDLAYOUT[i];
        const std::string& text = record.field(i + 1);
        out.replace(static_cast<size_t>(f.offset), std::min(text.size(), static_cast<size_t>(f.width)), text, 0,
                    static_cast<size_t>(f.width));
    }
    return out;
}

void EMPTYAIRPORT() { currentAirport = AirportRecord{}; }

namespace {

// The files of an open session (-1: missing, read as empty).
struct Session {
    int depth = 0;
    int recordIdx = -1;
    int airportDat = -1;
} session;

}  // namespace

AirportSession::AirportSession() {
    if (session.depth++ > 0) return;
    try {
        session.recordIdx = openData(airportFile("RECORD.IDX"));
        session.airportDat = openData(airportFile("AIRPORT.DAT"));
    } catch (...) {
        close();
        throw;
    }
}

AirportSession::~AirportSession() { close(); }

void AirportSession::close() {
    if (closed_) return;
    closed_ = true;
    if (--session.depth > 0) return;
    for (int* fd : {&session.recordIdx, &session.airportDat}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

namespace {

// Airport n's record from AIRPORT.DAT into buf: the count of bytes read
// (short, or 0, where the file ends early or is missing), or nothing when
// the number has no airport.
std::optional<size_t> recordBytes(int n, char (&buf)[RECORDLENGTH]) {
    if (n <= 0) return std::nullopt;
    const bool open = session.depth > 0;
    int16_t r = 0;
    if (open) {
        if (session.recordIdx >= 0) r = readWord(session.recordIdx, n);
    } else {
        OpenFile index(airportFile("RECORD.IDX"));
        if (index.fd >= 0) r = readWord(index.fd, n);
    }
    if (r <= 0) return std::nullopt;
    size_t got = 0;
    const off_t at = static_cast<off_t>(r - 1) * RECORDLENGTH;
    if (open) {
        if (session.airportDat >= 0) got = readAt(session.airportDat, buf, sizeof buf, at);
    } else {
        OpenFile data(airportFile("AIRPORT.DAT"));
        if (data.fd >= 0) got = readAt(data.fd, buf, sizeof buf, at);
    }
    return got;
}

}  // namespace

std::optional<AirportRecord> READAIRPORT(int n) {
    char buf[RECORDLENGTH];
    const std::optional<size_t> got = recordBytes(n, buf);
    if (!got) return std::nullopt;
    return DECODEAIRPORT(std::string_view(buf, *got));
}

bool readCurrentAirport(int n) {
    char buf[RECORDLENGTH];
    const std::optional<size_t> got = recordBytes(n, buf);
    if (!got) return false;
    currentAirport = DECODEAIRPORT(std::string_view(buf, *got));
    return true;
}

LetterIndex::LetterIndex(char letter) {
    fd_ = openData(airportFile(letterIndexName(letter)));
    if (fd_ < 0) return;
    try {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) raiseErrno();
        // Entries stop at V and at the last whole record of the file.
        long records = static_cast<long>(st.st_size / 2);
        long v = readWord(fd_, 1);
        last_ = static_cast<int>(v < records ? v : records);
    } catch (...) {
        close();
        throw;
    }
}

LetterIndex::~LetterIndex() { close(); }

void LetterIndex::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    last_ = 0;
}

int16_t LetterIndex::entry(int i) const {
    if (fd_ < 0 || i < 2 || i > last_) return 0;
    return readWord(fd_, i);
}

}  // namespace sky::airports
