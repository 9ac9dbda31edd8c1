// Run-time faults: raised as RunError{number}, caught once in main, which
// runs the error-trap screen.
#pragma once

#include <string>

namespace sky {

struct RunError {
    int number;
};

// Error numbers of the run-time failures the programs can meet.
namespace err {
constexpr int illegalCall = 5, overflow = 6, outOfMemory = 7,
              subscript = 9, divisionByZero = 11, typeMismatch = 13,
              outOfStringSpace = 14, deviceTimeout = 24, deviceFault = 25,
              outOfPaper = 27, badFileNumber = 52, fileNotFound = 53,
              badFileMode = 54, fileAlreadyOpen = 55, deviceIo = 57,
              fileExists = 58, diskFull = 61, inputPastEnd = 62,
              badRecordNumber = 63, badFileName = 64, tooManyFiles = 67,
              deviceUnavailable = 68, permissionDenied = 70,
              diskNotReady = 71, diskMedia = 72, pathAccess = 75,
              pathNotFound = 76;
// A failure that matches none of the above.
constexpr int unknown = 51;
}

[[noreturn]] inline void raise(int number) { throw RunError{number}; }

// The failure an error number stands for ("disk full"), as the error table
// words it; "unexpected failure" for a number outside the table.
const char* errorMeaning(int number);

// The error number of a failed system call's errno. With the path that
// failed, a missing directory on the way gives pathNotFound.
int errnoError(int e);
int errnoError(int e, const std::string& path);
// Raise the error number of errno (of a call on path).
[[noreturn]] void raiseErrno();
[[noreturn]] void raiseErrno(const std::string& path);

}  // namespace sky
