/*
 * Holds the parts of STRHASH that do not depend on its value type.
 */
#include "vfs_6b/str_hash.h"

#include "vfs/exceptions.h"
#include "vfs/streams/compression.h"

namespace VFS6B {

std::uint32_t TextCrc(const CORE::STRING& text) {
    return ZLIB::Crc32(0, text.c_str(), text.Length());
}

void RaiseHashOverflow(int capacity, const CORE::STRING& text) {
    // Grow raises this only at the size limit, so the current capacity serves as the maximum too.
    VFS::RaiseIOError("GSP hash overflow: hash size was %d (max %d) when attempted to insert [%s]", capacity,
                      capacity, text.c_str());
}

}  // namespace VFS6B
