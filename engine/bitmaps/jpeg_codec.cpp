/*
 * Reads and writes JPEG files through libjpeg, converting between its byte rows and 32-bit pixels.
 * Library calls that may fail run inside RunWithErrorJump, and C++ exceptions are raised only
 * after it returns. The stream callbacks leave their own exception in streamError, which is raised
 * again in preference to a general message. Objects with destructors, such as the row buffer,
 * therefore live outside the jumped-over code.
 */
#include "bitmaps/jpeg_codec.h"

#include "bitmaps/codec_factory.h"
#include "bitmaps/image_library_jump.h"
#include "bitmaps/jpeg_stream_io.h"
#include "core/runtime/settings.h"
#include "core/runtime/wakeup.h"
#include "vfs/streams/streams.h"

using namespace BITMAPIO;

namespace {

constexpr int kDefaultQuality = 90;

// One decompression: the library object with its managers, destroyed on
// every way out.
struct JPEG_DECOMPRESSION {
    // Zeroed at the start, so the destructor can run even when the library never finished creating
    // the object: jpeg_destroy_decompress does nothing without a memory manager.
    jpeg_decompress_struct cinfo{};
    JPEG_ERROR_JUMP errors;
    JPEG_STREAM_SOURCE source;
    // The destructor body runs before the members go, so errors and source still exist while the
    // library cleans up.
    ~JPEG_DECOMPRESSION() { jpeg_destroy_decompress(&cinfo); }
};

struct JPEG_COMPRESSION {
    jpeg_compress_struct cinfo{};
    JPEG_ERROR_JUMP errors;
    JPEG_STREAM_DESTINATION destination;
    ~JPEG_COMPRESSION() { jpeg_destroy_compress(&cinfo); }
};

void ConvertRow(const JSAMPLE* in, int components, std::uint32_t* out, int width) {
    for (int x = 0; x < width; ++x, in += components) {
        if (components == 1)
            out[x] = OpaqueGrey(in[0]);
        else if (components == 3)
            out[x] = OpaqueRGB(in[0], in[1], in[2]);
        else  // four components: the first three bytes as blue, green, red
            out[x] = OpaqueRGB(in[2], in[1], in[0]);
    }
}

// Only trivially destructible locals: a library error jumps over this frame.
void ReadScanlines(j_decompress_ptr cinfo, JSAMPLE* row, ONE_FRAME_HELPER& frame) {
    const int width = frame.GetWidth();
    while (cinfo->output_scanline < cinfo->output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = static_cast<int>(cinfo->output_scanline);
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            break;  // cannot happen with a source that never suspends
        ConvertRow(row, cinfo->output_components, frame.Pixels() + static_cast<long long>(y) * width, width);
    }
    jpeg_finish_decompress(cinfo);
}

void WriteScanlines(j_compress_ptr cinfo, const std::uint32_t* pixels, JSAMPLE* row) {
    const int width = static_cast<int>(cinfo->image_width);
    while (cinfo->next_scanline < cinfo->image_height) {
        const std::uint32_t* in = pixels + static_cast<long long>(cinfo->next_scanline) * width;
        for (int x = 0; x < width; ++x) {
            // The cast keeps the low 8 bits, so pixel 0xFF102030 is stored as 0x10, 0x20, 0x30 and
            // its alpha is dropped.
            row[3 * x] = static_cast<JSAMPLE>(in[x] >> 16);
            row[3 * x + 1] = static_cast<JSAMPLE>(in[x] >> 8);
            row[3 * x + 2] = static_cast<JSAMPLE>(in[x]);
        }
        // Advances next_scanline, which is what ends the loop.
        jpeg_write_scanlines(cinfo, &row, 1);
    }
}

}  // namespace

void BITMAPI_JPEG::Decode(VFS::ISTREAM& stream, ONE_FRAME_HELPER& frame) {
    const char* name = name_.c_str();
    JPEG_DECOMPRESSION job;
    j_decompress_ptr cinfo = &job.cinfo;
    // Set before the library object is created, since jpeg_create_decompress can already report an
    // error.
    cinfo->err = InitErrorJump(job.errors);
    // Call it only after RunWithErrorJump has returned false; it raises in every case. A stream
    // error such as a failed read goes out unchanged, ahead of the message about the format.
    const auto failWith = [&](const char* format) {
        if (job.source.streamError)
            std::rethrow_exception(job.source.streamError);
        RaiseBmpLoading(format, name);
    };
    // Each stage sets the jump point anew, because the point dies with the RunWithErrorJump call
    // that set it. The checks between the stages raise C++ exceptions and so stay outside.
    if (!RunWithErrorJump(job.errors.jump, [&] {
            jpeg_create_decompress(cinfo);
            AttachStreamSource(cinfo, job.source, stream);
            jpeg_read_header(cinfo, TRUE);
        }))
        failWith("%s: is not a JPEG file");
    // Before the library sizes its buffers by the header.
    RequireSideLimit(cinfo->image_width, cinfo->image_height);
    // Only this call fixes the output size and the component count, so both are used after it and
    // not straight after the header.
    if (!RunWithErrorJump(job.errors.jump, [&] { jpeg_start_decompress(cinfo); }))
        failWith("%s: is not a JPEG file");
    const int components = cinfo->output_components;
    if (components != 1 && components != 3 && components != 4)
        RaiseBmpLoading("%s: unsupported JPEG type: invalid number of components", name);
    SizeFrame(frame, cinfo->output_width, cinfo->output_height);
    // One row of samples, allocated here so that a jump out of ReadScanlines cannot skip its
    // destructor.
    CORE::ARRAY<JSAMPLE> row(components * frame.GetWidth());
    if (!RunWithErrorJump(job.errors.jump, [&] { ReadScanlines(cinfo, row.data(), frame); }))
        failWith("%s: error reading JPEG file");
}

void BITMAPO_JPEG::Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height,
                         const PIXEL_BUFFER& pixels) {
    RequireWholeImage(*stream, width, height, pixels);
    // jpeg_set_quality brings values outside 1 to 100 into that range, so the setting needs no
    // check here.
    const int quality = CORE::GetIntSetting("jpegquality", kDefaultQuality);
    JPEG_COMPRESSION job;
    j_compress_ptr cinfo = &job.cinfo;
    cinfo->err = InitErrorJump(job.errors);
    CORE::ARRAY<JSAMPLE> row(3 * width);
    const bool written = RunWithErrorJump(job.errors.jump, [&] {
        jpeg_create_compress(cinfo);
        AttachStreamDestination(cinfo, job.destination, *stream);
        cinfo->image_width = static_cast<JDIMENSION>(width);
        cinfo->image_height = static_cast<JDIMENSION>(height);
        cinfo->input_components = 3;
        cinfo->in_color_space = JCS_RGB;
        // Needs in_color_space set beforehand and overwrites the other parameters, so the coding
        // choices and the quality must follow it.
        jpeg_set_defaults(cinfo);
        cinfo->arith_code = FALSE;
        // Makes the library compute Huffman tables for this image, which gives a smaller file for
        // an extra pass over the data.
        cinfo->optimize_coding = TRUE;
        jpeg_set_quality(cinfo, quality, TRUE);
        jpeg_start_compress(cinfo, TRUE);
        WriteScanlines(cinfo, pixels.Pixels(), row.data());
        jpeg_finish_compress(cinfo);
    });
    if (written)
        return;
    if (job.destination.streamError)
        std::rethrow_exception(job.destination.streamError);
    RaiseBmpLoading("%s: error writing JPEG file", stream->GetFullName().c_str());
}

namespace {

class JPEG_FACTORY : public READER3_FACTORY<BITMAPI_JPEG> {
public:
    JPEG_FACTORY() : READER3_FACTORY("JPEG", {"JPG", "JPEG"}) {}
};
class oJPEG_FACTORY : public WRITER_FACTORY<BITMAPO_JPEG> {
public:
    // Registers only "JPG", while the reader also takes "JPEG". Both use the class name "JPEG"
    // without a clash because their factories belong to different groups.
    oJPEG_FACTORY() : WRITER_FACTORY("JPEG", {"JPG"}) {}
};

WAKEUP<JPEG_FACTORY, 0> jpegReaderFactory;
WAKEUP<oJPEG_FACTORY, 0> jpegWriterFactory;

}  // namespace
