#pragma once

// The libjpeg (IJG 6b interface) error, source and destination managers of
// the JPEG codec. Each manager struct starts with the library's own record,
// so the library's pointer leads back to the whole struct (the stream and
// the rest); nothing is kept in static slots.

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <exception>

#include <jpeglib.h>

namespace VFS {
class ISTREAM;
class OSTREAM;
}  // namespace VFS

namespace BITMAPIO {

inline constexpr int kJpegBufferSize = 4096;

// Error manager whose exit formats the library's message and jumps back to
// jump (see image_library_jump.h); warnings are not shown.
struct JPEG_ERROR_JUMP {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};
// Fills errors and answers the pointer to put into the object's err field.
jpeg_error_mgr* InitErrorJump(JPEG_ERROR_JUMP& errors);

// Reads the stream 4096 bytes at a time. An empty stream is the library's
// input-empty error; a stream that ends early gets the premature-end
// warning and an end-of-image marker, so a truncated image still decodes.
struct JPEG_STREAM_SOURCE {
    jpeg_source_mgr manager;
    VFS::ISTREAM* stream;
    bool started;
    std::exception_ptr streamError;  // what the stream raised; the library then exits
    JOCTET buffer[kJpegBufferSize];
};
// Attaches source (reading stream) to a created decompression object.
void AttachStreamSource(j_decompress_ptr cinfo, JPEG_STREAM_SOURCE& source, VFS::ISTREAM& stream);

// Hands full 4096-byte buffers, and at the end the rest, to the stream.
struct JPEG_STREAM_DESTINATION {
    jpeg_destination_mgr manager;
    VFS::OSTREAM* stream;
    std::exception_ptr streamError;
    JOCTET buffer[kJpegBufferSize];
};
// Attaches destination (writing stream) to a created compression object.
void AttachStreamDestination(j_compress_ptr cinfo, JPEG_STREAM_DESTINATION& destination,
                             VFS::OSTREAM& stream);

}  // namespace BITMAPIO
