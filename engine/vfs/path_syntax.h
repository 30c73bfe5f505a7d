#pragma once

#include "core/text/strings.h"

// The path syntax of the file system: components separated by '/', '$' or
// '\', names compared without case, '\' used to build names.

namespace VFS {

// "/$\": the three separator characters.
const char* GetSeparatorChars();
// The shared "\" used to build full names.
const CORE::STRING& GetSeparator();
bool IsSeparator(char ch);
// Index of the first separator at or after start, or -1.
int FindSeparator(const CORE::STRING& path, int start = 0);

// '/' and '$' become '\'; letters keep their case.
CORE::STRING NormalizePathKeepCase(const CORE::STRING& path);

// Names of the tree compare without regard to case.
bool SameName(const CORE::STRING& a, const CORE::STRING& b);

// The flags an operation uses for the intermediate folders of a path:
// TRUNCATE removed, CREATE added when CREATE_PATH is set, the rest kept.
int IntermediateFlags(int flags);

// How an operation takes its path apart.
enum class PATH_USE {
    FILE,    // OpenFile, CreateFile: "x\" is an invalid path
    FOLDER,  // ResolvePath, ResolveParentFolder, Delete: "x\" names x
};

// Splits a relative path at its first separator. Answers false for a single
// name (first = the name, without a trailing separator for FOLDER use), true
// for a path into a sub-folder (first = the sub-folder, rest = the remainder).
// A path that begins with a separator (or one FILE use finds ending right
// after its first component) raises VFS::OpeningException
// "<path>: invalid path".
bool SplitPath(const CORE::STRING& path, PATH_USE use, CORE::STRING& first, CORE::STRING& rest);

// Raises VFS::OpeningException "<path>: invalid path".
[[noreturn]] void RaiseInvalidPath(const CORE::STRING& path);

}  // namespace VFS
