/*
 * Unpacks S3TC blocks into 32-bit pixels in software. DecodeS3TCToARGB checks the sizes and sizes
 * the output, then DecodeS3TCBlocks walks the blocks in step with the source. Each block builds
 * its small colour and alpha tables, looks up sixteen pixels and copies out those that lie inside
 * the image. DecodeS3TCBlocks itself checks no sizes, so a direct caller must supply buffers that
 * are large enough.
 */
#include "bitmaps/s3tc.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "core/base/byte_order.h"

namespace {

// 5-6-5 to 8-8-8. Blue fills its low bits from the top two of its five only,
// so the largest blue is 251.
void Expand565(std::uint32_t c, std::uint32_t rgb[3]) {
    const std::uint32_t r5 = c >> 11, g6 = (c >> 5) & 0x3F, b5 = c & 0x1F;
    // The top bits are repeated in the low ones so that the range reaches its end: red 31 gives
    // 248 | 7 = 255, red 16 gives 128 | 4 = 132.
    rgb[0] = (r5 << 3) | (r5 >> 2);
    rgb[1] = (g6 << 2) | (g6 >> 4);
    rgb[2] = (b5 << 3) | (b5 >> 3);
}

std::uint32_t PackRGB(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return 0xFF000000u | r << 16 | g << 8 | b;
}

// The 16 explicit or interpolated alphas of a block, shifted to the top byte.
void DecodeBlockAlphas(S3TC_KIND kind, const unsigned char* alphaPart, std::uint32_t out[16]) {
    if (kind == S3TC_KIND::DXT3) {
        for (int row = 0; row < 4; ++row) {
            const std::uint32_t word = CORE::LoadLE16(alphaPart + 2 * row);
            // Four bits per pixel, the leftmost pixel lowest. Times 17 spreads 0 to 15 over 0 to
            // 255: 8 becomes 136.
            for (int column = 0; column < 4; ++column)
                out[4 * row + column] = ((word >> (4 * column)) & 0xF) * 17 << 24;
        }
        return;
    }
    std::uint32_t table[8];
    DecodeDXT5AlphaPalette(alphaPart, table);
    // The sixteen 3-bit indices fill 48 bits. Eight of them take exactly three bytes, so each half
    // fits a 32-bit value and no index straddles the two. The halves start at bytes 2 and 5, after
    // the two end alphas.
    for (int half = 0; half < 2; ++half) {
        const unsigned char* bits = alphaPart + 2 + 3 * half;
        const std::uint32_t indices = bits[0] | bits[1] << 8 | bits[2] << 16;
        for (int k = 0; k < 8; ++k) out[8 * half + k] = table[(indices >> (3 * k)) & 7] << 24;
    }
}

void DecodeBlock(S3TC_KIND kind, const unsigned char* block, std::uint32_t* destination, int pitch, int rows,
                 int columns) {
    std::uint32_t pixels[16];
    const unsigned char* colorPart = block;
    if (kind == S3TC_KIND::DXT1) {
        // The colours are OR-ed in below, so the array must start at zero; for the other kinds
        // only the alpha byte is filled by then.
        std::fill(std::begin(pixels), std::end(pixels), 0);
    } else {
        DecodeBlockAlphas(kind, block, pixels);
        colorPart = block + 8;
    }
    std::uint32_t colors[4];
    DecodeS3TCColorPalette(colorPart, colors);
    // DXT1 keeps the table's opaque alpha; DXT3 and DXT5 replace it.
    const std::uint32_t colorMask = kind == S3TC_KIND::DXT1 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    // Each row has one index byte with two bits per pixel, the leftmost pixel lowest. Pixel 6 is
    // row 1, column 2: byte 5 of the colour part, shifted right by 4.
    for (int i = 0; i < 16; ++i) pixels[i] |= colors[(colorPart[4 + i / 4] >> (2 * (i % 4))) & 3] & colorMask;
    // The block is always decoded whole, but only the part inside the image is copied, so edge
    // blocks do not write past a row or the last line.
    for (int row = 0; row < rows; ++row)
        std::memcpy(destination + static_cast<std::ptrdiff_t>(row) * pitch, pixels + 4 * row,
                    static_cast<std::size_t>(columns) * 4);
}

}  // namespace

S3TC_KIND S3TCKindOf(ITF code) {
    if (code == S3TC_DXT3_A8R8G8B8)
        return S3TC_KIND::DXT3;
    if (code == S3TC_DXT5_A8R8G8B8)
        return S3TC_KIND::DXT5;
    return S3TC_KIND::DXT1;
}

int S3TCBlockBytes(S3TC_KIND kind) {
    return kind == S3TC_KIND::DXT1 ? 8 : 16;
}

int S3TCDataSize(S3TC_KIND kind, int width, int height) {
    if (width < 0 || height < 0)
        return -1;
    // Partial blocks count as whole ones: 5 x 5 pixels need 2 x 2 blocks, 32 bytes of DXT1.
    const long long blocks =
        (static_cast<long long>(width) + 3) / 4 * ((static_cast<long long>(height) + 3) / 4);
    const long long bytes = blocks * S3TCBlockBytes(kind);
    // The decoded size is limited as well, because DecodeS3TCToARGB computes it in int.
    const long long pixelBytes = static_cast<long long>(width) * height * 4;
    if (bytes > INT_MAX || pixelBytes > INT_MAX)
        return -1;
    return static_cast<int>(bytes);
}

ITF S3TCDecodedFormat(ITF code) {
    // DXT1 pixels are decoded with a constant alpha, so the format without alpha describes them.
    return S3TCKindOf(code) == S3TC_KIND::DXT1 ? ITF_X8R8G8B8 : ITF_A8R8G8B8;
}

bool DecodeS3TCToARGB(int width, int height, ITF code, const void* source, int sourceSize,
                      CORE::ARRAY<unsigned char>& destination) {
    const S3TC_KIND kind = S3TCKindOf(code);
    const int needed = S3TCDataSize(kind, width, height);
    // Tested before the resize, which is what leaves the destination alone on failure. An image
    // with a zero side needs 0 bytes and succeeds with an empty result.
    if (needed < 0 || sourceSize < needed)
        return false;
    destination.Resize(width * height * 4);
    DecodeS3TCBlocks(kind, width, height, static_cast<const unsigned char*>(source),
                     reinterpret_cast<std::uint32_t*>(destination.data()));
    return true;
}

void DecodeS3TCBlocks(S3TC_KIND kind, int width, int height, const unsigned char* source,
                      std::uint32_t* destination) {
    const int blockBytes = S3TCBlockBytes(kind);
    for (int y = 0; y < height; y += 4) {
        // At the lower and right edges fewer than four lines or columns remain: with width 6 the
        // second block supplies two columns.
        const int rows = std::min(4, height - y);
        for (int x = 0; x < width; x += 4) {
            DecodeBlock(kind, source, destination + static_cast<std::ptrdiff_t>(y) * width + x, width, rows,
                        std::min(4, width - x));
            // Moves by a whole block even when part of it was cut off; block rows follow one
            // another without padding.
            source += blockBytes;
        }
    }
}

void DecodeS3TCColorPalette(const unsigned char* colorPart, std::uint32_t colors[4]) {
    const std::uint32_t c0 = CORE::LoadLE16(colorPart), c1 = CORE::LoadLE16(colorPart + 2);
    std::uint32_t a[3], b[3];
    Expand565(c0, a);
    Expand565(c1, b);
    colors[0] = PackRGB(a[0], a[1], a[2]);
    colors[1] = PackRGB(b[0], b[1], b[2]);
    // The raw 5-6-5 values are compared, not the expanded colours; equal values take the second
    // branch.
    if (c0 > c1) {
        std::uint32_t third[3], twoThirds[3];
        for (int i = 0; i < 3; ++i) {
            // Adding 1 before the division rounds to the nearest: 255 and 0 give 170 here and 85
            // below.
            third[i] = (2 * a[i] + b[i] + 1) / 3;
            twoThirds[i] = (a[i] + 2 * b[i] + 1) / 3;
        }
        colors[2] = PackRGB(third[0], third[1], third[2]);
        colors[3] = PackRGB(twoThirds[0], twoThirds[1], twoThirds[2]);
    } else {
        colors[2] = PackRGB((a[0] + b[0]) / 2, (a[1] + b[1]) / 2, (a[2] + b[2]) / 2);
        colors[3] = PackRGB(255, 0, 255);
    }
}

// The values stay in the range 0 to 255; DecodeBlockAlphas moves them to the top byte.
void DecodeDXT5AlphaPalette(const unsigned char* alphaPart, std::uint32_t alphas[8]) {
    const std::uint32_t a0 = alphaPart[0], a1 = alphaPart[1];
    alphas[0] = a0;
    alphas[1] = a1;
    if (a0 > a1) {
        // Six steps between the ends, rounded to the nearest: 255 and 0 give 219 for the first and
        // 36 for the last.
        for (std::uint32_t i = 1; i <= 6; ++i) alphas[1 + i] = ((7 - i) * a0 + i * a1 + 3) / 7;
    } else {
        // Only four steps, which frees two entries for exact 0 and 255. Ends 0 and 100 give 20,
        // 40, 60 and 80.
        for (std::uint32_t i = 1; i <= 4; ++i) alphas[1 + i] = ((5 - i) * a0 + i * a1 + 2) / 5;
        alphas[6] = 0;
        alphas[7] = 255;
    }
}
