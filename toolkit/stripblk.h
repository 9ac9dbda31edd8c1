// Removing blanks and control characters from the ends of texts.
#pragma once

#include <string>
#include <string_view>

namespace sky::toolkit {

// mode 1 the start, 2 the end, 3 both ends; codes 0-32 are removed.
std::string TRIMBLK(std::string_view text, int mode);
// Both ends, but a text of 0 or 1 characters stays as it is.
std::string STRIPBLK(std::string_view text);

}  // namespace sky::toolkit
