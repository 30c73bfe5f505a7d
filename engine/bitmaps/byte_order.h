#pragma once

// Little-endian fields of the image files, read and written byte by byte.

#include <cstdint>

namespace BITMAPIO {

inline std::uint32_t LoadLE16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}
inline std::uint32_t LoadLE32(const unsigned char* p) {
    return LoadLE16(p) | LoadLE16(p + 2) << 16;
}
inline void StoreLE32(unsigned char* p, std::uint32_t value) {
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
    p[2] = static_cast<unsigned char>(value >> 16);
    p[3] = static_cast<unsigned char>(value >> 24);
}

}  // namespace BITMAPIO
