/*
 * Normalises an entry name, refuses one that could leave its folder, and joins the rest to the
 * folder by plain concatenation, so no separator is added between them.
 */
#include "render/records/record_names.h"

#include "core/text/path.h"
#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"

namespace {

bool HasParentComponent(const CORE::STRING& name) {
    int start = 0;
    // The bound is inclusive so that an empty name or last component still ends the loop normally.
    while (start <= name.Length()) {
        int end = VFS::FindSeparator(name, start);
        if (end < 0)
            end = name.Length();
        // Just a component of exactly two dots counts: "a..b" and "..." pass.
        if (end - start == 2 && name[start] == '.' && name[start + 1] == '.')
            return true;
        start = end + 1;
    }
    return false;
}

bool LeavesFolder(const CORE::STRING& name) {
    return name.IsEmpty() || VFS::IsSeparator(name[0]) || name[0] == '!' || CORE::HasDriveLetter(name) ||
           HasParentComponent(name);
}

}  // namespace

CORE::STRING ResolveRecordName(const CORE::STRING& folder, const CORE::STRING& name) {
    const CORE::STRING normalised = VFS::NormalizePathKeepCase(name);
    if (LeavesFolder(normalised)) {
        VFS::RaiseOpening("%s: entry name outside the object file (%s)", name.c_str(), folder.c_str());
    }
    return folder + normalised;
}
