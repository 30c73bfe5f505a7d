/*
 * Offers free functions that open, delete and mount on the one program-wide root folder. Paths are
 * checked for length and normalized, then handed to the root, which does the work; until the root
 * has been set up, these calls raise an I/O error. A recursive walk reports entries to a
 * TRAVERSE_HELPER, and ReadFolder uses it to collect them in an array. The rest is program-wide
 * state: the packed file's path and mounted flag, and a count of live objects gathered by an
 * event.
 */
#include "vfs/vfs.h"

#include "core/runtime/engine_module.h"
#include "core/runtime/exception.h"
#include "core/runtime/settings.h"
#include "vfs/exceptions.h"
#include "vfs/folder_cache.h"
#include "vfs/path_syntax.h"
#include "vfs/path_walk.h"
#include "vfs/root.h"
#include "vfs/streams/streams.h"

namespace VFS {

GCPTR<ENUMERATOR> GetRoot() {
    GCPTR<ENUMERATOR>* root = RootHolder();
    // Covers a missing holder and a holder that is still empty; the order matters, as the second
    // test dereferences the first.
    if (!root || !*root)
        RaiseIOError(".: the file system is not initialized");
    return *root;
}

namespace {

// The form every entry point hands to the root; an over-long path is
// refused before it is copied.
CORE::STRING EntryPath(const CORE::STRING& path) {
    CheckPathLength(path);
    return NormalizePathKeepCase(path);
}

}  // namespace

GCPTR<ISTREAM> OpenInputStream(const CORE::STRING& path) {
    return GetRoot()->OpenInputStream(EntryPath(path), 0);
}

GCPTR<OSTREAM> OpenOutputStream(const CORE::STRING& path, int flags) {
    return GetRoot()->OpenOutputStream(EntryPath(path), flags);
}

GCPTR<IFILE> OpenFile(const CORE::STRING& path, int flags) {
    return GetRoot()->OpenFile(EntryPath(path), flags);
}

GCPTR<ENUMERATOR> OpenFolder(const CORE::STRING& path, int flags) {
    return GetRoot()->ResolvePath(EntryPath(path), flags);
}

void Delete(const CORE::STRING& path) {
    GetRoot()->Delete(EntryPath(path));
}

void MountIntoRoot(const GCPTR<ENUMERATOR>& folder, int flags) {
    GetRoot()->Mount(folder, flags);
}

// Memory folders that nobody holds are dropped with their files, unless a CONTENT_PRESERVING_FLUSH
// is alive during the call, as in TraverseLevel.
void FlushFolderCaches() {
    static const int showFlushes = CORE::GetBoolSetting("vfsshowfcf", 0);  // kept, steers nothing
    (void)showFlushes;
    GetRoot()->FlushCache();
}

// ---- listing ----

bool HelperFolderEnumerator::OnFolder(const CORE::STRING&, const CORE::STRING& relativePath,
                                      const FILEINFO& info) {
    FILEINFO& entry = out_.Add(info);
    entry.name = relativePath;
    // The walk recognizes folders by their class name, so the attribute is set here for callers
    // that test only the bit.
    entry.attributes |= FILEINFO::IS_FOLDER;
    return recursive_;
}

void HelperFolderEnumerator::OnFile(const CORE::STRING&, const CORE::STRING& relativePath,
                                    const FILEINFO& info) {
    out_.Add(info).name = relativePath;
}

void HelperFolderEnumerator::OnError(const CORE::IOException&) {
    // One failure makes the whole result false, but the walk goes on and entries already collected
    // stay.
    result_ = false;
}

namespace {

// The prefix that names the entries of the folder at path.
CORE::STRING PrefixOf(const CORE::STRING& path) {
    // The empty test has to come first, or the index would be -1. "!MEM\tree" gains a separator,
    // while "!MEM/tree/" stays as it is.
    if (path.IsEmpty() || IsSeparator(path[path.Length() - 1]))
        return path;
    return path + GetSeparator();
}

void TraverseLevel(const CORE::STRING& fullPrefix, const CORE::STRING& relativePrefix,
                   const GCPTR<ENUMERATOR>& folder, TRAVERSE_HELPER* helper) {
    static const int largeVtoc = CORE::GetBoolSetting("largevtoc", 1);
    FILEINFO_ARRAY entries;
    folder->List(entries, "*", "*", "*", 1);
    if (largeVtoc) {
        // Keeps a large walk small; the listed folder stays alive through
        // `folder`. Memory folders are spared: dropping one loses its files.
        CONTENT_PRESERVING_FLUSH preserving;
        FlushFolderCaches();
    }
    for (const FILEINFO& entry : entries) {
        const CORE::STRING full = fullPrefix + entry.name;
        const CORE::STRING relative = relativePrefix + entry.name;
        if (entry.className != "FOLDER") {
            helper->OnFile(full, relative, entry);
            continue;
        }
        if (!helper->OnFolder(full, relative, entry))
            continue;
        // The handler sits inside the loop, so a subfolder that cannot be opened or listed is
        // reported and its siblings are still visited.
        try {
            GCPTR<ENUMERATOR> sub = OpenFolder(full, 0);
            // For "sub" in "!MEM\tree" the new prefixes are "!MEM\tree\sub\" and "sub\", so
            // relative names stay counted from the starting folder.
            TraverseLevel(full + GetSeparator(), relative + GetSeparator(), sub, helper);
        } catch (const CORE::IOException& error) {
            helper->OnError(error);
        }
    }
}

}  // namespace

void Traverse(const CORE::STRING& path, TRAVERSE_HELPER* helper) {
    try {
        GCPTR<ENUMERATOR> folder = OpenFolder(path, 0);
        TraverseLevel(PrefixOf(path), CORE::STRING(), folder, helper);
    } catch (const CORE::IOException& error) {
        helper->OnError(error);
    }
}

bool ReadFolder(const CORE::STRING& path, FILEINFO_ARRAY& out, bool recursive) {
    // Cleared before the walk, so a folder that cannot be opened leaves an empty array and not old
    // entries.
    out.Clear();
    HelperFolderEnumerator helper(out, recursive);
    Traverse(path, &helper);
    return helper.Succeeded();
}

// ---- program-wide words ----

namespace {

int packedFileMounted = 0;

}  // namespace

void SetPackedFilePath(const CORE::STRING& path) {
    // The qualifier is needed: an unqualified call would find this function again and recurse.
    CORE::SetPackedFilePath(path);
}

CORE::STRING GetPackedFilePath() {
    return CORE::GetPackedFilePath();
}

int IsPackedFileMounted() {
    return packedFileMounted;
}

void SetPackedFileMounted(int mounted) {
    packedFileMounted = mounted;
}

int CountLiveObjects() {
    // Subscribers add to this shared counter while Send runs, so it is zeroed first; otherwise a
    // second call would include the first one's count.
    LiveObjectCounter() = 0;
    DEBUG_ENUMERATION_EVENT event;
    subscriber2<DEBUG_ENUMERATION_EVENT>::Send(event);
    return LiveObjectCounter();
}

}  // namespace VFS
