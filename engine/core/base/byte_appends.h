#pragma once

// Little-endian fields appended to a byte string: the writers of the engine's
// file formats build their records with these.

#include <cstdint>
#include <cstring>
#include <string>

#include "core/base/byte_order.h"

namespace CORE {

inline void AppendLE16(std::string& out, std::uint32_t value) {
    unsigned char bytes[2];
    StoreLE16(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), 2);
}

inline void AppendLE32(std::string& out, std::uint32_t value) {
    unsigned char bytes[4];
    StoreLE32(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

inline void AppendLEFloat(std::string& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    AppendLE32(out, bits);
}

}  // namespace CORE
