#pragma once

// The memory file system "!MEM": folders and files kept in memory only,
// with the string pools and class names of its files kept natively
// (capabilities 0x604). A file lives as long as its folder holds it; a
// sub-folder that nobody but its parent holds is dropped, with its files,
// by VFS::FlushFolderCaches.

#include "vfs/file_interfaces.h"

namespace VFS {

class OFILE_MEM;

class ENUMERATOR_MEM : public ENUMERATOR {
public:
    ENUMERATOR_MEM(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name);
    ~ENUMERATOR_MEM() override;

    GCPTR<ENUMERATOR> GetParent() const override { return parent_; }
    CORE::STRING GetFileSystemName() const override;
    int GetCapabilities() const override { return 0x604; }
    void FlushCache() override;
    // Nothing can be deleted: raises ": deletion is not supported (OMemFS)".
    void Delete(const CORE::STRING& path) override;
    // Raises ": renaming is not supported (OMemFS)".
    void Rename(const CORE::STRING& oldName, const CORE::STRING& newName) override;
    // An adaptor over the file; the walk down a path creates missing folders.
    GCPTR<IFILE> OpenFile(const CORE::STRING& path, int flags) override;
    // An adaptor over the file, created when missing; TRUNCATE empties an
    // existing file (content, string pool and class names).
    GCPTR<OFILE> CreateFile(const CORE::STRING& path, int flags) override;
    // Sub-folders first (when the class pattern matches "FOLDER"), then files.
    void List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
              const CORE::STRING& class6Pattern, int flags) override;
    // ".", "..", an existing sub-folder, or a new empty one (always created).
    GCPTR<ENUMERATOR> OpenFolder(const CORE::STRING& name, int flags) override;
    bool WalksPathByComponent() const override { return true; }

private:
    // The file of that name (ignoring case) or null.
    OFILE_MEM* FindFile(const CORE::STRING& name) const;

    ENUMERATOR_ARRAY subFolders_;
    CORE::ARRAY<GCPTR<OFILE_MEM>> files_;
    GCPTR<ENUMERATOR> parent_;
};

// A memory file. Never handed out directly: callers get adaptors.
class OFILE_MEM : public OFILE {
public:
    OFILE_MEM(ENUMERATOR_MEM* folder, const CORE::STRING& name) : OFILE(name), folder_(folder) {}

    CORE::STRING GetFolderClass() const override { return className_; }
    CORE::STRING GetFolderClass6() const override { return className6_; }
    FILETIME GetCreationTime() const override { return creation_; }
    FILETIME GetLastAccessTime() const override { return lastAccess_; }
    FILETIME GetLastWriteTime() const override { return lastWrite_; }
    int GetSize() override { return content_.Count(); }
    int Tell() override { return position_; }
    // 0..size; outside raises "%s: cant seek to %d (really can seek to %d)".
    void Seek(int position) override;
    void Skip(int count) override { Seek(position_ + count); }
    void SeekFromEnd(int count) override { Seek(content_.Count() - count); }
    int Read(void* buffer, int count) override;
    CORE::STRING ReadPoolString(int index) override;
    void GetPoolStrings(STRING_ARRAY& out) override { out = pool_; }
    GCPTR<ENUMERATOR> GetFolder() const override { return folder_; }
    int IsReadOnly() const override { return 0; }
    // The content is cut (or extended with zero bytes) to the position.
    void Truncate() override;
    void Write(const void* buffer, int count) override;
    // -1 for the empty text; the index of an equal entry, else a new one.
    int WritePoolString(const CORE::STRING& text) override;
    void SetPoolStrings(const STRING_ARRAY& strings) override { pool_ = strings; }
    void SetFolderClasses(const CORE::STRING& className, const CORE::STRING& className6) override;
    void SetTimes(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite) override;

    // Empties the file (TRUNCATE): content, pool and class names.
    void Clear();
    // The folder goes away (it held the only references besides adaptors,
    // which hold the folder too, so nothing can reach the file any more).
    void ForgetFolder() { folder_ = nullptr; }

private:
    // Content length becomes size; new bytes are zero.
    void ResizeContent(int size);

    CORE::STRING className6_;
    CORE::STRING className_;
    FILETIME creation_ = 0;
    FILETIME lastAccess_ = 0;
    FILETIME lastWrite_ = 0;
    int position_ = 0;
    CORE::ARRAY<unsigned char> content_;
    // Not counted: the folder holds its files, and the adaptors through
    // which callers reach a file hold the folder.
    ENUMERATOR_MEM* folder_;
    STRING_ARRAY pool_;
};

}  // namespace VFS
