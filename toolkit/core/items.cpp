#include "toolkit/items.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "toolkit/errors.h"
#include "toolkit/words.h"

namespace sky::toolkit {

namespace {

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

void check(char c) {
    if (c == '\0') raise(err::deviceIo);
}

}  // namespace

ItemReader::ItemReader(std::string_view bytes, size_t maxItem) : data_(bytes), maxItem_(maxItem) {
    size_t eof = data_.find('\x1A');
    if (eof != std::string_view::npos) data_ = data_.substr(0, eof);
}

bool ItemReader::atEnd() const { return pos_ >= data_.size() && !afterComma_; }

std::string_view ItemReader::rest() const { return data_.substr(std::min(pos_, data_.size())); }

std::string ItemReader::item() {
    while (pos_ < data_.size() && isBlank(data_[pos_])) ++pos_;
    std::string text;
    // A comma promises an item, even an empty one at the end of the data; a
    // final line end does not.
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

void ItemReader::take(std::string& text) {
    char c = data_[pos_++];
    check(c);
    if (text.size() >= maxItem_) raise(err::outOfStringSpace);
    text += c;
}

// A comma or a line end.
void ItemReader::separator() {
    afterComma_ = pos_ < data_.size() && data_[pos_] == ',';
    if (afterComma_) {
        ++pos_;
        return;
    }
    if (pos_ < data_.size() && data_[pos_] == '\r') ++pos_;
    if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
}

bool readTextFile(const std::string& path, std::string& bytes, size_t limit) {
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
    bytes.resize(limit);
    size_t got = 0;
    while (got < limit) {
        ssize_t r = ::read(fd, bytes.data() + got, limit - got);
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

}  // namespace sky::toolkit
