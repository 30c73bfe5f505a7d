/*
 * Builds every field from raw bytes, with floats and text indices passing through the 32-bit
 * integer functions. Fields carry no name or type, so they must be read in the order and with the
 * types they were written.
 */
#include "setup/stream_fields.h"

#include <cstring>

#include "vfs/streams/streams.h"

namespace SETTINGS_STREAM {

void WriteInt32(VFS::OSTREAM& stream, std::int32_t value) {
    // Negative values go out as two's complement: -2 becomes FE FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
                                    static_cast<unsigned char>(bits >> 16),
                                    static_cast<unsigned char>(bits >> 24)};
    stream.Write(bytes, 4);
}

void WriteFloat(VFS::OSTREAM& stream, float value) {
    std::uint32_t bits = 0;
    // Copies the bit pattern without converting the number: 1.0f is 0x3F800000, stored as 00 00 80
    // 3F.
    std::memcpy(&bits, &value, 4);
    WriteInt32(stream, static_cast<std::int32_t>(bits));
}

void WriteByte(VFS::OSTREAM& stream, int value) {
    // Keeps the low eight bits: 256 is written as 0, and -1 reads back as 255.
    const unsigned char byte = static_cast<unsigned char>(value);
    stream.Write(&byte, 1);
}

void WriteText(VFS::OSTREAM& stream, const CORE::STRING& text) {
    WriteInt32(stream, stream.WritePoolString(text));
}

std::int32_t ReadInt32(VFS::ISTREAM& stream) {
    unsigned char bytes[4];
    stream.ReadExactly(bytes, 4);
    // The top byte is made unsigned before its shift, because 128 or more shifted by 24 does not
    // fit a signed int.
    const std::uint32_t bits =
        bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(bits);
}

float ReadFloat(VFS::ISTREAM& stream) {
    const auto bits = static_cast<std::uint32_t>(ReadInt32(stream));
    float value = 0;
    std::memcpy(&value, &bits, 4);
    return value;
}

int ReadByte(VFS::ISTREAM& stream) {
    unsigned char byte = 0;
    stream.ReadExactly(&byte, 1);
    return byte;
}

CORE::STRING ReadText(VFS::ISTREAM& stream) {
    return stream.ReadPoolString(ReadInt32(stream));
}

}  // namespace SETTINGS_STREAM
