#pragma once

// The sole-writer lock of a container file (an O6 folder file, a 6B
// volume) opened for writing: while one folder object writes the file, a
// second writable opening of it, in this process or another, is refused with
// the sharing violation instead of writing a second table over the first.
// Only files with an operating-system handle are locked; a container stored
// inside another one is guarded by that one's lock and sharing counters.

#include "vfs/file_interfaces.h"

namespace VFS {

class CONTAINER_LOCK {
public:
    // Locks file when writable is set; raises SharingException "<full name>:
    // sharing violation (32): <system text>" when another open holds it.
    CONTAINER_LOCK(const IFILE& file, bool writable);
    ~CONTAINER_LOCK();
    CONTAINER_LOCK(const CONTAINER_LOCK&) = delete;
    CONTAINER_LOCK& operator=(const CONTAINER_LOCK&) = delete;

private:
    int handle_ = -1;
};

}  // namespace VFS
