// FOLDER_6B::List: the files the fallback contributes, then the folder's own
// children from the most recently created.

#include "core/runtime/exception.h"
#include "core/text/path.h"
#include "core/text/text.h"
#include "vfs_6b/file_helper.h"
#include "vfs_6b/folder_6b.h"
#include "vfs_6b/volume.h"

namespace VFS {

using VFS6B::FILE_HELPER;
using VFS6B::VOLUME;

namespace {

void SetTimes(FILEINFO& info, std::uint32_t packed) {
    info.creation = info.lastAccess = info.lastWrite = VOLUME::UnpackTime(packed);
}

}  // namespace

// The root maps to the fallback itself; any deeper folder is resolved there by its key without the
// final separator, so "sub\" is looked up as "sub". Call it only when the volume has a fallback,
// as List checks first.
GCPTR<ENUMERATOR> FOLDER_6B::FallbackFolder() const {
    const GCPTR<ENUMERATOR> fallback = volume_->GetFallback();
    if (IsRoot())
        return fallback;
    return fallback->ResolvePath(key_.Left(key_.Length() - 1), 0);
}

void FOLDER_6B::ListFallback(FILEINFO_ARRAY& out, const CORE::STRING& namePattern,
                             const CORE::STRING& classPattern, const CORE::STRING& class6Pattern,
                             int flags) const {
    // Entries gather here and reach the caller's array only after the whole pass succeeds, so an
    // IOException halfway leaves that array untouched.
    FILEINFO_ARRAY kept;
    try {
        FILEINFO_ARRAY entries;
        FallbackFolder()->List(entries, namePattern, classPattern, class6Pattern, flags);
        for (const FILEINFO& entry : entries) {
            // Fallback folders are dropped, so the folders listed are those with a node in this
            // volume.
            if ((entry.attributes & FILEINFO::IS_FOLDER) || VFS6B::IsReservedName(entry.name))
                continue;
            // A negative index means the volume has no node for this path. This test and the one
            // in List are complementary: a file shows from the fallback or from the volume, not
            // from both.
            const int node = volume_->FindString(CORE::NormalizePathLower(key_ + entry.name));
            if (node < 0 || volume_->GetNodeOption(node) == VOLUME::UPGRADE_FROM_FALLBACK)
                kept.Add(entry);
        }
        // Still inside the try, so a failing flush also discards what was kept.
        volume_->GetFallback()->FlushCache();
    } catch (const CORE::IOException&) {
        return;  // the fallback contributes nothing
    }
    for (const FILEINFO& entry : kept) out.Add(entry);
}

void FOLDER_6B::List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
                     const CORE::STRING& class6Pattern, int flags) {
    // Built aside and moved at the end: the result replaces the caller's array, and an exception
    // while reading records leaves it as it was.
    FILEINFO_ARRAY entries;
    const bool upgrade = volume_->GetFallback() != nullptr;
    if (upgrade)
        ListFallback(entries, namePattern, classPattern, class6Pattern, flags);
    for (int child : volume_->GetChildren(node_)) {
        const VOLUME::NODE_LINKS links = volume_->GetNode(child);
        FILEINFO info;
        // Folders are added without testing any pattern, and their size keeps its default.
        if (links.record == VFS6B::FOLDER_RECORD) {
            const CORE::STRING key = volume_->GetString(child);
            // A folder's key ends in a separator, which must go before the last component is
            // taken: "a\b\" becomes "a\b", then "b".
            info.name = CORE::GetPathFileName(key.Left(key.Length() - 1));
            info.className = "FOLDER";
            info.className6 = "FOLDER6";
            info.attributes = FILEINFO::IS_FOLDER;
        } else if (links.record >= VFS6B::FIRST_FILE_RECORD) {
            // With a fallback, a file marked for the fallback or removed is not this volume's.
            if (upgrade && volume_->GetNodeOption(child) != VOLUME::UPGRADE_FROM_VOLUME)
                continue;
            VFS6B::MFT_RECORD record;
            volume_->ReadRecord(links.record, record);
            info.name =
                volume_->GetPairString(static_cast<std::uint32_t>(record.slot[FILE_HELPER::NAME_SLOT]), 0);
            if (VFS6B::IsReservedName(info.name))
                continue;
            // An open file's state is newer than its stored record.
            const FILE_HELPER* open = volume_->GetOpenFile(links.record);
            // One slot packs both class names as a pair: half 0 is the class, half 1 the class6.
            const std::uint32_t classes = static_cast<std::uint32_t>(record.slot[FILE_HELPER::CLASS_SLOT]);
            info.className = open ? open->GetFolderClass() : volume_->GetPairString(classes, 0);
            info.className6 = open ? open->GetFolderClass6() : volume_->GetPairString(classes, 1);
            info.size =
                static_cast<std::uint32_t>(open ? open->GetDataSize() : record.slot[FILE_HELPER::SIZE_SLOT]);
            // Names match regardless of case, classes only in exact case. For an open file the
            // classes tested are its current ones.
            if (!CORE::MatchWildcardNoCase(namePattern, info.name) ||
                !CORE::MatchWildcard(classPattern, info.className) ||
                !CORE::MatchWildcard(class6Pattern, info.className6))
                continue;
        } else {
            // Record numbers below 8 other than the folder mark are no files of this folder.
            continue;
        }
        SetTimes(info, links.time);
        entries.Add(info);
    }
    out = std::move(entries);
}

}  // namespace VFS
