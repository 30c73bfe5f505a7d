#pragma once

// "!UNC": the folder of the root that reaches any path of the host system.
// Its sub-folders are the local drives ("C:") and the network machines,
// whose sub-folders are their shares; below a drive or share everything is
// an ordinary disk folder (disk_fs.h). VFS::FromWin32Path (core/path.h)
// turns a host path into such a name; on a POSIX system the drive "~:"
// stands for the root of the file system ("!UNC\~:\tmp\f" is "/tmp/f"),
// other drive letters do not exist, and shares fail when they are opened.
// Drives, machines and shares are never listed.

#include "vfs/disk/disk_fs.h"

namespace VFS {

// What "!UNC" and a machine folder share: a cache of the sub-folders made on
// first use, raw file access refused, nothing listed.
class ENUMERATOR_UNC_PART : public ENUMERATOR {
public:
    GCPTR<ENUMERATOR> GetParent() const override { return parent_; }
    int GetCapabilities() const override { return 0x8; }
    void FlushCache() override;
    // A path of several components is handed on (the intermediate folder
    // opened with flags 0); a single name raises UnsupportedOperationException
    // "<full name>\<name>: deletion is not supported (<file system>)".
    void Delete(const CORE::STRING& path) override;
    // Raises "<full name>\<old name>: renaming is not supported (<file system>)".
    void Rename(const CORE::STRING& oldName, const CORE::STRING& newName) override;
    // A path of several components is handed on; a single name raises
    // OpeningException "<full name>\<name>: raw file access is not supported (<file system>)".
    GCPTR<IFILE> OpenFile(const CORE::STRING& path, int flags) override;
    GCPTR<OFILE> CreateFile(const CORE::STRING& path, int flags) override;
    // Always empty.
    void List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
              const CORE::STRING& class6Pattern, int flags) override;
    // ".", "..", a cached sub-folder (names compared without case), else a
    // new one from MakeSubFolder, cached.
    GCPTR<ENUMERATOR> OpenFolder(const CORE::STRING& name, int flags) override;
    bool WalksPathByComponent() const override { return true; }

protected:
    // normalizesPaths: '/' and '$' in paths given to OpenFile, CreateFile
    // and Delete become '\' before they are split.
    ENUMERATOR_UNC_PART(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name, bool normalizesPaths);
    virtual GCPTR<ENUMERATOR> MakeSubFolder(const CORE::STRING& name) = 0;

private:
    CORE::STRING PreparePath(const CORE::STRING& path) const;
    [[noreturn]] void RaiseRawAccess(const CORE::STRING& name) const;

    ENUMERATOR_ARRAY cache_;
    GCPTR<ENUMERATOR> parent_;
    bool normalizesPaths_;
};

// The folder "!UNC" (made without a parent): drives and machines.
class ENUMERATOR_UNC : public ENUMERATOR_UNC_PART {
public:
    ENUMERATOR_UNC(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name);

    CORE::STRING GetFileSystemName() const override;

protected:
    // "?:" is a drive (its root must exist), any other name a machine
    // (nothing is tested).
    GCPTR<ENUMERATOR> MakeSubFolder(const CORE::STRING& name) override;
};

// A network machine: its sub-folders are its shares.
class ENUMERATOR_NETWORK_MACHINE : public ENUMERATOR_UNC_PART {
public:
    ENUMERATOR_NETWORK_MACHINE(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name);

    // "\\" + name.
    CORE::STRING GetNativePath() const override;
    CORE::STRING GetFileSystemName() const override;

protected:
    // A share (its folder must exist).
    GCPTR<ENUMERATOR> MakeSubFolder(const CORE::STRING& name) override;
};

// A drive: a disk folder whose native path is its name ("C:", "~:").
class ENUMERATOR_LOCAL_DRIVE : public ENUMERATOR_WIN32 {
public:
    // Raises the disk folder's "cant open folder" error when the drive is missing.
    ENUMERATOR_LOCAL_DRIVE(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name);

    CORE::STRING GetNativePath() const override { return GetName(); }
    CORE::STRING GetFileSystemName() const override;
};

// A share of a machine: a disk folder at "\\machine\share".
class ENUMERATOR_NETWORK_DRIVE : public ENUMERATOR_WIN32 {
public:
    ENUMERATOR_NETWORK_DRIVE(const GCPTR<ENUMERATOR>& machine, const CORE::STRING& name);

    CORE::STRING GetFileSystemName() const override;
};

}  // namespace VFS
