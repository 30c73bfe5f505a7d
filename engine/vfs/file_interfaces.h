#pragma once

// The three interfaces every back-end of the file system implements:
// ENUMERATOR (a folder), IFILE (a file open for reading) and OFILE (a file
// open for reading and writing), with the folder-listing record FILEINFO.
// Objects are counted (REFERENCEABLE) and always held through GCPTR.

#include <cstdint>

#include "core/containers/array.h"
#include "core/runtime/events.h"
#include "core/runtime/referenceable.h"
#include "core/runtime/uid.h"
#include "core/text/strings.h"
#include "vfs/open_flags.h"

namespace VFS {

class ENUMERATOR;
class IFILE;
class OFILE;
class ISTREAM;
class OSTREAM;

// 100-nanosecond units since 1601-01-01 (a Windows file time).
using FILETIME = std::uint64_t;

// Capability bits (ENUMERATOR::GetCapabilities) that other parts test.
enum CAPABILITY_BITS : int {
    NATIVE_STRING_POOLS = 0x4,   // files answer ReadPoolString/WritePoolString themselves
    NATIVE_CLASS_NAMES = 0x200,  // files keep their two class names (SetFolderClasses works)
};

// Asks every live folder and file object to count itself.
struct DEBUG_ENUMERATION_EVENT {};

// One entry of a folder listing.
struct FILEINFO {
    enum : std::uint32_t { IS_FOLDER = 0x1 };

    CORE::STRING name;        // entry name (traversals: the path relative to their start)
    CORE::STRING className;   // "FOLDER" for folders and files that open as folders
    CORE::STRING className6;  // "FOLDER6" likewise, or the stored second class name
    std::uint32_t size = 0;
    std::uint32_t attributes = 0;
    FILETIME creation = 0;
    FILETIME lastAccess = 0;
    FILETIME lastWrite = 0;
};

using FILEINFO_ARRAY = CORE::ARRAY<FILEINFO>;
using STRING_ARRAY = CORE::ARRAY<CORE::STRING>;
using ENUMERATOR_ARRAY = CORE::ARRAY<GCPTR<ENUMERATOR>>;

// What every folder and file object begins with: the count, a place in the
// ring of live file-system objects (answering DEBUG_ENUMERATION_EVENT by
// adding 1 to the live-object counter), and its name.
class FS_OBJECT : public REFERENCEABLE, public subscriber2<DEBUG_ENUMERATION_EVENT> {
public:
    // For a folder its last path component ("." for the root), for a file its name.
    const CORE::STRING& GetName() const { return name_; }

protected:
    explicit FS_OBJECT(const CORE::STRING& name) : name_(name) {}
    void OnEvent(DEBUG_ENUMERATION_EVENT*) override;

private:
    CORE::STRING name_;
};

// A folder. Paths handed to it are relative to it; each folder opens its own
// children, one component at a time (see path_syntax.h for the splitting rule).
class ENUMERATOR : public FS_OBJECT {
public:
    // Path in the underlying system. Default: the parent's native path, "\"
    // and the name; the name alone without a parent.
    virtual CORE::STRING GetNativePath() const;
    // Full name in the tree, built the same way from the full names.
    virtual CORE::STRING GetFullName() const;
    // The parent folder; empty at a top. Default: empty.
    virtual GCPTR<ENUMERATOR> GetParent() const;
    // Name of the back-end, used in messages ("MountingPoint", "NULL", "OMemFS"...).
    virtual CORE::STRING GetFileSystemName() const = 0;
    // Fixed capability bits of the back-end: 0x4 native string pools,
    // 0x200 native class names; the others are carried only.
    virtual int GetCapabilities() const = 0;
    // Default: the all-zero identifier.
    virtual CORE::UID GetVolumeId() const;
    virtual int GetVolumeUpdateCount() const { return 0; }
    virtual int GetVolumeTime() const { return 0; }
    // Drops cached sub-folders that only the cache holds (after flushing
    // them). Default: nothing cached.
    virtual void FlushCache() {}
    // Deletes the file or empty folder named by the last component of path.
    virtual void Delete(const CORE::STRING& path) = 0;
    // Renames an entry of this folder (single components).
    virtual void Rename(const CORE::STRING& oldName, const CORE::STRING& newName) = 0;
    // Opens a file for reading.
    virtual GCPTR<IFILE> OpenFile(const CORE::STRING& path, int flags) = 0;
    // Opens a file for reading and writing, creating or truncating it as the flags say.
    virtual GCPTR<OFILE> CreateFile(const CORE::STRING& path, int flags) = 0;
    // The folder a relative path names. Default: split at the first
    // separator, each component through OpenFolder.
    virtual GCPTR<ENUMERATOR> ResolvePath(const CORE::STRING& path, int flags);
    // No back-end offers links; the defaults raise UnsupportedOperationException.
    virtual void CreateSymlink(const CORE::STRING& name, const CORE::STRING& target);
    virtual GCPTR<ENUMERATOR> ResolveSymlink(const CORE::STRING& name);
    // Mounting points append the folder to their mounted list; the default
    // raises ": mounts are not supported (".
    virtual void Mount(const GCPTR<ENUMERATOR>& folder, int flags);
    // The mounted folders in mount order. Default: none.
    virtual ENUMERATOR_ARRAY GetMounts() const;
    // Removes the folder (every entry that is that object), or all when empty.
    // The default raises ": mounts are not supported (".
    virtual void Unmount(const GCPTR<ENUMERATOR>& folder);
    // Fills out with the entries whose name, class and class6 match the three
    // wildcard patterns ("." and ".." never listed).
    virtual void List(FILEINFO_ARRAY& out, const CORE::STRING& namePattern, const CORE::STRING& classPattern,
                      const CORE::STRING& class6Pattern, int flags) = 0;
    virtual void ReservedNoOp() {}
    virtual int ReservedTrue() { return 1; }
    // The folder that holds the last component of a relative path. Default:
    // this folder for a single component, else the walk through OpenFolder.
    virtual GCPTR<ENUMERATOR> ResolveParentFolder(const CORE::STRING& path, int flags);
    // Opens (with CREATE creates) a sub-folder by one component, "." and ".." included.
    virtual GCPTR<ENUMERATOR> OpenFolder(const CORE::STRING& name, int flags) = 0;
    // True when OpenFile, CreateFile and Delete of this folder take a longer
    // path apart one component at a time through OpenFolder and check
    // nothing before the last component: a path walk then passes through the
    // folder without handing it the rest of the path (path_walk.h).
    virtual bool WalksPathByComponent() const { return false; }

    // The stream openers of the folder (stream_openers.cpp).
    // Opens name for reading (the caller's flags are not passed to the file;
    // PLAIN_STREAM switches preloading off).
    GCPTR<ISTREAM> OpenInputStream(const CORE::STRING& name, int flags);
    // Creates name with the flags less COMPRESSED plus CREATE and TRUNCATE
    // and answers a writer (compressing with COMPRESSED).
    GCPTR<OSTREAM> OpenOutputStream(const CORE::STRING& name, int flags);

protected:
    using FS_OBJECT::FS_OBJECT;

    // "<full name>\<name>": the name of a child of this folder in messages.
    CORE::STRING ChildName(const CORE::STRING& name) const;
    // Raises OpeningException "<full name>\..: cant ascend: top of hierarchy is reached".
    [[noreturn]] void RaiseCantAscend() const;
    // "." gives this folder and ".." GetParent (raising the cant-ascend error
    // when there is none); any other name gives an empty pointer.
    GCPTR<ENUMERATOR> OpenDotFolder(const CORE::STRING& name) const;
    // Raises UnsupportedOperationException "<full name><text> (<file system>)".
    [[noreturn]] void RaiseUnsupportedHere(const char* source, int line, const char* text) const;
    // GCPTR to this folder.
    GCPTR<ENUMERATOR> Self() const { return GCPTR<ENUMERATOR>(const_cast<ENUMERATOR*>(this)); }
};

// A file open for reading.
class IFILE : public FS_OBJECT {
public:
    // "FOLDER"/"FOLDER6" when the file opens as a folder, or the stored names.
    // Default: empty.
    virtual CORE::STRING GetFolderClass() const;
    virtual CORE::STRING GetFolderClass6() const;
    // Default: 0.
    virtual FILETIME GetCreationTime() const { return 0; }
    virtual FILETIME GetLastAccessTime() const { return 0; }
    virtual FILETIME GetLastWriteTime() const { return 0; }
    virtual int GetSize() = 0;
    virtual int Tell() = 0;
    // Absolute position.
    virtual void Seek(int position) = 0;
    // Relative move.
    virtual void Skip(int count) = 0;
    // Position = size - count.
    virtual void SeekFromEnd(int count) = 0;
    // Reads up to count bytes and answers how many came (fewer at the end,
    // without an exception).
    virtual int Read(void* buffer, int count) = 0;
    // Entry of the file's string pool; -1 gives the empty string. Default: a
    // file without a pool; any other index raises UnsupportedOperationException.
    virtual CORE::STRING ReadPoolString(int index);
    // The whole string pool. Default: none (the array is emptied).
    virtual void GetPoolStrings(STRING_ARRAY& out);
    // The folder that opened the file (empty for files without one).
    virtual GCPTR<ENUMERATOR> GetFolder() const = 0;
    // The folder's full name, "\" and the file name; the name without a folder.
    virtual CORE::STRING GetFullName() const;
    // 1 for files opened for reading, 0 for files opened for writing.
    virtual int IsReadOnly() const = 0;
    // Every back-end answers empty; adaptors forward.
    virtual GCPTR<REFERENCEABLE> GetCryptor(int, int) { return {}; }
    virtual void ReservedNoOp() {}
    virtual int ReservedTrue() { return 1; }
    // The operating-system handle, -1 for files that have none.
    virtual int GetHandle() const { return -1; }

    // Reads exactly count bytes or raises CORE::IOException
    // "%s: cant read %d bytes (actually can read %d bytes) (%s)".
    int ReadExactly(void* buffer, int count);
    // The folder's file-system name ("" without a folder).
    CORE::STRING GetFileSystemName() const;

protected:
    using FS_OBJECT::FS_OBJECT;
    // Raises the refusal of a file without string pool.
    [[noreturn]] void RaiseNoStringPool() const;
};

// A file open for reading and writing.
class OFILE : public IFILE {
public:
    // Sets the length. Default: extend only (writes zero bytes at the end;
    // a smaller size raises "%s: cant ExtendFile to %d because FileSize is %d").
    virtual void SetSize(int size);
    // Cuts the file at the current position.
    virtual void Truncate() = 0;
    // Writes all count bytes or raises.
    virtual void Write(const void* buffer, int count) = 0;
    // Adds a string to the pool and answers its index. Default: -1 for the
    // empty string, any other raises UnsupportedOperationException.
    virtual int WritePoolString(const CORE::STRING& text);
    // Replaces the pool. Default: an empty array is accepted, any other refused.
    virtual void SetPoolStrings(const STRING_ARRAY& strings);
    // Stores the two class names where the back-end keeps them. Default: ignored.
    virtual void SetFolderClasses(const CORE::STRING&, const CORE::STRING&) {}
    // Sets the times where supported (null leaves a time). Default: ignored.
    virtual void SetTimes(const FILETIME*, const FILETIME*, const FILETIME*) {}
    // End-of-writing notice from the stream layer. Default: ignored.
    virtual void FinishWrite(int) {}
    // Pushes whatever the back-end still holds to its storage and raises the
    // back-end's error when that fails; the file stays open. Writers call it
    // when they are closed, so that no write error is found only when the
    // last reference goes. Default: nothing held.
    virtual void Flush() {}

protected:
    using IFILE::IFILE;
};

// Answers the live-object counter (see VFS::CountLiveObjects).
int& LiveObjectCounter();

}  // namespace VFS
