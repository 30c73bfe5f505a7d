#pragma once

// Record helpers over the streams: the string references of record fields,
// the folder a record's references are relative to, and the entry's name,
// category and class (the two class names the folder keeps for the file).

#include "core/text/strings.h"
#include "vfs/streams/streams.h"

namespace VFS {

namespace STREAM {

// Reads a little-endian int32 pool index (ReadExactly) and answers that
// entry of the stream's string pool; -1 gives the empty string.
CORE::STRING ReadString(ISTREAM& stream);
// The folder part of the stream's full name, up to and including the last
// separator: names given inside a record are taken relative to it.
CORE::STRING GetName(const ISTREAM& stream);
// The counted form of a string: one byte holding the length plus 1, the
// characters and a zero byte. The count byte 1 gives the empty string; 0
// raises CORE::IOException, as does a short read.
CORE::STRING ReadCountedString(ISTREAM& stream);
// Writes the counted form; a string longer than kMaxCountedString
// characters (the count byte cannot hold it) raises CORE::IOException.
void WriteCountedString(OSTREAM& stream, const CORE::STRING& text);
inline constexpr int kMaxCountedString = 254;

}  // namespace STREAM

// The name of the entry the stream reads (the last part of its full name).
CORE::STRING GetEntryName(const ISTREAM& stream);
// The record category and versioned class the folder keeps for the entry
// ("CORPUS" and "CORPUS11"); empty where the folder keeps none.
CORE::STRING GetEntryCategory(const ISTREAM& stream);
CORE::STRING GetEntryClass(const ISTREAM& stream);
// Gives the output entry its record category and class; writers call it first.
void BeginRecord(OSTREAM& stream, const CORE::STRING& category, const CORE::STRING& className);

}  // namespace VFS
