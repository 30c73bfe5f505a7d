/*
 * Reads and writes TGA pictures. Decoding goes strictly forward through the stream: header,
 * identification field, colour map, then values, which are converted in file order straight into
 * the frame and only afterwards flipped into left-to-right, top-down rows. The variant and the
 * amount of data left are checked before the frame is sized. Writing produces uncompressed 24-bit
 * pictures without alpha.
 */
#include "bitmaps/tga_codec.h"

#include <algorithm>
#include <cstdint>

#include "bitmaps/codec_factory.h"
#include "bitmaps/pixel_convert.h"
#include "bitmaps/stream_byte_reader.h"
#include "core/base/byte_order.h"
#include "core/runtime/wakeup.h"
#include "vfs/streams/streams.h"

using namespace BITMAPIO;

namespace {

constexpr int kHeaderSize = 18;
constexpr int kTopToBottom = 0x20;
constexpr int kRightToLeft = 0x10;

// The map flag (byte 1) and the origin (bytes 8 to 11) are left out; whether a picture has a map
// follows from imageType and mapLength.
struct TGA_HEADER {
    int idLength;
    int imageType;
    int mapFirst;
    int mapLength;
    int mapEntryBits;
    int width;
    int height;
    int depth;
    int descriptor;
};

TGA_HEADER ParseHeader(const unsigned char* h) {
    return {h[0],
            h[2],
            static_cast<int>(CORE::LoadLE16(h + 3)),
            static_cast<int>(CORE::LoadLE16(h + 5)),
            h[7],
            static_cast<int>(CORE::LoadLE16(h + 12)),
            static_cast<int>(CORE::LoadLE16(h + 14)),
            h[16],
            h[17]};
}

enum TGA_KIND { PALETTED, GREY, TRUE_COLOUR };

// Holds only for types that CheckVariant let through: 1 to 3 are plain, 9 to 11 run-length.
bool IsRunLength(int imageType) {
    return imageType >= 9;
}

// One stored value of 1 to 4 bytes as a pixel.
std::uint32_t Pixel32(const unsigned char* p) {
    return CORE::LoadLE32(p);
}
std::uint32_t Pixel24(const unsigned char* p) {
    return OpaqueRGB(p[2], p[1], p[0]);
}
// Also serves 15-bit map entries. Bit 15 is overridden, so the result is opaque whatever it holds.
std::uint32_t Pixel16(const unsigned char* p) {
    return Pixel16To32(ITF_A1R5G5B5, static_cast<std::uint16_t>(CORE::LoadLE16(p))) | 0xFF000000u;
}
// bytes must be 2, 3 or 4; a value other than 4 or 3 is read as 16-bit. One-byte values have their
// own conversions in Decode.
std::uint32_t PixelOfBytes(const unsigned char* p, int bytes) {
    return bytes == 4 ? Pixel32(p) : bytes == 3 ? Pixel24(p) : Pixel16(p);
}

// count values of valueBytes bytes each, converted and stored in file order;
// run-length packets may cross row ends, a packet running past the image is cut.
template <class CONVERT>
void DecodeValues(STREAM_BYTE_READER& in, bool runLength, int valueBytes, CONVERT convert, std::uint32_t* out,
                  long long count) {
    unsigned char value[4];
    long long done = 0;
    while (done < count) {
        long long run = count - done;
        bool repeat = false;
        if (runLength) {
            const int packet = in.Byte();
            repeat = (packet & 0x80) != 0;
            // Both kinds store the count minus one: 0x83 gives 131 - 127 = 4 repeats, 0x01 gives 2
            // raw values. The count is at least 1, so the loop advances with each packet, and the
            // minimum keeps the writes inside out.
            run = std::min<long long>(count - done, repeat ? packet - 127 : packet + 1);
        }
        if (repeat) {
            in.Bytes(value, valueBytes);
            std::fill(out + done, out + done + run, convert(value));
            done += run;
            continue;
        }
        for (long long i = 0; i < run; ++i) {
            in.Bytes(value, valueBytes);
            out[done++] = convert(value);
        }
    }
}

// Stored rows run bottom-up unless the descriptor says top-to-bottom, and
// left to right unless it says right-to-left.
void Orient(ONE_FRAME_HELPER& frame, int descriptor) {
    const int width = frame.GetWidth(), height = frame.GetHeight();
    std::uint32_t* pixels = frame.Pixels();
    if (descriptor & kRightToLeft) {
        for (int y = 0; y < height; ++y) std::reverse(pixels + y * width, pixels + (y + 1) * width);
    }
    // The frame is top-down, so bottom-up rows are swapped end for end. With an odd height the
    // middle row stays: for 3 rows only 0 and 2 change places.
    if (!(descriptor & kTopToBottom)) {
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(pixels + y * width, pixels + (y + 1) * width, pixels + (height - 1 - y) * width);
    }
}

// Rounds up, so 15-bit entries take 2 bytes.
int MapEntryBytes(const TGA_HEADER& header) {
    return (header.mapEntryBits + 7) / 8;
}

// The colour map as a table of first + length + 1 entries; the entries
// before the first index stay 0 (transparent black).
CORE::ARRAY<std::uint32_t> ReadPalette(STREAM_BYTE_READER& in, const TGA_HEADER& header, const char* name) {
    if (header.mapLength == 0)
        RaiseBmpLoading("%s: invalid paletted TGA file", name);
    const int bits = header.mapEntryBits;
    if (bits != 15 && bits != 16 && bits != 24 && bits != 32)
        RaiseBmpLoading("%s: invalid TGA palette format", name);
    const int entryBytes = MapEntryBytes(header);
    // The two 16-bit fields bound this at 131071 entries, whatever the file claims. First 16 and
    // length 2 give indices 0 to 18.
    CORE::ARRAY<std::uint32_t> palette(header.mapFirst + header.mapLength + 1);
    std::fill(palette.begin(), palette.end(), 0u);
    unsigned char entry[4];
    for (int i = 0; i < header.mapLength; ++i) {
        in.Bytes(entry, entryBytes);
        palette[header.mapFirst + i] = PixelOfBytes(entry, entryBytes);
    }
    return palette;
}

// The decoder a header asks for; unsupported variants are refused.
TGA_KIND CheckVariant(const TGA_HEADER& header, const char* name) {
    // What remains is the alpha bit count and the two top bits, so for 8, 16 and 24 bits a set top
    // bit is refused too.
    const int rest = header.descriptor & ~(kTopToBottom | kRightToLeft);
    const int type = header.imageType;
    TGA_KIND kind = TRUE_COLOUR;
    switch (header.depth) {
        case 8:
            if (rest != 0 && rest != 1 && rest != 8)
                RaiseBmpLoading("%s: unsupported paletted/grayscale TGA file", name);
            if (type == 1 || type == 9)
                kind = PALETTED;
            else if (type == 3 || type == 11)
                kind = GREY;
            else
                RaiseBmpLoading("%s: unsupported TGA image type", name);
            break;
        case 16:
            if (rest != 0 && rest != 1)
                RaiseBmpLoading("%s: unsupported high color TGA file", name);
            if (type != 2 && type != 10)
                RaiseBmpLoading("%s: invalid high color TGA image type", name);
            break;
        case 24:
            if (rest != 0)
                RaiseBmpLoading("%s: unsupported true color TGA file", name);
            if (type != 2 && type != 10)
                RaiseBmpLoading("%s: invalid true color (24 bit) TGA image type", name);
            break;
        // The descriptor is not looked at here: the fourth byte becomes alpha whatever bit count
        // is given.
        case 32:
            if (type != 2 && type != 10)
                RaiseBmpLoading("%s: invalid true color (32 bit) TGA image type", name);
            break;
        default:
            RaiseBmpLoading("%s: unsupported TGA file color depth (%d)", name, header.depth);
    }
    return kind;
}

}  // namespace

void BITMAPI_TGA::Decode(VFS::ISTREAM& stream, ONE_FRAME_HELPER& frame) {
    const char* name = name_.c_str();
    unsigned char bytes[kHeaderSize];
    stream.ReadExactly(bytes, kHeaderSize);
    const TGA_HEADER header = ParseHeader(bytes);
    const TGA_KIND kind = CheckVariant(header, name);
    const int type = header.imageType;

    STREAM_BYTE_READER in(stream);
    in.Skip(header.idLength);
    // The map must be consumed even when it is not used, or the values would be read from the
    // wrong place.
    CORE::ARRAY<std::uint32_t> palette;
    if (kind == PALETTED)
        palette = ReadPalette(in, header, name);
    else
        in.Skip(static_cast<long long>(header.mapLength) * MapEntryBytes(header));

    const int valueBytes = header.depth / 8;
    // 65535 * 65535 does not fit a 32-bit int, hence the wider type.
    const long long count = static_cast<long long>(header.width) * header.height;
    // A run-length packet of 1 + valueBytes bytes gives at most 128 values.
    const long long leastData =
        IsRunLength(type) ? (count + 127) / 128 * (1 + valueBytes) : count * valueBytes;
    // Done before SizeFrame, so a few bytes claiming a huge picture are refused without sizing the
    // frame for it. For run-length data it is only a lower bound: 300 values of 3 bytes need 3
    // packets, at least 12 bytes. A file that passes can still run out while decoding.
    RequireBytes(stream, in.Position(), leastData);
    SizeFrame(frame, header.width, header.height);

    std::uint32_t* out = frame.Pixels();
    if (kind == PALETTED) {
        DecodeValues(
            in, IsRunLength(type), 1,
            [&](const unsigned char* p) { return PaletteEntry(palette, *p, name_); }, out, count);
    } else if (kind == GREY) {
        DecodeValues(
            in, IsRunLength(type), 1, [](const unsigned char* p) { return OpaqueGrey(*p); }, out, count);
    } else {
        DecodeValues(
            in, IsRunLength(type), valueBytes,
            [valueBytes](const unsigned char* p) { return PixelOfBytes(p, valueBytes); }, out, count);
    }
    // Last, because packets may cross rows and so need the file order while decoding.
    Orient(frame, header.descriptor);
}

void BITMAPO_TGA::Write(const GCPTR<VFS::OSTREAM>& stream, int width, int height,
                        const PIXEL_BUFFER& pixels) {
    RequireWholeImage(*stream, width, height, pixels);
    if (width > 0xFFFF || height > 0xFFFF)
        RaiseBmpLoading("%s: a %dx%d image does not fit a TGA file", stream->GetFullName().c_str(), width,
                        height);
    CORE::ARRAY<unsigned char> file(kHeaderSize + 3 * width * height);
    unsigned char* p = file.data();
    // The zeros stand for no identification field, no map, origin 0 and descriptor 0, which means
    // bottom-up and left to right. The row loop therefore starts at the last row.
    std::fill(p, p + kHeaderSize, 0);
    p[2] = 2;
    CORE::StoreLE16(p + 12, static_cast<std::uint32_t>(width));
    CORE::StoreLE16(p + 14, static_cast<std::uint32_t>(height));
    p[16] = 24;
    p += kHeaderSize;
    for (int y = height - 1; y >= 0; --y) {
        const std::uint32_t* row = pixels.Pixels() + static_cast<long long>(y) * width;
        for (int x = 0; x < width; ++x) {
            *p++ = static_cast<unsigned char>(row[x]);
            *p++ = static_cast<unsigned char>(row[x] >> 8);
            *p++ = static_cast<unsigned char>(row[x] >> 16);
        }
    }
    stream->Write(file.data(), file.Count());
}

namespace {

class iTGA_FACTORY : public READER3_FACTORY<BITMAPI_TGA> {
public:
    iTGA_FACTORY() : READER3_FACTORY("TGA", {"TGA"}) {}
};
class oTGA_FACTORY : public WRITER_FACTORY<BITMAPO_TGA> {
public:
    oTGA_FACTORY() : WRITER_FACTORY("TGA", {"TGA"}) {}
};

WAKEUP<iTGA_FACTORY, 0> tgaReaderFactory;
WAKEUP<oTGA_FACTORY, 0> tgaWriterFactory;

}  // namespace
