// FOLDER_6B: opening, creating and deleting the entries of a volume by path.

#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"
#include "vfs_6b/file_6b.h"
#include "vfs_6b/file_helper.h"
#include "vfs_6b/folder_6b.h"
#include "vfs_6b/volume.h"

namespace VFS {

using VFS6B::VOLUME;

// Turns entry paths into shared file states and folder objects. Each operation normalises the
// name, puts this folder's key in front and lower-cases the result for the lookup, while the path
// in its given case is kept for new files and messages. Folder keys end with '\' and file keys do
// not, so one name can be looked up as either kind. OpenFile asks the fallback where the volume's
// marks say so; CreateFile, OpenFolder and Delete work on the volume alone.
CORE::STRING FOLDER_6B::NormaliseName(const CORE::STRING& name, bool folderUse) {
    CORE::STRING path = NormalizePathKeepCase(name);
    const int length = path.Length();
    if (folderUse && length == 0)
        return path;
    // "a\b\" names the folder "a\b" but is refused as a file name.
    const bool trailing = length > 0 && path[length - 1] == '\\';
    if (folderUse && trailing)
        path = path.Left(length - 1);
    CORE::STRING collapsed;
    // Besides dots that cannot be collapsed, this refuses a leading '\', a doubled '\' and a path
    // with nothing left after the cut above.
    if (path.IsEmpty() || path[0] == '\\' || (trailing && !folderUse) || path.FindText("\\\\") >= 0 ||
        !CORE::CollapseDots(path, collapsed) || collapsed.IsEmpty())
        RaiseOpening("%s: invalid or heavily unnormalized path", name.c_str());
    return collapsed;
}

// Callers must test the result before they use record, which is left untouched when -1 is
// returned. A found record is either FOLDER_RECORD or, for a file, FIRST_FILE_RECORD or above.
int FOLDER_6B::FindEntry(const CORE::STRING& key, int* record) const {
    const int node = volume_->FindString(key);
    if (node < 0)
        return -1;
    const int found = volume_->GetNode(node).record;
    if (found == 0)
        return -1;  // a plain string or a removed entry
    if (record)
        *record = found;
    return node;
}

void FOLDER_6B::CheckPathConflicts(const CORE::STRING& path, const CORE::STRING& name, bool folder) const {
    const CORE::STRING key = CORE::NormalizePathLower(path);
    const CORE::STRING subject = prefix_ + name;
    int record = 0;
    // For "a\b\c.txt" this checks "a\b" and then "a". Ancestors that do not exist are no conflict.
    for (CORE::STRING ancestor = CORE::GetParentPath(key); !ancestor.IsEmpty();
         ancestor = CORE::GetParentPath(ancestor)) {
        // An ancestor blocks the path when its folder key has a record that is not a folder's, or
        // when its name without '\' is an entry. A file "a" thus refuses "a\b.txt".
        const bool blocked = (FindEntry(ancestor + "\\", &record) >= 0 && record != VFS6B::FOLDER_RECORD) ||
                             FindEntry(ancestor) >= 0;
        if (blocked)
            RaiseOpening("%s: invalid path - [%s] not a folder (%s)", subject.c_str(), ancestor.c_str(),
                         path.c_str());
    }
    // The last component is tested against the other kind only; finding the same kind is left to
    // the caller.
    if (folder && FindEntry(key, &record) >= 0 && record >= VFS6B::FIRST_FILE_RECORD)
        RaiseOpening("%s: name belongs to a file - no such folder (%s)", subject.c_str(), path.c_str());
    if (!folder && FindEntry(key + "\\", &record) >= 0 && record == VFS6B::FOLDER_RECORD)
        RaiseOpening("%s: name belongs to a folder - no such file (%s)", subject.c_str(), path.c_str());
}

// Without truncate an existing file is opened, even when create is set. With truncate it is
// replaced. A missing file is made only for create; otherwise the result is null and the caller
// raises.
GCPTR<VFS6B::FILE_HELPER> FOLDER_6B::FindState(const CORE::STRING& lookup, const CORE::STRING& path,
                                               bool create, bool truncate) const {
    int record = 0;
    const bool exists = FindEntry(lookup, &record) >= 0 && record >= VFS6B::FIRST_FILE_RECORD;
    if (exists && !truncate) {
        // Handles of one file must share one state, or each would keep its own changes of the
        // record; a second state is never made here while one is open.
        if (VFS6B::FILE_HELPER* open = volume_->GetOpenFile(record))
            return GCPTR<VFS6B::FILE_HELPER>(open);
        return GCPTR<VFS6B::FILE_HELPER>(new VFS6B::FILE_HELPER(volume_, record, false));
    }
    // This constructor replaces a closed file of the same path and raises a sharing violation for
    // an open one.
    if (create || (exists && truncate))
        return GCPTR<VFS6B::FILE_HELPER>(new VFS6B::FILE_HELPER(volume_, path));
    return {};
}

GCPTR<IFILE> FOLDER_6B::OpenFile(const CORE::STRING& path, int flags) {
    const CORE::STRING name = NormaliseName(path, false);
    const CORE::STRING full = key_ + name;
    const CORE::STRING lookup = CORE::NormalizePathLower(full);
    const GCPTR<ENUMERATOR> fallback = volume_->GetFallback();
    if (fallback && !VFS6B::IsReservedName(CORE::GetPathFileName(lookup))) {
        // FindString and not FindEntry: a node with record 0 is no entry, yet its upgrade mark
        // must still be read.
        const int node = volume_->FindString(lookup);
        const VOLUME::UPGRADE_OPTION option =
            node < 0 ? VOLUME::UPGRADE_FROM_FALLBACK : volume_->GetNodeOption(node);
        // The fallback gets the path from the volume root, not from this folder, because it stands
        // in for the whole volume.
        if (option == VOLUME::UPGRADE_FROM_FALLBACK)
            return fallback->OpenFile(full, flags);
        if (option == VOLUME::UPGRADE_REMOVED)
            RaiseOpening("%s: file not found (removed during upgrade)", (prefix_ + name).c_str());
    }
    // Reached without a fallback, for a reserved name, or when the node's mark names neither the
    // fallback nor a removal.
    const GCPTR<VFS6B::FILE_HELPER> state = FindState(lookup, full, false, false);
    if (!state)
        RaiseOpening("%s: file not found", (prefix_ + name).c_str());
    // The name shown comes from the state, so it has the case stored with the file and not that of
    // this call.
    return GCPTR<IFILE>(new IFILE_6B(Self(), state, volume_->GetName() + "\\" + state->GetDisplayPath()));
}

GCPTR<OFILE> FOLDER_6B::CreateFile(const CORE::STRING& path, int flags) {
    const CORE::STRING name = NormaliseName(path, false);
    if (volume_->IsReadOnly())
        RaiseOpening("%s: access denied: volume is readonly", (prefix_ + name).c_str());
    const CORE::STRING full = key_ + name;
    const CORE::STRING lookup = CORE::NormalizePathLower(full);
    // Needed only where a file may be made; a plain open of an existing file adds no entry to the
    // tree.
    if (flags & (CREATE | TRUNCATE))
        CheckPathConflicts(full, name, false);
    const GCPTR<VFS6B::FILE_HELPER> state =
        FindState(lookup, full, (flags & CREATE) != 0, (flags & TRUNCATE) != 0);
    if (!state)
        RaiseOpening("%s: file not found", (prefix_ + name).c_str());
    return GCPTR<OFILE>(new OFILE_6B(Self(), state, volume_->GetName() + "\\" + state->GetDisplayPath()));
}

GCPTR<ENUMERATOR> FOLDER_6B::OpenFolder(const CORE::STRING& name, int flags) {
    if (GCPTR<ENUMERATOR> dot = OpenDotFolder(name))
        return dot;
    const CORE::STRING normalised = NormaliseName(name, true);
    // An empty path means this folder itself.
    if (normalised.IsEmpty())
        return Self();
    const CORE::STRING path = key_ + normalised;
    const CORE::STRING folderKey = CORE::NormalizePathLower(path) + "\\";
    int node = FindEntry(folderKey);
    // An existing folder is returned whatever the flags, on a read-only volume too.
    if (node >= 0)
        return FolderObject(node);
    // Runs before the missing-folder error, so that a file in the way gets the more exact message.
    CheckPathConflicts(path, normalised, true);
    if (volume_->IsReadOnly() || !(flags & (CREATE | CREATE_PATH)))
        RaiseOpening("%s: no such folder (%s)", path.c_str(), normalised.c_str());
    node = volume_->InternString(folderKey);
    volume_->MakeFolderNode(node);
    return FolderObject(node);
}

void FOLDER_6B::Delete(const CORE::STRING& path) {
    // Folder use lets "old\" pass as "old". The empty path it also lets through is refused next,
    // as a folder cannot delete itself.
    const CORE::STRING name = NormaliseName(path, true);
    if (name.IsEmpty())
        RaiseOpening("%s: invalid or heavily unnormalized path", path.c_str());
    const CORE::STRING subject = prefix_ + name;
    if (volume_->IsReadOnly())
        RaiseOpening("%s: delete access is denied", subject.c_str());
    const CORE::STRING full = key_ + name;
    const CORE::STRING lookup = CORE::NormalizePathLower(full);
    int record = 0;
    // The file key is tried first, and the folder key only when no file has the name.
    if (FindEntry(lookup, &record) >= 0 && record >= VFS6B::FIRST_FILE_RECORD) {
        if (const char* refusal = volume_->RemoveFile(lookup, full))
            RaiseSharing("%s: %s", subject.c_str(), refusal);
        return;
    }
    const CORE::STRING folderKey = lookup + "\\";
    if (FindEntry(folderKey, &record) < 0 || record != VFS6B::FOLDER_RECORD)
        RaiseOpening("%s: file not found", subject.c_str());
    if (const GCPTR<ENUMERATOR> cached = volume_->FindCachedFolder(folderKey)) {
        // The cache and this pointer hold it; anyone else is using it.
        if (cached->GetRefCount() > 2)
            RaiseSharing("%s: files are open in folder - sharing violation", subject.c_str());
        auto* folder = static_cast<FOLDER_6B*>(cached.Get());
        // The object may live on in the cache if RemoveFolder refuses. The released_ mark makes
        // FolderObject give it the volume again in that case.
        folder->volume_.Release();
        folder->released_ = true;
    }
    // The refusal is a message text, and null means the folder is gone.
    if (const char* refusal = volume_->RemoveFolder(folderKey, full))
        RaiseSharing("%s: %s", subject.c_str(), refusal);
}

}  // namespace VFS
