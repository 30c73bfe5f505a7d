#pragma once

// The cache of sub-folder objects a folder keeps, so that opening the same
// sub-folder twice gives the same object. A cached sub-folder holds its
// parent; the cache holds the sub-folder until it is flushed.

#include "vfs/file_interfaces.h"

namespace VFS {

// Index of the cached folder of that name (ignoring case), or -1.
int FindCachedFolder(const ENUMERATOR_ARRAY& cache, const CORE::STRING& name);
// The cached folder of that name (ignoring case), or an empty pointer.
GCPTR<ENUMERATOR> CachedFolder(const ENUMERATOR_ARRAY& cache, const CORE::STRING& name);

// From the first entry: each folder is flushed, then dropped when the cache
// holds its only reference.
void FlushFolderCache(ENUMERATOR_ARRAY& cache);

// Before an entry of the folder is deleted or renamed: a cached sub-folder
// of that name that someone else holds raises SharingException
// "<folder>\<name>: sharing violation: folder has opened files"; one that
// only the cache holds is dropped.
void ReleaseCachedFolder(ENUMERATOR_ARRAY& cache, const CORE::STRING& folderFullName,
                         const CORE::STRING& name);

// While one of these exists, flushes keep the folders that are the only
// keepers of their content (memory folders drop their files with them). The
// traversals flush this way, so that listing a tree never loses data.
class CONTENT_PRESERVING_FLUSH {
public:
    CONTENT_PRESERVING_FLUSH() { ++depth_; }
    ~CONTENT_PRESERVING_FLUSH() { --depth_; }
    CONTENT_PRESERVING_FLUSH(const CONTENT_PRESERVING_FLUSH&) = delete;
    CONTENT_PRESERVING_FLUSH& operator=(const CONTENT_PRESERVING_FLUSH&) = delete;

    static bool Active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

}  // namespace VFS
