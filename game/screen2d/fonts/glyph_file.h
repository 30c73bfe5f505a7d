#pragma once

// Bitmap glyph files ("*.fnp" and the font table's fonts), little-endian:
// uint16 glyph count N, uint16 line height H, N uint16 advance widths (glyph
// i is character 32 + i), then each glyph's width x H bytes row by row, a
// non-zero byte being ink. The reader checks every count and size against
// the bytes there; the atlas packer places the glyphs in a square texture.

#include <cstddef>
#include <cstdint>

#include "core/containers/array.h"

namespace GAME {

struct GLYPH_FILE {
    int count = 0;
    int height = 0;
    CORE::ARRAY<int> widths;
    // Where each glyph's pixels start in `pixels`.
    CORE::ARRAY<int> offsets;
    const std::uint8_t* pixels = nullptr;

    // The ink byte of glyph g at (x, y).
    bool Ink(int g, int x, int y) const { return pixels[offsets[g] + y * widths[g] + x] != 0; }
    // The glyph of an 8-bit character, or -1.
    int GlyphOf(unsigned char c) const { return c >= 32 && c - 32 < count ? c - 32 : -1; }
};

// False (and out empty) when the header, the widths or the pixels do not fit
// the size. The result points into data.
bool ParseGlyphFile(const std::uint8_t* data, std::size_t size, GLYPH_FILE& out);

// Corners of a glyph in the atlas, top-left, top-right, bottom-left,
// bottom-right, (u, v) each.
struct GLYPH_CORNERS {
    float uv[4][2];
};

constexpr int kGlyphAtlasSide = 256;

// Packs the glyphs left to right in rows of the line height into a side x side
// image of 32-bit pixels (0xFFFFFFFF ink, 0x00FFFFFF else). False when a glyph
// is wider than the image or the rows pass its bottom.
bool PackGlyphAtlas(const GLYPH_FILE& file, CORE::ARRAY<std::uint32_t>& pixels,
                    CORE::ARRAY<GLYPH_CORNERS>& corners, int side = kGlyphAtlasSide);

}  // namespace GAME
