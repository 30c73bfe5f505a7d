#pragma once

// A bitmap font rendered from an outline font file with FreeType: the 256
// character codes of the Windows-1252 page drawn into a 16 x 16 grid of
// cells, each glyph's advance and texture rectangle, and the file bytes of
// the engine's "font2" form.

#include <cstdint>
#include <string>

#include "picture.h"

namespace STARTUP_DATA {

struct ATLAS_GLYPH {
    int advance = 0;
    int visible = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct GLYPH_ATLAS {
    int cellHeight = 0;
    int spaceAdvance = 0;
    ATLAS_GLYPH glyphs[256];
    PICTURE coverage{1, 1};  // grey levels: the glyphs' alpha
};

// Renders the font at the pixel size; character 127 becomes a full-height
// bar (the text cursor). Raises std::runtime_error when FreeType cannot read
// the file.
GLYPH_ATLAS RenderAtlas(const std::string& fontFile, int pixelSize);

// The "font2" bytes: header (first glyph 0, reserved, cell height, spacing
// 0, space advance, the pool indices of the two picture names) and 256
// glyph records of 32 bytes, little-endian.
std::string Font2Bytes(const GLYPH_ATLAS& atlas, std::int32_t colourName, std::int32_t alphaName);

}  // namespace STARTUP_DATA
