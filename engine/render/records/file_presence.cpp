/*
 * Tests a path by opening it; an exception other than VFS::OpeningException passes through to the
 * caller.
 */
#include "render/records/file_presence.h"

#include "vfs/exceptions.h"
#include "vfs/vfs.h"

bool CanOpenFile(const CORE::STRING& path) {
    try {
        VFS::OpenFile(path, 0);
        return true;
    } catch (const VFS::OpeningException&) {
        return false;
    }
}
