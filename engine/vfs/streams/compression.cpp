/*
 * Compresses, decompresses and checksums whole blocks of memory with zlib, turning zlib's error
 * codes into CompressionException. Compress and Decompress first refuse negative lengths, so the
 * later casts to zlib's unsigned types keep their values. Compression runs on a deflate state that
 * each thread keeps between calls, while decompression goes straight to uncompress and keeps
 * nothing.
 */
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
    // This must run before any cast: -1 turned into an unsigned length would tell zlib that the
    // block is enormous.
    if (capacity < 0 || length < 0)
        RaiseRoutineFailure(routine, Z_STREAM_ERROR, line);
}

// One deflate state per thread, reset for each call: compress2 would make
// and free some 270 KB of state every time, and volumes compress their
// string pool on every flush. The output is the same as compress2's.
class DEFLATE_STATE {
public:
    // Null allocators make zlib use its own. A failed deflateInit does not raise here; it leaves
    // ready_ false, which Compress and the destructor both check.
    DEFLATE_STATE() {
        stream_.zalloc = Z_NULL;
        stream_.zfree = Z_NULL;
        stream_.opaque = Z_NULL;
        ready_ = deflateInit(&stream_, Z_DEFAULT_COMPRESSION) == Z_OK;
    }
    ~DEFLATE_STATE() {
        if (ready_)
            deflateEnd(&stream_);
    }
    // A copy would share zlib's internal state, and both destructors would then call deflateEnd on
    // it.
    DEFLATE_STATE(const DEFLATE_STATE&) = delete;
    DEFLATE_STATE& operator=(const DEFLATE_STATE&) = delete;

    // Z_OK with *length the compressed size, or zlib's error code.
    int Compress(Bytef* destination, uLongf* length, const Bytef* source, uLong sourceLength, int level) {
        // Without a kept state the call still works: compress2 builds and frees one of its own.
        if (!ready_)
            return compress2(destination, length, source, sourceLength, level);
        // The reset keeps the allocated memory but drops what the previous call left, even when
        // that call stopped halfway on an error.
        int code = deflateReset(&stream_);
        // The level is set on each call because the kept state still has the one used last.
        if (code == Z_OK)
            code = deflateParams(&stream_, level, Z_DEFAULT_STRATEGY);
        if (code != Z_OK)
            return code;
        stream_.next_in = const_cast<Bytef*>(source);
        stream_.avail_in = 0;
        stream_.next_out = destination;
        stream_.avail_out = 0;
        const uLong capacity = *length;
        uLong consumed = 0;
        uLong produced = 0;
        // Fed in pieces as compress2 does, so lengths past uInt stay whole.
        constexpr uLong kMostAtOnce = static_cast<uInt>(-1);
        // With 300 source bytes and room for 100, the first pass hands over everything and asks
        // for Z_FINISH at once. If the result does not fit, deflate answers Z_OK with the output
        // full; the next pass finds room 0, deflate answers Z_BUF_ERROR and the loop ends.
        do {
            if (stream_.avail_out == 0) {
                const uLong room = capacity - produced;
                stream_.avail_out = static_cast<uInt>(room > kMostAtOnce ? kMostAtOnce : room);
                produced += stream_.avail_out;
            }
            if (stream_.avail_in == 0) {
                const uLong left = sourceLength - consumed;
                stream_.avail_in = static_cast<uInt>(left > kMostAtOnce ? kMostAtOnce : left);
                consumed += stream_.avail_in;
            }
            // consumed counts bytes handed to zlib, not bytes already compressed, so Z_FINISH
            // starts with the last piece and is repeated until the stream ends.
            code = deflate(&stream_, consumed == sourceLength ? Z_FINISH : Z_NO_FLUSH);
        } while (code == Z_OK);
        *length = stream_.total_out;
        return code == Z_STREAM_END ? Z_OK : code;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
};

}  // namespace

int Compress(void* destination, int destinationCapacity, const void* source, int sourceLength, int level) {
    CheckLengths("compression", destinationCapacity, sourceLength, 26);
    // Being per thread, the state needs no lock. It is built at a thread's first call and freed
    // when that thread ends.
    static thread_local DEFLATE_STATE state;
    uLongf length = static_cast<uLongf>(destinationCapacity);
    const int code =
        state.Compress(static_cast<Bytef*>(destination), &length, static_cast<const Bytef*>(source),
                       static_cast<uLong>(sourceLength), level);
    if (code != Z_OK)
        RaiseRoutineFailure("compression", code, 26);
    return static_cast<int>(length);
}

int Decompress(void* destination, int destinationCapacity, const void* source, int sourceLength) {
    CheckLengths("decompression", destinationCapacity, sourceLength, 41);
    // length goes in as the room available and comes back as the bytes produced, so it never
    // exceeds the int capacity.
    uLongf length = static_cast<uLongf>(destinationCapacity);
    const int code = uncompress(static_cast<Bytef*>(destination), &length, static_cast<const Bytef*>(source),
                                static_cast<uLong>(sourceLength));
    if (code != Z_OK)
        RaiseRoutineFailure("decompression", code, 41);
    return static_cast<int>(length);
}

std::uint32_t Crc32(std::uint32_t crc, const void* data, int length) {
    // zlib's crc32 answers 0 for a null buffer, so an empty piece returns early to keep the
    // running value.
    if (length <= 0)
        return crc;
    return static_cast<std::uint32_t>(crc32(crc, static_cast<const Bytef*>(data), static_cast<uInt>(length)));
}

std::int64_t CompressBound(int sourceLength) {
    // Even empty input needs room, since a zlib stream has a header and a checksum of its own.
    return sourceLength <= 0 ? static_cast<std::int64_t>(compressBound(0))
                             : static_cast<std::int64_t>(compressBound(static_cast<uLong>(sourceLength)));
}

void RaiseZlibError(const CORE::STRING& text, int code, const char* zlibMessage) {
    // zlib may leave its message null, which must not reach %s.
    CompressionException error(
        CORE::STRING().Format("%s: %d (%s)", text.c_str(), code, zlibMessage ? zlibMessage : "?"));
    OXLIN_THROW(error);
}

}  // namespace ZLIB
