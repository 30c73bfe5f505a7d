#include "vfs/streams/compression.h"

#include <zlib.h>

namespace ZLIB {

namespace {

constexpr const char* SOURCE = "CoreDLL\\CompressionHelpers";

[[noreturn]] void RaiseRoutineFailure(const char* routine, int code, int line) {
    CompressionException error(CORE::STRING().Format("zlib: %s routine failed (%d)", routine, code));
    CORE::Exception::Throw(error, SOURCE, line);
}

// Negative lengths are refused as zlib refuses inconsistent arguments.
void CheckLengths(const char* routine, int capacity, int length, int line) {
    if (capacity < 0 || length < 0)
        RaiseRoutineFailure(routine, Z_STREAM_ERROR, line);
}

}  // namespace

int Compress(void* destination, int destinationCapacity, const void* source, int sourceLength, int level) {
    CheckLengths("compression", destinationCapacity, sourceLength, 26);
    uLongf length = static_cast<uLongf>(destinationCapacity);
    const int code = compress2(static_cast<Bytef*>(destination), &length, static_cast<const Bytef*>(source),
                               static_cast<uLong>(sourceLength), level);
    if (code != Z_OK)
        RaiseRoutineFailure("compression", code, 26);
    return static_cast<int>(length);
}

int Decompress(void* destination, int destinationCapacity, const void* source, int sourceLength) {
    CheckLengths("decompression", destinationCapacity, sourceLength, 41);
    uLongf length = static_cast<uLongf>(destinationCapacity);
    const int code = uncompress(static_cast<Bytef*>(destination), &length, static_cast<const Bytef*>(source),
                                static_cast<uLong>(sourceLength));
    if (code != Z_OK)
        RaiseRoutineFailure("decompression", code, 41);
    return static_cast<int>(length);
}

std::uint32_t Crc32(std::uint32_t crc, const void* data, int length) {
    if (length <= 0)
        return crc;
    return static_cast<std::uint32_t>(crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(length)));
}

std::int64_t CompressBound(int sourceLength) {
    return sourceLength <= 0 ? static_cast<std::int64_t>(compressBound(0))
                             : static_cast<std::int64_t>(compressBound(static_cast<uLong>(sourceLength)));
}

void RaiseZlibError(const CORE::STRING& text, int code, const char* zlibMessage) {
    CompressionException error(
        CORE::STRING().Format("%s: %d (%s)", text.c_str(), code, zlibMessage ? zlibMessage : "?"));
    OXLIN_THROW(error);
}

}  // namespace ZLIB
