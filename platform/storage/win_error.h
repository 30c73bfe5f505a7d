#pragma once

// The Windows error numbers the engine's messages show, and the translation
// of POSIX errno values into them. The file service (file_service.h) reports
// its failures with these numbers, so that a message reads the same as on the
// system the engine was designed for ("cant open file (Win32, 2)").

#include <cerrno>

namespace platform {

enum WIN_ERROR : int {
    WIN_SUCCESS = 0,
    WIN_FILE_NOT_FOUND = 2,
    WIN_PATH_NOT_FOUND = 3,
    WIN_TOO_MANY_OPEN_FILES = 4,
    WIN_ACCESS_DENIED = 5,
    WIN_INVALID_HANDLE = 6,
    WIN_NOT_ENOUGH_MEMORY = 8,
    WIN_NOT_SAME_DEVICE = 17,
    WIN_WRITE_PROTECT = 19,
    WIN_GEN_FAILURE = 31,
    WIN_SHARING_VIOLATION = 32,
    WIN_NOT_SUPPORTED = 50,
    WIN_BAD_NETPATH = 53,
    WIN_INVALID_PARAMETER = 87,
    WIN_DISK_FULL = 112,
    WIN_NEGATIVE_SEEK = 131,
    WIN_DIR_NOT_EMPTY = 145,
    WIN_ALREADY_EXISTS = 183,
    WIN_FILENAME_EXCED_RANGE = 206,
    WIN_FILE_TOO_LARGE = 223,
    WIN_DIRECTORY = 267,
};

// The Windows error number that stands for an errno value; 0 for 0 and
// WIN_GEN_FAILURE for values without a closer match.
inline int WinErrorFromErrno(int error) {
    switch (error) {
        case 0:
            return WIN_SUCCESS;
        case ENOENT:
            return WIN_FILE_NOT_FOUND;
        case ENOTDIR:
        case ELOOP:
            return WIN_PATH_NOT_FOUND;
        case EACCES:
        case EPERM:
        case EISDIR:
            return WIN_ACCESS_DENIED;
        case EMFILE:
        case ENFILE:
            return WIN_TOO_MANY_OPEN_FILES;
        case EBADF:
            return WIN_INVALID_HANDLE;
        case ENOMEM:
            return WIN_NOT_ENOUGH_MEMORY;
        case EXDEV:
            return WIN_NOT_SAME_DEVICE;
        case EROFS:
            return WIN_WRITE_PROTECT;
        case EBUSY:
        case ETXTBSY:
            return WIN_SHARING_VIOLATION;
        case EINVAL:
            return WIN_INVALID_PARAMETER;
        case ENOSPC:
        case EDQUOT:
            return WIN_DISK_FULL;
        case EFBIG:
            return WIN_FILE_TOO_LARGE;
        case ENOTEMPTY:
            return WIN_DIR_NOT_EMPTY;
        case EEXIST:
            return WIN_ALREADY_EXISTS;
        case ENAMETOOLONG:
            return WIN_FILENAME_EXCED_RANGE;
        default:
            return WIN_GEN_FAILURE;
    }
}

}  // namespace platform
