/*
 * Flushes a file's buffered data first and then has the system sync it, skipping files without a
 * system handle.
 */
#include "vfs/disk/file_sync.h"

#include "platform/storage/file_sync.h"
#include "vfs/exceptions.h"

namespace VFS {

void SyncToDevice(OFILE& file) {
    file.Flush();
    const int handle = file.GetHandle();
    if (handle < 0)
        return;
    const int error = platform::SyncFileData(handle);
    if (error != 0)
        RaiseIOError("%s: cant sync (%d)", file.GetFullName().c_str(), error);
}

}  // namespace VFS
