/*
 * Builds one-byte fcntl locks and applies them without waiting, so a byte held elsewhere fails at
 * once. The probe only asks; the other calls change what the open holds.
 */
#include "platform/storage/file_lock.h"

#include <fcntl.h>

#include <cerrno>

#include "platform/storage/win_error.h"

namespace platform {

namespace {

constexpr off_t LOCK_BASE = static_cast<off_t>(1) << 62;

struct flock ByteLock(short type, LOCK_BYTE byte) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = LOCK_BASE + byte;
    lock.l_len = 1;
    lock.l_pid = 0;  // required by open-file-description locks
    return lock;
}

int Control(FILE_HANDLE file, int command, struct flock& lock) {
    int result;
    // A signal can interrupt the call before it acts; that is no verdict on the lock.
    do result = fcntl(file, command, &lock);
    while (result != 0 && errno == EINTR);
    return result;
}

}  // namespace

bool TakeSharedLock(FILE_HANDLE file, LOCK_BYTE byte) {
    struct flock lock = ByteLock(F_RDLCK, byte);
    return Control(file, F_OFD_SETLK, lock) == 0;
}

bool IsLockedByOtherOpen(FILE_HANDLE file, LOCK_BYTE byte) {
    // A write lock conflicts with shared and exclusive locks alike. F_OFD_GETLK replaces l_type
    // with the blocker's, or with F_UNLCK when nothing conflicts.
    struct flock lock = ByteLock(F_WRLCK, byte);
    if (Control(file, F_OFD_GETLK, lock) != 0)
        return false;
    return lock.l_type != F_UNLCK;
}

int LockSoleWriter(FILE_HANDLE file) {
    struct flock lock = ByteLock(F_WRLCK, LOCK_SOLE_WRITER);
    if (Control(file, F_OFD_SETLK, lock) == 0)
        return WIN_SUCCESS;
    // POSIX lets either errno report a conflicting lock.
    return errno == EAGAIN || errno == EACCES ? WIN_SHARING_VIOLATION : WinErrorFromErrno(errno);
}

void UnlockSoleWriter(FILE_HANDLE file) {
    struct flock lock = ByteLock(F_UNLCK, LOCK_SOLE_WRITER);
    Control(file, F_OFD_SETLK, lock);
}

}  // namespace platform
