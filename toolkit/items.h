// Reading a text file item by item: items separated by commas or line
// ends, as the settings file and the plan files are written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sky::toolkit {

// Every comma or line end (LF, CR or CR LF) ends one item: an empty line is
// an empty item, and so is the text between a comma and the line end after
// it (or the end of the data); a final line end is not followed by an item.
// Blanks (space, tab) before an item are skipped. An item starting with a
// double quote runs to the next quote (commas included; a line end ends it
// too) and anything after the closing quote up to the separator is
// ignored; an unquoted item ends at a comma or line end and loses its
// trailing blanks. A Ctrl-Z ends the data.
class ItemReader {
public:
    ItemReader(std::string_view bytes, size_t maxItem);

    // The next item's text. Raises RunError 62 when the data end before it
    // starts, 14 for an item longer than maxItem, 57 for a NUL byte.
    std::string item();
    // No item is left.
    bool atEnd() const;
    // The data not read yet (after the last item's separator).
    std::string_view rest() const;
    // The last item was ended by a comma: its line holds another.
    bool afterComma() const { return afterComma_; }

private:
    void take(std::string& text);
    void separator();

    std::string_view data_;
    size_t maxItem_;
    size_t pos_ = 0;
    bool afterComma_ = false;
};

// The bytes of the regular file at path (a host path), at most limit of
// them; false when there is no such file. Any other failure raises the
// RunError of its errno, 75 for a path that is not a regular file.
bool readTextFile(const std::string& path, std::string& bytes, size_t limit);

}  // namespace sky::toolkit
