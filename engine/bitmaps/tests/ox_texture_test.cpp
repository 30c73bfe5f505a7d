/*
 * Runs the Ox texture codec through the general bitmap functions. Test files are built as raw
 * bytes with MakeOxFile, stored under !MEM paths and opened by OpenFrame, and the resulting frame
 * is asked for its formats, values and pixels. Writer tests go the other way and compare the
 * stored bytes with a built file. Two ready-made S3TC blocks serve as compressed input, and their
 * decoded colours recur in the expected values. The S3TC switch is shared by all tests, so the
 * fixture resets it after each one.
 */
#include "bitmaps/ox_texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap_test_support.h"
#include "bitmaps/bitmap_exceptions.h"
#include "bitmaps/codec_registry.h"
#include "core/runtime/settings.h"

namespace {

using namespace BITMAPS_TEST;
using PIXELS = std::vector<std::uint32_t>;

// Any earlier file under the same path is replaced. The tests go on using the returned frame after
// the local reader handle is gone.
GCPTR<BITMAPIO::ONE_FRAME3> OpenFrame(const std::string& path, const BYTES& file) {
    WriteMemFile(path, file);
    GCPTR<BITMAPIO::BITMAPI3> reader = BITMAPIO::OpenBitmapFile3(path.c_str());
    EXPECT_EQ(reader->GetFrameCount(), 1);
    return reader->GetFrame(0);
}

// Copies the list so that a single comparison checks the formats, their count and their order.
std::vector<ITF> Formats(BITMAPIO::ONE_FRAME3& frame) {
    const ITF_ARRAY& formats = frame.GetFormats();
    return std::vector<ITF>(formats.begin(), formats.end());
}

// All 16 pixels use index 0, the first colour: 0xF800 decodes to opaque red, 0xFFFF0000. In the
// DXT5 block blue 31 expands to 251 and the alpha is 0, so its pixels are 0x000000FB.
const BYTES kRedDxt1 = Dxt1Block(0xF800, 0x001F, 0);
const BYTES kBlueDxt5 = Dxt5Block(0, 255, Dxt1Block(0x001F, 0x001F, 0));  // alpha index 0: alpha 0

class OxTexture : public ::testing::Test {
protected:
    // Also runs after a failed test. The reread has to follow the reset, or the value picked up by
    // the S3TC test would stay in force for later tests.
    void TearDown() override {
        CORE::SetSetting("disables3tc", "0");
        RereadDisableS3tcSetting();
    }
};

TEST_F(OxTexture, Ox5WritesByteExactAndReadsBack) {
    // The alpha bytes differ on purpose, 0 included, so a writer or reader that dropped or forced
    // alpha would show up.
    const PIXELS pixels = {0x80112233, 0xFF445566, 0x00778899, 0x12345678, 0xFFFFFFFF, 0x00000000};
    BITMAPIO::WriteBitmapFile("!MEM\\oxt\\round.ox5", 3, 2, BITMAPIO::PIXEL_BUFFER(pixels.data(), 6));

    BYTES expected = MakeOxFile(3, 2, {{ITF_A8R8G8B8, 0, PixelBytes(pixels)}});
    const BYTES written = ReadMemFile("!MEM\\oxt\\round.ox5");
    EXPECT_EQ(written, expected);
    // 36 header bytes, 12 for the single entry and 3 x 2 x 4 = 24 pixel bytes. The check is fatal
    // because the next lines take ranges out of the vector.
    ASSERT_EQ(written.size(), 36u + 12 + 24);
    // The explicit length 16 keeps the terminating zero in the comparison; without it the string
    // would end after 15 characters.
    EXPECT_EQ(std::string(written.begin(), written.begin() + 16), std::string("Oxlin Texture 6\0", 16));
    EXPECT_EQ(BYTES(written.begin() + 16, written.begin() + 20), (BYTES{0xAB, 0xD1, 0xCE, 0xEB}));

    GCPTR<BITMAPIO::ONE_FRAME3> frame = OpenFrame("!MEM\\oxt\\round.ox5", written);
    EXPECT_EQ(Formats(*frame), std::vector<ITF>{ITF_A8R8G8B8});
    EXPECT_EQ(frame->GetFormatValue(ITF_A8R8G8B8), 0u);
    EXPECT_EQ(frame->GetWidth(), 3);
    EXPECT_EQ(frame->GetHeight(), 2);
    EXPECT_EQ(Words(frame->GetPixels(ITF_A8R8G8B8)), pixels);
    // A format that is not in the list yields a null buffer; the alpha pixels are not converted to
    // the alpha-free layout on request.
    EXPECT_TRUE(frame->GetPixels(ITF_X8R8G8B8).IsNull());
}

TEST_F(OxTexture, Ox1WritesTheAlphaFreeFormat) {
    const PIXELS pixels = {0x01020304};
    // The upper-case extension must select the same writer as a lower-case one. The top byte 0x01
    // is stored as given although the format has no alpha.
    BITMAPIO::WriteBitmapFile("!MEM\\oxt\\one.OX1", 1, 1, BITMAPIO::PIXEL_BUFFER(pixels.data(), 1));
    EXPECT_EQ(ReadMemFile("!MEM\\oxt\\one.OX1"), MakeOxFile(1, 1, {{ITF_X8R8G8B8, 0, PixelBytes(pixels)}}));
}

TEST_F(OxTexture, SniffingBeatsTheExtension) {
    const BYTES file = MakeOxFile(1, 1, {{ITF_X8R8G8B8, 0, PixelBytes({0x00ABCDEF})}});
    GCPTR<BITMAPIO::ONE_FRAME3> frame = OpenFrame("!MEM\\oxt\\sky.bmp", file);
    // The frame's type proves that the Ox reader took the file, although its name ends in .bmp.
    EXPECT_NE(dynamic_cast<STORAGE_OX1*>(frame.Get()), nullptr);
    EXPECT_EQ(Words(frame->GetPixels(ITF_X8R8G8B8)), PIXELS{0x00ABCDEF});
}

TEST_F(OxTexture, S3tcEntriesGetADecodableGenericEntry) {
    // In "dxt5" the generic entry is appended after the stored one. In "x8+dxt1" the file already
    // brings X8R8G8B8 pixels, so the list stays as it is and the stored 0x00123456 comes back, not
    // the red of the block.
    const struct {
        const char* name;
        std::vector<OX_ENTRY> entries;
        std::vector<ITF> formats;
        ITF generic;
        // 0 means that no buffer is expected for the generic format, so a case cannot ask for a
        // pixel that is itself 0.
        std::uint32_t firstPixel;
    } cases[] = {
        {"dxt5",
         {{S3TC_DXT5_A8R8G8B8, 0, kBlueDxt5}},
         {S3TC_DXT5_A8R8G8B8, ITF_A8R8G8B8},
         ITF_A8R8G8B8,
         0x000000FB},
        // The first entry has no alpha: the generic entry comes from DXT1.
        {"dxt1+dxt5",
         {{S3TC_DXT1_A0R8G8B8, 0, kRedDxt1}, {S3TC_DXT5_A8R8G8B8, 0, kBlueDxt5}},
         {S3TC_DXT1_A0R8G8B8, S3TC_DXT5_A8R8G8B8, ITF_X8R8G8B8},
         ITF_X8R8G8B8,
         0xFFFF0000},
        {"x8+dxt1",
         {{ITF_X8R8G8B8, 0, PixelBytes(PIXELS(16, 0x00123456))}, {S3TC_DXT1_A0R8G8B8, 0, kRedDxt1}},
         {ITF_X8R8G8B8, S3TC_DXT1_A0R8G8B8},
         ITF_X8R8G8B8,
         0x00123456},
        // DXT1 cannot give alpha pixels: nothing is added.
        {"a8-wanted",
         {{ITF_A4R4G4B4, 0, BYTES(32, 0)}, {S3TC_DXT1_A0R8G8B8, 0, kRedDxt1}},
         {ITF_A4R4G4B4, S3TC_DXT1_A0R8G8B8},
         ITF_A8R8G8B8,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GCPTR<BITMAPIO::ONE_FRAME3> frame =
            OpenFrame(std::string("!MEM\\oxt\\") + c.name + ".ox5", MakeOxFile(4, 4, c.entries));
        EXPECT_EQ(Formats(*frame), c.formats);
        const BITMAPIO::PIXEL_BUFFER pixels = frame->GetPixels(c.generic);
        if (c.firstPixel == 0) {
            EXPECT_TRUE(pixels.IsNull());
            continue;
        }
        ASSERT_EQ(pixels.PixelCount(), 16);
        EXPECT_EQ(pixels.Pixels()[0], c.firstPixel);
    }
}

TEST_F(OxTexture, GenericEntryIsDecodedOnce) {
    GCPTR<BITMAPIO::ONE_FRAME3> frame =
        OpenFrame("!MEM\\oxt\\once.ox5", MakeOxFile(4, 4, {{S3TC_DXT5_A8R8G8B8, 7, kBlueDxt5}}));
    EXPECT_EQ(frame->GetFormatValue(ITF_A8R8G8B8), 7u);  // the source's value until decoded
    const BITMAPIO::PIXEL_BUFFER first = frame->GetPixels(ITF_A8R8G8B8);
    const BITMAPIO::PIXEL_BUFFER second = frame->GetPixels(ITF_A8R8G8B8);
    // Equal start pointers show that the second call returns the pixels decoded by the first.
    EXPECT_EQ(first.first, second.first);
    // Decoding sets the generic entry's value to 0, while the compressed entry keeps its 7 and its
    // one 16-byte block.
    EXPECT_EQ(frame->GetFormatValue(ITF_A8R8G8B8), 0u);
    EXPECT_EQ(frame->GetFormatValue(S3TC_DXT5_A8R8G8B8), 7u);
    EXPECT_EQ(frame->GetPixels(S3TC_DXT5_A8R8G8B8).ByteCount(), 16);
}

TEST_F(OxTexture, OddSizedS3tcDecodesOnlyTheImage) {
    // 5 x 3 pixels: two DXT1 blocks, 15 pixels out.
    BYTES blocks = kRedDxt1;
    // Sizes round up to whole blocks: width 5 needs two, height 3 needs one, so the entry holds 2
    // x 8 = 16 bytes.
    blocks.insert(blocks.end(), kRedDxt1.begin(), kRedDxt1.end());
    GCPTR<BITMAPIO::ONE_FRAME3> frame =
        OpenFrame("!MEM\\oxt\\odd.ox1", MakeOxFile(5, 3, {{S3TC_DXT1_A0R8G8B8, 0, blocks}}));
    EXPECT_EQ(Words(frame->GetPixels(ITF_X8R8G8B8)), PIXELS(15, 0xFFFF0000));
}

TEST_F(OxTexture, DisableS3tcKeepsOnlyGenericPixels) {
    CORE::SetSetting("disables3tc", "1");
    // Has to come before the file is opened, since the format list is already reduced when the
    // frame is first asked.
    RereadDisableS3tcSetting();
    GCPTR<BITMAPIO::ONE_FRAME3> frame =
        OpenFrame("!MEM\\oxt\\plain.ox5", MakeOxFile(4, 4, {{S3TC_DXT5_A8R8G8B8, 0, kBlueDxt5}}));
    EXPECT_EQ(Formats(*frame), std::vector<ITF>{ITF_A8R8G8B8});
    EXPECT_EQ(Words(frame->GetPixels(ITF_A8R8G8B8)), PIXELS(16, 0x000000FB));
    EXPECT_TRUE(frame->GetPixels(S3TC_DXT5_A8R8G8B8).IsNull());

    // The kept generic entry is not the last: the value list's last value stays.
    const BYTES generic = PixelBytes(PIXELS(16, 0x80FFFFFF));
    frame = OpenFrame("!MEM\\oxt\\both.ox5",
                      MakeOxFile(4, 4, {{ITF_A8R8G8B8, 51, generic}, {S3TC_DXT5_A8R8G8B8, 68, kBlueDxt5}}));
    EXPECT_EQ(Formats(*frame), std::vector<ITF>{ITF_A8R8G8B8});
    EXPECT_EQ(frame->GetFormatValue(ITF_A8R8G8B8), 68u);
    EXPECT_EQ(Words(frame->GetPixels(ITF_A8R8G8B8)), PIXELS(16, 0x80FFFFFF));

    // Nothing usable to decode: the entries stay as read.
    frame = OpenFrame("!MEM\\oxt\\keep.ox5", MakeOxFile(2, 2, {{ITF_R5G6B5, 0, BYTES(8, 1)}}));
    // R5G6B5 is neither S3TC nor a generic 32-bit format, so there is nothing to reduce the list
    // to.
    EXPECT_EQ(Formats(*frame), std::vector<ITF>{ITF_R5G6B5});
}

TEST_F(OxTexture, ZeroWidthIsNotSniffedButReadByExtension) {
    const BYTES file = MakeOxFile(0, 4, {{ITF_X8R8G8B8, 0, {}}});
    OX1_SNIFFER sniffer;
    WriteMemFile("!MEM\\oxt\\zero.ox1", file);
    // The sniffer gets just the 36 header bytes and declines a zero width with null. The open
    // below still succeeds because the extension leads to the reader.
    EXPECT_EQ(sniffer.Open("ox1", VFS::OpenInputStream("!MEM\\oxt\\zero.ox1"), file.data(), 36).Get(),
              nullptr);
    GCPTR<BITMAPIO::ONE_FRAME3> frame = OpenFrame("!MEM\\oxt\\zero.ox1", file);
    EXPECT_EQ(frame->GetWidth(), 0);
    EXPECT_EQ(frame->GetHeight(), 4);
}

// Every broken file ends in the chooser's "unknown bitmap format", never in a crash.
TEST_F(OxTexture, BrokenFilesAreRefused) {
    const BYTES pixels4 = PixelBytes(PIXELS(4, 0));
    BYTES badTerminator = MakeOxFile(2, 2, {{ITF_X8R8G8B8, 0, pixels4}});
    // Byte 15 is the zero that ends the 16-byte signature; the magic follows at 16 and the
    // revision at 20.
    badTerminator[15] = '!';
    BYTES badMagic = MakeOxFile(2, 2, {{ITF_X8R8G8B8, 0, pixels4}});
    badMagic[16] ^= 1;
    BYTES revision2 = MakeOxFile(2, 2, {{ITF_X8R8G8B8, 0, pixels4}});
    revision2[20] = 2;
    BYTES truncated = MakeOxFile(2, 2, {{ITF_X8R8G8B8, 0, pixels4}});
    truncated.resize(truncated.size() - 1);
    BYTES hugeCount = MakeOxFile(2, 2, {{ITF_X8R8G8B8, 0, pixels4}});
    // Sets the top byte of the little-endian entry count, turning 1 into 0x40000001. At 12 bytes
    // an entry that product wraps to 12 in 32 bits, so a plain multiplication would make the count
    // look right.
    hugeCount[35] = 0x40;
    // A 2 x 2 generic entry must hold exactly 16 bytes: 12 and 20 are both refused. "dxt5-short"
    // has one block where 8 x 4 pixels need two. In "overflow" the pixel count 0x10000 x 0x10000
    // wraps to 0 in 32 bits and would then match the empty entry.
    const struct {
        const char* name;
        BYTES file;
    } cases[] = {
        {"terminator", badTerminator},
        {"magic", badMagic},
        {"revision", revision2},
        {"truncated", truncated},
        {"header-only", BYTES(badMagic.begin(), badMagic.begin() + 20)},
        {"no-entries", MakeOxFile(2, 2, {})},
        {"huge-count", hugeCount},
        {"generic-short", MakeOxFile(2, 2, {{ITF_A8R8G8B8, 0, PixelBytes(PIXELS(3, 0))}})},
        {"generic-long", MakeOxFile(2, 2, {{ITF_A8R8G8B8, 0, PixelBytes(PIXELS(5, 0))}})},
        {"dxt5-short", MakeOxFile(8, 4, {{S3TC_DXT5_A8R8G8B8, 0, kBlueDxt5}})},
        {"size-past-end", MakeOxFile(2, 2, {{ITF_R5G6B5, 0, BYTES(8, 0)}}, {0xFFFFFFF0u})},
        {"overflow", MakeOxFile(0x10000, 0x10000, {{ITF_A8R8G8B8, 0, {}}})},
        {"overflow-s3tc", MakeOxFile(0x40000000, 0x40000000, {{S3TC_DXT1_A0R8G8B8, 0, kRedDxt1}})},
    };
    for (const auto& c : cases) {
        const std::string path = std::string("!MEM\\oxt\\broken-") + c.name + ".ox5";
        WriteMemFile(path, c.file);
        EXPECT_EQ(MessageOf<BITMAPIO::UnknownBitmapFormat>([&] { BITMAPIO::OpenBitmapFile3(path.c_str()); }),
                  path + ": unknown bitmap format (ox5,3)")
            << c.name;
    }
}

TEST_F(OxTexture, ReaderAnswersFalseWithoutRaising) {
    WriteMemFile("!MEM\\oxt\\short.ox1", BYTES(10, 0));
    // Calls the reader directly, without the chooser, so that its own answer is visible. Ten bytes
    // do not even fill the signature.
    GCPTR<BITMAPI_OX1> reader = new BITMAPI_OX1();
    EXPECT_FALSE(reader->Read(VFS::OpenInputStream("!MEM\\oxt\\short.ox1")));
    EXPECT_FALSE(reader->Succeeded());
    EXPECT_EQ(reader->GetFrameCount(), 0);
    // The name is taken from the stream even when the read fails.
    EXPECT_EQ(std::string(reader->GetName().c_str()), "!MEM\\oxt\\short.ox1");
}

TEST_F(OxTexture, WriterRefusesPixelsThatDoNotMatchTheSize) {
    const PIXELS eight(8, 0);
    // 3 x 3 needs 9 pixels and 2 x 2 only 4, so too few and too many are both refused. -2 x -4
    // gives a matching 8 and 0x10000 x 0x10000 wraps to a matching 0, so comparing the product
    // alone is not enough.
    const struct {
        int width, height;
        int count;
    } cases[] = {{3, 3, 8}, {2, 2, 8}, {-2, -4, 8}, {0x10000, 0x10000, 0}};
    for (const auto& c : cases) {
        const BITMAPIO::PIXEL_BUFFER buffer(eight.data(), c.count);
        EXPECT_THROW(BITMAPIO::WriteBitmapFile("!MEM\\oxt\\refused.ox5", c.width, c.height, buffer),
                     BmpLoadingException)
            << c.width << "x" << c.height;
    }
    // Exactly width x height pixels are taken; an odd trailing byte is not a pixel.
    const BITMAPIO::PIXEL_BUFFER withByte(eight.data(),
                                          reinterpret_cast<const unsigned char*>(eight.data()) + 33);
    BITMAPIO::WriteBitmapFile("!MEM\\oxt\\taken.ox5", 4, 2, withByte);
    // 33 bytes were offered; 4 x 2 x 4 = 32 follow the header and the entry.
    EXPECT_EQ(ReadMemFile("!MEM\\oxt\\taken.ox5").size(), 36u + 12 + 32);
}

}  // namespace
