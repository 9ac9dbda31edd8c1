#include "settings/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <string>

#include "toolkit/errors.h"
#include "toolkit/screen.h"
#include "toolkit/services.h"

namespace sky::config {

Settings settings;

namespace {

// More than twelve fields of MAXFIELD characters with their separators
// ever need; the rest of a bigger file is never looked at.
constexpr size_t READLIMIT = 64 * 1024;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

class Reader {
public:
    explicit Reader(std::string_view bytes) : data_(bytes) {
        size_t eof = data_.find('\x1A');
        if (eof != std::string_view::npos) data_ = data_.substr(0, eof);
    }

    // The next field's text; raises when the data end before it starts.
    std::string field() {
        while (pos_ < data_.size() && isBlank(data_[pos_])) ++pos_;
        std::string text;
        // A comma promises a field, even an empty one at the end of the
        // data; a final line end does not.
        if (pos_ >= data_.size()) {
            if (afterComma_) {
                afterComma_ = false;
                return text;
            }
            raise(err::inputPastEnd);
        }
        if (data_[pos_] == '"') {
            ++pos_;
            while (pos_ < data_.size() && data_[pos_] != '"' && !isLineEnd(data_[pos_])) take(text);
            // Whatever follows the closing quote up to the separator is ignored.
            while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) check(data_[pos_++]);
        } else {
            while (pos_ < data_.size() && data_[pos_] != ',' && !isLineEnd(data_[pos_])) take(text);
            while (!text.empty() && isBlank(text.back())) text.pop_back();
        }
        separator();
        return text;
    }

private:
    static void check(char c) {
        if (c == '\0') raise(err::deviceIo);
    }

    void take(std::string& text) {
        char c = data_[pos_++];
        check(c);
        if (text.size() >= MAXFIELD) raise(err::outOfStringSpace);
        text += c;
    }

    void lineEnd() {
        if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
        if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }

    // A comma or a line end.
    void separator() {
        afterComma_ = pos_ < data_.size() && data_[pos_] == ',';
        if (afterComma_)
            ++pos_;
        else
            lineEnd();
    }

    std::string_view data_;
    size_t pos_ = 0;
    bool afterComma_ = false;
};

// A whole-number field: blanks around, an optional sign, digits and an
// optional fraction; empty is 0.
int16_t wholeNumber(const std::string& text) {
    size_t i = 0, n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (n > i && isBlank(text[n - 1])) --n;
    if (i == n) return 0;
    size_t start = i;
    if (text[i] == '+' || text[i] == '-') ++i;
    size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9') ++i, ++digits;
    }
    if (digits == 0 || i != n) raise(err::typeMismatch);
    double value = std::strtod(text.substr(start, n - start).c_str(), nullptr);
    double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) raise(err::overflow);
    return static_cast<int16_t>(rounded);
}

}  // namespace

std::string FIRSTNAME(std::string_view pilotName) {
    toolkit::WordPos w = toolkit::WORDAT(pilotName, ' ', 1);
    if (w.length <= 0) return {};
    return std::string(pilotName.substr(static_cast<size_t>(w.start - 1), static_cast<size_t>(w.length)));
}

Settings PARSESETTINGS(std::string_view bytes) {
    Reader in(bytes);
    Settings s;
    std::string* texts[] = {&s.suitePath, &s.planPath, &s.spare3, &s.airportPath, &s.aircraftPath, &s.pilotName};
    for (std::string* t : texts) *t = in.field();
    s.textColour = wholeNumber(in.field());
    s.backColour = wholeNumber(in.field());
    for (std::string* t : {&s.spare9, &s.spare10, &s.spare11, &s.spare12}) *t = in.field();
    s.pilotFirstName = FIRSTNAME(s.pilotName);
    s.textAttr = toolkit::ATTRIB(s.textColour, s.backColour);
    return s;
}

namespace {

// The file's bytes, at most READLIMIT of them; false when there is no file.
bool readParm(std::string& bytes) {
    const std::string path = toolkit::hostPath("PARM.OVL");
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return false;
        raiseErrno(path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        raise(err::pathAccess);
    }
    bytes.resize(READLIMIT);
    size_t got = 0;
    while (got < READLIMIT) {
        ssize_t r = ::read(fd, bytes.data() + got, READLIMIT - got);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            int e = errno;
            ::close(fd);
            raise(errnoError(e, path));
        }
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    ::close(fd);
    bytes.resize(got);
    return true;
}

void missingMessage() {
    toolkit::COLOR(15, 0);
    toolkit::CLS();
    if (toolkit::manner == toolkit::Manner::Planner) {
        toolkit::CENTERLINE(12, "PARM.OVL File Missing. Run SKYUPD.EXE or SKYINS.EXE");
    } else {
        toolkit::CENTERLINE(12, "PARM.OVL File Missing. Please run SKYINS.EXE");
        toolkit::COLOR(7, 0);
    }
    toolkit::present();
}

}  // namespace

Loaded LOADSETTINGS() {
    std::string bytes;
    if (!readParm(bytes)) {
        missingMessage();
        return Loaded::Missing;
    }
    settings = PARSESETTINGS(bytes);
    toolkit::normal = toolkit::NormalColours{settings.textColour, settings.backColour};
    return Loaded::Ok;
}

}  // namespace sky::config
