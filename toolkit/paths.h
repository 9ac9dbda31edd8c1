// Stored file names on the host: the real path of a name, and whether a
// readable file is there.
#pragma once

#include <string>

namespace sky::toolkit {

bool FILEEXISTS(const std::string& name);

// The directory part of a host path ("." for a bare name, "/" for a name
// in the root).
std::string directoryOf(const std::string& path);

// A stored file name as a real path: backslashes act as '/', and a name
// that does not exist in its exact case is looked up case-insensitively.
std::string hostPath(const std::string& name);

}  // namespace sky::toolkit
