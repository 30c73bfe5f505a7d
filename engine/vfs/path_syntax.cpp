/*
 * Cuts path strings at their separators and decides what each piece may look like. SplitPath does
 * one cut per call through FindSeparator, while IntermediateFlags derives the flags for folders
 * passed on the way.
 */
#include "vfs/path_syntax.h"

#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs/open_flags.h"

namespace VFS {

const char* GetSeparatorChars() {
    return "/$\\";
}

const CORE::STRING& GetSeparator() {
    static const CORE::STRING separator("\\");
    return separator;
}

bool IsSeparator(char ch) {
    return ch == '/' || ch == '$' || ch == '\\';
}

int FindSeparator(const CORE::STRING& path, int start) {
    for (int i = start < 0 ? 0 : start; i < path.Length(); ++i) {
        if (IsSeparator(path[i]))
            return i;
    }
    return -1;
}

CORE::STRING NormalizePathKeepCase(const CORE::STRING& path) {
    return CORE::NormalizePath(path, 0);
}

bool SameName(const CORE::STRING& a, const CORE::STRING& b) {
    return a.CompareNoCase(b) == 0;
}

int IntermediateFlags(int flags) {
    // CREATE_PATH | TRUNCATE (0x6) becomes CREATE_PATH | CREATE (0x5); a CREATE already present
    // stays.
    int result = flags & ~TRUNCATE;
    if (flags & CREATE_PATH)
        result |= CREATE;
    return result;
}

void RaiseInvalidPath(const CORE::STRING& path) {
    RaiseOpening("%s: invalid path", path.c_str());
}

bool SplitPath(const CORE::STRING& path, PATH_USE use, CORE::STRING& first, CORE::STRING& rest) {
    const int j = FindSeparator(path);
    if (j < 0) {
        first = path;
        rest.Empty();
        return false;
    }
    // Tested before the trailing-separator case, so a lone "\" is refused for FOLDER use too.
    if (j == 0)
        RaiseInvalidPath(path);
    if (j == path.Length() - 1) {
        if (use == PATH_USE::FILE)
            RaiseInvalidPath(path);
        first = path.Left(j);
        rest.Empty();
        return false;
    }
    // "a/b\c" gives first "a" and rest "b\c"; the rest is not checked here.
    first = path.Left(j);
    rest = path.MidToEnd(j + 1);
    return true;
}

}  // namespace VFS
