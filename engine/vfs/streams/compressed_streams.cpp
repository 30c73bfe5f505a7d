/*
 * Reads and writes zlib data behind a small header that carries a magic and the uncompressed
 * length. The wrappers share a pattern: Transfer lends the current buffer pointers and counts to
 * zlib, then stores back what zlib left, and its result tells whether to go on. The reader checks
 * the header before inflating and does so again after each rewind. The writer puts down a header
 * with length 0 first and replaces it in Finish, when the total is known. The stream openers reach
 * both through function pointers set during static initialisation.
 */
#include "vfs/streams/compressed_streams.h"

#define ZLIB_CONST
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "core/base/byte_order.h"
#include "vfs/exceptions.h"
#include "vfs/streams/compression.h"
#include "vfs/streams/stream_openers.h"

namespace VFS {

namespace {

constexpr unsigned char MAGIC[4] = {'O', '6', 'Z', 'S'};

// The least compressed input read at a time: each inflate call ends by
// copying up to 32 KiB of its output into zlib's window, which small inputs
// would repeat for every few KiB delivered.
constexpr int INPUT_BUFFER = 256 << 10;

// The asked size, raised towards INPUT_BUFFER as far as the file reaches.
int InputBufferSize(IFILE& file, int asked) {
    // With 4096 asked, a 1 MiB file gets 262144 bytes and a 10000-byte file gets 10000. The header
    // size is the floor, so even an empty file gets a buffer that could hold a header.
    return std::max({asked, COMPRESSED_HEADER_SIZE, std::min(INPUT_BUFFER, file.GetSize())});
}

// Plugs the compressed streams into the stream openers.
[[maybe_unused]] const bool registered = [] {
    STREAM_LAYERS& layers = StreamLayers();
    layers.isCompressedHeader = &IsCompressedHeader;
    layers.openCompressedReader = [](const GCPTR<IFILE>& file, int bufferSize) {
        return GCPTR<ISTREAM>(new ISTREAM_ZWRAPPER(file, bufferSize));
    };
    layers.openCompressedWriter = [](const GCPTR<OFILE>& file) {
        return GCPTR<OSTREAM>(new OSTREAM_ZWRAPPER(file));
    };
    return true;
}();

}  // namespace

bool IsCompressedHeader(const unsigned char* header) {
    // The caller must supply a full header. The length is a signed field, so a negative value
    // marks the data as not compressed by this format.
    return std::memcmp(header, MAGIC, 4) == 0 && CORE::LoadLE32(header + 4) == COMPRESSED_SECOND_MAGIC &&
           CompressedHeaderLength(header) >= 0;
}

int CompressedHeaderLength(const unsigned char* header) {
    return CORE::LoadLEInt32(header + 8);
}

void MakeCompressedHeader(unsigned char* header, int length) {
    std::memcpy(header, MAGIC, 4);
    CORE::StoreLE32(header + 4, COMPRESSED_SECOND_MAGIC);
    CORE::StoreLEInt32(header + 8, length);
}

// ---- ISTREAM_ZWRAPPER ----

ISTREAM_ZWRAPPER::ISTREAM_ZWRAPPER(const GCPTR<IFILE>& file, int bufferSize)
    : ISTREAM_BUFFERED_WRAPPER(file, InputBufferSize(*file, bufferSize)), zstream_(new z_stream_s{}) {
    Start(false);
}

ISTREAM_ZWRAPPER::~ISTREAM_ZWRAPPER() {
    End();
}

void ISTREAM_ZWRAPPER::End() {
    // The flag keeps inflateEnd to one call per successful inflateInit, so End may run again in
    // the destructor after a rewind that failed.
    if (inflating_)
        inflateEnd(zstream_.get());
    inflating_ = false;
}

void ISTREAM_ZWRAPPER::Start(bool afterRewind) {
    const char* when = afterRewind ? " after rewind" : "";
    if (left_ < COMPRESSED_HEADER_SIZE) {
        if (afterRewind)
            RaiseIOError("%s: invalid Z stream after rewind (too short)", GetFullName().c_str());
        RaiseOpening("%s: invalid Z stream (too short)", GetFullName().c_str());
    }
    // Works directly on the buffered bytes, so the start of the file must be loaded before Start
    // is called.
    if (!IsCompressedHeader(cursor_))
        RaiseOpening("%s: invalid Z stream%s (bad magic)", GetFullName().c_str(), when);
    size_ = CompressedHeaderLength(cursor_);
    cursor_ += COMPRESSED_HEADER_SIZE;
    left_ -= COMPRESSED_HEADER_SIZE;

    z_stream& z = *zstream_;
    // Zeroing also selects zlib's default allocators. It would drop a live inflate state, which is
    // why Rewind calls End first.
    z = z_stream{};
    z.next_in = cursor_;
    z.avail_in = static_cast<uInt>(left_);
    const int code = inflateInit(&z);
    if (code != Z_OK)
        ZLIB::RaiseZlibError(GetFullName() + ": inflateInit" + when, code, z.msg);
    inflating_ = true;
}

void ISTREAM_ZWRAPPER::Rewind() {
    End();
    ISTREAM_BUFFERED_WRAPPER::Rewind();
    Start(true);
}

bool ISTREAM_ZWRAPPER::Transfer() {
    z_stream& z = *zstream_;
    // Taken from the fields on every call, so a buffer refilled in between is picked up.
    z.next_in = cursor_;
    z.avail_in = static_cast<uInt>(left_);
    z.next_out = destination_;
    z.avail_out = static_cast<uInt>(wanted_);
    const int code = inflate(&z, Z_NO_FLUSH);
    // Z_BUF_ERROR: no progress was possible because the file has no more
    // bytes (a stream cut short), which is the end of what can come.
    if (code != Z_OK && code != Z_STREAM_END && code != Z_BUF_ERROR)
        ZLIB::RaiseZlibError(GetFullName() + ": inflate", code, z.msg);
    // With 100 bytes wanted and 40 left in the stream, produced is 40 and wanted_ drops to 60.
    const int produced = wanted_ - static_cast<int>(z.avail_out);
    cursor_ = const_cast<unsigned char*>(z.next_in);
    left_ = static_cast<int>(z.avail_in);
    destination_ = z.next_out;
    wanted_ = static_cast<int>(z.avail_out);
    // Counts uncompressed bytes, not the position in the file.
    position_ += produced;
    if (code == Z_BUF_ERROR)
        return false;
    // The call that meets the stream's end may still deliver bytes and then answers true; the next
    // one produces nothing and answers false. Z_OK with no output also answers true, since zlib
    // may have consumed input only.
    return !(code == Z_STREAM_END && produced == 0);
}

// ---- OSTREAM_ZWRAPPER ----

OSTREAM_ZWRAPPER::OSTREAM_ZWRAPPER(const GCPTR<OFILE>& file)
    : OSTREAM_BUFFERED_WRAPPER(file, 0, BUFFER_SIZE), zstream_(new z_stream_s{}) {
    unsigned char header[COMPRESSED_HEADER_SIZE];
    MakeCompressedHeader(header, 0);
    file_->Seek(0);
    // Goes straight to the file, ahead of any compressed output, and reserves the space that
    // Finish overwrites.
    file_->Write(header, COMPRESSED_HEADER_SIZE);
    z_stream& z = *zstream_;
    z.next_out = writePointer_;
    z.avail_out = static_cast<uInt>(free_);
    const int code = deflateInit(&z, Z_DEFAULT_COMPRESSION);
    if (code != Z_OK)
        ZLIB::RaiseZlibError(GetFullName() + ": deflateInit", code, z.msg);
    deflating_ = true;
}

OSTREAM_ZWRAPPER::~OSTREAM_ZWRAPPER() {
    // Reports Z_DATA_ERROR for a stream abandoned after a failed close; the
    // failure was raised then.
    if (deflating_)
        deflateEnd(zstream_.get());
}

void OSTREAM_ZWRAPPER::Finish() {
    unsigned char header[COMPRESSED_HEADER_SIZE];
    MakeCompressedHeader(header, total_);
    // Leaves the file position just behind the header, so all compressed bytes must be in the file
    // before this runs.
    file_->Seek(0);
    file_->Write(header, COMPRESSED_HEADER_SIZE);
}

bool OSTREAM_ZWRAPPER::Transfer(int final) {
    z_stream& z = *zstream_;
    z.next_out = writePointer_;
    z.avail_out = static_cast<uInt>(free_);
    if (!final) {
        // After Z_FINISH has completed, zlib takes no more input for this stream.
        if (finished_)
            RaiseIOError("%s: cant write to stream (compressed data already finished)",
                         GetFullName().c_str());
        // the header holds the length as an int32
        if (static_cast<std::int64_t>(total_) + sourceLeft_ > INT_MAX)
            RaiseIOError("%s: cant write to stream (more than %d bytes)", GetFullName().c_str(), INT_MAX);
        z.next_in = source_;
        z.avail_in = static_cast<uInt>(sourceLeft_);
        const int code = deflate(&z, Z_NO_FLUSH);
        // zlib answers Z_BUF_ERROR when it has no output room or nothing to do, and that raises
        // too, so the caller must offer source bytes and free space.
        if (code != Z_OK)
            ZLIB::RaiseZlibError(GetFullName() + ": deflate", code, z.msg);
        // Only consumed bytes count: with 100 offered and 30 left over, total_ grows by 70 and the
        // 30 stay for the next call.
        total_ += sourceLeft_ - static_cast<int>(z.avail_in);
        source_ = z.next_in;
        sourceLeft_ = static_cast<int>(z.avail_in);
        writePointer_ = z.next_out;
        free_ = static_cast<int>(z.avail_out);
        return true;
    }
    // The final phase takes no input, so the source must have been used up by earlier calls.
    z.next_in = nullptr;
    z.avail_in = 0;
    // Z_OK here means the output space ran out first; the call has to be repeated with fresh space
    // until Z_STREAM_END.
    const int code = deflate(&z, Z_FINISH);
    if (code != Z_OK && code != Z_STREAM_END)
        ZLIB::RaiseZlibError(GetFullName() + ": deflate", code, z.msg);
    const int produced = free_ - static_cast<int>(z.avail_out);
    writePointer_ = z.next_out;
    free_ = static_cast<int>(z.avail_out);
    if (code == Z_STREAM_END)
        finished_ = true;
    // If free_ falls from 1000 to 300 as the stream ends, 700 bytes were produced and the answer
    // is true, so they still get written out; the next call produces none and answers false.
    return !(code == Z_STREAM_END && produced == 0);
}

}  // namespace VFS
