#include "tools/datfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "text/cp437.h"

namespace sky::util {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

std::string trimmedLine(std::string_view line) {
    size_t a = 0, b = line.size();
    while (a < b && (blank(line[a]) || line[a] == '\f' || line[a] == '\v')) ++a;
    while (b > a && (blank(line[b - 1]) || line[b - 1] == '\f' || line[b - 1] == '\v')) --b;
    return std::string(line.substr(a, b - a));
}

constexpr int aptVersions[] = {810, 850, 1000, 1100, 1200};
constexpr int navVersions[] = {810, 1100, 1150, 1200};
constexpr int fixVersions[] = {600, 1100, 1101, 1200};

template <size_t N>
std::string versionList(const int (&versions)[N]) {
    std::string s;
    for (int v : versions) s += (s.empty() ? "" : ", ") + std::to_string(v);
    return s;
}

}  // namespace

std::string excerpt(std::string_view bytes, size_t most) {
    std::string out;
    size_t shownChars = 0, i = 0;
    while (i < bytes.size()) {
        if (shownChars == most) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\t') {
            out += "\\t";
            ++i;
        } else {
            size_t next = i;
            const char32_t u = text::nextCodePoint(bytes, next);
            const bool bad = u == 0xFFFD && !(next - i == 3 && bytes.substr(i, 3) == "\xEF\xBF\xBD");
            if (c < 0x80 || bad || (u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029 ||
                (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069)) {
                // Control characters, C1 controls, bidirectional marks and
                // bad bytes, each byte by its number.
                const size_t end = c < 0x80 || bad ? i + 1 : next;
                for (; i < end; ++i) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(bytes[i]));
                    out += buf;
                }
            } else {
                out.append(bytes.substr(i, next - i));
                i = next;
            }
        }
        ++shownChars;
    }
    return out;
}

bool LineSource::next(std::string_view& line) {
    tooLong_ = false;
    bool discarding = false;
    for (;;) {
        // Drop what the last line took.
        if (start_ > 0 && (start_ >= buffer_.size() || start_ > (size_t{1} << 16))) {
            buffer_.erase(0, start_);
            start_ = 0;
        }
        if (skipLf_ && start_ < buffer_.size()) {
            if (buffer_[start_] == '\n') ++start_;
            skipLf_ = false;
        }
        size_t end = start_;
        while (end < buffer_.size() && buffer_[end] != '\n' && buffer_[end] != '\r') ++end;
        if (end < buffer_.size()) {
            const bool cr = buffer_[end] == '\r';
            const size_t length = end - start_;
            const size_t from = start_;
            start_ = end + 1;
            if (cr) {
                if (start_ < buffer_.size()) {
                    if (buffer_[start_] == '\n') ++start_;
                } else {
                    skipLf_ = true;
                }
            }
            ++number_;
            if (discarding || length > maxDatLine) {
                tooLong_ = true;
                line = {};
            } else {
                line = std::string_view(buffer_).substr(from, length);
            }
            return true;
        }
        if (end - start_ > maxDatLine) {
            // A line too long: its bytes so far are dropped, the rest of it
            // skipped as it comes.
            discarding = true;
            buffer_.clear();
            start_ = 0;
            if (glance_) {
                // Only looking: the rest of the line is not read.
                ++number_;
                tooLong_ = true;
                line = {};
                ended_ = true;
                return true;
            }
        }
        if (ended_) {
            if (start_ >= buffer_.size() && !discarding) return false;
            ++number_;
            tooLong_ = discarding;
            line = discarding ? std::string_view{} : std::string_view(buffer_).substr(start_);
            start_ = buffer_.size();
            return true;
        }
        char chunk[1 << 16];
        const size_t got = fill(chunk, sizeof chunk);
        if (got == 0)
            ended_ = true;
        else
            buffer_.append(chunk, got);
    }
}

size_t TextLines::fill(char* to, size_t room) {
    const size_t n = std::min(room, text_.size());
    std::memcpy(to, text_.data(), n);
    text_.remove_prefix(n);
    return n;
}

FileLines::FileLines(const std::string& path) {
    // Opened without blocking (a FIFO with no writer would wait for ever)
    // and looked at before anything is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw DatError(std::string("cannot read it: ") + std::strerror(errno));
    struct stat st {};
    std::string refused;
    if (::fstat(fd, &st) != 0)
        refused = std::string("cannot read it: ") + std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        refused = "it is a directory";
    else if (S_ISFIFO(st.st_mode))
        refused = "it is a FIFO, not a regular file";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        refused = "it is a device, not a regular file";
    else if (!S_ISREG(st.st_mode))
        refused = "not a regular file";
    else if (static_cast<uint64_t>(st.st_size) > maxDatBytes)
        refused = "larger than " + std::to_string(maxDatBytes >> 20) + " MB";
    if (!refused.empty()) {
        ::close(fd);
        throw DatError(refused);
    }
    gz_ = gzdopen(fd, "rb");
    if (!gz_) {
        ::close(fd);
        throw DatError("cannot read it: out of memory");
    }
    gzbuffer(static_cast<gzFile>(gz_), 1 << 17);
}

FileLines::~FileLines() {
    if (gz_) gzclose(static_cast<gzFile>(gz_));
}

size_t FileLines::fill(char* to, size_t room) {
    gzFile gz = static_cast<gzFile>(gz_);
    for (;;) {
        const int n = gzread(gz, to, static_cast<unsigned>(room));
        if (n > 0) {
            total_ += static_cast<uint64_t>(n);
            if (total_ > maxDatBytes)
                throw DatError("larger than " + std::to_string(maxDatBytes >> 20) + " MB once uncompressed");
            return static_cast<size_t>(n);
        }
        int code = Z_OK;
        const char* what = gzerror(gz, &code);
        if (n == 0 && code == Z_OK) return 0;
        if (code == Z_ERRNO && errno == EINTR) {
            gzclearerr(gz);
            continue;
        }
        if (code == Z_BUF_ERROR) throw DatError("the compressed data is cut short (a truncated .gz file)");
        if (code == Z_ERRNO) throw DatError(std::string("cannot read it: ") + std::strerror(errno));
        // zlib names the file "<fd:N>"; the message names it already.
        std::string_view why = what && *what ? what : "zlib";
        if (why.rfind("<fd:", 0) == 0 && why.find(": ") != std::string_view::npos) why.remove_prefix(why.find(": ") + 2);
        throw DatError("the compressed data is corrupt (" + std::string(why) + ")");
    }
}

std::string_view layoutName(DatLayout layout) {
    switch (layout) {
        case DatLayout::apt: return "apt.dat";
        case DatLayout::nav: return "nav.dat";
        case DatLayout::fix: return "fix.dat";
    }
    return "";
}

void splitWords(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && !blank(line[j])) ++j;
        words.push_back(line.substr(i, j - i));
        i = j;
    }
}

std::string_view restOf(std::string_view line, size_t index) {
    size_t i = 0;
    for (size_t w = 0;; ++w) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i >= line.size()) return {};
        if (w == index) break;
        while (i < line.size() && !blank(line[i])) ++i;
    }
    size_t end = line.size();
    while (end > i && blank(line[end - 1])) --end;
    return line.substr(i, end - i);
}

bool realWord(std::string_view word, double& value) {
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    if (word.empty() || word[0] == '+') return false;
    for (char c : word)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' || c == 'E')) return false;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

bool intWord(std::string_view word, long& value) {
    if (!word.empty() && word[0] == '+') word.remove_prefix(1);
    if (word.empty() || word[0] == '+') return false;
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && end == word.data() + word.size();
}

bool plainWord(std::string_view word, size_t most) {
    if (word.empty() || word.size() > most) return false;
    for (char c : word)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

std::string textOf(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    const bool utf8 = text::isUtf8(bytes);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 || c == 0x7F) {
            out += ' ';
        } else if (c < 0x80 || utf8) {
            out += static_cast<char>(c);
        } else {
            // Latin-1: one code point below U+0100.
            if (c < 0xA0) {
                out += ' ';
                continue;
            }
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    if (utf8) {
        // C1 controls, line separators and bidirectional controls in UTF-8
        // as blanks too.
        std::string clean;
        for (size_t i = 0; i < out.size();) {
            const size_t from = i;
            const char32_t u = text::nextCodePoint(out, i);
            if ((u >= 0x80 && u < 0xA0) || u == 0x2028 || u == 0x2029 || (u >= 0x202A && u <= 0x202E) ||
                (u >= 0x2066 && u <= 0x2069))
                clean += ' ';
            else
                clean.append(out, from, i - from);
        }
        out = std::move(clean);
    }
    return out;
}

void Problems::add(long line, std::string what, bool skipped) {
    DatProblem p{line, std::move(what), skipped};
    if (strict) throw DatError(p.message());
    list.push_back(std::move(p));
}

void Problems::add(const DatRows& rows, const RowProblem& problem) {
    add(rows.lineNumber(), problem.what + ": \"" + excerpt(rows.line()) + "\"");
}

void Problems::finish(const DatRows& rows) {
    if (!rows.ended()) add(rows.lineNumber(), "no end row 99: the file may be cut short", false);
}

namespace {

std::string quotedWord(std::string_view w) { return "\"" + excerpt(w, 20) + "\""; }

}  // namespace

void RowWords::need(size_t count, std::string_view what) const {
    if (words.size() < count)
        throw RowProblem{"truncated row: " + std::to_string(words.size()) + (words.size() == 1 ? " field, " : " fields, ") +
                         std::to_string(count) + " expected for " + std::string(what)};
}

double RowWords::real(size_t i, std::string_view what, double least, double most) const {
    double v = 0;
    if (!realWord(words[i], v)) throw RowProblem{std::string(what) + " is not a number: " + quotedWord(words[i])};
    if (v < least || v > most) throw RowProblem{std::string(what) + " " + excerpt(words[i], 20) + " is out of range"};
    return v;
}

std::string RowWords::word(size_t i, std::string_view what, size_t most) const {
    if (!plainWord(words[i], most)) throw RowProblem{"bad " + std::string(what) + " " + quotedWord(words[i])};
    return std::string(words[i]);
}

std::string RowWords::ident(size_t i) const {
    const std::string_view w = words[i];
    bool plain = !w.empty() && w.size() <= 16;
    for (char c : w)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) plain = false;
    std::string text = plain ? textOf(w) : std::string();
    if (text.empty() || text.find(' ') != std::string::npos) throw RowProblem{"bad ident " + quotedWord(w)};
    return text;
}

planner::GeoPosition RowWords::position(size_t latAt) const {
    return {real(latAt, "latitude", -90, 90), real(latAt + 1, "longitude", -180, 180)};
}

DatRows::DatRows(LineSource& lines) : lines_(lines) {
    std::string_view line;
    if (!lines_.next(line) || lines_.tooLong())
        throw DatError("line 1: not an X-Plane or FlightGear data file (empty, or no line I or A)");
    std::string first = trimmedLine(line);
    if (first.rfind("\xEF\xBB\xBF", 0) == 0) first.erase(0, 3);
    // FlightGear's nav.dat.gz begins with an empty line instead.
    if (first != "I" && first != "A" && !first.empty())
        throw DatError("line 1: not an X-Plane or FlightGear data file (it should be I or A, not \"" + excerpt(first) +
                       "\")");
    std::vector<std::string_view> words;
    if (!lines_.next(line) || lines_.tooLong()) throw DatError("line 2: no version line");
    splitWords(line, words);
    long version = 0;
    if (words.empty() || !intWord(words[0], version) || version < 0 || version > 99999)
        throw DatError("line 2: no version number (\"" + excerpt(line) + "\")");
    version_ = static_cast<int>(version);
    // The first row tells the layout.
    for (;;) {
        if (!lines_.next(line)) throw DatError("no rows after the header");
        if (lines_.tooLong()) throw DatError("line " + std::to_string(lines_.lineNumber()) + ": longer than " +
                                             std::to_string(maxDatLine / 1024) + " KB");
        splitWords(line, words);
        if (!words.empty()) break;
    }
    first_ = std::string(line);
    pending_ = true;
    long code = 0;
    double lat = 0;
    const bool integer = intWord(words[0], code);
    if (integer && (code == 1 || code == 16 || code == 17))
        layout_ = DatLayout::apt;
    else if (integer && code == 99)
        throw DatError("line " + std::to_string(lines_.lineNumber()) + ": no rows before the end row 99");
    else if (integer)
        layout_ = DatLayout::nav;
    else if (realWord(words[0], lat))
        layout_ = DatLayout::fix;
    else
        throw DatError("line " + std::to_string(lines_.lineNumber()) +
                       ": not a row of apt.dat, nav.dat or fix.dat: \"" + excerpt(line) + "\"");
    auto known = [&](const auto& versions) {
        return std::find(std::begin(versions), std::end(versions), version_) != std::end(versions);
    };
    const bool ok = layout_ == DatLayout::apt   ? known(aptVersions)
                    : layout_ == DatLayout::nav ? known(navVersions)
                                                : known(fixVersions);
    if (!ok) {
        const std::string list = layout_ == DatLayout::apt   ? versionList(aptVersions)
                                 : layout_ == DatLayout::nav ? versionList(navVersions)
                                                             : versionList(fixVersions);
        throw DatError("line 2: " + std::string(layoutName(layout_)) + " version " + std::to_string(version_) +
                       " is not read (only " + list + ")");
    }
}

bool DatRows::next(std::vector<std::string_view>& words) {
    if (ended_) return false;
    for (;;) {
        if (pending_) {
            pending_ = false;
            line_ = first_;
        } else {
            std::string_view line;
            if (!lines_.next(line)) return false;
            line_ = line;
            if (lines_.tooLong()) {
                words.clear();
                return true;
            }
        }
        splitWords(line_, words);
        if (words.empty()) continue;
        if (words.size() == 1 && words[0] == "99") {
            ended_ = true;
            return false;
        }
        return true;
    }
}

}  // namespace sky::util
