/*
 * Serves the folder "!UNC", which turns the first path component into a drive or a machine, and
 * the one after a machine into a share. OpenFolder tries dot names, then a cache, then
 * MakeSubFolder, which each of the two folder kinds implements for its own children. OpenFile,
 * CreateFile and Delete walk the path and hand the last component to the folder found, refusing a
 * single component themselves. An event subscriber mounts the folder at initialization and
 * unmounts it at deinitialization.
 */
#include "vfs/disk/unc_fs.h"

#include "core/runtime/wakeup.h"
#include "core/text/text.h"
#include "vfs/exceptions.h"
#include "vfs/folder_cache.h"
#include "vfs/mounting_point.h"
#include "vfs/path_syntax.h"
#include "vfs/path_walk.h"
#include "vfs/vfs.h"
#include "vfs/vfs_events.h"

namespace VFS {

namespace {

// Used for the folder's own name, for mounting and for unmounting, so the three cannot drift
// apart.
constexpr const char MOUNT_NAME[] = "!UNC";

}  // namespace

// ---- what "!UNC" and the machines share ----

ENUMERATOR_UNC_PART::ENUMERATOR_UNC_PART(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name,
                                         bool normalizesPaths)
    : ENUMERATOR(name), parent_(parent), normalizesPaths_(normalizesPaths) {}

void ENUMERATOR_UNC_PART::FlushCache() {
    FlushFolderCache(cache_);
}

CORE::STRING ENUMERATOR_UNC_PART::PreparePath(const CORE::STRING& path) const {
    // Only "!UNC" asks for normalizing; a machine passes its path on as given, so a '$' in a share
    // name is not turned into a separator here.
    return normalizesPaths_ ? NormalizePathKeepCase(path) : path;
}

void ENUMERATOR_UNC_PART::RaiseRawAccess(const CORE::STRING& name) const {
    RaiseOpening("%s: raw file access is not supported (%s)", ChildName(name).c_str(),
                 GetFileSystemName().c_str());
}

void ENUMERATOR_UNC_PART::Delete(const CORE::STRING& path) {
    const PATH_TARGET target = WalkPath(*this, PreparePath(path), PATH_USE::FOLDER, 0);
    // An empty target.folder means that the path was a single component, so the entry would be a
    // direct child of this folder and is refused below.
    if (target.folder) {
        target.folder->Delete(target.part);
        return;
    }
    RaiseUnsupported("%s: deletion is not supported (%s)", ChildName(target.part).c_str(),
                     GetFileSystemName().c_str());
}

void ENUMERATOR_UNC_PART::Rename(const CORE::STRING& oldName, const CORE::STRING&) {
    RaiseUnsupported("%s: renaming is not supported (%s)", ChildName(oldName).c_str(),
                     GetFileSystemName().c_str());
}

GCPTR<IFILE> ENUMERATOR_UNC_PART::OpenFile(const CORE::STRING& path, int flags) {
    // The folders on the way are opened with flags derived by IntermediateFlags; the caller's own
    // flags reach only the final OpenFile.
    const PATH_TARGET target = WalkPath(*this, PreparePath(path), PATH_USE::FILE, IntermediateFlags(flags));
    if (!target.folder)
        RaiseRawAccess(target.part);
    return target.folder->OpenFile(target.part, flags);
}

GCPTR<OFILE> ENUMERATOR_UNC_PART::CreateFile(const CORE::STRING& path, int flags) {
    const PATH_TARGET target = WalkPath(*this, PreparePath(path), PATH_USE::FILE, IntermediateFlags(flags));
    // RaiseRawAccess does not return, so the call below always has a folder.
    if (!target.folder)
        RaiseRawAccess(target.part);
    return target.folder->CreateFile(target.part, flags);
}

void ENUMERATOR_UNC_PART::List(FILEINFO_ARRAY& out, const CORE::STRING&, const CORE::STRING&,
                               const CORE::STRING&, int) {
    // Clearing matters when the caller reuses an array: entries of an earlier listing must not
    // remain.
    out.Clear();
}

GCPTR<ENUMERATOR> ENUMERATOR_UNC_PART::OpenFolder(const CORE::STRING& name, int) {
    // Dot names must be handled first, since MakeSubFolder would take "." or ".." for the name of
    // a machine or share.
    if (GCPTR<ENUMERATOR> dot = OpenDotFolder(name))
        return dot;
    if (GCPTR<ENUMERATOR> cached = CachedFolder(cache_, name))
        return cached;
    // When a drive or share cannot be opened this raises before Add, so no failed folder is cached
    // and the next call tries again.
    GCPTR<ENUMERATOR> folder = MakeSubFolder(name);
    cache_.Add(folder);
    return folder;
}

// ---- "!UNC" ----

ENUMERATOR_UNC::ENUMERATOR_UNC(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name)
    : ENUMERATOR_UNC_PART(parent, name, true) {}

CORE::STRING ENUMERATOR_UNC::GetFileSystemName() const {
    return "UNC";
}

GCPTR<ENUMERATOR> ENUMERATOR_UNC::MakeSubFolder(const CORE::STRING& name) {
    // "C:" and "~:" match, being one character and a colon; "srv" and "CD:" do not and become
    // machines.
    if (CORE::MatchWildcard("?:", name))
        return new ENUMERATOR_LOCAL_DRIVE(Self(), name);
    return new ENUMERATOR_NETWORK_MACHINE(Self(), name);
}

// ---- machines, drives and shares ----

ENUMERATOR_NETWORK_MACHINE::ENUMERATOR_NETWORK_MACHINE(const GCPTR<ENUMERATOR>& parent,
                                                       const CORE::STRING& name)
    : ENUMERATOR_UNC_PART(parent, name, false) {}

CORE::STRING ENUMERATOR_NETWORK_MACHINE::GetNativePath() const {
    // Leaves out the parent, whose "!UNC" is no part of a host path; a share "pub" of machine
    // "srv" thus lies at "\\srv\pub".
    return CORE::STRING("\\\\") + GetName();
}

CORE::STRING ENUMERATOR_NETWORK_MACHINE::GetFileSystemName() const {
    return "UNC/NM";
}

GCPTR<ENUMERATOR> ENUMERATOR_NETWORK_MACHINE::MakeSubFolder(const CORE::STRING& name) {
    return new ENUMERATOR_NETWORK_DRIVE(Self(), name);
}

ENUMERATOR_LOCAL_DRIVE::ENUMERATOR_LOCAL_DRIVE(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name)
    : ENUMERATOR_WIN32(parent, name, 0, 1, 0) {}

CORE::STRING ENUMERATOR_LOCAL_DRIVE::GetFileSystemName() const {
    return "UNC/Drive";
}

ENUMERATOR_NETWORK_DRIVE::ENUMERATOR_NETWORK_DRIVE(const GCPTR<ENUMERATOR>& machine, const CORE::STRING& name)
    : ENUMERATOR_WIN32(machine, name, 0, 0, 0) {}

CORE::STRING ENUMERATOR_NETWORK_DRIVE::GetFileSystemName() const {
    return "UNC/Share";
}

// ---- the mount ----

// Attaches "!UNC" to the root when the file system starts and removes it
// when it stops.
class MOUNT_UNC : public subscriber2<PRE_POST_INITIALIZATION_EVENT>,
                  public subscriber2<PRE_DEINITIALIZATION_EVENT> {
public:
    void OnEvent(PRE_POST_INITIALIZATION_EVENT*) override {
        // The empty parent makes this folder a top: full names below it start with "!UNC", and
        // opening ".." in it raises the cant-ascend error.
        MountDevice(MOUNT_NAME, new ENUMERATOR_UNC(GCPTR<ENUMERATOR>(), MOUNT_NAME));
    }
    void OnEvent(PRE_DEINITIALIZATION_EVENT*) override { UnmountDevice(MOUNT_NAME); }
};

namespace {

WAKEUP<MOUNT_UNC, -3> mountUnc;

}  // namespace

}  // namespace VFS
