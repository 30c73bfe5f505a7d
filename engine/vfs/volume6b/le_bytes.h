#pragma once

// Little-endian 32-bit fields of the volume formats, and the check of their
// zero-filled reserved areas.

#include <algorithm>
#include <cstdint>

#include "core/system/byte_order.h"

namespace VFS6B {

inline std::uint32_t LoadU32(const unsigned char* p) {
    return CORE::LoadLE32(p);
}
inline std::int32_t LoadI32(const unsigned char* p) {
    return CORE::LoadLEInt32(p);
}
inline void StoreU32(unsigned char* p, std::uint32_t value) {
    CORE::StoreLE32(p, value);
}
inline void StoreI32(unsigned char* p, std::int32_t value) {
    CORE::StoreLEInt32(p, value);
}

inline bool AllZero(const unsigned char* bytes, int count) {
    return std::all_of(bytes, bytes + count, [](unsigned char b) { return b == 0; });
}

}  // namespace VFS6B
