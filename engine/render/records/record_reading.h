#pragma once

// Little-endian fields of scene records read straight from a stream, and the
// checks every count read from a file passes before it is used: a bad value
// raises CORE::IOException naming the stream.

#include <cstdint>
#include <cstring>

#include "core/base/byte_order.h"
#include "core/maths/vector.h"
#include "vfs/streams/streams.h"

namespace SCENE_RECORDS {

inline float LoadLEFloat(const unsigned char* p) {
    const std::uint32_t bits = CORE::LoadLE32(p);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

std::int32_t ReadInt32(VFS::ISTREAM& stream);
std::int32_t ReadInt16(VFS::ISTREAM& stream);  // sign-extended
float ReadFloat(VFS::ISTREAM& stream);
VECTOR3 ReadVector(VFS::ISTREAM& stream);

// Raises "<stream>: <what> <value> is out of range" unless 0 <= value < limit.
void CheckIndex(VFS::ISTREAM& stream, long long value, long long limit, const char* what);
// Raises unless count >= 0 and count records of size bytes fit in what the
// stream has left.
void CheckCount(VFS::ISTREAM& stream, long long count, long long size, const char* what);
// Raises unless vertices of the stride can hold their position (12 bytes)
// when there are any.
void CheckStride(VFS::ISTREAM& stream, int stride, long long count);
// Raises "<stream>: <what>".
[[noreturn]] void RaiseBadRecord(VFS::ISTREAM& stream, const char* what);

}  // namespace SCENE_RECORDS
