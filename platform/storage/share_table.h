#pragma once

// The process-wide table of open files with their access and share modes,
// keyed by device and inode. It gives the file service (file_service.h) the
// Windows rule that an open succeeds only when its access is allowed by the
// share modes of every open already made of the same file, and its own share
// modes allow their access, whichever was opened first. The rule holds
// across processes too: every open recorded also carries locks of its modes
// on its open-file description (file_lock.h), which other processes' opens
// see.

#include <sys/types.h>

#include <cstddef>

namespace platform {

// What an open does with the file.
enum FILE_ACCESS : unsigned {
    ACCESS_READ = 0x1,
    ACCESS_WRITE = 0x2,
};

// What an open lets other opens of the same file do.
enum FILE_SHARE : unsigned {
    SHARE_READ = 0x1,
    SHARE_WRITE = 0x2,
};

struct FILE_ID {
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const FILE_ID& a, const FILE_ID& b) {
        return a.device == b.device && a.inode == b.inode;
    }
};

struct FILE_ID_HASH {
    size_t operator()(const FILE_ID& id) const {
        return static_cast<size_t>(id.inode) * 1000003u ^ static_cast<size_t>(id.device);
    }
};

// Records the open with this handle; false, with nothing recorded, when it
// conflicts with an open already recorded for the file. A handle is recorded once.
bool AcquireShare(const FILE_ID& file, unsigned access, unsigned share, int handle);
// Forgets the open with this handle (nothing when it is not recorded).
void ReleaseShare(int handle);
// Whether any open of the file is recorded.
bool IsFileOpen(const FILE_ID& file);

}  // namespace platform
