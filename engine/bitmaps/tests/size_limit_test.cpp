// Pictures whose header asks for more than the side limit are refused before
// anything is allocated for their pixels.

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "bitmaps/bitmap.h"
#include "core/runtime/settings.h"
#include "raster_test_support.h"

namespace {

using namespace BITMAPS_TEST;

constexpr std::uint32_t kHuge = 20000;  // 20000 x 20000 pixels: 1.5 GB

void PutBE16(BYTES& file, size_t at, std::uint32_t value) {
    file[at] = static_cast<unsigned char>(value >> 8);
    file[at + 1] = static_cast<unsigned char>(value);
}

void PutBE32At(BYTES& file, size_t at, std::uint32_t value) {
    PutBE16(file, at, value >> 16);
    PutBE16(file, at + 2, value & 0xFFFF);
}

void PutLE16At(BYTES& file, size_t at, std::uint32_t value) {
    file[at] = static_cast<unsigned char>(value);
    file[at + 1] = static_cast<unsigned char>(value >> 8);
}

void PutLE32At(BYTES& file, size_t at, std::uint32_t value) {
    PutLE16At(file, at, value & 0xFFFF);
    PutLE16At(file, at + 2, value >> 16);
}

// A GIF of any size whose image data is just a clear and an end code.
BYTES TinyGif(std::uint32_t side) {
    const std::string head = "GIF89a";
    BYTES file(head.begin(), head.end());
    PutLE16(file, side);
    PutLE16(file, side);
    Append(file, {0, 0, 0, ','});
    PutLE16(file, 0);
    PutLE16(file, 0);
    PutLE16(file, side);
    PutLE16(file, side);
    // No colour table, code size 2, one sub-block: clear (4) and end (5) in 3-bit codes.
    Append(file, {0, 2, 1, 0x2C, 0, ';'});
    return file;
}

// A file of the format written by the engine's writer, with width and height
// set to side by patch.
template <class PATCH>
BYTES WrittenAndPatched(const std::string& path, std::uint32_t side, PATCH patch) {
    WriteImage(path, 16, 16, PIXELS(256, 0xFF102030u));
    BYTES file = ReadMemFile(path);
    if (side != 16)
        patch(file, side);
    return file;
}

// Width and height as little-endian fields of fieldBytes, the width at widthAt.
template <int widthAt, int fieldBytes>
void PatchLittleEndianSize(BYTES& file, std::uint32_t side) {
    const auto put = fieldBytes == 2 ? PutLE16At : PutLE32At;
    put(file, widthAt, side);
    put(file, widthAt + fieldBytes, side);
}

BYTES Tga(std::uint32_t side) {
    return WrittenAndPatched("!MEM\\limit\\w.tga", side, PatchLittleEndianSize<12, 2>);
}
BYTES Bmp(std::uint32_t side) {
    return WrittenAndPatched("!MEM\\limit\\w.bmp", side, PatchLittleEndianSize<18, 4>);
}
BYTES Ox(std::uint32_t side) {
    return WrittenAndPatched("!MEM\\limit\\w.ox5", side, PatchLittleEndianSize<24, 4>);
}

// IHDR follows the 8-byte signature: length, type, width, height, ..., CRC.
BYTES Png(std::uint32_t side) {
    return WrittenAndPatched("!MEM\\limit\\w.png", side, [](BYTES& file, std::uint32_t s) {
        PutBE32At(file, 16, s);
        PutBE32At(file, 20, s);
        PutBE32At(file, 29, static_cast<std::uint32_t>(crc32(0, file.data() + 12, 17)));
    });
}

// The start-of-frame marker holds the height, then the width.
BYTES Jpeg(std::uint32_t side) {
    return WrittenAndPatched("!MEM\\limit\\w.jpg", side, [](BYTES& file, std::uint32_t s) {
        for (size_t i = 0; i + 9 < file.size(); ++i) {
            if (file[i] == 0xFF && file[i + 1] == 0xC0) {
                PutBE16(file, i + 5, s);
                PutBE16(file, i + 7, s);
                return;
            }
        }
        ADD_FAILURE() << "no start-of-frame marker";
    });
}

struct FORMAT {
    const char* extension;
    BYTES (*make)(std::uint32_t side);
};

const FORMAT kFormats[] = {
    {"gif", TinyGif}, {"tga", Tga}, {"bmp", Bmp}, {"ox5", Ox}, {"png", Png}, {"jpg", Jpeg},
};

TEST(PictureSizeLimit, HeadersAskingForGigabytesAreRefused) {
    for (const FORMAT& format : kFormats) {
        const std::string path = std::string("!MEM\\limit\\huge.") + format.extension;
        EXPECT_TRUE(IsRefused(path, format.make(kHuge))) << format.extension;
        // The same file at a small size reads.
        EXPECT_EQ(ReadImage(std::string("!MEM\\limit\\small.") + format.extension, format.make(16)).width, 16)
            << format.extension;
    }
}

TEST(PictureSizeLimit, TheLimitComesFromTheSetting) {
    EXPECT_EQ(BITMAPIO::GetMaxBitmapSide(), 16384);
    CORE::SetSetting("maxbitmapside", "15");
    for (const FORMAT& format : kFormats) {
        const std::string path = std::string("!MEM\\limit\\over.") + format.extension;
        EXPECT_TRUE(IsRefused(path, format.make(16))) << format.extension;
    }
    CORE::SetSetting("maxbitmapside", "16");
    for (const FORMAT& format : kFormats) {
        const std::string path = std::string("!MEM\\limit\\at.") + format.extension;
        EXPECT_EQ(ReadImage(path, format.make(16)).width, 16) << format.extension;
    }
    CORE::SetSetting("maxbitmapside", "");  // unset again: the default
    EXPECT_EQ(BITMAPIO::GetMaxBitmapSide(), 16384);
}

}  // namespace
