/*
 * Reads and writes uncompressed BMP pictures and sets up a factory for each direction. Decoding
 * follows the order of the file: headers are read and checked, then the colour masks or palette,
 * then the reader skips to the pixel data and converts one row at a time into the frame. What the
 * headers say is carried along in two small structures that choose the row conversion. Writing
 * fills one fixed header and sends the rows from last to first.
 */
#include "bitmaps/bmp_codec.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include "bitmaps/codec_factory.h"
#include "bitmaps/pixel_convert.h"
#include "bitmaps/stream_byte_reader.h"
#include "core/base/byte_order.h"
#include "core/runtime/wakeup.h"
#include "vfs/streams/streams.h"

using namespace BITMAPIO;

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr std::uint32_t kNoCompression = 0;
constexpr std::uint32_t kBitFields = 3;

struct BMP_INFO {
    std::uint32_t dataOffset;
    int width;
    // Wider than the stored 32-bit value because the lowest one, -2147483648, has no positive
    // counterpart in an int.
    long long height;  // absolute value
    bool bottomUp;
    int planes;
    int bitCount;
    std::uint32_t compression;
    std::uint32_t coloursUsed;
};

// The offset of the pixels comes from the file header, the rest from the information header. The
// sign of the height gives the row order: 2 means two rows stored bottom-up, -2 two rows stored
// top-down.
BMP_INFO ParseInfo(const unsigned char* file, const unsigned char* info) {
    const auto rawHeight = static_cast<std::int32_t>(CORE::LoadLE32(info + 8));
    return {CORE::LoadLE32(file + 10),
            static_cast<std::int32_t>(CORE::LoadLE32(info + 4)),
            rawHeight < 0 ? -static_cast<long long>(rawHeight) : rawHeight,
            rawHeight > 0,
            static_cast<int>(CORE::LoadLE16(info + 12)),
            static_cast<int>(CORE::LoadLE16(info + 14)),
            CORE::LoadLE32(info + 16),
            CORE::LoadLE32(info + 32)};
}

// How the stored pixels of one bit count become pixels.
struct BMP_LAYOUT {
    int bitCount;
    ITF sixteenBit;  // ITF_A1R5G5B5 or ITF_R5G6B5 for 16-bit rows
    // Filled for 8-bit images and empty for the others; it may hold fewer than 256 entries.
    CORE::ARRAY<std::uint32_t> palette;
};

void ConvertRow(const unsigned char* in, std::uint32_t* out, int width, const BMP_LAYOUT& layout,
                const CORE::STRING& name) {
    for (int x = 0; x < width; ++x) {
        switch (layout.bitCount) {
            case 8:
                out[x] = PaletteEntry(layout.palette, in[x], name);
                break;
            case 16:
                // The OR makes each pixel opaque, whatever the unused top bit of a 5-5-5 pixel
                // holds.
                out[x] =
                    Pixel16To32(layout.sixteenBit, static_cast<std::uint16_t>(CORE::LoadLE16(in + 2 * x))) |
                    0xFF000000u;
                break;
            case 24:
                // The file stores blue, green, red, so the bytes are passed in reverse order.
                out[x] = OpaqueRGB(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            default:  // 32: the fourth byte is not alpha
                out[x] = OpaqueRGB(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
        }
    }
}

// The file and information headers, checked.
BMP_INFO ReadHeaders(STREAM_BYTE_READER& in, const char* name) {
    unsigned char fileHeader[kFileHeaderSize], infoHeader[kInfoHeaderSize];
    in.Bytes(fileHeader, kFileHeaderSize);
    // A BMP file starts with the letters B and M, bytes 0x42 and 0x4D, which read as a
    // little-endian word give 0x4D42.
    if (CORE::LoadLE16(fileHeader) != 0x4D42)
        RaiseBmpLoading("%s: not a BMP file", name);
    in.Bytes(infoHeader, kInfoHeaderSize);
    // The information header begins with its own size, so other header variants are told apart
    // here, before their fields are interpreted.
    if (CORE::LoadLE32(infoHeader) != kInfoHeaderSize)
        RaiseBmpLoading("%s: unsupported BMP file type (BITMAPINFOHEADER failed)", name);
    const BMP_INFO info = ParseInfo(fileHeader, infoHeader);
    // Negative widths are as invalid as zero sizes.
    if (info.width <= 0 || info.height == 0 || info.height > INT_MAX)
        RaiseBmpLoading("%s: invalid BMP file (dx=%d dy=%lld)", name, info.width, info.height);
    if (info.planes != 1)
        RaiseBmpLoading("%s: not a BMP file (biPlanes!=1)", name);
    // Settles which bit counts reach ConvertRow: 8, 16, 24 and 32. Bit fields are accepted for 16
    // and 32 only, the two cases whose masks ReadLayout checks. No break follows the first
    // RaiseBmpLoading call, so it must not return.
    switch (info.bitCount) {
        case 0:
        case 1:
        case 2:
        case 4:
            RaiseBmpLoading("%s: unsupported BMP file type (biBitCount==%d)", name, info.bitCount);
        case 8:
        case 24:
            if (info.compression != kNoCompression)
                RaiseBmpLoading("%s: unsupported BMP file type (compressed file)", name);
            break;
        case 16:
        case 32:
            if (info.compression != kNoCompression && info.compression != kBitFields)
                RaiseBmpLoading("%s: unsupported BMP file type (compressed file)", name);
            break;
        default:
            RaiseBmpLoading("%s: invalid or unsupported BMP file (biBitCount=%d)", name, info.bitCount);
    }
    return info;
}

// The bit fields (16 and 32 bits) or the palette (8 bits) after the headers.
BMP_LAYOUT ReadLayout(STREAM_BYTE_READER& in, const BMP_INFO& info, const char* name) {
    // 5-5-5 is the layout of 16-bit images without bit fields, so it stands unless the masks below
    // say otherwise.
    BMP_LAYOUT layout{info.bitCount, ITF_A1R5G5B5, CORE::ARRAY<std::uint32_t>()};
    if (info.compression == kBitFields) {
        unsigned char bytes[12];
        in.Bytes(bytes, sizeof bytes);
        const std::uint32_t red = CORE::LoadLE32(bytes), green = CORE::LoadLE32(bytes + 4),
                            blue = CORE::LoadLE32(bytes + 8);
        if (info.bitCount == 16) {
            // The masks must match one of two layouts exactly, 5-6-5 or 5-5-5, because the row
            // conversion knows no others.
            if (blue == 0x1F && red == 0xF800 && green == 0x7E0)
                layout.sixteenBit = ITF_R5G6B5;
            else if (blue != 0x1F || red != 0x7C00 || green != 0x3E0)
                RaiseBmpLoading("%s: unsupported high color BMP (invalid masks)", name);
        } else if (red != 0xFF0000 || green != 0xFF00 || blue != 0xFF) {
            RaiseBmpLoading("%s: unsupported true color BMP (invalid masks)", name);
        }
    }
    if (info.bitCount == 8) {
        // A count of 0 stands for the full 256 colours. Larger counts are refused, as an 8-bit
        // pixel cannot address them.
        const std::uint32_t entries = info.coloursUsed != 0 ? info.coloursUsed : 256;
        if (entries > 256)
            RaiseBmpLoading("%s: invalid BMP palette (%u colours)", name, entries);
        layout.palette.Resize(static_cast<int>(entries));
        unsigned char entry[4];
        // Each entry is blue, green, red and a fourth byte that is read to stay in step but not
        // used.
        for (std::uint32_t& colour : layout.palette) {
            in.Bytes(entry, sizeof entry);
            colour = OpaqueRGB(entry[2], entry[1], entry[0]);
        }
    }
    return layout;
}

}  // namespace

void BITMAPI_BMP::Decode(VFS::ISTREAM& stream, ONE_FRAME_HELPER& frame) {
    STREAM_BYTE_READER in(stream);
    const BMP_INFO info = ReadHeaders(in, name_.c_str());
    const BMP_LAYOUT layout = ReadLayout(in, info, name_.c_str());
    // Must follow ReadLayout, which moves the position. With 256 colours 14 + 40 + 1024 = 1078
    // bytes are read by then, so a data offset of 1078 skips nothing.
    in.Skip(info.dataOffset - in.Position());
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and are stored
    // in 16. Reading only the 15 would shift each later row.
    const long long rowBytes = (static_cast<long long>(info.width) * info.bitCount / 8 + 3) / 4 * 4;
    RequireBytes(stream, in.Position(), rowBytes * info.height);
    SizeFrame(frame, info.width, info.height);
    const int height = frame.GetHeight();
    CORE::ARRAY<unsigned char> row(static_cast<int>(rowBytes));
    for (int i = 0; i < height; ++i) {
        in.Bytes(row.data(), row.Count());
        // The frame keeps its top row first, so in a bottom-up file of 3 rows the first one read
        // goes to row 2.
        const int y = info.bottomUp ? height - 1 - i : i;
        ConvertRow(row.data(), frame.Pixels() + static_cast<long long>(y) * info.width, info.width, layout,
                   name_);
    }
}

void BITMAPO_BMP::Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height,
                        const PIXEL_BUFFER& pixels) {
    // Comes first, because the int byte count and the row pointers below take for granted that the
    // pixels match width and height.
    RequireWholeImage(*stream, width, height, pixels);
    const int pixelBytes = static_cast<int>(pixels.PixelCount() * 4);
    // Starts as zeros, and the fields not stored below rely on that: compression 0 means none, and
    // the colour count stays 0.
    unsigned char header[kFileHeaderSize + kInfoHeaderSize] = {};
    unsigned char* info = header + kFileHeaderSize;
    CORE::StoreLE16(header, 0x4D42);
    // The size of the whole file: a 2 x 2 image has 16 pixel bytes and 54 header bytes, 70 in all.
    CORE::StoreLE32(header + 2, static_cast<std::uint32_t>(pixelBytes + sizeof header));
    CORE::StoreLE32(header + 10, sizeof header);
    CORE::StoreLE32(info, kInfoHeaderSize);
    CORE::StoreLE32(info + 4, static_cast<std::uint32_t>(width));
    // The positive height announces bottom-up rows, so it must agree with the loop below, which
    // starts at the last row.
    CORE::StoreLE32(info + 8, static_cast<std::uint32_t>(height));
    CORE::StoreLE16(info + 12, 1);
    CORE::StoreLE16(info + 14, 32);
    CORE::StoreLE32(info + 20, static_cast<std::uint32_t>(pixelBytes));
    CORE::StoreLE32(info + 24, 30);
    CORE::StoreLE32(info + 28, 30);
    stream->Write(header, sizeof header);
    // Rows need no padding, since 4 bytes per pixel already make a multiple of 4.
    for (int y = height - 1; y >= 0; --y)
        stream->Write(pixels.Pixels() + static_cast<long long>(y) * width, width * 4);
}

namespace {

class iBMP_FACTORY : public READER3_FACTORY<BITMAPI_BMP> {
public:
    iBMP_FACTORY() : READER3_FACTORY("BMP", {"BMP"}) {}
};
class oBMP_FACTORY : public WRITER_FACTORY<BITMAPO_BMP> {
public:
    oBMP_FACTORY() : WRITER_FACTORY("BMP", {"BMP"}) {}
};

// Nothing else here names the two factories, so reading and writing each depend on their own
// object.
WAKEUP<iBMP_FACTORY, 0> bmpReaderFactory;
WAKEUP<oBMP_FACTORY, 0> bmpWriterFactory;

}  // namespace
