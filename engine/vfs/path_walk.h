#pragma once

// The walk of a relative path through the folders of the tree, one
// component at a time, in time and memory linear in the path's length.

#include "core/text/strings.h"
#include "vfs/file_interfaces.h"
#include "vfs/path_syntax.h"

namespace VFS {

// The longest path the file system takes; longer ones are refused.
inline constexpr int MAX_PATH_LENGTH = 32767;

// Raises OpeningException "<start of path>...: cant open file (path longer
// than 32767 characters)" for a longer path.
void CheckPathLength(const CORE::STRING& path);

// Where an operation on a relative path lands.
struct PATH_TARGET {
    // Empty: the folder that started the walk, with `part` a single name.
    // Otherwise the operation goes on in this folder with `part`: a single
    // name, or (for a folder that does not walk by components) the rest of
    // the path from that folder on.
    GCPTR<ENUMERATOR> folder;
    CORE::STRING part;
};

// Walks path from start: every component but the last is opened with
// OpenFolder (folderFlags) from the folder reached so far; folders that walk
// by components (ENUMERATOR::WalksPathByComponent) are passed through,
// another folder receives the rest of the path. The split follows
// SplitPath (use): a separator at the start of what a folder receives, or
// (FILE use) right at its end, raises "<what it received>: invalid path".
PATH_TARGET WalkPath(ENUMERATOR& start, const CORE::STRING& path, PATH_USE use, int folderFlags);

// The folder a relative path names, from start (the empty path names start);
// the intermediate folders are opened with IntermediateFlags (flags).
GCPTR<ENUMERATOR> WalkToFolder(ENUMERATOR& start, const CORE::STRING& path, int flags);
// The folder that holds the last component of path (start for a single name).
GCPTR<ENUMERATOR> WalkToParentFolder(ENUMERATOR& start, const CORE::STRING& path, int flags);

}  // namespace VFS
