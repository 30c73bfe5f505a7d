/*
 * Turns a glyph file into a single texture plus per-glyph texture corners, then measures text and
 * builds textured quads from them. Load must succeed before PutQuad is used, because PutQuad
 * indexes the widths and corners without checking the glyph number; callers get a valid number
 * from GlyphOf.
 */
#include "screen2d/fonts/bitmap_font.h"

#include "render/textures/texture_animation.h"

BITMAP_FONT::BITMAP_FONT() = default;
BITMAP_FONT::~BITMAP_FONT() = default;

bool BITMAP_FONT::Load(const std::uint8_t* data, std::size_t size) {
    GAME::GLYPH_FILE file;
    CORE::ARRAY<std::uint32_t> pixels;
    // Packing writes straight into corners, so a failure clears them. The count is set only after
    // both steps succeed, which keeps a new font unloaded on bad data.
    if (!GAME::ParseGlyphFile(data, size, file) || !GAME::PackGlyphAtlas(file, pixels, corners)) {
        corners.Clear();
        return false;
    }
    count = file.count;
    height = file.height;
    widths = file.widths;
    FRAME_PIXELS frame;
    frame.pixels = std::move(pixels);
    frame.width = frame.height = GAME::kGlyphAtlasSide;
    frame.hasAlpha = 1;
    texture = std::make_unique<TEXTURE_ANIMATION>();
    texture->AddFramePixels(frame);
    return true;
}

int BITMAP_FONT::TextWidth(const char* text) const {
    int width = 0;
    for (const char* p = text; *p; ++p) {
        const int g = GlyphOf(static_cast<unsigned char>(*p));
        if (g >= 0)
            width += widths[g];
    }
    return width;
}

void BITMAP_FONT::PutQuad(RENDER::VERTEX2D* out, int g, float x, float y, float z, std::uint32_t color,
                          const float scale[2], const float offset[2]) const {
    // Maps pixels to -1..1 with y turned upwards. With a 1024-wide screen, scale 2 / 1024 and no
    // offset, x = 512 gives 0, and y = 0 gives the top edge, 1.
    const float left = (x + offset[0]) * scale[0] - 1.0f;
    const float right = (x + static_cast<float>(widths[g]) + offset[0]) * scale[0] - 1.0f;
    const float top = 1.0f - (y + offset[1]) * scale[1];
    const float bottom = 1.0f - (y + static_cast<float>(height) + offset[1]) * scale[1];
    const auto& uv = corners[g].uv;
    const RENDER::VERTEX2D topLeft{left, top, z, color, uv[0][0], uv[0][1]};
    const RENDER::VERTEX2D topRight{right, top, z, color, uv[1][0], uv[1][1]};
    const RENDER::VERTEX2D bottomLeft{left, bottom, z, color, uv[2][0], uv[2][1]};
    const RENDER::VERTEX2D bottomRight{right, bottom, z, color, uv[3][0], uv[3][1]};
    out[0] = topLeft, out[1] = topRight, out[2] = bottomLeft;
    out[3] = topRight, out[4] = bottomRight, out[5] = bottomLeft;
}
