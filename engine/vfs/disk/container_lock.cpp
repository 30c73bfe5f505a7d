/*
 * Takes the lock on construction and releases it on destruction; a handle_ of -1 means that
 * nothing is held.
 */
#include "vfs/disk/container_lock.h"

#include "platform/storage/file_lock.h"
#include "platform/storage/win_error.h"
#include "vfs/exceptions.h"

namespace VFS {

CONTAINER_LOCK::CONTAINER_LOCK(const IFILE& file, bool writable) {
    const int handle = file.GetHandle();
    if (!writable || handle < 0)
        return;
    const int error = platform::LockSoleWriter(handle);
    if (error == platform::WIN_SHARING_VIOLATION) {
        RaiseSharing("%s: sharing violation (%d): %s", file.GetFullName().c_str(), error,
                     platform::SHARING_VIOLATION_TEXT);
    }
    if (error == 0)
        handle_ = handle;  // any other failure: no lock to hold (the file system keeps none)
}

CONTAINER_LOCK::~CONTAINER_LOCK() {
    // Only the handle's number was kept, not the file, so the file must stay open until this has
    // run.
    if (handle_ >= 0)
        platform::UnlockSoleWriter(handle_);
}

}  // namespace VFS
