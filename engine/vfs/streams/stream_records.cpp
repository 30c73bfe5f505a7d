/*
 * Reads and writes the string fields of records over an open stream and answers questions about
 * the entry by asking that stream. A field holds either an index into the stream's pool or the
 * counted characters themselves. Both kinds are read through ReadExactly, so a file that ends
 * early raises instead of giving a partial field.
 */
#include "vfs/streams/stream_records.h"

#include "core/base/byte_order.h"
#include "core/runtime/exception.h"
#include "core/text/path.h"

namespace VFS {

CORE::STRING STREAM::ReadString(ISTREAM& stream) {
    unsigned char bytes[4];
    stream.ReadExactly(bytes, 4);
    return stream.ReadPoolString(CORE::LoadLEInt32(bytes));
}

CORE::STRING STREAM::ReadCountedString(ISTREAM& stream) {
    unsigned char count = 0;
    stream.ReadExactly(&count, 1);
    if (count == 0)
        OXLIN_THROW(CORE::IOException(
            CORE::STRING().Format("%s: bad counted string (count byte 0)", stream.GetFullName().c_str())));
    // A count byte is at most 255, so the block always holds it. Count 4 reads 4 bytes and gives 3
    // characters, dropping the zero byte.
    char bytes[256];
    stream.ReadExactly(bytes, count);
    return CORE::STRING::FromBytes(count - 1, bytes);
}

void STREAM::WriteCountedString(OSTREAM& stream, const CORE::STRING& text) {
    const int length = text.Length();
    if (length > kMaxCountedString)
        OXLIN_THROW(CORE::IOException(
            CORE::STRING().Format("%s: cant write a counted string of %d characters (at most %d)",
                                  stream.GetFullName().c_str(), length, kMaxCountedString)));
    // 254 characters give 255, the most the byte holds; 255 would wrap to 0, which
    // ReadCountedString refuses.
    const unsigned char count = static_cast<unsigned char>(length + 1);
    stream.Write(&count, 1);
    stream.Write(text.c_str(), length + 1);
}

CORE::STRING STREAM::GetName(const ISTREAM& stream) {
    return CORE::GetPathFolder(stream.GetFullName());
}

CORE::STRING GetEntryName(const ISTREAM& stream) {
    return stream.GetName();
}

CORE::STRING GetEntryCategory(const ISTREAM& stream) {
    return stream.GetFolderClass();
}

CORE::STRING GetEntryClass(const ISTREAM& stream) {
    return stream.GetFolderClass6();
}

void BeginRecord(OSTREAM& stream, const CORE::STRING& category, const CORE::STRING& className) {
    stream.SetFolderClasses(category, className);
}

}  // namespace VFS
