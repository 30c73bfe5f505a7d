/*
 * Keeps an in-process record of open files and their share modes, and refuses an open that
 * conflicts with an existing one. AcquireShare adds a handle and ReleaseShare removes it; both
 * update two maps under one lock.
 */
#include "platform/share_table.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct OPEN {
    int handle;
    unsigned access;
    unsigned share;
};

// The maps mirror each other: a handle in fileByHandle has its OPEN in that file's list. A handle
// must be released before its number is acquired again.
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
    // Checked both ways: if the first open shares only reading, a second one wanting to write is
    // refused, however much it shares itself.
    return allows(existing.share, access) && allows(share, existing.access);
}

}  // namespace

bool AcquireShare(const FILE_ID& file, unsigned access, unsigned share, int handle) {
    TABLE& table = Table();
    std::lock_guard<std::mutex> guard(table.lock);
    // This may insert an empty list, but a refusal needs an existing open, so no empty list
    // outlives the call.
    std::vector<OPEN>& opens = table.opensByFile[file];
    for (const OPEN& open : opens) {
        if (!Compatible(open, access, share))
            return false;
    }
    opens.push_back(OPEN{handle, access, share});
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
        std::erase_if(opens->second, [handle](const OPEN& open) { return open.handle == handle; });
        // Empty lists are dropped because IsFileOpen tests only whether the file has an entry.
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
