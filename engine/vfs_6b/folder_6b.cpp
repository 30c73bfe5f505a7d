// FOLDER_6B: construction, identity, the folder objects of the volume's
// nodes, the release of the volume when its root goes, and the fallback
// mount.

#include "vfs_6b/folder_6b.h"

#include <cstring>

#include "core/runtime/exception.h"
#include "vfs/exceptions.h"
#include "vfs_6b/volume.h"

namespace VFS6B {

// Builds the folder objects of a volume and ties their lifetimes together. The volume points to
// its root object and caches its sub-folders, while each folder object holds a reference to the
// volume; ReleaseVolumeObjects breaks that circle when the root goes. A cached sub-folder that
// gave up its volume is marked released_, and FolderObject gives it the volume back before handing
// it out again. FolderObject and RootObject are the way to get a folder object, so that existing
// ones are shared. The fallback belongs to the volume and is set and removed through the root.
bool IsReservedName(const CORE::STRING& name) {
    static const char* const RESERVED[] = {"(upgrade database)", "ciyc checker", "(volume label)", "$GSP",
                                           "$MFT"};
    for (const char* reserved : RESERVED)
        if (std::strcmp(name.c_str(), reserved) == 0)
            return true;
    return false;
}

}  // namespace VFS6B

namespace VFS {

namespace {

// Folder keys end with '\', so "a\b\" gives "a\b". The root's empty key has nothing to cut.
CORE::STRING WithoutLastSeparator(const CORE::STRING& key) {
    return key.IsEmpty() ? key : key.Left(key.Length() - 1);
}

}  // namespace

FOLDER_6B::FOLDER_6B(const GCPTR<OFILE>& file, bool create, bool nameIsDot) : ENUMERATOR(file->GetName()) {
    try {
        volume_ = new VFS6B::VOLUME(GCPTR<IFILE>(file.Get()), 0, false, create, nameIsDot);
    } catch (const SharingException&) {
        throw;  // written by another open now: not a damaged volume
    } catch (const CORE::IOException& error) {
        RaiseOpening("%s: cant %s volume (%s)", file->GetFullName().c_str(), create ? "create" : "open",
                     error.Message().c_str());
    }
    displayName_ = volume_->GetName();
    prefix_ = displayName_ + "\\";
    // RootObject hands out this pointer from now on; ReleaseVolumeObjects takes it back.
    volume_->SetRootFolder(this);
}

FOLDER_6B::FOLDER_6B(const GCPTR<VFS6B::VOLUME>& volume, const CORE::STRING& key, int node)
    : ENUMERATOR(node == -1 ? volume->GetFile()->GetName() : WithoutLastSeparator(key)),
      key_(key),
      node_(node),
      volume_(volume) {
    // For a volume named "vol" and the key "a\b\" the prefix is "vol\a\b\" and the display name
    // "vol\a\b".
    prefix_ = volume->GetName() + "\\" + key;
    displayName_ = WithoutLastSeparator(prefix_);
    if (node == -1) {
        displayName_ = volume->GetName();
        volume->SetRootFolder(this);
    }
}

FOLDER_6B::~FOLDER_6B() {
    // Only the object registered as the volume's root may take the shared objects apart.
    if (IsRoot() && volume_ && volume_->GetRootFolder() == this)
        ReleaseVolumeObjects();
}

void FOLDER_6B::ReleaseVolumeObjects() {
    // The cache holds sub-folders that hold the volume: let those that only
    // the cache holds drop the volume, then empty the cache.
    VFS6B::RELEASE_HOOKS hooks{volume_.Get()};
    subscriber2<VFS6B::RELEASE_HOOKS>::Send(hooks);
    volume_->ClearFolderCache();
    if (GCPTR<ENUMERATOR> fallback = volume_->GetFallback()) {
        // Detached before the flush, so the volume no longer refers to it if the flush raises; the
        // local pointer keeps it alive until then.
        volume_->SetFallback(nullptr);
        try {
            fallback->FlushCache();
        } catch (const CORE::Exception&) {
            // the fallback goes anyway
        }
    }
    if (volume_->GetRefCount() > 1) {
        subscriber2<VFS6B::RELEASE_HOOKS>::Send(hooks);
        volume_->ClearFolderCache();
    }
    // Another holder may keep the volume alive. With the pointer cleared, RootObject makes a new
    // root instead of returning this destroyed one.
    volume_->SetRootFolder(nullptr);
}

void FOLDER_6B::OnEvent(VFS6B::RELEASE_HOOKS* hooks) {
    // The event also reaches folders of other volumes, hence the volume test. A reference count of
    // 1 means that just the cache holds this object.
    if (!IsRoot() && volume_.Get() == hooks->volume && GetRefCount() == 1) {
        volume_.Release();
        released_ = true;
    }
}

CORE::STRING FOLDER_6B::GetNativePath() const {
    if (IsRoot())
        return ENUMERATOR::GetNativePath();
    // A sub-folder's name is its whole path from the root, so one step from the root is enough and
    // no parents are walked.
    return RootObject()->GetNativePath() + "\\" + GetName();
}

GCPTR<ENUMERATOR> FOLDER_6B::GetParent() const {
    if (IsRoot())
        return volume_->GetFile()->GetFolder();
    return FolderObject(volume_->GetNode(node_).parent);
}

CORE::STRING FOLDER_6B::GetFileSystemName() const {
    return "O6R7.1";
}

CORE::UID FOLDER_6B::GetVolumeId() const {
    return volume_->GetVolumeId();
}

int FOLDER_6B::GetVolumeUpdateCount() const {
    return volume_->GetUpdateCount();
}

int FOLDER_6B::GetVolumeTime() const {
    return volume_->GetLastRewriteTime();
}

void FOLDER_6B::FlushCache() {
    if (IsRoot())
        volume_->ClearFolderCache();
}

GCPTR<FOLDER_6B> FOLDER_6B::RootObject() const {
    if (ENUMERATOR* root = volume_->GetRootFolder())
        return GCPTR<FOLDER_6B>(static_cast<FOLDER_6B*>(root));
    // The constructor registers the new object with the volume, so the next call finds it.
    return GCPTR<FOLDER_6B>(new FOLDER_6B(volume_, CORE::STRING(), -1));
}

GCPTR<ENUMERATOR> FOLDER_6B::FolderObject(int node) const {
    if (node == -1)
        return RootObject();
    const CORE::STRING key = volume_->GetString(node);
    if (GCPTR<ENUMERATOR> cached = volume_->FindCachedFolder(key)) {
        auto* folder = static_cast<FOLDER_6B*>(cached.Get());
        // This object dropped its volume while it was cached and cannot be used until it has one
        // again.
        if (folder->released_) {
            folder->volume_ = volume_;
            folder->released_ = false;
        }
        return cached;
    }
    GCPTR<ENUMERATOR> folder(new FOLDER_6B(volume_, key, node));
    volume_->CacheFolder(key, folder);
    return folder;
}

void FOLDER_6B::Rename(const CORE::STRING& oldName, const CORE::STRING& newName) {
    // Both ways out raise; the read-only case just gets its own message.
    if (volume_->IsReadOnly())
        RaiseOpening("%s: rename access is denied", (prefix_ + oldName).c_str());
    RaiseOpening("ChangeName(\"%s\", \"%s\") - operation not implemented\n", (prefix_ + oldName).c_str(),
                 (prefix_ + newName).c_str());
}

void FOLDER_6B::Mount(const GCPTR<ENUMERATOR>& folder, int flags) {
    if (!IsRoot())
        ENUMERATOR::Mount(folder, flags);
    // Loaded first: if the database is missing or invalid this raises, and the previous fallback
    // stays mounted.
    LoadUpgradeDatabase();
    const GCPTR<ENUMERATOR> old = volume_->GetFallback();
    volume_->SetFallback(folder);
    // Mounting the same folder again keeps its cache.
    if (old && old != folder)
        old->FlushCache();
}

ENUMERATOR_ARRAY FOLDER_6B::GetMounts() const {
    ENUMERATOR_ARRAY mounts;
    if (IsRoot() && volume_->GetFallback())
        mounts.Add(volume_->GetFallback());
    return mounts;
}

void FOLDER_6B::Unmount(const GCPTR<ENUMERATOR>& folder) {
    if (!IsRoot())
        ENUMERATOR::Unmount(folder);
    const GCPTR<ENUMERATOR> fallback = volume_->GetFallback();
    // A null folder stands for whatever is mounted, so it skips this check.
    if (folder && folder != fallback)
        RaiseOpening("%s: mount [%s] not found", GetFullName().c_str(), folder->GetFullName().c_str());
    if (!fallback)
        return;  // nothing mounted: removing every mount removes nothing
    volume_->SetFallback(nullptr);
    fallback->FlushCache();
}

}  // namespace VFS
