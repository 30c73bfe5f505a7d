#pragma once

// Choosing the stream form for an open file. ENUMERATOR::OpenInputStream and
// ENUMERATOR::OpenOutputStream (file_interfaces.h) open the file by name and
// call these.
//
// Input: a file that starts with a compressed-stream header gets the
// decompressing reader (preloaded into memory unless PLAIN_STREAM); any other
// file a transparent reader. Unless the folder keeps string pools and class
// names itself, the reader is then wrapped in the string-pool reader.
// Output: a buffered writer (the compressing writer with COMPRESSED), wrapped
// in the string-pool writer unless PLAIN_STREAM.
//
// The compressed and string-pool streams plug in through STREAM_LAYERS; while
// a slot is empty its layer is left out (files are read and written as plain
// bytes, and COMPRESSED output is refused).

#include "core/runtime/referenceable.h"
#include "vfs/file_interfaces.h"

namespace VFS {

// Read-buffer size of the decompressing reader, and the preload default.
inline constexpr int DEFAULT_READ_BUFFER = 4096;
// Length of the header that tells a compressed file.
inline constexpr int COMPRESSED_HEADER_SIZE = 12;

struct STREAM_LAYERS {
    // The compressed streams: whether 12 header bytes open a compressed file,
    // the decompressing reader over a file (read buffer size given; it raises
    // a CORE::IOException when the header fails its own checks, and the file
    // is then read plain), and the compressing writer.
    bool (*isCompressedHeader)(const unsigned char* header) = nullptr;
    GCPTR<ISTREAM> (*openCompressedReader)(const GCPTR<IFILE>& file, int bufferSize) = nullptr;
    GCPTR<OSTREAM> (*openCompressedWriter)(const GCPTR<OFILE>& file) = nullptr;
    // The string-pool streams: the full reader over an inner reader, and the
    // writer that collects everything and writes the string-pool form over
    // an inner writer when it is closed.
    GCPTR<ISTREAM> (*openStringPoolReader)(const GCPTR<ISTREAM>& inner) = nullptr;
    GCPTR<OSTREAM> (*openStringPoolWriter)(const GCPTR<OSTREAM>& inner) = nullptr;
};

// The program's slots; the stream layers fill theirs from a static
// initialiser of their own (or a start-up holder below level -1).
STREAM_LAYERS& StreamLayers();

// The reader of an open file: compressed files decompressed (preload not 0:
// completely, into memory, now), others transparent.
GCPTR<ISTREAM> OpenFileInputStream(const GCPTR<IFILE>& file, int preload);
// The writer of an open file: compressing with COMPRESSED, else a buffered
// writer with a 2 MiB block.
GCPTR<OSTREAM> OpenFileOutputStream(const GCPTR<OFILE>& file, int flags);

}  // namespace VFS
