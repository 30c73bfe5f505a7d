/*
 * Lets libjpeg read from and write to engine streams, and turns its fatal errors into a longjmp.
 * The callbacks get only the library's object, so they cast its err, src or dest pointer back to
 * the enclosing struct, where all state lives. What a stream raises is kept in streamError and
 * passed on as a library error instead of unwinding through the library's own frames.
 */
#include "bitmaps/jpeg_stream_io.h"

#include <jerror.h>

#include "bitmaps/image_library_jump.h"
#include "vfs/streams/streams.h"

namespace BITMAPIO {

namespace {

// The cast holds only while manager stays the first member. The message goes into the struct so
// that it outlives this frame. The function that did the setjmp on jump must still be running.
[[noreturn]] void ExitByJump(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JPEG_ERROR_JUMP*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

void ShowNothing(j_common_ptr) {}

JPEG_STREAM_SOURCE& SourceOf(j_decompress_ptr cinfo) {
    return *reinterpret_cast<JPEG_STREAM_SOURCE*>(cinfo->src);
}

void InitSource(j_decompress_ptr cinfo) {
    SourceOf(cinfo).started = false;
}

boolean FillInputBuffer(j_decompress_ptr cinfo) {
    JPEG_STREAM_SOURCE& source = SourceOf(cinfo);
    int got = 0;
    if (!CallKeepingError(source.streamError,
                          [&] { got = source.stream->Read(source.buffer, kJpegBufferSize); }))
        ERREXIT(cinfo, JERR_FILE_READ);
    // No bytes means the end of the stream. After earlier data, the two marker bytes FF D9 stand
    // in for the missing rest and give the decoder something to finish on.
    if (got == 0) {
        if (!source.started)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source.buffer[0] = 0xFF;
        source.buffer[1] = JPEG_EOI;
        got = 2;
    }
    source.manager.next_input_byte = source.buffer;
    source.manager.bytes_in_buffer = static_cast<size_t>(got);
    source.started = true;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr& manager = SourceOf(cinfo).manager;
    if (count <= 0)
        return;
    // With 1000 bytes buffered and 5000 to skip, count drops to 4000 and a full refill leaves 96
    // unread. Past the end each refill still yields two bytes, so the loop ends.
    while (static_cast<size_t>(count) > manager.bytes_in_buffer) {
        count -= static_cast<long>(manager.bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    manager.next_input_byte += count;
    manager.bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

JPEG_STREAM_DESTINATION& DestinationOf(j_compress_ptr cinfo) {
    return *reinterpret_cast<JPEG_STREAM_DESTINATION*>(cinfo->dest);
}

void InitDestination(j_compress_ptr cinfo) {
    JPEG_STREAM_DESTINATION& destination = DestinationOf(cinfo);
    destination.manager.next_output_byte = destination.buffer;
    destination.manager.free_in_buffer = kJpegBufferSize;
}

void WriteBuffer(j_compress_ptr cinfo, int count) {
    JPEG_STREAM_DESTINATION& destination = DestinationOf(cinfo);
    if (!CallKeepingError(destination.streamError,
                          [&] { destination.stream->Write(destination.buffer, count); }))
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
    // The library calls this with a full buffer and does not keep free_in_buffer current for it,
    // so the whole buffer goes out whatever that field says.
    WriteBuffer(cinfo, kJpegBufferSize);
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
    const int count = kJpegBufferSize - static_cast<int>(DestinationOf(cinfo).manager.free_in_buffer);
    if (count > 0)
        WriteBuffer(cinfo, count);
}

}  // namespace

jpeg_error_mgr* InitErrorJump(JPEG_ERROR_JUMP& errors) {
    // jpeg_std_error sets every hook, so the two replacements must come after it.
    jpeg_error_mgr* manager = jpeg_std_error(&errors.manager);
    manager->error_exit = ExitByJump;
    manager->output_message = ShowNothing;
    errors.message[0] = '\0';
    return manager;
}

void AttachStreamSource(j_decompress_ptr cinfo, JPEG_STREAM_SOURCE& source, VFS::ISTREAM& stream) {
    source.stream = &stream;
    source.started = false;
    source.manager.init_source = InitSource;
    source.manager.fill_input_buffer = FillInputBuffer;
    source.manager.skip_input_data = SkipInputData;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = TermSource;
    source.manager.next_input_byte = nullptr;
    // Zero bytes make the library's first read call FillInputBuffer.
    source.manager.bytes_in_buffer = 0;
    cinfo->src = &source.manager;
}

void AttachStreamDestination(j_compress_ptr cinfo, JPEG_STREAM_DESTINATION& destination,
                             VFS::OSTREAM& stream) {
    destination.stream = &stream;
    destination.manager.init_destination = InitDestination;
    destination.manager.empty_output_buffer = EmptyOutputBuffer;
    destination.manager.term_destination = TermDestination;
    cinfo->dest = &destination.manager;
}

}  // namespace BITMAPIO
