#pragma once

// The byte forms shared by the O6 folder-file code: the signatures,
// little-endian 32-bit integers and stored strings (one signed length byte =
// text length + 1, the text, a zero byte; at most 126 characters).
//
// O6_IMAGE_WRITER builds a byte image in memory (the cluster table is built
// whole, then written in one go); O6_STREAM_READER reads such an image from
// a file through a small buffer and raises the short-read error of
// IFILE::ReadExactly when the file ends early. The direct forms read and
// write one item on a file (the folder-file header, the v6A header).

#include <cstdint>

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace VFS {

class IFILE;
class OFILE;

inline constexpr char O6_SIGNATURE_PLAIN[] = "Oxlin folder v6";
inline constexpr char O6_SIGNATURE_BUILTIN[] = "Oxlin folder E6";
inline constexpr char O6_SIGNATURE_EXTERNAL[] = "Oxlin folder v6A";
inline constexpr char O6_TABLE_SIGNATURE[] = "Oxlin Cluster Table v6";
// The longest text a stored string carries (length byte 127).
inline constexpr int O6_MAX_STORED_STRING = 126;
// The largest cluster a table may declare (every open file buffers one).
inline constexpr int O6_CLUSTER_SIZE_LIMIT = 1 << 26;

using O6_BYTES = CORE::ARRAY<unsigned char>;

// Appends items to a byte image.
class O6_IMAGE_WRITER {
public:
    explicit O6_IMAGE_WRITER(O6_BYTES& out) : out_(out) {}

    void Byte(int value);
    void Int32(std::int32_t value);
    // Raises CORE::IOException "<text>: string too long for a folder file
    // (O6R6)" above 126 characters.
    void StoredString(const CORE::STRING& text);

private:
    void Append(const unsigned char* bytes, int count);

    O6_BYTES& out_;
};

// Reads items from a file at its current position, buffered.
class O6_STREAM_READER {
public:
    explicit O6_STREAM_READER(IFILE& file);

    int Byte();
    std::int32_t Int32();
    // A length byte of 0 or below answers false (the caller names the fault).
    bool StoredString(CORE::STRING& text);
    // Exactly count bytes, or the short-read error.
    void Bytes(void* out, int count);
    // Bytes left between the current place and the end of the file.
    std::int64_t Remaining() const { return fileLeft_ + (filled_ - next_); }

private:
    void Refill();

    IFILE& file_;
    std::int64_t fileLeft_;
    int filled_ = 0;
    int next_ = 0;
    unsigned char buffer_[16384];
};

// Direct forms on a file (exact reads; the short-read error of ReadExactly).
void WriteInt32(OFILE& file, std::int32_t value);
std::int32_t ReadInt32(IFILE& file);
void WriteStoredString(OFILE& file, const CORE::STRING& text);
// A length byte of 0 or below raises VFS::InvalidSignatureException
// "<full name>: invalid stored string (O6R6)".
CORE::STRING ReadStoredString(IFILE& file);

std::int32_t DecodeInt32(const unsigned char* bytes);
void EncodeInt32(unsigned char* bytes, std::int32_t value);

}  // namespace VFS
