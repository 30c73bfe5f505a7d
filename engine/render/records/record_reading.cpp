/*
 * Reads fixed-size little-endian fields by fetching the exact bytes and then assembling them, so
 * the host's byte order does not matter. The checks beside them return quietly for a good value
 * and throw CORE::IOException otherwise.
 */
#include "render/records/record_reading.h"

#include "core/runtime/exception.h"
#include "core/text/strings.h"

namespace SCENE_RECORDS {

std::int32_t ReadInt32(VFS::ISTREAM& stream) {
    unsigned char bytes[4];
    stream.ReadExactly(bytes, 4);
    return CORE::LoadLEInt32(bytes);
}

std::int32_t ReadInt16(VFS::ISTREAM& stream) {
    unsigned char bytes[2];
    stream.ReadExactly(bytes, 2);
    // The signed 16-bit cast comes before the widening: bytes FF FF give -1, not 65535.
    return static_cast<std::int16_t>(CORE::LoadLE16(bytes));
}

float ReadFloat(VFS::ISTREAM& stream) {
    unsigned char bytes[4];
    stream.ReadExactly(bytes, 4);
    return LoadLEFloat(bytes);
}

VECTOR3 ReadVector(VFS::ISTREAM& stream) {
    unsigned char bytes[12];
    stream.ReadExactly(bytes, 12);
    return VECTOR3{LoadLEFloat(bytes), LoadLEFloat(bytes + 4), LoadLEFloat(bytes + 8)};
}

void RaiseBadRecord(VFS::ISTREAM& stream, const char* what) {
    OXLIN_THROW(CORE::IOException(stream.GetFullName() + ": " + what));
}

void CheckStride(VFS::ISTREAM& stream, int stride, long long count) {
    // With no vertices the stride is not looked at, so an empty list may carry any value.
    if (count > 0 && stride < 12)
        RaiseBadRecord(stream, "vertex stride below the position's 12 bytes");
}

void CheckIndex(VFS::ISTREAM& stream, long long value, long long limit, const char* what) {
    if (value < 0 || value >= limit) {
        OXLIN_THROW(CORE::IOException(CORE::STRING().Format(
            "%s: %s %lld is out of range (%lld)", stream.GetFullName().c_str(), what, value, limit)));
    }
}

void CheckCount(VFS::ISTREAM& stream, long long count, long long size, const char* what) {
    const long long left = static_cast<long long>(stream.GetSize()) - stream.Tell();
    // Dividing avoids an overflow in count × size: with 100 bytes left and size 12, 8 records pass
    // and 9 fail.
    if (count < 0 || (size > 0 && count > left / size)) {
        OXLIN_THROW(CORE::IOException(CORE::STRING().Format(
            "%s: %s %lld does not fit in %lld bytes", stream.GetFullName().c_str(), what, count, left)));
    }
}

}  // namespace SCENE_RECORDS
