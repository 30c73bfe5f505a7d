#include "platform/storage/share_table.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/storage/file_lock.h"

namespace platform {

namespace {

struct OPEN {
    int handle;
    unsigned access;
    unsigned share;
    int lockFile;  // the open that carries its cross-process locks, -1 for none
};

struct TABLE {
    std::mutex lock;
    std::unordered_map<FILE_ID, std::vector<OPEN>, FILE_ID_HASH> opensByFile;
    std::unordered_map<int, FILE_ID> fileByHandle;
};

TABLE& Table() {
    static TABLE* table = new TABLE;  // lives to the end: files may close during exit
    return *table;
}

// Each side's access must be allowed by the other side's share modes.
bool Compatible(const OPEN& existing, unsigned access, unsigned share) {
    const auto allows = [](unsigned shareModes, unsigned wanted) {
        return !((wanted & ACCESS_READ) && !(shareModes & SHARE_READ)) &&
               !((wanted & ACCESS_WRITE) && !(shareModes & SHARE_WRITE));
    };
    return allows(existing.share, access) && allows(share, existing.access);
}

// The locks of an open with these modes, on a read-only open of its own
// (shared locks need a readable open; the handle may be write-only). The
// open answers -1 when the file cannot be reopened for reading: the rules
// then hold in this process only.
int OpenLockFile(int handle) {
    const std::string self = "/proc/self/fd/" + std::to_string(handle);
    int file;
    do file = open(self.c_str(), O_RDONLY | O_CLOEXEC);
    while (file < 0 && errno == EINTR);
    return file;
}

// Takes the locks of the open first, then looks for a conflicting lock of
// another open: of two opens racing, both may be refused, never both let in.
bool LockAcrossProcesses(int lockFile, unsigned access, unsigned share) {
    struct BIT {
        bool set;
        LOCK_BYTE own;
        LOCK_BYTE conflicting;
    };
    const BIT bits[] = {
        {(access & ACCESS_READ) != 0, LOCK_ACCESS_READ, LOCK_DENY_READ},
        {(access & ACCESS_WRITE) != 0, LOCK_ACCESS_WRITE, LOCK_DENY_WRITE},
        {(share & SHARE_READ) == 0, LOCK_DENY_READ, LOCK_ACCESS_READ},
        {(share & SHARE_WRITE) == 0, LOCK_DENY_WRITE, LOCK_ACCESS_WRITE},
    };
    for (const BIT& bit : bits) {
        if (bit.set && !TakeSharedLock(lockFile, bit.own))
            return false;
    }
    for (const BIT& bit : bits) {
        if (bit.set && IsLockedByOtherOpen(lockFile, bit.conflicting))
            return false;
    }
    return true;
}

}  // namespace

bool AcquireShare(const FILE_ID& file, unsigned access, unsigned share, int handle) {
    TABLE& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    std::vector<OPEN>& opens = table.opensByFile[file];
    for (const OPEN& open : opens) {
        if (!Compatible(open, access, share))
            return false;
    }
    const int lockFile = OpenLockFile(handle);
    if (lockFile >= 0 && !LockAcrossProcesses(lockFile, access, share)) {
        close(lockFile);  // gives its locks back
        if (opens.empty())
            table.opensByFile.erase(file);
        return false;
    }
    opens.push_back(OPEN{handle, access, share, lockFile});
    table.fileByHandle[handle] = file;
    return true;
}

void ReleaseShare(int handle) {
    TABLE& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.fileByHandle.find(handle);
    if (found == table.fileByHandle.end())
        return;
    const auto opens = table.opensByFile.find(found->second);
    if (opens != table.opensByFile.end()) {
        std::erase_if(opens->second, [handle](const OPEN& open) {
            if (open.handle != handle)
                return false;
            if (open.lockFile >= 0)
                close(open.lockFile);
            return true;
        });
        if (opens->second.empty())
            table.opensByFile.erase(opens);
    }
    table.fileByHandle.erase(found);
}

bool IsFileOpen(const FILE_ID& file) {
    TABLE& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    return table.opensByFile.count(file) != 0;
}

}  // namespace platform
