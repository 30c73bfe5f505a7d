#pragma once

// Little-endian 32-bit fields of the 6B volume formats.

#include <cstdint>

namespace VFS6B {

inline std::uint32_t LoadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::int32_t LoadI32(const unsigned char* p) {
    return static_cast<std::int32_t>(LoadU32(p));
}

inline void StoreU32(unsigned char* p, std::uint32_t value) {
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
    p[2] = static_cast<unsigned char>(value >> 16);
    p[3] = static_cast<unsigned char>(value >> 24);
}

inline void StoreI32(unsigned char* p, std::int32_t value) {
    StoreU32(p, static_cast<std::uint32_t>(value));
}

}  // namespace VFS6B
