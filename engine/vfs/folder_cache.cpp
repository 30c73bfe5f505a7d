#include "vfs/folder_cache.h"

#include "vfs/exceptions.h"
#include "vfs/path_syntax.h"

namespace VFS {

int FindCachedFolder(const ENUMERATOR_ARRAY& cache, const CORE::STRING& name) {
    for (int i = 0; i < cache.Count(); ++i) {
        if (SameName(cache[i]->GetName(), name))
            return i;
    }
    return -1;
}

GCPTR<ENUMERATOR> CachedFolder(const ENUMERATOR_ARRAY& cache, const CORE::STRING& name) {
    const int index = FindCachedFolder(cache, name);
    return index >= 0 ? cache[index] : GCPTR<ENUMERATOR>();
}

void FlushFolderCache(ENUMERATOR_ARRAY& cache) {
    for (int i = 0; i < cache.Count();) {
        cache[i]->FlushCache();
        if (cache[i]->GetRefCount() == 1)
            cache.Erase(i);
        else
            ++i;
    }
}

void ReleaseCachedFolder(ENUMERATOR_ARRAY& cache, const CORE::STRING& folderFullName,
                         const CORE::STRING& name) {
    const int index = FindCachedFolder(cache, name);
    if (index < 0)
        return;
    if (cache[index]->GetRefCount() > 1) {
        RaiseSharing("%s%s%s: sharing violation: folder has opened files", folderFullName.c_str(),
                     GetSeparator().c_str(), name.c_str());
    }
    cache.Erase(index);
}

}  // namespace VFS
