/*
 * Reads and labels stream records through calls on the stream itself, keeping no state here.
 */
#include "vfs/stream_records.h"

#include "core/system/byte_order.h"
#include "core/text/path.h"

namespace VFS {

CORE::STRING STREAM::ReadString(ISTREAM& stream) {
    unsigned char bytes[4];
    // The stream holds a four-byte little-endian index, not the text; the characters come from the
    // string pool.
    stream.ReadExactly(bytes, 4);
    return stream.ReadPoolString(CORE::LoadLEInt32(bytes));
}

CORE::STRING STREAM::GetName(const ISTREAM& stream) {
    // Answers the folder part of the full name; GetEntryName gives the stream's own name.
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
