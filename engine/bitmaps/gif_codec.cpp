/*
 * Decodes the first image of a GIF stream into one opaque 32-bit frame. Decode checks the
 * signature, gathers the palette, skips blocks up to the first image and sizes the frame, then
 * lets DecodeGifLzw read the pixel data. The decoder pushes each index into GIF_ROW_WRITER, which
 * looks up its colour and decides which row comes next. The frame must be sized before the row
 * writer is built, because the writer copies its width and height.
 */
#include "bitmaps/gif_codec.h"

#include <algorithm>
#include <cstring>

#include "bitmaps/codec_factory.h"
#include "bitmaps/gif_lzw.h"
#include "bitmaps/stream_byte_reader.h"
#include "core/base/byte_order.h"
#include "core/runtime/wakeup.h"
#include "vfs/streams/streams.h"

using namespace BITMAPIO;

namespace {

constexpr int kPaletteSize = 256;
constexpr unsigned kMaxSide = 32768;  // sizes are signed 16-bit numbers in practice

// Colours of a table of flags value f: 2^((f & 7) + 1) entries of red,
// green, blue. Entries no table defines stay opaque black.
void ReadColourTable(STREAM_BYTE_READER& in, int flags, CORE::ARRAY<std::uint32_t>& palette) {
    // The mask limits the count to between 2 and 256 entries, so the palette of 256 cannot
    // overflow. Flags 0x91 give 2 << 1 = 4 entries.
    const int entries = 2 << (flags & 7);
    unsigned char rgb[3];
    for (int i = 0; i < entries; ++i) {
        in.Bytes(rgb, 3);
        palette[i] = OpaqueRGB(rgb[0], rgb[1], rgb[2]);
    }
}

void SkipSubBlocks(STREAM_BYTE_READER& in) {
    while (const int length = in.Byte()) in.Skip(length);
}

// Places the decoded indices as palette colours, row by row; interlaced
// images fill rows 0, 8, 16, ..., then 4, 12, ..., then 2, 6, ..., then 1,
// 3, 5, .... Indices past the last row are ignored.
class GIF_ROW_WRITER : public GIF_INDEX_SINK {
public:
    GIF_ROW_WRITER(ONE_FRAME_HELPER& frame, const CORE::ARRAY<std::uint32_t>& palette, bool interlaced,
                   const CORE::STRING& name)
        : frame_(frame),
          palette_(palette),
          name_(name),
          width_(frame.GetWidth()),
          height_(frame.GetHeight()),
          pass_(interlaced ? 0 : -1) {}

    void Put(unsigned index) override {
        // The width test matters because x_ is compared with width_ only after a pixel is stored;
        // with width 0 the two would never meet.
        if (row_ >= height_ || width_ == 0)
            return;
        frame_.Pixels()[static_cast<long long>(row_) * width_ + x_] = PaletteEntry(palette_, index, name_);
        if (++x_ == width_) {
            x_ = 0;
            NextRow();
        }
    }

private:
    void NextRow() {
        static constexpr int kStart[4] = {0, 4, 2, 1};
        static constexpr int kStep[4] = {8, 8, 4, 2};
        if (pass_ < 0) {
            ++row_;
            return;
        }
        // The loop that follows also passes over interlace passes that have no row in a low image.
        // With height 5 the rows come as 0, 4, 2, 1, 3; with height 1 the row goes 0, 8, 4, 2, 1
        // and Put ignores the rest.
        row_ += kStep[pass_];
        while (row_ >= height_ && pass_ < 3) row_ = kStart[++pass_];
    }

    ONE_FRAME_HELPER& frame_;
    const CORE::ARRAY<std::uint32_t>& palette_;
    const CORE::STRING& name_;
    const int width_;
    const int height_;
    int pass_;  // -1: not interlaced
    int row_ = 0;
    int x_ = 0;
};

}  // namespace

void BITMAPI_GIF::Decode(VFS::ISTREAM& stream, ONE_FRAME_HELPER& frame) {
    const char* name = name_.c_str();
    STREAM_BYTE_READER in(stream);
    unsigned char screen[13];
    in.Bytes(screen, sizeof screen);
    if (std::memcmp(screen, "GIF", 3) != 0)
        RaiseBmpLoading("%s: not a GIF file", name);
    if (std::memcmp(screen + 3, "87a", 3) != 0 && std::memcmp(screen + 3, "89a", 3) != 0)
        RaiseBmpLoading("%s: unknown GIF file format version", name);
    CORE::ARRAY<std::uint32_t> palette(kPaletteSize);
    std::fill(palette.begin(), palette.end(), OpaqueRGB(0, 0, 0));
    if (screen[10] & 0x80)
        ReadColourTable(in, screen[10], palette);

    // Bytes that are none of the three introducers are skipped one at a time. The loop ends at an
    // image, or with an exception at the trailer or the end of the data.
    for (;;) {
        const int introducer = in.Byte();
        if (introducer == ',')
            break;
        if (introducer == ';')
            RaiseBmpLoading("%s: invalid GIF file - piccie inside", name);
        if (introducer == '!') {
            in.Byte();  // label
            SkipSubBlocks(in);
        }
    }
    unsigned char image[9];
    in.Bytes(image, sizeof image);
    const unsigned width = CORE::LoadLE16(image + 4), height = CORE::LoadLE16(image + 6);
    if (width >= kMaxSide || height >= kMaxSide)
        RaiseBmpLoading("%s: invalid GIF file: bad image size (%ux%u)", name, width, height);
    SizeFrame(frame, width, height);
    // A local table overwrites the palette from entry 0 up, and later entries keep the global
    // colours: a local table of 4 entries replaces only 0 to 3.
    if (image[8] & 0x80)
        ReadColourTable(in, image[8], palette);
    const int codeSize = in.Byte();
    // The upper bound keeps the clear code at 512 or below and the first code width at 10 bits or
    // below, within the decoder's 12-bit limit.
    if (codeSize < 2 || codeSize > 9)
        RaiseBmpLoading("%s: invalid GIF file: bad code size", name);
    GIF_ROW_WRITER rows(frame, palette, (image[8] & 0x40) != 0, name_);
    DecodeGifLzw(in, codeSize, rows, name_);
}

namespace {

class iGIF_FACTORY : public READER3_FACTORY<BITMAPI_GIF> {
public:
    iGIF_FACTORY() : READER3_FACTORY("GIF", {"GIF"}) {}
};

WAKEUP<iGIF_FACTORY, 0> gifReaderFactory;

}  // namespace
