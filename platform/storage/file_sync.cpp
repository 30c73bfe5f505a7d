/*
 * Flushes a file's data with fdatasync, starting over when a signal interrupts it, and translates
 * other failures.
 */
#include "platform/storage/file_sync.h"

#include <unistd.h>

#include <cerrno>

#include "platform/storage/win_error.h"

namespace platform {

int SyncFileData(FILE_HANDLE file) {
    int result;
    do result = fdatasync(file);
    while (result != 0 && errno == EINTR);
    return result == 0 ? WIN_SUCCESS : WinErrorFromErrno(errno);
}

}  // namespace platform
