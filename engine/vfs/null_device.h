#pragma once

#include "vfs/file_interfaces.h"

namespace VFS {

// The null device "!NULL": every file opened for reading is missing, every
// file created for writing swallows what is written, no folder exists.
class ENUMERATOR_NULL : public ENUMERATOR {
public:
    ENUMERATOR_NULL() : ENUMERATOR("!NULL") {}

    CORE::STRING GetFileSystemName() const override;
    int GetCapabilities() const override { return 0; }
    // Deleting and renaming anything succeeds.
    void Delete(const CORE::STRING&) override {}
    void Rename(const CORE::STRING&, const CORE::STRING&) override {}
    // Raises OpeningException "<path>: file not found".
    GCPTR<IFILE> OpenFile(const CORE::STRING& path, int flags) override;
    // Without CREATE "<path>: file not found"; a single name gives an OFILE_NULL.
    GCPTR<OFILE> CreateFile(const CORE::STRING& path, int flags) override;
    void List(FILEINFO_ARRAY& out, const CORE::STRING&, const CORE::STRING&, const CORE::STRING&,
              int) override;
    // Raises "<name>: cant create folder (NULL)" or "<name>: folder not found (NULL)".
    GCPTR<ENUMERATOR> OpenFolder(const CORE::STRING& name, int flags) override;
};

// A file of the null device: empty, writes are discarded.
class OFILE_NULL : public OFILE {
public:
    explicit OFILE_NULL(const CORE::STRING& name) : OFILE(name) {}

    CORE::STRING GetFolderClass() const override;
    CORE::STRING GetFolderClass6() const override;
    int GetSize() override { return 0; }
    int Tell() override { return 0; }
    void Seek(int) override {}
    void Skip(int) override {}
    void SeekFromEnd(int) override {}
    int Read(void*, int) override { return 0; }
    CORE::STRING ReadPoolString(int) override { return {}; }
    void GetPoolStrings(STRING_ARRAY&) override {}
    GCPTR<ENUMERATOR> GetFolder() const override { return {}; }
    int IsReadOnly() const override { return 0; }
    void Truncate() override {}
    void Write(const void*, int) override {}
    int WritePoolString(const CORE::STRING&) override { return -1; }
    void SetPoolStrings(const STRING_ARRAY&) override {}
};

}  // namespace VFS
