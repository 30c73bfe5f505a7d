#pragma once

// The disk back-end ("Win32"): folders and files of the operating system's
// file system seen through the tree. ENUMERATOR_WIN32 is a folder,
// IFILE_WIN32 a file open for reading (other opens may read it, none may
// write it), OFILE_WIN32 a file open for reading and writing (others may do
// both). A folder also opens a file whose extension a recogniser claims (a
// container file) as a sub-folder, and with CREATE writes a new container
// into a new or empty file of that name.
//
// Native paths are Windows-form paths handed to the platform file service
// (platform/file_service.h): components joined with '\', looked up without
// regard to case; the current-directory folder is ".", a folder made for a
// POSIX folder carries that path ("/tmp/data"). VFS::Initialize mounts the
// current-directory folder into the root after the other mounts.

#include <cstdint>
#include <vector>

#include "vfs/file_interfaces.h"

namespace VFS {

// The back-end's name in messages.
inline constexpr char WIN32_FILE_SYSTEM[] = "Win32";

class ENUMERATOR_WIN32 : public ENUMERATOR {
public:
    // Opens the folder name inside parent (or, without a parent, the folder
    // name names), creating it with CREATE. driveRoot: the name is a drive
    // ("C:") whose root is meant, checked as name + "\". hasNativePath: the
    // folder's native path is the name itself rather than one built from the
    // parent's. Raises OpeningException when the folder is missing or is a file.
    ENUMERATOR_WIN32(const GCPTR<ENUMERATOR>& parent, const CORE::STRING& name, int flags, int driveRoot,
                     int hasNativePath);
    ~ENUMERATOR_WIN32() override;

    CORE::STRING GetNativePath() const override;
    GCPTR<ENUMERATOR> GetParent() const override { return parent_; }
    CORE::STRING GetFileSystemName() const override;
    int GetCapabilities() const override { return 0x1408; }
    void FlushCache() override;
    // Deletes a file or an empty folder; a sub-folder somebody holds raises
    // SharingException. Errors carry this folder's full name in front.
    void Delete(const CORE::STRING& path) override;
    void Rename(const CORE::STRING& oldName, const CORE::STRING& newName) override;
    GCPTR<IFILE> OpenFile(const CORE::STRING& path, int flags) override;
    GCPTR<OFILE> CreateFile(const CORE::STRING& path, int flags) override;
    // Folders and container files are listed as "FOLDER"/"FOLDER6" with
    // attributes 5, other files with empty classes and attributes 4.
    void List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
              const CORE::STRING& class6Pattern, int flags) override;
    GCPTR<ENUMERATOR> OpenFolder(const CORE::STRING& name, int flags) override;
    bool WalksPathByComponent() const override { return true; }

private:
    // "<native path>\<name>".
    CORE::STRING NativeChild(const CORE::STRING& name) const;
    // The container file name opened as a folder (or, with CREATE, written
    // anew). Without CREATE or WRITABLE it is opened for reading only, so
    // that readers (other spellings, other processes) share it.
    GCPTR<ENUMERATOR> OpenFolderFile(const CORE::STRING& name, int flags);
    // The cached sub-folder name, or empty; a container opened for reading
    // that a writing open asks for is dropped when nobody else holds it, so
    // that it is opened again for writing.
    GCPTR<ENUMERATOR> CachedForOpen(const CORE::STRING& name, int flags);
    // The content of a container file seen as a folder; empty when no
    // recogniser knows it. A file that cannot be written is opened read-only.
    GCPTR<ENUMERATOR> SniffFolderFile(const GCPTR<OFILE>& file);
    void DeleteEntry(const CORE::STRING& name);

    ENUMERATOR_ARRAY cache_;
    // The cached containers opened for reading only (compared by address
    // with the cache's entries).
    std::vector<const ENUMERATOR*> readOnlyContainers_;
    GCPTR<ENUMERATOR> parent_;
    int hasNativePath_;
    CORE::STRING nativePath_;
};

// What both file classes share: the folder, the handle and the operations
// on them. Sizes and positions are computed in 64 bits; a file that grows
// past what an int addresses is refused rather than wrapped.
template <class BASE>
class WIN32_FILE_PART : public BASE {
public:
    CORE::STRING GetFolderClass() const override;
    CORE::STRING GetFolderClass6() const override;
    FILETIME GetCreationTime() const override;
    FILETIME GetLastAccessTime() const override;
    FILETIME GetLastWriteTime() const override;
    int GetSize() override;
    int Tell() override;
    void Seek(int position) override;
    void Skip(int count) override;
    void SeekFromEnd(int count) override;
    // Up to count bytes; 0 at the end or on failure. A null buffer skips count bytes.
    int Read(void* buffer, int count) override;
    GCPTR<ENUMERATOR> GetFolder() const override { return folder_; }
    int GetHandle() const override { return handle_; }

protected:
    // access and share: platform::FILE_ACCESS and platform::FILE_SHARE bits.
    WIN32_FILE_PART(const GCPTR<ENUMERATOR>& folder, const CORE::STRING& name, int flags, unsigned access,
                    unsigned share);
    ~WIN32_FILE_PART() override;

    // Before a seek or tell failure is raised: reading files break into an
    // attached debugger when the handle was invalid.
    void NoteSeekFailure() const;
    // The file pointer in 64 bits; raises "cant tell seek pointer".
    std::int64_t Position() const;
    // The value as an int; beyond raises "<full name>: <what> <value> is out of range (<file system>)".
    int Narrow(std::int64_t value, const char* what) const;

    GCPTR<ENUMERATOR> folder_;
    int handle_ = -1;
    bool breakOnInvalidHandle_ = false;
};

class IFILE_WIN32 : public WIN32_FILE_PART<IFILE> {
public:
    // Opens name in folder for reading; raises OpeningException
    // "<full name>: cant open file (<file system>, <error>)".
    IFILE_WIN32(const GCPTR<ENUMERATOR>& folder, const CORE::STRING& name, int flags);

    CORE::STRING ReadPoolString(int index) override;
    int IsReadOnly() const override { return 1; }
};

class OFILE_WIN32 : public WIN32_FILE_PART<OFILE> {
public:
    // Opens name in folder for reading and writing: TRUNCATE creates it
    // empty (or empties it), CREATE creates it when missing.
    OFILE_WIN32(const GCPTR<ENUMERATOR>& folder, const CORE::STRING& name, int flags);

    CORE::STRING ReadPoolString(int index) override;
    int IsReadOnly() const override { return 0; }
    // Grows or shrinks the file; the position is then its end.
    void SetSize(int size) override;
    void Truncate() override;
    void Write(const void* buffer, int count) override;
    int WritePoolString(const CORE::STRING& text) override;
    void SetPoolStrings(const STRING_ARRAY& strings) override;
    void SetTimes(const FILETIME* creation, const FILETIME* lastAccess, const FILETIME* lastWrite) override;

private:
    [[noreturn]] void RaiseNoPool() const;
};

// A top folder for a folder of the operating system given by its own path
// (a POSIX path such as "/tmp/data"); named by that path.
GCPTR<ENUMERATOR> OpenDiskFolder(const CORE::STRING& nativePath, int flags);

}  // namespace VFS
