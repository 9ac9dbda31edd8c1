// The code page 437 table and conversions moved to text/cp437.h; the names
// stay reachable here for the files that still include this header.
#pragma once

#include "text/cp437.h"

namespace sky::platform {
using text::appendUtf8;
using text::CP437;
using text::fromUnicode;
using text::fromUtf8;
using text::toUtf8;
}  // namespace sky::platform
