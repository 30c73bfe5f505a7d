/*
 * Resolves relative paths by opening one folder per component, moving an offset through the
 * unchanged path string. Walk stops before the last component and serves both WalkPath and
 * WalkToParentFolder; WalkToFolder has its own loop because it opens the last component as well.
 */
#include "vfs/path_walk.h"

#include "vfs/exceptions.h"
#include "vfs/open_flags.h"

namespace VFS {

namespace {

// How much of a refused path a message shows.
constexpr int SHOWN_PATH_LENGTH = 64;

// everyFolder: walk through every folder (the folder operations, which no
// back-end replaces), not only those that walk by components.
PATH_TARGET Walk(ENUMERATOR& start, const CORE::STRING& path, PATH_USE use, int folderFlags,
                 bool everyFolder) {
    CheckPathLength(path);
    GCPTR<ENUMERATOR> folder;  // empty while the walk is still in start
    int from = 0;              // where the part the current folder received begins
    for (;;) {
        // For "a\b\c" the offset goes 0, 2, 4: a and b are opened, and the result is folder b with
        // part "c".
        const int j = FindSeparator(path, from);
        if (j < 0)
            return {folder, from == 0 ? path : path.MidToEnd(from)};
        // Catches a leading separator and a doubled one: "a\\b" fails on its second round with
        // "\b" in the message.
        if (j == from)
            RaiseInvalidPath(path.MidToEnd(from));
        const bool last = j == path.Length() - 1;
        if (last && use == PATH_USE::FILE)
            RaiseInvalidPath(path.MidToEnd(from));
        CORE::STRING name = path.Mid(from, j - from);
        if (last)
            return {folder, name};
        ENUMERATOR& here = folder ? *folder : start;
        GCPTR<ENUMERATOR> next = here.OpenFolder(name, folderFlags);
        from = j + 1;
        // The remainder is handed over unexamined; the receiving folder has to split it itself.
        if (!everyFolder && !next->WalksPathByComponent())
            return {next, path.MidToEnd(from)};
        folder = next;
    }
}

}  // namespace

void CheckPathLength(const CORE::STRING& path) {
    if (path.Length() <= MAX_PATH_LENGTH)
        return;
    RaiseOpening("%s...: cant open file (path longer than %d characters)",
                 path.Left(SHOWN_PATH_LENGTH).c_str(), MAX_PATH_LENGTH);
}

PATH_TARGET WalkPath(ENUMERATOR& start, const CORE::STRING& path, PATH_USE use, int folderFlags) {
    return Walk(start, path, use, folderFlags, false);
}

GCPTR<ENUMERATOR> WalkToParentFolder(ENUMERATOR& start, const CORE::STRING& path, int flags) {
    PATH_TARGET target = Walk(start, path, PATH_USE::FOLDER, IntermediateFlags(flags), true);
    return target.folder ? target.folder : GCPTR<ENUMERATOR>(&start);
}

GCPTR<ENUMERATOR> WalkToFolder(ENUMERATOR& start, const CORE::STRING& path, int flags) {
    CheckPathLength(path);
    GCPTR<ENUMERATOR> folder(&start);
    int from = 0;
    while (from < path.Length()) {
        int j = FindSeparator(path, from);
        if (j == from)
            RaiseInvalidPath(path.MidToEnd(from));
        // In "a\b\" the final separator makes b the last component, so b is opened with the
        // caller's flags and not the intermediate ones.
        const bool last = j < 0 || j == path.Length() - 1;
        if (j < 0)
            j = path.Length();
        folder = folder->OpenFolder(path.Mid(from, j - from), last ? flags : IntermediateFlags(flags));
        // Lands on or just past the path's length after the last component, which ends the loop.
        from = j + 1;
    }
    return folder;
}

}  // namespace VFS
