/*
 * Checks how image files are matched to codecs: by extension, by sniffers that look at the first
 * bytes, and by a search through folder prefixes. The tests work on small OX files in the !MEM
 * file system and on fake readers that need no file at all. The registry is shared by the whole
 * process, so sniffers registered here outlive their test, and duplicate registrations are tried
 * only in a death test, which runs them in a child process.
 */
#include "bitmaps/codec_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmap_test_support.h"
#include "bitmaps/bitmap_exceptions.h"
#include "vfs/exceptions.h"

namespace {

using namespace BITMAPS_TEST;
using PIXELS = std::vector<std::uint32_t>;
using STRINGS = CORE::ARRAY<CORE::STRING>;

BYTES SmallOx(std::uint32_t pixel) {
    return MakeOxFile(1, 1, {{ITF_X8R8G8B8, 0, PixelBytes({pixel})}});
}

std::uint32_t FirstPixel(const GCPTR<BITMAPIO::BITMAPI3>& reader) {
    return reader->GetFrame(0)->GetPixels(ITF_X8R8G8B8).Pixels()[0];
}

TEST(CodecRegistry, ExtensionsAreFoundInAnyCase) {
    EXPECT_EQ(std::string(BITMAPIO::FindBitmapReader3Class("OX5").c_str()), "OX5");
    EXPECT_EQ(std::string(BITMAPIO::FindBitmapReader3Class("ox1").c_str()), "OX1");
    EXPECT_EQ(std::string(BITMAPIO::FindBitmapWriterClass("Ox5").c_str()), "OX5");
    EXPECT_TRUE(BITMAPIO::FindBitmapReader3Class("qqq").IsEmpty());
}

TEST(CodecRegistry, UnknownFormatsNameTheFileAndExtension) {
    // The extension appears in the message as the path spells it. The reader side adds ",3" to it,
    // which the writer's message lacks.
    WriteMemFile("!MEM\\reg\\notes.QqQ", BYTES(100, 'x'));
    EXPECT_EQ(
        MessageOf<BITMAPIO::UnknownBitmapFormat>([] { BITMAPIO::OpenBitmapFile3("!MEM\\reg\\notes.QqQ"); }),
        "!MEM\\reg\\notes.QqQ: unknown bitmap format (QqQ,3)");
    // A known extension does not help a file without bytes: it is reported as an unknown format,
    // not as a read error.
    WriteMemFile("!MEM\\reg\\empty.ox5", {});
    EXPECT_EQ(
        MessageOf<BITMAPIO::UnknownBitmapFormat>([] { BITMAPIO::OpenBitmapFile3("!MEM\\reg\\empty.ox5"); }),
        "!MEM\\reg\\empty.ox5: unknown bitmap format (ox5,3)");

    const PIXELS pixels = {1};
    EXPECT_EQ(MessageOf<BITMAPIO::UnknownBitmapFormat>([&] {
                  BITMAPIO::WriteBitmapFile("!MEM\\reg\\shot.qqq", 1, 1,
                                            BITMAPIO::PIXEL_BUFFER(pixels.data(), 1));
              }),
              "!MEM\\reg\\shot.qqq: unknown bitmap format (qqq)");
}

TEST(CodecRegistry, PrefixSearch) {
    WriteMemFile("!MEM\\reg\\two\\pic.ox1", SmallOx(0x00000022));
    WriteMemFile("!MEM\\reg\\three\\pic.ox1", SmallOx(0x00000033));
    // Folder one has no pic.ox1 yet, so the search passes it by and takes 0x22 from folder two;
    // folder three would give 0x33.
    const STRINGS prefixes{"!MEM\\reg\\one\\", "!MEM\\reg\\two\\", "!MEM\\reg\\three\\"};
    EXPECT_EQ(FirstPixel(BITMAPIO::OpenBitmap3("pic.ox1", prefixes)), 0x22u);

    // A broken file ends the search: the next prefix is not tried.
    WriteMemFile("!MEM\\reg\\one\\pic.ox1", BYTES(8, 0));
    EXPECT_THROW(BITMAPIO::OpenBitmap3("pic.ox1", prefixes), BITMAPIO::UnknownBitmapFormat);

    // When no prefix leads to a file, or the list is empty, the result is an opening error instead
    // of a format error, and it names the file without a prefix.
    EXPECT_EQ(MessageOf<VFS::OpeningException>([] { BITMAPIO::OpenBitmap3("sky.ox5", STRINGS()); }),
              "sky.ox5: cant open file,3");
    EXPECT_EQ(MessageOf<VFS::OpeningException>([] { BITMAPIO::OpenBitmap("sky.ox5", STRINGS()); }),
              "sky.ox5: cant open file");
    EXPECT_EQ(MessageOf<VFS::OpeningException>(
                  [] { BITMAPIO::OpenBitmap3("gone.ox5", STRINGS{"!MEM\\reg\\one\\"}); }),
              "gone.ox5: cant open file,3");
}

// A sniffer for the extension "snf" that records its turn and may answer.
class TEST_SNIFFER : public BITMAPIO::BITMAP_SNIFFER {
public:
    // Keeps a reference to calls, so the vector has to live as long as the sniffer can be asked.
    TEST_SNIFFER(int priority, std::vector<int>& calls) : priority_(priority), calls_(calls) {}

    int GetPriority() override { return priority_; }
    bool AcceptsExtension(const CORE::STRING& extension) override { return extension == "snf"; }
    GCPTR<BITMAPIO::BITMAPI3> Open(const CORE::STRING&, const GCPTR<VFS::ISTREAM>& stream,
                                   const unsigned char* header, int count) override {
        calls_.push_back(priority_);
        lastCount = count;
        lastFirstByte = count > 0 ? header[0] : -1;
        if (!answer)
            return nullptr;
        EXPECT_EQ(stream->Tell(), 0);  // rewound after the header was read
        return OpenAsOx(stream);
    }

    static GCPTR<BITMAPIO::BITMAPI3> OpenAsOx(const GCPTR<VFS::ISTREAM>& stream) {
        GCPTR<BITMAPIO::BITMAPI3> reader = new BITMAPI_OX1();
        return reader->Read(stream) ? reader : nullptr;
    }

    bool answer = false;
    int lastCount = 0;
    int lastFirstByte = 0;

private:
    int priority_;
    std::vector<int>& calls_;
};

TEST(CodecRegistry, SniffersAreAskedByPriority) {
    // Static because the registered sniffers keep a reference to it and nothing here takes them
    // out of the registry when the test ends.
    static std::vector<int> calls;
    GCPTR<TEST_SNIFFER> low = new TEST_SNIFFER(1, calls);
    GCPTR<TEST_SNIFFER> high = new TEST_SNIFFER(1000, calls);
    BITMAPIO::RegisterBitmapSniffer(low.Get());
    BITMAPIO::RegisterBitmapSniffer(high.Get());

    // Not OX: the high one, then (after the OX sniffer) the low one.
    WriteMemFile("!MEM\\reg\\a.snf", MakeOxFile(3, 3, {{ITF_X8R8G8B8, 0, PixelBytes(PIXELS(9, 0x44))}}));
    // The low sniffer is willing to answer, but three bytes are no OX file, so its reader fails
    // and the open ends in UnknownBitmapFormat after both were asked.
    low->answer = true;
    WriteMemFile("!MEM\\reg\\tiny.snf", {7, 8, 9});
    EXPECT_THROW(BITMAPIO::OpenBitmapFile3("!MEM\\reg\\tiny.snf"), BITMAPIO::UnknownBitmapFormat);
    EXPECT_EQ(calls, (std::vector<int>{1000, 1}));
    EXPECT_EQ(low->lastCount, 3);
    EXPECT_EQ(low->lastFirstByte, 7);

    // An OX file: a sniffer above the OX sniffer still comes first.
    calls.clear();
    high->answer = true;
    EXPECT_EQ(FirstPixel(BITMAPIO::OpenBitmapFile3("!MEM\\reg\\a.snf")), 0x44u);
    EXPECT_EQ(calls, std::vector<int>{1000});
    // The header handed over is limited to 64 bytes. The 3 x 3 file has 36 + 12 + 36 = 84, while
    // tiny.snf was handed over whole with its 3.
    EXPECT_EQ(high->lastCount, 64);  // of 84

    // Nobody else is bothered by other extensions.
    calls.clear();
    WriteMemFile("!MEM\\reg\\b.ox1", SmallOx(0x55));
    EXPECT_EQ(FirstPixel(BITMAPIO::OpenBitmapFile3("!MEM\\reg\\b.ox1")), 0x55u);
    EXPECT_TRUE(calls.empty());
    // Both sniffers stay registered, so they are silenced for later opens of .snf files.
    low->answer = high->answer = false;
}

// A frame with chosen formats; format i holds the single pixel i + 1.
class FAKE_FRAME : public BITMAPIO::ONE_FRAME3 {
public:
    explicit FAKE_FRAME(ITF_ARRAY formats) : formats_(std::move(formats)) {
        for (int i = 0; i < formats_.Count(); ++i) pixels_.Add(static_cast<std::uint32_t>(i + 1));
    }
    std::uint32_t GetFormatValue(ITF) override { return 0; }
    int GetWidth() override { return 1; }
    int GetHeight() override { return 1; }
    const ITF_ARRAY& GetFormats() override { return formats_; }
    BITMAPIO::PIXEL_BUFFER GetPixels(ITF code) override {
        // Searches from the end, so a code listed twice gives the pixel of its later entry; an
        // absent code gives an empty buffer.
        for (int i = formats_.Count() - 1; i >= 0; --i) {
            if (formats_[i] == code)
                return BITMAPIO::PIXEL_BUFFER(&pixels_[i], 1);
        }
        return {};
    }

private:
    ITF_ARRAY formats_;
    CORE::ARRAY<std::uint32_t> pixels_;
};

// Has its single frame from construction on, so the wrapper can be tested without Read, which
// refuses every stream.
class FAKE_READER : public BITMAPIO::BITMAPI3 {
public:
    explicit FAKE_READER(ITF_ARRAY formats) {
        frames_.Add(GCPTR<BITMAPIO::ONE_FRAME3>(new FAKE_FRAME(std::move(formats))));
        name_ = "fake";
    }
    bool Read(const GCPTR<VFS::ISTREAM>&) override { return false; }
};

TEST(CodecRegistry, OlderInterfaceTakesTheLastGenericFormat) {
    // Of the three formats the first two are generic. The wrapper takes the later of these,
    // ITF_X8R8G8B8 with pixel 2, and not the last entry, ITF_R5G6B5 with pixel 3.
    GCPTR<BITMAPIO::BITMAPI> both = new BITMAPIO::BITMAP_READER3_WRAPPER(
        new FAKE_READER(ITF_ARRAY{ITF_A8R8G8B8, ITF_X8R8G8B8, ITF_R5G6B5}));
    GCPTR<BITMAPIO::ONE_FRAME> frame = both->GetFrame(0);
    EXPECT_EQ(frame->flags, 1);
    ASSERT_EQ(frame->pixels.Count(), 1);
    EXPECT_EQ(frame->pixels[0], 2u);  // ITF_X8R8G8B8, the second entry
    EXPECT_EQ(frame->extra.Count(), 0);

    GCPTR<BITMAPIO::BITMAPI> none =
        new BITMAPIO::BITMAP_READER3_WRAPPER(new FAKE_READER(ITF_ARRAY{ITF_R5G6B5}));
    EXPECT_EQ(MessageOf<BITMAPIO::UnsupportedTextureInternalFormat>([&] { none->GetFrame(0); }),
              "fake: none of generic formats (ARGB32 or RGB32) was found\n");
}

TEST(CodecRegistry, OlderInterfaceOpensThroughTheCurrentOne) {
    WriteMemFile("!MEM\\reg\\old\\pic.ox1", SmallOx(0x00ABCDEF));
    GCPTR<BITMAPIO::BITMAPI> reader = BITMAPIO::OpenBitmap("pic.ox1", STRINGS{"!MEM\\reg\\old\\"});
    EXPECT_EQ(std::string(reader->GetName().c_str()), "!MEM\\reg\\old\\pic.ox1");
    EXPECT_EQ(reader->GetFrameCount(), 1);
    EXPECT_EQ(reader->GetFrame(0)->pixels[0], 0x00ABCDEFu);
    EXPECT_FALSE(reader->Read(VFS::OpenInputStream("!MEM\\reg\\old\\pic.ox1")));
}

TEST(CodecRegistryDeathTest, SecondRegistrationIsFatal) {
    // EXPECT_EXIT runs the statement in a child process, so this process keeps its registry. The
    // pattern is a regular expression, hence the escaped brackets; inside them stands the class
    // that already holds the extension, which is matched in any case.
    EXPECT_EXIT(BITMAPIO::RegisterBitmapReader3("OX1", "OTHER"), ::testing::ExitedWithCode(3),
                "OTHER: bitmap reader of .OX1 is already registered \\(OX1\\), 3");
    EXPECT_EXIT(BITMAPIO::RegisterBitmapWriter("ox5", "OTHER"), ::testing::ExitedWithCode(3),
                "OTHER: bitmap writer of .ox5 is already registered \\(OX5\\)");
}

}  // namespace
