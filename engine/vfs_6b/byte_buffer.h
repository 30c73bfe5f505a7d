#pragma once

// Byte buffers of the volume formats: records, tables and pools are built
// and read in them, with every byte zero to start with (reserved areas are
// written as zeros).

#include <cstring>

#include "core/containers/array.h"

namespace VFS6B {

using BYTE_BUFFER = CORE::ARRAY<unsigned char>;

// count zero bytes.
inline BYTE_BUFFER ZeroBytes(int count) {
    BYTE_BUFFER bytes(count);
    if (count > 0)
        std::memset(bytes.data(), 0, static_cast<std::size_t>(count));
    return bytes;
}

}  // namespace VFS6B
