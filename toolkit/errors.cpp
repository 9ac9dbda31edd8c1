#include "toolkit/errors.h"

#include <cerrno>

namespace sky {

int errnoError(int e) {
    switch (e) {
        case ENOENT: return err::fileNotFound;
        case ENOTDIR: return err::pathNotFound;
        case EACCES:
        case EPERM:
        case EROFS: return err::permissionDenied;
        case EISDIR: return err::pathAccess;
        case ENOSPC:
        case EDQUOT: return err::diskFull;
        case EEXIST: return err::fileExists;
        case EMFILE:
        case ENFILE: return err::tooManyFiles;
        case ENAMETOOLONG:
        case EINVAL: return err::badFileName;
        case ENOMEM: return err::outOfMemory;
        case EBUSY: return err::fileAlreadyOpen;
        case ENXIO:
        case ENODEV: return err::deviceUnavailable;
        case ETIMEDOUT: return err::deviceTimeout;
        case EIO: return err::deviceIo;
        case ELOOP: return err::pathAccess;
        default: return err::deviceIo;
    }
}

void raiseErrno() { raise(errnoError(errno)); }

}  // namespace sky
