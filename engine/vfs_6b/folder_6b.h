#pragma once

// VFS::FOLDER_6B: a 6B volume seen as a folder of the file system: the
// volume's root and each of its sub-folders. Entries are opened, created,
// listed and deleted through the volume's tables; the folder tree keys are
// lower-cased paths from the volume root, so a FOLDER_6B takes whole
// relative paths ("a\b\c.txt") itself.
//
// Sub-folder objects are made once and kept in the volume's folder cache.
// The root owns the volume; when it goes it sends VFS6B::RELEASE_HOOKS, so
// that cached sub-folders nobody else holds drop their volume references
// and the volume is destroyed (and flushed) with its last outside holder.
//
// Upgrades: Mount(folder) on the root loads the volume's "(upgrade
// database)" and makes the folder the volume's fallback. Files the volume
// does not have, or marks for the fallback, are then read from it; files it
// marks as removed are hidden.

#include "core/runtime/events.h"
#include "vfs/file_interfaces.h"

namespace VFS6B {

class VOLUME;
class FILE_HELPER;

// Sent by a volume's root folder object when it goes.
struct RELEASE_HOOKS {
    VOLUME* volume = nullptr;
};

// "(upgrade database)", "ciyc checker", "(volume label)", "$GSP", "$MFT":
// never listed, never taken from the fallback (compared byte for byte).
bool IsReservedName(const CORE::STRING& name);

}  // namespace VFS6B

namespace VFS {

class FOLDER_6B : public ENUMERATOR, public subscriber2<VFS6B::RELEASE_HOOKS> {
public:
    // The root folder of the volume in file (a new volume when create is
    // set). nameIsDot: the volume's messages and this folder's full name
    // say "." (the main-file mount). A failure raises OpeningException
    // "%s: cant %s volume (%s)".
    FOLDER_6B(const GCPTR<OFILE>& file, bool create, bool nameIsDot);
    ~FOLDER_6B() override;

    CORE::STRING GetNativePath() const override;
    // The display name: the volume's name, then '\' and the folder's path.
    CORE::STRING GetFullName() const override { return displayName_; }
    // Root: the folder holding the container file; else the parent folder object.
    GCPTR<ENUMERATOR> GetParent() const override;
    // "O6R7.1".
    CORE::STRING GetFileSystemName() const override;
    int GetCapabilities() const override { return 0x60C; }
    CORE::UID GetVolumeId() const override;
    int GetVolumeUpdateCount() const override;
    int GetVolumeTime() const override;
    // Root: empties the volume's folder cache; sub-folders: nothing.
    void FlushCache() override;
    // A file, or an empty folder that no one else holds.
    void Delete(const CORE::STRING& path) override;
    // Refused: entries cannot be renamed.
    void Rename(const CORE::STRING& oldName, const CORE::STRING& newName) override;
    GCPTR<IFILE> OpenFile(const CORE::STRING& path, int flags) override;
    // CREATE makes a missing file (an existing one is opened), TRUNCATE
    // replaces an existing one, neither opens an existing file.
    GCPTR<OFILE> CreateFile(const CORE::STRING& path, int flags) override;
    // Root only: loads the upgrade database and makes folder the fallback.
    // Raises CORE::IOException when the database is missing or invalid.
    void Mount(const GCPTR<ENUMERATOR>& folder, int flags) override;
    ENUMERATOR_ARRAY GetMounts() const override;
    // Root only: detaches the fallback (the given one, or any with null).
    void Unmount(const GCPTR<ENUMERATOR>& folder) override;
    // The fallback's files first, then this folder's entries, newest first.
    void List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
              const CORE::STRING& class6Pattern, int flags) override;
    // A folder path of the volume (several components allowed); CREATE or
    // CREATE_PATH make it with its missing ancestors.
    GCPTR<ENUMERATOR> OpenFolder(const CORE::STRING& name, int flags) override;

    VFS6B::VOLUME& GetVolume() const { return *volume_; }
    bool IsRoot() const { return node_ == -1; }
    // The folder's lower-cased path ending with '\' ("" for the root).
    const CORE::STRING& GetKey() const { return key_; }

private:
    // A folder object over an open volume: the root for node -1, else a sub-folder.
    FOLDER_6B(const GCPTR<VFS6B::VOLUME>& volume, const CORE::STRING& key, int node);

    using FS_OBJECT::OnEvent;
    void OnEvent(VFS6B::RELEASE_HOOKS* hooks) override;
    void ReleaseVolumeObjects();

    // The folder object of a folder node (the root for -1).
    GCPTR<ENUMERATOR> FolderObject(int node) const;
    GCPTR<FOLDER_6B> RootObject() const;
    // Normalises an entry name; an invalid one raises "%s: invalid or heavily unnormalized path".
    static CORE::STRING NormaliseName(const CORE::STRING& name, bool allowEmpty);
    // Raises when the path crosses a file or names an entry of the other kind.
    void CheckPathConflicts(const CORE::STRING& path, const CORE::STRING& name, bool folder) const;
    // The node of a lower-cased key when it is an entry of the tree (record
    // not 0), else -1; record receives the node's record.
    int FindEntry(const CORE::STRING& key, int* record = nullptr) const;
    // The shared state of the file at path (lookup = its lower-cased key).
    GCPTR<VFS6B::FILE_HELPER> FindState(const CORE::STRING& lookup, const CORE::STRING& path, bool create,
                                        bool truncate) const;
    GCPTR<ENUMERATOR> FallbackFolder() const;
    void ListFallback(FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
                      const CORE::STRING& class6Pattern, int flags) const;
    void LoadUpgradeDatabase();

    CORE::STRING prefix_;
    CORE::STRING displayName_;
    CORE::STRING key_;
    int node_ = -1;
    GCPTR<VFS6B::VOLUME> volume_;
    bool released_ = false;
};

}  // namespace VFS
