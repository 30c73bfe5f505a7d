#pragma once

// Little-endian fields of the settings streams. A text field is the 4-byte
// index of the text in the stream's string pool (-1: the empty text). The
// readers raise CORE::IOException on a short stream (ISTREAM::ReadExactly).

#include <cstdint>

#include "core/text/strings.h"

namespace VFS {
class ISTREAM;
class OSTREAM;
}  // namespace VFS

namespace SETTINGS_STREAM {

void WriteInt32(VFS::OSTREAM& stream, std::int32_t value);
void WriteFloat(VFS::OSTREAM& stream, float value);
void WriteByte(VFS::OSTREAM& stream, int value);
void WriteText(VFS::OSTREAM& stream, const CORE::STRING& text);

std::int32_t ReadInt32(VFS::ISTREAM& stream);
float ReadFloat(VFS::ISTREAM& stream);
int ReadByte(VFS::ISTREAM& stream);
CORE::STRING ReadText(VFS::ISTREAM& stream);

}  // namespace SETTINGS_STREAM
