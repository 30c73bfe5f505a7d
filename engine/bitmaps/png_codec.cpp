/*
 * Decodes a PNG file into one 32-bit frame and writes 32-bit images as PNG, both through libpng. A
 * client record takes the engine's stream into the library's callbacks and brings errors back out.
 * The header, row and end calls run inside RunWithErrorJump; when one of them fails,
 * RaiseJumpedError turns the record into a C++ exception after the library has been left. The
 * factories at the end tie both codecs to the name PNG.
 */
#include "bitmaps/png_codec.h"

#include <png.h>

#include <climits>
#include <cstdio>
#include <exception>
#include <vector>

#include "bitmaps/bitmap_exceptions.h"
#include "bitmaps/codec_factory.h"
#include "bitmaps/image_library_jump.h"
#include "core/runtime/wakeup.h"
#include "vfs/exceptions.h"
#include "vfs/streams/streams.h"

using namespace BITMAPIO;

namespace {

constexpr int kSignatureSize = 8;
// Used only for files with a gamma chunk. A file gamma of 0.45455 times 2.2 is about 1, which
// leaves the samples practically as stored.
constexpr double kScreenGamma = 2.2;

// The client record of one read or write: the library hands it back to the
// callbacks through its error and I/O pointers.
struct PNG_CLIENT {
    VFS::ISTREAM* input = nullptr;
    VFS::OSTREAM* output = nullptr;
    // Borrowed pointer: the string behind it must outlive the library calls, since OnPngError
    // reads it.
    const char* name = "";
    char message[512] = {};
    std::exception_ptr streamError;  // what the stream raised inside a callback
};

// Works only once png_set_read_fn or png_set_write_fn has stored the client. OnPngError uses the
// error pointer instead, which is set when the structure is created, so it can also serve earlier
// errors.
PNG_CLIENT& ClientOf(png_structp png) {
    return *static_cast<PNG_CLIENT*>(png_get_io_ptr(png));
}

// The library's error exit: keeps "<name>: <message>" and jumps back to the
// adapter; it never returns into the library.
[[noreturn]] void OnPngError(png_structp png, png_const_charp text) {
    auto* client = static_cast<PNG_CLIENT*>(png_get_error_ptr(png));
    // The text is copied because it may lie in a stack buffer of the library that the jump
    // discards. Messages over 511 characters are cut.
    std::snprintf(client->message, sizeof client->message, "%s: %s", client->name, text);
    png_longjmp(png, 1);
}

// Warnings are dropped and the work goes on; passing this function also replaces the library's
// default handler.
void OnPngWarning(png_structp, png_const_charp) {}

void OnPngRead(png_structp png, png_bytep data, size_t length) {
    PNG_CLIENT& client = ClientOf(png);
    // The stream takes an int count, so a longer request is turned down before the cast.
    if (length > INT_MAX)
        png_error(png, "read request too large");
    // A C++ exception must not unwind through the library's C frames. It is kept in the client,
    // and png_error jumps only after CallKeepingError has returned. The text "read error" is not
    // what the caller sees then, as the stored exception takes precedence.
    if (!CallKeepingError(client.streamError,
                          [&] { client.input->ReadExactly(data, static_cast<int>(length)); }))
        png_error(png, "read error");
}

void OnPngWrite(png_structp png, png_bytep data, size_t length) {
    PNG_CLIENT& client = ClientOf(png);
    if (length > INT_MAX)
        png_error(png, "write request too large");
    if (!CallKeepingError(client.streamError, [&] { client.output->Write(data, static_cast<int>(length)); }))
        png_error(png, "write error");
}

void OnPngFlush(png_structp png) {
    PNG_CLIENT& client = ClientOf(png);
    if (!CallKeepingError(client.streamError, [&] { client.output->Flush(1); }))
        png_error(png, "flush error");
}

// The library's structures of one read, released on every way out.
struct PNG_READ_STRUCTS {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    // Destroying null structures does nothing, so this also works when creation failed halfway.
    ~PNG_READ_STRUCTS() { png_destroy_read_struct(&png, &info, &endInfo); }
};

struct PNG_WRITE_STRUCTS {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PNG_WRITE_STRUCTS() { png_destroy_write_struct(&png, &info); }
};

// Reads the header and asks for 8-bit blue, green, red, alpha rows.
void ReadHeaderAndSetTransforms(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height) {
    // Decode has already taken the eight signature bytes from the stream; without this the library
    // would look for them again and fail.
    png_set_sig_bytes(png, kSignatureSize);
    png_read_info(png, info);
    int depth = 0, colourType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);
    // Blue, green, red, alpha in byte order is, on a little-endian machine, a 32-bit value with
    // alpha in the top byte, the form the frame holds.
    png_set_bgr(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    // Remembered for the filler decision below, because the colour type still says "no alpha" for
    // such images.
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    double fileGamma = 0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, kScreenGamma, fileGamma);
    // Only images with neither an alpha channel nor a transparency chunk are still at three bytes
    // a pixel here. The filler adds the fourth, 255, after the colour bytes.
    if (!(colourType & PNG_COLOR_MASK_ALPHA) && !transparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    // Has to precede png_read_update_info, which settles the transforms and makes png_get_rowbytes
    // report the converted row size that Decode checks.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

// After a jump out of the library: the stream's own error passes as it was
// raised, a library error becomes RAISE's exception.
template <class RAISE>
[[noreturn]] void RaiseJumpedError(const PNG_CLIENT& client, RAISE raise) {
    // Tested first, since a stream failure also leaves a library message behind, and that one says
    // less about the cause.
    if (client.streamError)
        std::rethrow_exception(client.streamError);
    raise(CORE::STRING(client.message));
    std::terminate();  // raise does not return
}

}  // namespace

void BITMAPI_PNG::Decode(VFS::ISTREAM& stream, ONE_FRAME_HELPER& frame) {
    const char* name = name_.c_str();
    png_byte signature[kSignatureSize];
    // A file shorter than the signature fails here with the stream's own error, before any library
    // structure exists.
    stream.ReadExactly(signature, kSignatureSize);
    if (png_sig_cmp(signature, 0, kSignatureSize) != 0)
        RaiseBmpLoading("%s: is not a PNG file", name);

    PNG_CLIENT client;
    client.input = &stream;
    client.name = name;
    // Declared after client, so it is destroyed first and the library never outlives the record it
    // points to.
    PNG_READ_STRUCTS s;
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &client, OnPngError, OnPngWarning);
    if (s.png == nullptr)
        RaiseBmpLoading("%s: PNG cant create read struct", name);
    s.info = png_create_info_struct(s.png);
    if (s.info == nullptr)
        RaiseBmpLoading("%s: PNG cant create info struct", name);
    s.endInfo = png_create_info_struct(s.png);
    if (s.endInfo == nullptr)
        RaiseBmpLoading("%s: PNG cant create end info struct", name);
    png_set_read_fn(s.png, &client, OnPngRead);

    // The message goes in as an argument, not as the format: a percent sign in a file name would
    // otherwise be read as a directive.
    const auto raise = [](const CORE::STRING& message) { RaiseBmpLoading("%s", message.c_str()); };
    png_uint_32 width = 0, height = 0;
    // The library work is split into two runs so that SizeFrame and the row vector stay outside
    // them. Jumping past objects with destructors is undefined behaviour.
    if (!RunWithErrorJump(png_jmpbuf(s.png),
                          [&] { ReadHeaderAndSetTransforms(s.png, s.info, width, height); }))
        RaiseJumpedError(client, raise);
    SizeFrame(frame, width, height);
    // Every transform above ends in four bytes a pixel; the rows must fit the frame.
    if (png_get_rowbytes(s.png, s.info) != 4 * static_cast<size_t>(width))
        RaiseBmpLoading("%s: unsupported PNG pixel layout", name);
    // The row pointers lead straight into the frame, so the library writes the pixels in place
    // without a second copy.
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(frame.Pixels() + static_cast<size_t>(y) * width);
    if (!RunWithErrorJump(png_jmpbuf(s.png), [&] {
            png_read_image(s.png, rows.data());
            // Reads the chunks after the pixels, so a file broken behind its last row is refused
            // too.
            png_read_end(s.png, s.endInfo);
        }))
        RaiseJumpedError(client, raise);
}

void BITMAPO_PNG::Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height,
                        const PIXEL_BUFFER& pixels) {
    // Comes first because the row pointers below are computed from width and height and must stay
    // inside the buffer.
    RequireWholeImage(*stream, width, height, pixels);
    // A named copy, as client.name points into it until the last library call.
    const CORE::STRING fullName = stream->GetFullName();
    PNG_CLIENT client;
    client.output = stream.Get();
    client.name = fullName.c_str();
    PNG_WRITE_STRUCTS s;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &client, OnPngError, OnPngWarning);
    if (s.png == nullptr)
        RaiseBmpLoading("%s: PNG cant create write struct", client.name);
    s.info = png_create_info_struct(s.png);
    if (s.info == nullptr)
        RaiseBmpLoading("%s: PNG cant create info struct", client.name);
    png_set_write_fn(s.png, &client, OnPngWrite, OnPngFlush);

    // The library only reads the rows (its transforms work on a copy).
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(pixels.Bytes() + static_cast<size_t>(y) * width * 4);
    const bool written = RunWithErrorJump(png_jmpbuf(s.png), [&] {
        // Lets the library choose a filter for each row.
        png_set_filter(s.png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
        png_set_compression_level(s.png, 6);
        png_set_IHDR(s.png, s.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        // The pixels arrive as blue, green, red, alpha; the file stores red first.
        png_set_bgr(s.png);
        png_set_interlace_handling(s.png);
        png_write_info(s.png, s.info);
        png_write_image(s.png, rows.data());
        png_write_end(s.png, s.info);
    });
    // Library failures leave as VFS::OpeningException, whereas a wrong buffer size or a failed
    // structure above raises BmpLoadingException; callers have to expect both.
    if (!written) {
        RaiseJumpedError(client, [](const CORE::STRING& message) {
            VFS::RaiseAt<VFS::OpeningException>(__FILE__, __LINE__, message);
        });
    }
}

namespace {

class PNG_FACTORY : public READER3_FACTORY<BITMAPI_PNG> {
public:
    PNG_FACTORY() : READER3_FACTORY("PNG", {"PNG"}) {}
};
class oPNG_FACTORY : public WRITER_FACTORY<BITMAPO_PNG> {
public:
    oPNG_FACTORY() : WRITER_FACTORY("PNG", {"PNG"}) {}
};

// Namespace-scope objects that no function above refers to; they take effect through their
// construction.
WAKEUP<PNG_FACTORY, 0> pngReaderFactory;
WAKEUP<oPNG_FACTORY, 0> pngWriterFactory;

}  // namespace
