/*
 * Maps an errno value to the program's own error codes, several system errors sharing one code
 * where callers need no finer distinction.
 */
#include "document/posix_errors.h"

#include <cerrno>

#include "document/error_code.h"

int errorFromErrno(int error, FileAccess access) {
  switch (error) {
    case 0:
      return ErrorCode::None;
    case ENOENT:
      return ErrorCode::FileNotFound;
    case ENOTDIR:
      return ErrorCode::PathNotFound;
    case ENAMETOOLONG:
    case EILSEQ:
      return ErrorCode::BadFileName;
    case EACCES:
    case EPERM:
    case EROFS:
      // Only the permission errors depend on `access`: a refused write gives PermissionDenied,
      // other refused access the general PathFileAccessError, the same code as the default case.
      return access == FileAccess::Write ? ErrorCode::PermissionDenied : ErrorCode::PathFileAccessError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return ErrorCode::DiskFull;
    case EMFILE:
    case ENFILE:
      return ErrorCode::TooManyFiles;
    case EIO:
      return ErrorCode::DeviceIoError;
    case ENOMEM:
      return ErrorCode::OutOfMemory;
    case EBADF:
      return ErrorCode::BadFileNumber;
    case ENXIO:
    case ENODEV:
      return ErrorCode::DeviceUnavailable;
    case ETIMEDOUT:
      return ErrorCode::DeviceTimeout;
    default:
      // Directories, loops of links, busy files and anything unforeseen: the
      // file cannot be used, and retrying would not change that.
      return ErrorCode::PathFileAccessError;
  }
}
