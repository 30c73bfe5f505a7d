/*
 * Checks PNG and JPEG reading and writing through the general image functions, with memory files
 * in place of disk files. Input that the codecs' own writers do not produce is built with the
 * libraries themselves: MakePng turns a PNG_SPEC into a file and MakeJpeg makes flat images in a
 * chosen colour space. PNG results are compared exactly, apart from one gamma value, while lossy
 * JPEG results mostly go through ExpectClose with a tolerance. Broken input and failing streams
 * are covered as well. The standard I/O header has to stay ahead of jpeglib.h, which uses its
 * types.
 */
#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bitmaps/bitmap_exceptions.h"
#include "bitmaps/jpeg_codec.h"
#include "bitmaps/png_codec.h"
#include "core/runtime/settings.h"
#include "raster_test_support.h"
#include "testing/failing_ostream.h"
#include "vfs/exceptions.h"

namespace {

using namespace BITMAPS_TEST;

// ---- PNG fixtures written with libpng ----

struct PNG_SPEC {
    int width;
    int height;
    int colourType;
    // Bits per channel, or per index for palette images, so one byte of rows may hold several
    // pixels.
    int depth;
    BYTES rows;  // packed rows, top first
    std::vector<png_color> palette = {};
    // Alpha per palette entry, starting with the first. The list may be shorter than the palette;
    // the remaining entries are opaque.
    BYTES transparency = {};
    double gamma = 0;  // 0: no gamma chunk
    bool interlaced = false;
};

// Write callback for libpng. The I/O pointer is the vector that MakePng registered, so the encoded
// file grows there piece by piece.
void AppendToBytes(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<BYTES*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Must run under the setjmp in MakePng, since libpng reports an error by jumping there. All
// optional chunks have to be set before png_write_info, which writes out what precedes the image
// data.
void WriteSpec(png_structp png, png_infop info, const PNG_SPEC& spec) {
    png_set_IHDR(png, info, spec.width, spec.height, spec.depth, spec.colourType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!spec.palette.empty())
        png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
    if (!spec.transparency.empty())
        png_set_tRNS(png, info, spec.transparency.data(), static_cast<int>(spec.transparency.size()),
                     nullptr);
    if (spec.gamma > 0)
        png_set_gAMA(png, info, spec.gamma);
    png_write_info(png, info);
    // The row size follows from the data, which spares a calculation per colour type: the 4-bit
    // grey case has 1 byte for a row of two pixels. The height must not be 0 and the rows must be
    // of equal size.
    const size_t rowBytes = spec.rows.size() / static_cast<size_t>(spec.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < spec.height; ++y)
        rows.push_back(const_cast<png_bytep>(spec.rows.data() + y * rowBytes));
    png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, info);
}

BYTES MakePng(const PNG_SPEC& spec) {
    BYTES out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A libpng error in the calls below returns here with a nonzero value. The test is then marked
    // as failed and gets an empty file.
    if (setjmp(png_jmpbuf(png)) != 0) {
        ADD_FAILURE() << "libpng could not write the fixture";
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToBytes, nullptr);
    WriteSpec(png, info, spec);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngReader, ColourTypesReadAsBlueGreenRedAlpha) {
    // Pixels are compared as 0xAARRGGBB, so the RGB bytes 10, 20, 30 become 0xFF0A141E, opaque for
    // want of alpha. The palette case gives two alphas for three colours, which leaves the third
    // opaque. The 4-bit byte 0xF8 holds the greys 15 and 8, scaled by 17 to 0xFF and 0x88.
    const struct {
        const char* what;
        PNG_SPEC spec;
        PIXELS pixels;
    } cases[] = {
        {"8-bit colour", {2, 1, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 200, 100, 50}}, {0xFF0A141E, 0xFFC86432}},
        {"palette with transparency",
         {3, 1, PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {0, 128}},
         {0x00010203, 0x80040506, 0xFF070809}},
        {"4-bit grey", {2, 1, PNG_COLOR_TYPE_GRAY, 4, {0xF8}}, {0xFFFFFFFF, 0xFF888888}},
        {"grey with alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0x40, 0x90}}, {0x90404040}},
        // 16 bits a channel are cut to their high bytes, four bytes a pixel.
        {"16-bit colour with alpha",
         {2,
          1,
          PNG_COLOR_TYPE_RGB_ALPHA,
          16,
          {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE, 0xF0, 0, 1, 0, 2, 0, 3, 0xFF, 0xFF}},
         {0xDE12569A, 0xFF000000}},
        {"16-bit grey", {2, 1, PNG_COLOR_TYPE_GRAY, 16, {0xAB, 0xCD, 0x01, 0x02}}, {0xFFABABAB, 0xFF010101}},
    };
    for (const auto& c : cases) {
        const IMAGE image = ReadImage("!MEM\\png\\c.png", MakePng(c.spec));
        EXPECT_EQ(image.width, c.spec.width) << c.what;
        EXPECT_EQ(image.pixels, c.pixels) << c.what;
    }
}

TEST(PngReader, GammaChunksAreCorrectedToTheScreenGamma) {
    // Reads back one pixel of grey 128 stored with the given file gamma; 0 leaves the chunk out.
    const auto grey = [](double gamma) {
        return ReadImage("!MEM\\png\\g.png", MakePng({1, 1, PNG_COLOR_TYPE_GRAY, 8, {128}, {}, {}, gamma}))
            .pixels[0];
    };
    EXPECT_EQ(grey(0), 0xFF808080u);
    // A file gamma of 1 / 2.2 cancels a screen gamma of 2.2, so the value stays as it is, just as
    // without the chunk.
    EXPECT_EQ(grey(1 / 2.2), 0xFF808080u);
    const std::uint32_t linear = grey(1.0);  // 128 ^ (1 / 2.2) on the 0..255 scale
    EXPECT_NEAR(static_cast<int>(linear & 0xFF), 186, 1);
    // Alpha is not a brightness and must stay out of the correction.
    EXPECT_EQ(linear >> 24, 0xFFu);
}

TEST(PngReader, InterlacedImagesReadLikePlainOnes) {
    // Neither 9 nor 7 is a multiple of 8, so the 8 x 8 Adam7 pattern is cut off at the right and
    // bottom edges.
    PNG_SPEC spec{9, 7, PNG_COLOR_TYPE_RGB, 8, {}};
    for (int i = 0; i < 9 * 7 * 3; ++i) spec.rows.push_back(static_cast<unsigned char>(i * 7));
    const IMAGE plain = ReadImage("!MEM\\png\\plain.png", MakePng(spec));
    spec.interlaced = true;
    const IMAGE interlaced = ReadImage("!MEM\\png\\adam7.png", MakePng(spec));
    EXPECT_EQ(interlaced.pixels, plain.pixels);
    // An absolute check, as two equally wrong images would pass the comparison above. Pixel 1
    // comes from bytes 3 to 5: 21, 28, 35, which is 0x15, 0x1C, 0x23.
    EXPECT_EQ(plain.pixels[1], 0xFF151C23u);
}

TEST(PngReader, BrokenFilesAreRefused) {
    const BYTES good = MakePng({4, 4, PNG_COLOR_TYPE_RGB, 8, BYTES(48, 0x55)});
    BYTES badCrc = good;
    // 8 signature bytes, 4 for the length, 4 for the type and 13 of header data put the CRC at
    // byte 29.
    badCrc[29] ^= 0xFF;  // inside the header chunk's CRC: the library's error handler
    BYTES badSignature = good;
    badSignature[1] = 'Q';
    // The closing IEND chunk takes 12 bytes, so cutting 20 also removes the end of the chunk
    // before it.
    const struct {
        const char* what;
        BYTES file;
    } cases[] = {
        {"empty", {}},
        {"signature", badSignature},
        {"header CRC", badCrc},
        {"cut in the data", BYTES(good.begin(), good.end() - 20)},
        {"signature only", BYTES(good.begin(), good.begin() + 8)},
    };
    for (const auto& c : cases) EXPECT_TRUE(IsRefused("!MEM\\png\\bad.png", c.file)) << c.what;
}

TEST(PngWriter, WrittenImagesRoundTripExactly) {
    // Colours under low alpha, such as 0x01FEDCBA, would change if the writer or reader multiplied
    // them by alpha.
    const PIXELS pixels{0x00000000, 0x7F102030, 0xFFFFFFFF, 0x01FEDCBA, 0x80808080, 0xC0010203};
    WriteImage("!MEM\\png\\shot.png", 3, 2, pixels);
    const BYTES file = ReadMemFile("!MEM\\png\\shot.png");
    // Signature and header chunk together take 8 + 25 = 33 bytes; bit depth and colour type lie
    // inside them at 24 and 25.
    ASSERT_GT(file.size(), 33u);
    EXPECT_EQ(file[24], 8);  // bit depth
    EXPECT_EQ(file[25], PNG_COLOR_TYPE_RGB_ALPHA);
    const IMAGE image = ReadImage("!MEM\\png\\shot.png", file);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.pixels, pixels);
}

TEST(PngWriter, LibraryErrorsBecomeOpeningExceptions) {
    // libpng refuses an image of width 0 from inside its header writer.
    const std::string message =
        MessageOf<VFS::OpeningException>([] { WriteImage("!MEM\\png\\empty.png", 0, 0, {}); });
    // Searching backwards from position 0 tests for a prefix. The rest of the message is libpng's
    // own text and is left open.
    EXPECT_EQ(message.rfind("!MEM\\png\\empty.png: ", 0), 0u) << message;
}

TEST(PngJpegWriters, StreamErrorsPassOutOfTheLibraries) {
    // Noise hardly compresses, so the output is long enough to reach the largest limit. The fixed
    // seed repeats the same pixels on every run of a platform.
    PIXELS noise(128 * 128);
    std::srand(7);
    for (std::uint32_t& pixel : noise) pixel = static_cast<std::uint32_t>(std::rand());
    const BITMAPIO::PIXEL_BUFFER buffer(noise.data(), static_cast<std::ptrdiff_t>(noise.size()));
    // Three limits make the stream fail at different stages of the output.
    for (int limit : {0, 100, 5000}) {
        GCPTR<BITMAPO_PNG> png = new BITMAPO_PNG();
        GCPTR<VFS::OSTREAM> pngOut = new TESTING::FAILING_OSTREAM("failing.png", limit);
        // The stream's own exception has to arrive with its type and text intact, although C
        // library code lies between the stream and the caller.
        EXPECT_EQ(MessageOf<CORE::IOException>([&] { png->Write(pngOut, 128, 128, buffer); }),
                  "failing.png: disk full");
        GCPTR<BITMAPO_JPEG> jpeg = new BITMAPO_JPEG();
        GCPTR<VFS::OSTREAM> jpegOut = new TESTING::FAILING_OSTREAM("failing.png", limit);
        EXPECT_EQ(MessageOf<CORE::IOException>([&] { jpeg->Write(jpegOut, 128, 128, buffer); }),
                  "failing.png: disk full");
    }
}

// ---- JPEG ----

// A smooth colour image (JPEG keeps it within a few levels); sides up to 64.
PIXELS Gradient(int width, int height) {
    PIXELS pixels;
    for (int y = 0; y < height; ++y) {
        // Red is x * 4 and green y * 4, so index 63 gives 252; from 64 on the value would spill
        // into the next channel. The alpha 0x80 is there to be lost, as JPEG stores none.
        for (int x = 0; x < width; ++x)
            pixels.push_back(0x80000000u | static_cast<std::uint32_t>(x * 4) << 16 |
                             static_cast<std::uint32_t>(y * 4) << 8 | 0x60u);
    }
    return pixels;
}

// The alpha read must be exactly 255 whatever the expected pixel holds; the tolerance applies to
// the three colour channels only.
void ExpectClose(const PIXELS& actual, const PIXELS& expected, int tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i] >> 24, 0xFFu) << i;
        for (int shift : {0, 8, 16}) {
            const int a = static_cast<int>(actual[i] >> shift & 0xFF),
                      e = static_cast<int>(expected[i] >> shift & 0xFF);
            // Fatal, so that one badly decoded image stops at its first wrong channel and does not
            // report thousands.
            ASSERT_NEAR(a, e, tolerance) << "pixel " << i << " shift " << shift;
        }
    }
}

TEST(JpegCodec, JpgAndJpegReadButOnlyJpgIsWritten) {
    const PIXELS pixels = Gradient(16, 16);
    WriteImage("!MEM\\jpg\\photo.jpg", 16, 16, pixels);
    const BYTES file = ReadMemFile("!MEM\\jpg\\photo.jpg");
    const IMAGE jpg = ReadImage("!MEM\\jpg\\photo.jpg", file);
    EXPECT_EQ(jpg.width, 16);
    EXPECT_EQ(jpg.height, 16);
    ExpectClose(jpg.pixels, pixels, 10);
    // The same bytes under the other extension, in upper case, must decode to identical pixels, so
    // no tolerance is needed.
    EXPECT_EQ(ReadImage("!MEM\\jpg\\photo.JPEG", file).pixels, jpg.pixels);

    EXPECT_EQ(
        MessageOf<BITMAPIO::UnknownBitmapFormat>([&] { WriteImage("!MEM\\jpg\\shot.jpeg", 16, 16, pixels); }),
        "!MEM\\jpg\\shot.jpeg: unknown bitmap format (jpeg)");
}

TEST(JpegCodec, TruncatedFilesStillRead) {
    const PIXELS pixels = Gradient(32, 64);
    WriteImage("!MEM\\jpg\\whole.jpg", 32, 64, pixels);
    const BYTES file = ReadMemFile("!MEM\\jpg\\whole.jpg");
    // Cut halfway through the scan data (after the start-of-scan marker).
    const BYTES startOfScan{0xFF, 0xDA};
    const size_t scan = static_cast<size_t>(
        std::search(file.begin(), file.end(), startOfScan.begin(), startOfScan.end()) - file.begin());
    // Makes sure that the marker was found and that enough data follows it for the cut to fall
    // inside the scan.
    ASSERT_LT(scan + 40, file.size());
    const IMAGE cut =
        ReadImage("!MEM\\jpg\\cut.jpg", BYTES(file.begin(), file.begin() + (scan + file.size()) / 2));
    EXPECT_EQ(cut.width, 32);
    EXPECT_EQ(cut.height, 64);
    // The first rows were in the kept half.
    ExpectClose(PIXELS(cut.pixels.begin(), cut.pixels.begin() + 32),
                PIXELS(pixels.begin(), pixels.begin() + 32), 10);

    // Truncation is tolerated only once there is an image to start from: an empty file, plain text
    // and a bare two-byte start marker are refused.
    EXPECT_TRUE(IsRefused("!MEM\\jpg\\empty.jpg", {}));
    EXPECT_TRUE(IsRefused("!MEM\\jpg\\text.jpg", BYTES(300, 'x')));
    EXPECT_TRUE(IsRefused("!MEM\\jpg\\start.jpg", BYTES(file.begin(), file.begin() + 2)));
}

// A flat 8 x 8 JPEG of the given colour space written with libjpeg.
BYTES MakeJpeg(J_COLOR_SPACE space, int components, const BYTES& colour) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // A null buffer of size 0 makes jpeg_mem_dest allocate the memory itself. It belongs to the
    // caller afterwards and is not released by jpeg_destroy_compress, hence the copy and the free
    // at the end.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // Derives the file's settings from the input colour space, so that must be set first; the
    // quality comes after, or the defaults would replace it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    BYTES row;
    // One row of eight equal pixels is enough, as it is passed again for every scanline.
    for (int x = 0; x < 8; ++x) Append(row, colour);
    JSAMPROW rowPointer = row.data();
    while (cinfo.next_scanline < cinfo.image_height) jpeg_write_scanlines(&cinfo, &rowPointer, 1);
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    BYTES out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

TEST(JpegCodec, GreyAndFourComponentImages) {
    const IMAGE grey = ReadImage("!MEM\\jpg\\grey.jpg", MakeJpeg(JCS_GRAYSCALE, 1, {100}));
    ASSERT_EQ(grey.pixels.size(), 64u);
    // Grey 100 is 0x64 in all three colour channels. A flat image leaves only a constant term per
    // block, so the value comes back exactly.
    EXPECT_EQ(grey.pixels[0], 0xFF646464u);
    EXPECT_EQ(grey.pixels[63], 0xFF646464u);

    // Four components: the first three bytes are taken as blue, green, red.
    const IMAGE cmyk = ReadImage("!MEM\\jpg\\cmyk.jpg", MakeJpeg(JCS_CMYK, 4, {10, 120, 230, 40}));
    // Bytes 10, 120, 230 land as blue 0x0A, green 0x78 and red 0xE6; the fourth, 40, is dropped
    // and the alpha is 255.
    ExpectClose(cmyk.pixels, PIXELS(64, 0xFFE6780A), 2);
}

TEST(JpegCodec, QualityComesFromTheSettingAtEveryWrite) {
    PIXELS noise(48 * 48);
    std::srand(11);
    for (std::uint32_t& pixel : noise) pixel = static_cast<std::uint32_t>(std::rand());
    // Written before this test touches the setting. The last comparison shows that it equals a
    // file written at an explicit 90.
    WriteImage("!MEM\\jpg\\q90.jpg", 48, 48, noise);
    CORE::SetSetting("jpegquality", "50");
    WriteImage("!MEM\\jpg\\q50.jpg", 48, 48, noise);
    // Also leaves the setting at 90 for tests that run later.
    CORE::SetSetting("jpegquality", "90");
    WriteImage("!MEM\\jpg\\again90.jpg", 48, 48, noise);
    EXPECT_LT(ReadMemFile("!MEM\\jpg\\q50.jpg").size(), ReadMemFile("!MEM\\jpg\\q90.jpg").size());
    EXPECT_EQ(ReadMemFile("!MEM\\jpg\\again90.jpg"), ReadMemFile("!MEM\\jpg\\q90.jpg"));
}

}  // namespace
