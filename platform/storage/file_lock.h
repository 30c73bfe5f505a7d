#pragma once

// Locks that hold across processes, on open-file descriptions (fcntl
// F_OFD_SETLK): they belong to one open of a file, not to the process, so
// they are neither shared between two opens in one process nor dropped when
// another descriptor of the file closes; closing the open releases them.
// Each lock is one byte far beyond any data the file holds.
//
// - The share modes of the file service: every open takes shared locks on
//   the bytes of its access and of the share modes it refuses, and is
//   refused when another open holds a lock on a byte it conflicts with
//   (share_table.h does this for every open it records).
// - A sole writer: a container (a folder file) opened for writing lets no
//   other open, in this process or another, write it as a container too.

#include "platform/storage/file_service.h"

namespace platform {

// The lock bytes: beyond 2^62, where no file of the engine reaches.
enum LOCK_BYTE : int {
    LOCK_ACCESS_READ = 0,
    LOCK_ACCESS_WRITE = 1,
    LOCK_DENY_READ = 2,
    LOCK_DENY_WRITE = 3,
    LOCK_SOLE_WRITER = 4,
};

// The text of the sharing violation (Windows error 32).
inline constexpr char SHARING_VIOLATION_TEXT[] =
    "The process cannot access the file because it is being used by another process.";

// Takes a shared lock on the byte (the open must be readable); false on failure.
bool TakeSharedLock(FILE_HANDLE file, LOCK_BYTE byte);
// Whether an open other than this one holds a lock on the byte.
bool IsLockedByOtherOpen(FILE_HANDLE file, LOCK_BYTE byte);

// The sole-writer lock (the open must be writable): 0 when taken, or the
// Windows error (32 when another open holds it).
int LockSoleWriter(FILE_HANDLE file);
void UnlockSoleWriter(FILE_HANDLE file);

}  // namespace platform
