#pragma once

// Compressed files: a 12-byte header followed by one zlib stream holding the
// content. Header (little-endian): "O6ZS", the second magic 0xABD1CEEB, the
// int32 uncompressed length (not negative). The stream openers recognise the
// header and hand out the decompressing reader; writers opened with
// COMPRESSED get the compressing writer. Every zlib failure inside the
// streams raises ZLIB::CompressionException (compression.h).

#include <cstdint>
#include <memory>

#include "vfs/streams/input_streams.h"
#include "vfs/streams/output_streams.h"

struct z_stream_s;

namespace VFS {

inline constexpr std::uint32_t COMPRESSED_SECOND_MAGIC = 0xABD1CEEB;

// Whether 12 bytes form a valid header: both magic words and a length that
// is not negative.
bool IsCompressedHeader(const unsigned char* header);
// The length stored in a header.
int CompressedHeaderLength(const unsigned char* header);
// Writes the 12 header bytes for an uncompressed length.
void MakeCompressedHeader(unsigned char* header, int length);

// The decompressing reader. The buffer holds compressed bytes, the size is
// the header's length and the position counts uncompressed bytes delivered.
// A read comes short only at the end of the zlib stream or of the file.
class ISTREAM_ZWRAPPER : public ISTREAM_BUFFERED_WRAPPER {
public:
    // Raises OpeningException "%s: invalid Z stream (too short)" or "(bad
    // magic)" when the file does not start with a valid header (the opener
    // then reads the file plain).
    ISTREAM_ZWRAPPER(const GCPTR<IFILE>& file, int bufferSize);
    ~ISTREAM_ZWRAPPER() override;

    // Restarts decompression from the first byte after the header; a header
    // that became invalid raises "%s: invalid Z stream after rewind (...)".
    void Rewind() override;

protected:
    // Inflates from the buffer into the destination; a damaged stream raises
    // ZLIB::CompressionException "%s: inflate: %d (%s)".
    bool Transfer() override;

private:
    // Takes the header from the freshly filled buffer and starts inflating.
    void Start(bool afterRewind);
    void End();

    std::unique_ptr<z_stream_s> zstream_;
    bool inflating_ = false;
};

// The compressing writer: writes a provisional header when built, deflates
// everything written into its 2 MiB buffer, and at the flush ends the zlib
// stream and rewrites the header with the true length. It is flushed once,
// at the end: writing after a flush raises.
class OSTREAM_ZWRAPPER : public OSTREAM_BUFFERED_WRAPPER {
public:
    static constexpr int BUFFER_SIZE = 2097152;

    explicit OSTREAM_ZWRAPPER(const GCPTR<OFILE>& file);
    ~OSTREAM_ZWRAPPER() override;

protected:
    // Rewrites the header with the total (the flush keeps the file position).
    void Finish() override;
    // final 0: deflates the caller's source into the buffer; final 1: ends
    // the zlib stream into the buffer. zlib failures raise
    // ZLIB::CompressionException "%s: deflate: %d (%s)".
    bool Transfer(int final) override;

private:
    std::unique_ptr<z_stream_s> zstream_;
    bool deflating_ = false;
    bool finished_ = false;
};

}  // namespace VFS
