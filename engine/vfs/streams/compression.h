#pragma once

// One-shot zlib compression routines and the exception of every zlib failure
// of the file system (the compressed streams raise it too).

#include <cstdint>

#include "core/runtime/exception.h"

namespace ZLIB {

// A zlib call failed (damaged data, a destination too small, no memory).
OXLIN_EXCEPTION_CLASS(CompressionException, CORE::IOException);

// zlib's default compression level.
inline constexpr int DEFAULT_LEVEL = -1;

// Compresses source into destination in the zlib format (one call of
// compress2) and answers the compressed length. A failure raises
// CompressionException "zlib: compression routine failed (%d)" with zlib's
// code (-5 when the destination is too small).
int Compress(void* destination, int destinationCapacity, const void* source, int sourceLength,
             int level = DEFAULT_LEVEL);

// Decompresses zlib-format source into destination (one call of uncompress)
// and answers the uncompressed length. A failure raises CompressionException
// "zlib: decompression routine failed (%d)".
int Decompress(void* destination, int destinationCapacity, const void* source, int sourceLength);

// The CRC-32 (ISO 3309) of data continued from crc; start with 0.
std::uint32_t Crc32(std::uint32_t crc, const void* data, int length);

// The largest compressed length Compress can produce for sourceLength bytes
// (may pass the int range for lengths near 2 GiB).
std::int64_t CompressBound(int sourceLength);

// Raises CompressionException with the zlib code: "<text>: <code> (<zlib's
// message or ?>)". Used by the compressed streams.
[[noreturn]] void RaiseZlibError(const CORE::STRING& text, int code, const char* zlibMessage);

}  // namespace ZLIB
