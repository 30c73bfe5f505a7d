/*
 * Draws a font into one grid picture and serialises its metrics. RenderAtlas goes through the
 * codes twice: the first pass measures advances, which fix the cell and picture size, and the
 * second draws each glyph and records its texture rectangle. Font2Bytes then writes those metrics
 * but not the pixels, which the caller stores separately from the coverage picture.
 */
#include "glyph_atlas.h"

#include "freetype_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace STARTUP_DATA {

namespace {

constexpr int kCursorCode = 127;

// Windows-1252 codes 128..159 as Unicode code points (0: none).
constexpr std::uint32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Returns 0 for codes that have no character to draw, which callers skip. Codes 160-255 equal
// their Unicode values, so only 128-159 need the table: 128 gives 0x20AC.
std::uint32_t CodePoint(int code) {
    if (code < 32 || code == kCursorCode)
        return 0;
    if (code >= 128 && code < 160)
        return kHighControls[code - 128];
    return static_cast<std::uint32_t>(code);
}

// An exact power is kept: 224 gives 256, and 256 stays 256.
int NextPowerOfTwo(int value) {
    int p = 1;
    while (p < value) p *= 2;
    return p;
}

// Copies the rendered glyph into its cell, clipped to the cell.
void Blit(const FT_GlyphSlot slot, PICTURE& out, int cellX, int cellY, int cellWidth, int cellHeight,
          int ascender) {
    const FT_Bitmap& bitmap = slot->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        // bitmap_top counts up from the baseline while y counts down from the cell's top: with
        // ascender 12 and bitmap_top 9, the first row lands at y = 3.
        const int y = ascender - slot->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= cellHeight)
            continue;
        for (unsigned column = 0; column < bitmap.width; ++column) {
            const int x = slot->bitmap_left + static_cast<int>(column);
            if (x < 0 || x >= cellWidth)
                continue;
            // Rows are pitch bytes apart, which can be more than the width.
            const int level = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
            out.At(cellX + x, cellY + y) = Grey(level);
        }
    }
}

void PutWord(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutFloat(std::string& out, float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, 4);
    PutWord(out, bits);
}

}  // namespace

GLYPH_ATLAS RenderAtlas(const std::string& fontFile, int pixelSize) {
    FACE face(fontFile, pixelSize);
    GLYPH_ATLAS atlas;
    // FreeType gives these in 1/64 pixel; adding 63 rounds up, so 705 (11.02 pixels) gives 12 and
    // no row is cut. The descender is negative below the baseline, hence the sign change.
    const int ascender = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    const int descender = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    atlas.cellHeight = ascender + descender;

    int widest = 1;
    for (int code = 0; code < 256; ++code) {
        const std::uint32_t cp = CodePoint(code);
        if (cp && face.Render(cp)) {
            // Adding 32 rounds to the nearest pixel: 418 / 64 = 6.53 gives 7.
            atlas.glyphs[code].advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
            widest = std::max(widest, atlas.glyphs[code].advance);
        }
    }
    atlas.glyphs[kCursorCode].advance = std::max(1, pixelSize / 8);
    const int cellWidth = widest + 1;  // a free column between cells
    const int cellHeight = atlas.cellHeight + 1;
    // Sixteen cells of 14 pixels need 224, so the picture is 256 wide and the rest stays black.
    const int width = NextPowerOfTwo(16 * cellWidth), height = NextPowerOfTwo(16 * cellHeight);
    atlas.coverage = PICTURE(width, height, Grey(0));

    for (int code = 0; code < 256; ++code) {
        ATLAS_GLYPH& glyph = atlas.glyphs[code];
        // Code 65 lies in column 1, row 4.
        const int x = (code % 16) * cellWidth, y = (code / 16) * cellHeight;
        if (code == kCursorCode) {
            for (int row = 0; row < atlas.cellHeight; ++row)
                for (int column = 0; column < glyph.advance; ++column)
                    atlas.coverage.At(x + column, y + row) = Grey(255);
            glyph.visible = 1;
        } else if (glyph.advance > 0 && face.Render(CodePoint(code))) {
            // Clips to the advance, not the cell width, because the texture rectangle below covers
            // just the advance. The glyph slot is reused by the next Render, so it is copied at
            // once.
            Blit(face->glyph, atlas.coverage, x, y, glyph.advance, atlas.cellHeight, ascender);
            // A space has an advance but no bitmap rows, so it moves the text on without being
            // drawn.
            glyph.visible = face->glyph->bitmap.rows > 0 ? 1 : 0;
        }
        // Codes without a glyph get a rectangle too, of zero width since their advance is 0.
        glyph.u0 = static_cast<float>(x) / static_cast<float>(width);
        glyph.v0 = static_cast<float>(y) / static_cast<float>(height);
        glyph.u1 = static_cast<float>(x + glyph.advance) / static_cast<float>(width);
        glyph.v1 = static_cast<float>(y + atlas.cellHeight) / static_cast<float>(height);
    }
    atlas.spaceAdvance = atlas.glyphs[static_cast<unsigned char>(' ')].advance;
    return atlas;
}

// Seven header words and 256 records of eight words make 28 + 8192 = 8220 bytes. The order of the
// writes is the file layout.
std::string Font2Bytes(const GLYPH_ATLAS& atlas, std::int32_t colourName, std::int32_t alphaName) {
    std::string out;
    for (std::int32_t word : {0, 0, atlas.cellHeight, 0, atlas.spaceAdvance, colourName, alphaName})
        PutWord(out, static_cast<std::uint32_t>(word));
    for (const ATLAS_GLYPH& glyph : atlas.glyphs) {
        PutWord(out, 0);
        PutWord(out, 0);
        PutWord(out, static_cast<std::uint32_t>(glyph.advance));
        PutWord(out, static_cast<std::uint32_t>(glyph.visible));
        for (float f : {glyph.u0, glyph.v0, glyph.u1, glyph.v1}) PutFloat(out, f);
    }
    return out;
}

}  // namespace STARTUP_DATA
