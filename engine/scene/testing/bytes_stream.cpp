/*
 * Serves reads, skips and pool lookups from memory, moving one shared position that stays within
 * the bytes.
 */
#include "scene/testing/bytes_stream.h"

#include <algorithm>
#include <cstring>

#include "vfs/exceptions.h"
#include "vfs/streams/input_streams.h"

namespace SCENE_TESTING {

void BYTES_ISTREAM::Skip(int count) {
    const int left = GetSize() - position_;
    // Skipping exactly to the end is allowed; a refused skip leaves the position alone.
    if (count < 0 || count > left)
        VFS::RaiseIOError("%s: cant skip %d bytes (actually can skip %d bytes)", GetFullName().c_str(), count,
                          left);
    position_ += count;
}

int BYTES_ISTREAM::Read(void* buffer, int count) {
    // Short reads are not errors: with 10 bytes, position 8 and count 5, n is 2; a negative count
    // reads nothing.
    const int n = std::clamp(GetSize() - position_, 0, std::max(count, 0));
    if (n > 0)  // an empty read may pass no buffer
        std::memcpy(buffer, bytes_.data() + position_, static_cast<std::size_t>(n));
    position_ += n;
    return n;
}

CORE::STRING BYTES_ISTREAM::ReadPoolString(int index) {
    VFS::STRING_ARRAY pool;
    GetPoolStrings(pool);
    return VFS::PoolEntry(pool, index, GetFullName());
}

void BYTES_ISTREAM::GetPoolStrings(VFS::STRING_ARRAY& out) {
    out.Clear();
    for (const std::string& text : pool_) out.Add(CORE::STRING(text.c_str()));
}

}  // namespace SCENE_TESTING
