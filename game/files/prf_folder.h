#pragma once

// A "PRF" archive opened as a read-only folder of the file system: its
// folders and files by name (without regard to letter case), each entry
// read from the archive file where it lies. Within the archive a later
// record of a path replaces an earlier one and a record with a negative
// size removes it, as when archives are mounted one over another.

#include "core/runtime/referenceable.h"
#include "vfs/file_interfaces.h"

namespace GAME {

class PRF_TREE;

class PRF_FOLDER : public VFS::ENUMERATOR {
public:
    // The archive in file as a folder. Raises VFS::InvalidSignatureException
    // when the file is no archive, and VFS::OpeningException "<full name>:
    // broken archive (<why>)" when a size, index or offset of its tables
    // does not fit; nothing of the file is changed.
    static GCPTR<VFS::ENUMERATOR> OpenArchive(const GCPTR<VFS::OFILE>& file);

    PRF_FOLDER(const GCPTR<PRF_TREE>& tree, int folder, const GCPTR<VFS::ENUMERATOR>& parent,
               const CORE::STRING& name);
    ~PRF_FOLDER() override;

    GCPTR<VFS::ENUMERATOR> GetParent() const override { return parent_; }
    CORE::STRING GetFileSystemName() const override;
    int GetCapabilities() const override { return 0; }
    // Archives are read only: deleting, renaming and creating raise
    // VFS::UnsupportedOperationException.
    void Delete(const CORE::STRING& path) override;
    void Rename(const CORE::STRING& oldName, const CORE::STRING& newName) override;
    GCPTR<VFS::IFILE> OpenFile(const CORE::STRING& path, int flags) override;
    GCPTR<VFS::OFILE> CreateFile(const CORE::STRING& path, int flags) override;
    // Sub-folders first (when the class pattern matches "FOLDER"), then files, in table order.
    void List(VFS::FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
              const CORE::STRING& class6Pattern, int flags) override;
    // ".", ".." or a sub-folder; anything else raises VFS::OpeningException.
    GCPTR<VFS::ENUMERATOR> OpenFolder(const CORE::STRING& name, int flags) override;
    bool WalksPathByComponent() const override { return true; }

private:
    GCPTR<PRF_TREE> tree_;
    int folder_;
    GCPTR<VFS::ENUMERATOR> parent_;
};

}  // namespace GAME
