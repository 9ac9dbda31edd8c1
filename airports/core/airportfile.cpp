#include "airports/airportfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "toolkit/errors.h"
#include "toolkit/paths.h"

namespace sky::airports {

using toolkit::directoryOf;

namespace {

using Member = std::string AirportRecord::*;
constexpr Member fieldMembers[airportFieldCount] = {
    &AirportRecord::airportName, &AirportRecord::state,  &AirportRecord::altitude, &AirportRecord::activeRunway,
    &AirportRecord::north,       &AirportRecord::east,   &AirportRecord::info7,    &AirportRecord::info8,
    &AirportRecord::info9,       &AirportRecord::info10, &AirportRecord::atis,     &AirportRecord::info12,
    &AirportRecord::info13,      &AirportRecord::vor,    &AirportRecord::info15,   &AirportRecord::adf,
    &AirportRecord::info17,      &AirportRecord::info18, &AirportRecord::notes,    &AirportRecord::info20,
};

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

// The 16-bit little-endian word at b.
int16_t wordAt(const char* b) {
    return static_cast<int16_t>(
        static_cast<uint16_t>(static_cast<unsigned char>(b[0]) | (static_cast<unsigned char>(b[1]) << 8)));
}

// 16-bit record n (from 1) of an open file; 0 beyond its end.
int16_t readWord(int fd, long n) {
    char b[2];
    if (n < 1 || readAt(fd, b, 2, static_cast<off_t>(n - 1) * 2) < 2) return 0;
    return wordAt(b);
}

// Reads of an open file served from a window of its bytes: a read that
// lies in the window takes no system call, any other fills the window from
// its offset on (a search reads records mostly in file order).
class WindowedFile {
public:
    explicit WindowedFile(int fd) : fd_(fd) {}
    int fd() const { return fd_; }

    // Up to length (at most a window) bytes at offset, as readAt reads
    // them; valid until the next read.
    std::string_view read(size_t length, off_t offset) {
        if (!holds(length, offset)) {
            start_ = -1;  // nothing held should the read fail
            window_.resize(WINDOW);
            window_.resize(readAt(fd_, window_.data(), WINDOW, offset));
            start_ = offset;
        }
        const auto skip = static_cast<size_t>(offset - start_);
        return std::string_view(window_.data() + skip, std::min(length, window_.size() - skip));
    }

    int16_t word(long n) {
        if (n < 1) return 0;
        std::string_view b = read(2, static_cast<off_t>(n - 1) * 2);
        return b.size() < 2 ? 0 : wordAt(b.data());
    }

private:
    static constexpr size_t WINDOW = 16384;
    static_assert(WINDOW >= airportRecordLength);

    // Whether the window answers the read: it covers it, or it ends at the
    // file's end (a short window) and the read starts inside it.
    bool holds(size_t length, off_t offset) const {
        if (start_ < 0 || offset < start_) return false;
        const auto skip = static_cast<size_t>(offset - start_);
        if (skip + length <= window_.size()) return true;
        return window_.size() < WINDOW && skip <= window_.size();
    }

    int fd_;
    off_t start_ = -1;
    std::vector<char> window_;
};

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

std::string& AirportRecord::field(int n) { return this->*fieldMembers[n - 1]; }
const std::string& AirportRecord::field(int n) const { return this->*fieldMembers[n - 1]; }

std::string airportFile(const std::string& dir, std::string_view name) {
    return toolkit::hostPath(dir + std::string(name));
}

std::string letterIndexName(char letter) { return std::string(1, letter) + ".IDX"; }

namespace {

// decodeAirport into a record whose texts keep their storage.
void decodeInto(AirportRecord& r, std::string_view bytes) {
    for (int i = 0; i < airportFieldCount; ++i) {
        const FieldLayout f = airportLayout[i];
        if (static_cast<size_t>(f.offset) < bytes.size())
            r.field(i + 1).assign(bytes.substr(static_cast<size_t>(f.offset), static_cast<size_t>(f.width)));
        else
            r.field(i + 1).clear();
    }
}

}  // namespace

AirportRecord decodeAirport(std::string_view bytes) {
    AirportRecord r;
    decodeInto(r, bytes);
    return r;
}

std::string encodeAirport(const AirportRecord& record) {
    std::string out(airportRecordLength, ' ');
    for (int i = 0; i < airportFieldCount; ++i) {
        const FieldLayout f = airportLayout[i];
        const std::string& text = record.field(i + 1);
        out.replace(static_cast<size_t>(f.offset), std::min(text.size(), static_cast<size_t>(f.width)), text, 0,
                    static_cast<size_t>(f.width));
    }
    return out;
}

namespace {

// The files of an open session (fd -1: missing, read as empty).
struct Session {
    int depth = 0;
    std::string dir;
    WindowedFile recordIdx{-1};
    WindowedFile airportDat{-1};
} session;

}  // namespace

AirportSession::AirportSession(const std::string& dir) {
    if (session.depth++ > 0) return;
    try {
        session.dir = dir;
        session.recordIdx = WindowedFile(openData(airportFile(dir, "RECORD.IDX")));
        session.airportDat = WindowedFile(openData(airportFile(dir, "AIRPORT.DAT")));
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
    for (WindowedFile* file : {&session.recordIdx, &session.airportDat}) {
        if (file->fd() >= 0) ::close(file->fd());
        *file = WindowedFile(-1);
    }
}

namespace {

// Whether the open session reads the files of dir.
bool inSession(const std::string& dir) { return session.depth > 0 && session.dir == dir; }

// Where airport n's record starts in AIRPORT.DAT, or nothing when the
// number has no airport.
std::optional<off_t> recordOffset(const std::string& dir, int n) {
    if (n <= 0) return std::nullopt;
    int16_t r = 0;
    if (inSession(dir)) {
        if (session.recordIdx.fd() >= 0) r = session.recordIdx.word(n);
    } else {
        OpenFile index(airportFile(dir, "RECORD.IDX"));
        if (index.fd >= 0) r = readWord(index.fd, n);
    }
    if (r <= 0) return std::nullopt;
    return static_cast<off_t>(r - 1) * airportRecordLength;
}

// The record at `at` decoded into rec. A missing AIRPORT.DAT or a record
// beyond its end reads as empty fields.
void decodeRecordAt(const std::string& dir, AirportRecord& rec, off_t at) {
    if (inSession(dir)) {
        std::string_view bytes;
        if (session.airportDat.fd() >= 0) bytes = session.airportDat.read(airportRecordLength, at);
        decodeInto(rec, bytes);
        return;
    }
    char buf[airportRecordLength];
    size_t got = 0;
    OpenFile data(airportFile(dir, "AIRPORT.DAT"));
    if (data.fd >= 0) got = readAt(data.fd, buf, sizeof buf, at);
    decodeInto(rec, std::string_view(buf, got));
}

}  // namespace

std::optional<AirportRecord> READAIRPORT(const std::string& dir, int n) {
    AirportRecord record;
    if (!readAirportInto(dir, n, record)) return std::nullopt;
    return record;
}

bool readAirportInto(const std::string& dir, int n, AirportRecord& record) {
    const std::optional<off_t> at = recordOffset(dir, n);
    if (!at) return false;
    decodeRecordAt(dir, record, *at);
    return true;
}

int recordIndexSize(const std::string& dir) {
    struct stat st {};
    if (::stat(airportFile(dir, "RECORD.IDX").c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<int>(std::min<off_t>(st.st_size / 2, 32767));
}

LetterIndex::LetterIndex(const std::string& dir, char letter) {
    OpenFile file(airportFile(dir, letterIndexName(letter)));
    if (file.fd < 0) return;
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) raiseErrno();
    // The whole index in one read; V is 16-bit, so no entry lies past
    // record 32767.
    const auto want = static_cast<size_t>(std::min<off_t>(st.st_size, 32767 * 2));
    bytes_.resize(want);
    bytes_.resize(readAt(file.fd, bytes_.data(), want, 0));
    // Entries stop at V and at the last whole record of the file.
    const long records = static_cast<long>(bytes_.size() / 2);
    const long v = records >= 1 ? wordAt(bytes_.data()) : 0;
    last_ = static_cast<int>(v < records ? v : records);
}

void LetterIndex::close() {
    bytes_.clear();
    last_ = 0;
}

int16_t LetterIndex::entry(int i) const {
    if (i < 2 || i > last_) return 0;
    return wordAt(bytes_.data() + static_cast<size_t>(i - 1) * 2);
}

}  // namespace sky::airports
