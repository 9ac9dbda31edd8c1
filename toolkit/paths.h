// Stored file names on the host: the real path of a name, and whether a
// readable file is there.
#pragma once

#include <string>

namespace sky::toolkit {

bool FILEEXISTS(const std::string& name);

// A stored file name as a real path: backslashes act as '/', and a name
// that does not exist in its exact case is looked up case-insensitively.
std::string hostPath(const std::string& name);

}  // namespace sky::toolkit
