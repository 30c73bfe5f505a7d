/*
 * Tests the TGA and BMP readers and writers on files assembled in memory. A spec struct holds the
 * header fields, a builder turns it into bytes without checking that they agree, and the result is
 * read back as pixels or expected to be refused. That lack of checking is what lets the refusal
 * tables describe files whose header contradicts their data. Writers are compared byte for byte,
 * then their output is read again.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "bitmaps/bitmap_exceptions.h"
#include "raster_test_support.h"

namespace {

using namespace BITMAPS_TEST;

// ---- TGA files built field by field ----

struct TGA_SPEC {
    int imageType;
    int depth;
    // Bits 0-3 give the alpha bit count, 0x10 means right-to-left and 0x20 top-to-bottom.
    int descriptor;
    int width;
    int height;
    BYTES data;
    int mapFirst = 0;
    int mapLength = 0;
    int mapBits = 0;
    BYTES map = {};
    int idLength = 0;
};

// The header comes to 18 bytes: 3 + 2 + 2 + 1 for the start and the map fields, 4 for the origin,
// 2 + 2 for the size, 1 + 1 for depth and descriptor. The identification field, the map and the
// data follow in the order the reader consumes them.
BYTES Tga(const TGA_SPEC& spec) {
    BYTES out{static_cast<unsigned char>(spec.idLength), static_cast<unsigned char>(spec.mapLength ? 1 : 0),
              static_cast<unsigned char>(spec.imageType)};
    PutLE16(out, spec.mapFirst);
    PutLE16(out, spec.mapLength);
    out.push_back(static_cast<unsigned char>(spec.mapBits));
    PutLE32(out, 0);  // origin
    PutLE16(out, spec.width);
    PutLE16(out, spec.height);
    out.push_back(static_cast<unsigned char>(spec.depth));
    out.push_back(static_cast<unsigned char>(spec.descriptor));
    out.insert(out.end(), static_cast<size_t>(spec.idLength), 'i');
    Append(out, spec.map);
    Append(out, spec.data);
    return out;
}

// The four alphas differ from each other and from 0xFF, so a lost alpha byte or a misplaced pixel
// changes the result.
const std::uint32_t A = 0x40302010, B = 0x80706050, C = 0xC0B0A090, D = 0x01020304;

TEST(TgaReader, DescriptorBitsSetTheOrientation) {
    const BYTES stored = PixelBytes({A, B, C, D});  // file order
    const struct {
        int descriptor;
        PIXELS frame;
    } cases[] = {
        {0x28, {A, B, C, D}},  // top-to-bottom: kept as stored
        {0x08, {C, D, A, B}},  // bottom-up: the last stored row is on top
        {0x18, {D, C, B, A}},  // bottom-up, right-to-left
        {0x38, {B, A, D, C}},  // top-to-bottom, right-to-left
    };
    for (const auto& c : cases) {
        const IMAGE image = ReadImage("!MEM\\tga\\o.tga", Tga({2, 32, c.descriptor, 2, 2, stored}));
        EXPECT_EQ(image.width, 2);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.pixels, c.frame) << "descriptor " << c.descriptor;
    }
}

TEST(TgaReader, PixelDepthsConvertToTheCommonForm) {
    // Five-bit channels are widened by a shift of three, so 31 becomes 248 (0xF8) and not 255. In
    // the second row 0xFC00 has bit 15 and the five red bits set, and only red shows. In the last
    // row the packet byte 0x80 repeats 0x80 - 127 = 1 time.
    const struct {
        int imageType, depth, descriptor;
        BYTES value;
        std::uint32_t pixel;
    } cases[] = {
        {2, 16, 0, {0xFF, 0x7F}, 0xFFF8F8F8},  // all fifteen colour bits: 248, opaque
        {2, 16, 1, {0x00, 0xFC}, 0xFFF80000},  // bit 15 ignored
        {2, 24, 0, {0x10, 0x20, 0x30}, 0xFF302010},
        {2, 32, 8, {0x10, 0x20, 0x30, 0x40}, 0x40302010},
        {3, 8, 0, {0x7F}, 0xFF7F7F7F},
        {11, 8, 0, {0x80, 0x7F}, 0xFF7F7F7F},  // run-length grey: one packet of one
    };
    for (const auto& c : cases) {
        const IMAGE image =
            ReadImage("!MEM\\tga\\p.tga", Tga({c.imageType, c.depth, c.descriptor, 1, 1, c.value}));
        EXPECT_EQ(image.pixels, PIXELS{c.pixel}) << "type " << c.imageType << " depth " << c.depth;
    }
}

TEST(TgaReader, RunLengthPacketsCrossRowEnds) {
    const BYTES x{1, 2, 3}, y{4, 5, 6}, z{7, 8, 9};
    const std::uint32_t X = 0xFF030201, Y = 0xFF060504, Z = 0xFF090807;
    BYTES data{0x83};  // X four times: row 0 and the start of row 1
    Append(data, x);
    // The count is stored minus one in both packet kinds: 0x83 has the repeat bit and 3, for four;
    // 0x01 has no repeat bit, for two.
    data.push_back(0x01);  // two raw values
    Append(data, y);
    Append(data, z);
    EXPECT_EQ(ReadImage("!MEM\\tga\\rle.tga", Tga({10, 24, 0x20, 3, 2, data})).pixels,
              (PIXELS{X, X, X, X, Y, Z}));

    // A packet longer than the rest of the image is cut at its end.
    EXPECT_EQ(ReadImage("!MEM\\tga\\rle.tga", Tga({11, 8, 0x20, 2, 1, {0xFF, 0x40}})).pixels,
              (PIXELS{0xFF404040, 0xFF404040}));
}

TEST(TgaReader, ColourMapsStartAtTheirFirstIndex) {
    // 24-bit entries 16 and 17; the entries before 16, and the one past the
    // map that the table still holds, are transparent black.
    const BYTES map{0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C};
    // With first index 16 and length 2 the table has 19 entries, so 18 is the highest index that
    // reads.
    const IMAGE image =
        ReadImage("!MEM\\tga\\map.tga", Tga({1, 8, 0x20, 2, 2, {16, 17, 0, 18}, 16, 2, 24, map}));
    EXPECT_EQ(image.pixels, (PIXELS{0xFF030201, 0xFF0C0B0A, 0, 0}));

    // Run-length indices into a 16-bit map, after an identification field.
    const IMAGE rle = ReadImage("!MEM\\tga\\map.tga",
                                Tga({9, 8, 0x20, 3, 1, {0x82, 1}, 0, 2, 16, {0x00, 0x00, 0xFF, 0x7F}, 5}));
    EXPECT_EQ(rle.pixels, (PIXELS{0xFFF8F8F8, 0xFFF8F8F8, 0xFFF8F8F8}));
}

TEST(TgaReader, InvalidFilesAreRefused) {
    const BYTES threeBytes{1, 2, 3};
    // Some cases sit right at a border. A map of one entry gives a table of two, so index 2 is the
    // first one refused. The run-length case has 4 bytes, just the least that four 24-bit values
    // can take, so it passes the size check up front and fails when the second raw value is read.
    // Ten bytes are too few for the 18-byte header.
    const struct {
        const char* what;
        BYTES file;
    } cases[] = {
        {"24-bit with alpha bits", Tga({2, 24, 0x01, 1, 1, threeBytes})},
        {"16-bit with 8 alpha bits", Tga({2, 16, 0x08, 1, 1, {0, 0}})},
        {"8-bit with 2 alpha bits", Tga({3, 8, 0x02, 1, 1, {0}})},
        {"depth 15", Tga({2, 15, 0, 1, 1, {0, 0}})},
        {"8-bit true colour", Tga({2, 8, 0, 1, 1, {0}})},
        {"16-bit grey", Tga({3, 16, 0, 1, 1, {0, 0}})},
        {"32-bit colour-mapped", Tga({1, 32, 0, 1, 1, {0, 0, 0, 0}})},
        {"colour-mapped without a map", Tga({1, 8, 0, 1, 1, {0}})},
        {"8-bit map entries", Tga({1, 8, 0, 1, 1, {0}, 0, 1, 8, {0}})},
        {"index past the table", Tga({1, 8, 0, 1, 1, {2}, 0, 1, 24, threeBytes})},
        {"short pixel data", Tga({2, 24, 0, 2, 1, threeBytes})},
        {"short run-length data", Tga({10, 24, 0, 4, 1, {0x01, 1, 2, 3}})},
        {"huge size, tiny file", Tga({2, 32, 0, 65535, 65535, {1, 2, 3, 4}})},
        {"header only", BYTES(10, 0)},
    };
    for (const auto& c : cases) EXPECT_TRUE(IsRefused("!MEM\\tga\\bad.tga", c.file)) << c.what;

    WriteMemFile("!MEM\\tga\\cut.tga", BYTES(12, 0));
    EXPECT_EQ(
        MessageOf<BITMAPIO::UnknownBitmapFormat>([] { BITMAPIO::OpenBitmapFile3("!MEM\\tga\\cut.tga"); }),
        "!MEM\\tga\\cut.tga: unknown bitmap format (tga,3)");
}

TEST(TgaWriter, WritesTwentyFourBitRowsBottomUp) {
    const PIXELS pixels{0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00};
    WriteImage("!MEM\\tga\\shot.tga", 2, 2, pixels);
    // Image type 2, size 2 x 2, depth 24 and descriptor 0, which means bottom-up rows. Each pixel
    // is stored as blue, green, red, so 0x99AABBCC becomes CC BB AA. Rows are not padded.
    const BYTES expected{0,    0,    2,    0,    0,    0,    0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 0,  // header
                         0xCC, 0xBB, 0xAA, 0x00, 0xFF, 0xEE,   // bottom row
                         0x44, 0x33, 0x22, 0x88, 0x77, 0x66};  // top row
    EXPECT_EQ(ReadMemFile("!MEM\\tga\\shot.tga"), expected);

    const BYTES file = ReadMemFile("!MEM\\tga\\shot.tga");
    EXPECT_EQ(ReadImage("!MEM\\tga\\again.tga", file).pixels,
              (PIXELS{0xFF223344, 0xFF667788, 0xFFAABBCC, 0xFFEEFF00}));
}

// ---- BMP files built field by field ----

struct BMP_SPEC {
    int width;
    // Negative for rows stored top to bottom.
    int height;
    int bitCount;
    BYTES rows;  // as stored, padded
    // 3 means bit fields, with the channel masks in masks.
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> masks = {};
    std::vector<std::uint32_t> palette = {};  // blue, green, red, unused as one word
    // Written as given, independent of palette.size(); 0 stands for 256 colours at 8 bits.
    std::uint32_t coloursUsed = 0;
    int planes = 1;
    // Only the value of the size field; the builder writes 40 bytes of info header whatever it
    // says.
    std::uint32_t headerSize = 40;
    int gap = 0;  // bytes between the headers and the pixel data
    const char* type = "BM";
};

// 14 bytes of file header and 40 of info header make the 54; masks, palette and gap follow before
// the rows. Negative sizes are cast to unsigned and so stored in two's complement. The gap is
// filled with 0xEE, so a reader that starts too early gets wrong colours instead of zeros.
BYTES Bmp(const BMP_SPEC& spec) {
    const std::uint32_t offset =
        static_cast<std::uint32_t>(54 + 4 * spec.masks.size() + 4 * spec.palette.size() + spec.gap);
    BYTES out{static_cast<unsigned char>(spec.type[0]), static_cast<unsigned char>(spec.type[1])};
    PutLE32(out, static_cast<std::uint32_t>(offset + spec.rows.size()));
    PutLE32(out, 0);
    PutLE32(out, offset);
    PutLE32(out, spec.headerSize);
    PutLE32(out, static_cast<std::uint32_t>(spec.width));
    PutLE32(out, static_cast<std::uint32_t>(spec.height));
    PutLE16(out, spec.planes);
    PutLE16(out, spec.bitCount);
    PutLE32(out, spec.compression);
    PutLE32(out, static_cast<std::uint32_t>(spec.rows.size()));
    PutLE32(out, 2835);
    PutLE32(out, 2835);
    PutLE32(out, spec.coloursUsed);
    PutLE32(out, 0);
    for (std::uint32_t mask : spec.masks) PutLE32(out, mask);
    for (std::uint32_t entry : spec.palette) PutLE32(out, entry);
    out.insert(out.end(), static_cast<size_t>(spec.gap), 0xEE);
    Append(out, spec.rows);
    return out;
}

// Two 24-bit rows of two pixels, each padded to 8 bytes: P Q, then S T.
const BYTES kRows24{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0, 0};
// File bytes run blue, green, red: 01 02 03 is the pixel 0xFF030201.
const std::uint32_t P = 0xFF030201, Q = 0xFF060504, S = 0xFF090807, T = 0xFF0C0B0A;

TEST(BmpReader, HeightSignSetsTheRowOrder) {
    EXPECT_EQ(ReadImage("!MEM\\bmp\\up.bmp", Bmp({2, 2, 24, kRows24})).pixels, (PIXELS{S, T, P, Q}));
    EXPECT_EQ(ReadImage("!MEM\\bmp\\down.bmp", Bmp({2, -2, 24, kRows24})).pixels, (PIXELS{P, Q, S, T}));

    // The pixel data starts at the offset of the file header.
    BMP_SPEC gap{2, -2, 24, kRows24};
    gap.gap = 5;
    EXPECT_EQ(ReadImage("!MEM\\bmp\\gap.bmp", Bmp(gap)).pixels, (PIXELS{P, Q, S, T}));
}

TEST(BmpReader, PixelFormatsConvertToOpaquePixels) {
    // In the 5-6-5 case 0xFFFF gives 31 << 3 = 0xF8 for red and blue and 63 << 2 = 0xFC for green,
    // so reading it as 5-5-5 would show. The palette case uses index 1 of two entries, and the
    // unused top byte of the entry becomes alpha 0xFF.
    const struct {
        const char* what;
        BMP_SPEC spec;
        std::uint32_t pixel;
    } cases[] = {
        {"16-bit 5-5-5", {1, 1, 16, {0xFF, 0x7F, 0, 0}}, 0xFFF8F8F8},
        {"16-bit 5-6-5 masks", {1, 1, 16, {0xFF, 0xFF, 0, 0}, 3, {0xF800, 0x7E0, 0x1F}}, 0xFFF8FCF8},
        {"16-bit 5-5-5 masks", {1, 1, 16, {0x00, 0x7C, 0, 0}, 3, {0x7C00, 0x3E0, 0x1F}}, 0xFFF80000},
        {"32-bit, fourth byte ignored", {1, 1, 32, {0x10, 0x20, 0x30, 0x40}}, 0xFF302010},
        {"32-bit masks", {1, 1, 32, {0x10, 0x20, 0x30, 0x00}, 3, {0xFF0000, 0xFF00, 0xFF}}, 0xFF302010},
        {"8-bit palette", {1, 1, 8, {1, 0, 0, 0}, 0, {}, {0x00445566, 0x00112233}, 2}, 0xFF112233},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadImage("!MEM\\bmp\\p.bmp", Bmp(c.spec)).pixels, PIXELS{c.pixel}) << c.what;

    // Without a colour count the palette has 256 entries.
    BMP_SPEC full{1, 1, 8, {255, 0, 0, 0}};
    full.palette.assign(256, 0);
    // Only the last entry has a colour, so a table that stops short of 256 entries cannot give the
    // expected pixel.
    full.palette[255] = 0x00ABCDEF;
    EXPECT_EQ(ReadImage("!MEM\\bmp\\full.bmp", Bmp(full)).pixels, PIXELS{0xFFABCDEF});
}

TEST(BmpReader, InvalidFilesAreRefused) {
    const BYTES row4{0, 0, 0, 0};
    // Starts from a complete 1 x 1 picture, three colour bytes and one of padding, and applies the
    // case's change, so the refusal can be traced to that change.
    auto with = [&](auto change) {
        BMP_SPEC spec{1, 1, 24, row4};
        change(spec);
        return Bmp(spec);
    };
    // INT_MIN has no positive counterpart in an int, so its sign cannot simply be flipped to get
    // the row count. In the short rows case height 2 needs 8 bytes where 4 are stored.
    const struct {
        const char* what;
        BYTES file;
    } cases[] = {
        {"not BM", with([](BMP_SPEC& s) { s.type = "BX"; })},
        {"core header", with([](BMP_SPEC& s) { s.headerSize = 12; })},
        {"height 0", with([](BMP_SPEC& s) { s.height = 0; })},
        {"width 0", with([](BMP_SPEC& s) { s.width = 0; })},
        {"negative width", with([](BMP_SPEC& s) { s.width = -1; })},
        {"most negative height", with([](BMP_SPEC& s) { s.height = INT_MIN; })},
        {"two planes", with([](BMP_SPEC& s) { s.planes = 2; })},
        {"4-bit", with([](BMP_SPEC& s) { s.bitCount = 4; })},
        {"12-bit", with([](BMP_SPEC& s) { s.bitCount = 12; })},
        {"24-bit bit fields", with([](BMP_SPEC& s) {
             s.compression = 3;
             s.masks = {0xFF0000, 0xFF00, 0xFF};
         })},
        {"8-bit run-length", with([](BMP_SPEC& s) {
             s.bitCount = 8;
             s.compression = 1;
             s.palette = {0};
             s.coloursUsed = 1;
         })},
        {"16-bit odd masks", with([](BMP_SPEC& s) {
             s.bitCount = 16;
             s.compression = 3;
             s.masks = {0xF00, 0xF0, 0xF};
         })},
        {"32-bit odd masks", with([](BMP_SPEC& s) {
             s.bitCount = 32;
             s.compression = 3;
             s.masks = {0xFF, 0xFF00, 0xFF0000};
         })},
        {"index past the palette", with([](BMP_SPEC& s) {
             s.bitCount = 8;
             s.rows = {2, 0, 0, 0};
             s.palette = {0, 0};
             s.coloursUsed = 2;
         })},
        {"palette of 300 colours", with([](BMP_SPEC& s) {
             s.bitCount = 8;
             s.coloursUsed = 300;
         })},
        {"short rows", with([](BMP_SPEC& s) { s.height = 2; })},
        {"size product overflows", with([](BMP_SPEC& s) {
             // 65536 * 65536 is 2^32, which is 0 in 32 bits, so a wrapped product would ask for no
             // data at all.
             s.width = 0x10000;
             s.height = 0x10000;
         })},
        {"huge size, tiny file", with([](BMP_SPEC& s) {
             // 1.2 GB of rows against 4 stored bytes; 20000 is also over the default side limit of
             // 16384.
             s.width = 20000;
             s.height = 20000;
         })},
    };
    for (const auto& c : cases) EXPECT_TRUE(IsRefused("!MEM\\bmp\\bad.bmp", c.file)) << c.what;
}

TEST(BmpWriter, WritesThirtyTwoBitRowsBottomUp) {
    const PIXELS pixels{0x11223344, 0x55667788, 0x99AABBCC, 0x00EEFF10};
    WriteImage("!MEM\\bmp\\shot.bmp", 2, 2, pixels);
    const BYTES file = ReadMemFile("!MEM\\bmp\\shot.bmp");
    BYTES expected{'B', 'M'};
    // 54 header bytes and 2 * 2 * 4 of pixels; 32-bit rows need no padding.
    PutLE32(expected, 70);
    PutLE32(expected, 0);
    PutLE32(expected, 54);
    for (std::uint32_t field : {40u, 2u, 2u}) PutLE32(expected, field);
    PutLE16(expected, 1);
    PutLE16(expected, 32);
    for (std::uint32_t field : {0u, 16u, 30u, 30u, 0u, 0u}) PutLE32(expected, field);
    Append(expected, PixelBytes({pixels[2], pixels[3], pixels[0], pixels[1]}));
    EXPECT_EQ(file, expected);

    // Read back: the colours return, the stored alpha does not.
    EXPECT_EQ(ReadImage("!MEM\\bmp\\again.bmp", file).pixels,
              (PIXELS{0xFF223344, 0xFF667788, 0xFFAABBCC, 0xFFEEFF10}));
}

TEST(RasterWriters, RefuseBuffersThatAreNotTheImage) {
    // big holds exactly 70000 x 1 pixels, so the wide TGA is refused for its width and not for its
    // buffer.
    const PIXELS three(3, 0), big(70000, 0);
    for (const char* extension : {"tga", "bmp", "png", "jpg"}) {
        const std::string path = std::string("!MEM\\wr\\bad.") + extension;
        EXPECT_THROW(WriteImage(path, 2, 2, three), BmpLoadingException) << extension;
        // -1 * -3 is 3, the size of the buffer, so comparing the product alone would let it
        // through.
        EXPECT_THROW(WriteImage(path, -1, -3, three), BmpLoadingException) << extension;
    }
    // A TGA header holds sizes up to 65535 only.
    EXPECT_THROW(WriteImage("!MEM\\wr\\wide.tga", 70000, 1, big), BmpLoadingException);
}

}  // namespace
