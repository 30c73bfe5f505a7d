#pragma once

// The program-wide entry points of the file system. Every file of the
// program is reached by a path through one tree whose root is a mounting
// point named "."; a plain relative path names a file of the mounted folders
// (the game's main folder file, then the current directory), "!NULL" leads
// to the null device, "!MEM" to the memory file system and "!UNC" to drives
// and network paths. Paths may use '/', '$' or '\'; names compare without case.
//
// The tree is built by VFS::Initialize when start-up level -1 wakes and torn
// down by VFS::Shutdown when it calms down. One thread only.

#include "core/runtime/referenceable.h"
#include "core/text/strings.h"
#include "vfs/file_interfaces.h"

namespace CORE {
class IOException;
}

namespace VFS {

// ---- opening by path from the root ----

// A reader of the file (compressed files are preloaded, see stream_openers.h).
GCPTR<ISTREAM> OpenInputStream(const CORE::STRING& path);
// A writer of the file, created empty; callers pass CREATE_PATH, or
// CREATE_PATH | COMPRESSED for a compressed file.
GCPTR<OSTREAM> OpenOutputStream(const CORE::STRING& path, int flags);
GCPTR<IFILE> OpenFile(const CORE::STRING& path, int flags);
GCPTR<ENUMERATOR> OpenFolder(const CORE::STRING& path, int flags);
void Delete(const CORE::STRING& path);

// Mounts a folder into the root (after those mounted before).
void MountIntoRoot(const GCPTR<ENUMERATOR>& folder, int flags);
// Drops every cached folder that nobody else holds.
void FlushFolderCaches();

// The root folder; raises CORE::IOException before VFS::Initialize.
GCPTR<ENUMERATOR> GetRoot();

// ---- listing ----

// Receives the entries of VFS::Traverse.
class TRAVERSE_HELPER {
public:
    virtual ~TRAVERSE_HELPER() = default;
    // A folder (or a file that opens as a folder); true to descend into it.
    virtual bool OnFolder(const CORE::STRING& fullPath, const CORE::STRING& relativePath,
                          const FILEINFO& info) = 0;
    virtual void OnFile(const CORE::STRING& fullPath, const CORE::STRING& relativePath,
                        const FILEINFO& info) = 0;
    // A folder could not be opened or listed; the traversal goes on with the next entry.
    virtual void OnError(const CORE::IOException& error) = 0;
};

// The helper of VFS::ReadFolder: collects the entries with their relative
// paths as names, folders with FILEINFO::IS_FOLDER set.
class HelperFolderEnumerator : public TRAVERSE_HELPER {
public:
    HelperFolderEnumerator(FILEINFO_ARRAY& out, bool recursive) : out_(out), recursive_(recursive) {}

    bool OnFolder(const CORE::STRING& fullPath, const CORE::STRING& relativePath,
                  const FILEINFO& info) override;
    void OnFile(const CORE::STRING& fullPath, const CORE::STRING& relativePath,
                const FILEINFO& info) override;
    void OnError(const CORE::IOException& error) override;
    // False once an error was reported.
    bool Succeeded() const { return result_; }

private:
    FILEINFO_ARRAY& out_;
    bool recursive_;
    bool result_ = true;
};

// Walks the folder at path depth-first, in listing order.
void Traverse(const CORE::STRING& path, TRAVERSE_HELPER* helper);
// Lists the folder at path into out (emptied first), with paths relative to
// it; recursive descends into sub-folders. False when an error was met (a
// missing folder gives false and an empty array).
bool ReadFolder(const CORE::STRING& path, FILEINFO_ARRAY& out, bool recursive);

// ---- program-wide words ----

// The path of the game's main folder file (kept by the core's engine module).
void SetPackedFilePath(const CORE::STRING& path);
CORE::STRING GetPackedFilePath();
// 1 once the main folder file is mounted into the root.
int IsPackedFileMounted();
void SetPackedFileMounted(int mounted);
// The "vfslog" word read by VFS::Initialize (nothing consults it).
int GetLogFlags();

// Sends DEBUG_ENUMERATION_EVENT with the live-object counter at 0 and
// answers the count of live folder and file objects.
int CountLiveObjects();

// ---- start-up and shut-down ----

// Makes the current-directory folder that VFS::Initialize mounts into the
// root after the other mounts. The disk back-end installs it; without one
// nothing is mounted for the current directory.
using CURRENT_DIRECTORY_MAKER = GCPTR<ENUMERATOR> (*)();
CURRENT_DIRECTORY_MAKER* CurrentDirectoryMaker();

// Builds the tree (called when start-up level -1 wakes).
void Initialize();
// Tears it down (called when level -1 calms down).
void Shutdown();

}  // namespace VFS
