#pragma once

// A bitmap font drawn from a texture: the glyph file's advance widths and
// line height with the glyphs packed into one 256 x 256 texture. The font
// table and the render screen manager draw their texts with it.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/containers/array.h"
#include "render/device/render_interface.h"
#include "screen2d/fonts/glyph_file.h"

class TEXTURE_ANIMATION;

struct BITMAP_FONT {
    int count = 0;
    int height = 0;
    CORE::ARRAY<int> widths;
    CORE::ARRAY<GAME::GLYPH_CORNERS> corners;
    std::unique_ptr<TEXTURE_ANIMATION> texture;

    BITMAP_FONT();
    ~BITMAP_FONT();

    // Parses the glyph file and makes the texture; false (the font stays
    // empty) when the file does not hold its counts or the glyphs do not fit
    // the texture.
    bool Load(const std::uint8_t* data, std::size_t size);
    bool IsLoaded() const { return count > 0; }
    // The glyph of a character, -1 when the font has none.
    int GlyphOf(unsigned char c) const { return c >= 32 && c - 32 < count ? c - 32 : -1; }
    // The sum of the advances of the characters that have glyphs.
    int TextWidth(const char* text) const;
    // The quad of glyph g with its top-left corner at pixel (x, y), in
    // normalised screen coordinates (scale: 2 / screen size; offset: the
    // renderer's pixel centre), as two triangles (top-left, top-right,
    // bottom-left), (top-right, bottom-right, bottom-left).
    void PutQuad(RENDER::VERTEX2D* out, int g, float x, float y, float z, std::uint32_t color,
                 const float scale[2], const float offset[2]) const;
};
