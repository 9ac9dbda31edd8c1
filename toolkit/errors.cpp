#include "toolkit/errors.h"

#include <sys/stat.h>

#include <cerrno>

namespace sky {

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
