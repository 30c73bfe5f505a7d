#pragma once

// Little-endian fields of the engine's file formats, read and written byte by
// byte so that the layout does not depend on the machine.

#include <cstdint>

namespace CORE {

inline std::uint32_t LoadLE16(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8;
}
inline std::uint32_t LoadLE32(const unsigned char* p) {
    return LoadLE16(p) | LoadLE16(p + 2) << 16;
}
inline std::int32_t LoadLEInt32(const unsigned char* p) {
    return static_cast<std::int32_t>(LoadLE32(p));
}
inline void StoreLE16(unsigned char* p, std::uint32_t value) {
    p[0] = static_cast<unsigned char>(value);
    p[1] = static_cast<unsigned char>(value >> 8);
}
inline void StoreLE32(unsigned char* p, std::uint32_t value) {
    StoreLE16(p, value);
    StoreLE16(p + 2, value >> 16);
}
inline void StoreLEInt32(unsigned char* p, std::int32_t value) {
    StoreLE32(p, static_cast<std::uint32_t>(value));
}

}  // namespace CORE
