#include "toolkit/errors.h"

#include <sys/stat.h>

#include <cerrno>

namespace sky {

const char* errorMeaning(int number) {
    switch (number) {
        case err::illegalCall: return "an argument outside the range an operation accepts";
        case err::overflow: return "arithmetic overflow";
        case err::outOfMemory: return "out of memory";
        case err::subscript: return "index outside a table's bounds";
        case err::divisionByZero: return "division by zero";
        case err::typeMismatch: return "a value of the wrong kind";
        case err::outOfStringSpace: return "out of text storage";
        case err::deviceTimeout: return "device time-out";
        case err::deviceFault: return "device fault";
        case err::outOfPaper: return "printer out of paper";
        case err::badFileNumber: return "bad file name or file number";
        case err::fileNotFound: return "file not found";
        case err::badFileMode: return "file used in a way its opening does not allow";
        case err::fileAlreadyOpen: return "file already open";
        case err::deviceIo: return "device input/output error";
        case err::fileExists: return "file already exists";
        case err::diskFull: return "disk full";
        case err::inputPastEnd: return "reading past the end of a file";
        case err::badRecordNumber: return "bad record number";
        case err::badFileName: return "bad file name";
        case err::tooManyFiles: return "too many files open";
        case err::deviceUnavailable: return "device unavailable";
        case err::permissionDenied: return "permission denied";
        case err::diskNotReady: return "disk not ready";
        case err::diskMedia: return "disk medium error";
        case err::pathAccess: return "path or file access error";
        case err::pathNotFound: return "path not found";
        default: return "unexpected failure";
    }
}

int errnoError(int e) {
    switch (e) {
        case ENOENT: return err::fileNotFound;
        case ENOTDIR: return err::pathNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return err::permissionDenied;
        case EISDIR:
        case ELOOP:
        case ENOTEMPTY:
        case EXDEV:
        case ETXTBSY: return err::pathAccess;
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return err::diskFull;
        case EEXIST: return err::fileExists;
        case EMFILE:
        case ENFILE: return err::tooManyFiles;
        case ENAMETOOLONG:
        case EINVAL: return err::badFileName;
        case EBADF: return err::badFileNumber;
        case ENOMEM: return err::outOfMemory;
        case EBUSY: return err::fileAlreadyOpen;
        case ENXIO:
        case ENODEV: return err::deviceUnavailable;
        case ETIMEDOUT: return err::deviceTimeout;
        case EIO:
        case EPIPE:
        case EINTR:
        case EAGAIN: return err::deviceIo;
        default: return err::unknown;
    }
}

int errnoError(int e, const std::string& path) {
    if (e == ENOENT) {
        // A missing directory on the way is "path not found", a missing
        // file in an existing directory "file not found".
        size_t slash = path.find_last_of('/');
        if (slash != std::string::npos && slash > 0) {
            struct stat st {};
            std::string dir = path.substr(0, slash);
            if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return err::pathNotFound;
        }
    }
    return errnoError(e);
}

void raiseErrno() { raise(errnoError(errno)); }
void raiseErrno(const std::string& path) { raise(errnoError(errno, path)); }

}  // namespace sky
