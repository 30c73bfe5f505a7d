#pragma once

// The bitmap font's data as read from a "font2" file: line height, spacing,
// the two picture names and 256 glyphs with their advances and texture
// rectangles; and the glyph quads cut to a clip rectangle.
//
// File (32-bit little-endian words): first glyph index (must be 0),
// reserved, cell height, spacing, space advance, colour and alpha picture
// names (string-pool indices), then 256 glyph records of 32 bytes: reserved,
// reserved, advance, visible, left u, top v, right u, bottom v.

#include <cstdint>

#include "core/runtime/referenceable.h"
#include "gui/fonts/font2.h"
#include "render/device/render_interface.h"
#include "vfs/streams/streams.h"

namespace RENDER_TEXT {

inline constexpr int kGlyphCount = 256;
inline constexpr int kGlyphRecordSize = 32;
inline constexpr unsigned char kCursorGlyph = 127;

struct FONT2_GLYPH {
    std::int32_t advance = 0;
    std::int32_t visible = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

struct FONT2_DATA : REFERENCEABLE {
    std::int32_t cellHeight = 0;
    std::int32_t spacing = 0;
    std::int32_t spaceAdvance = 0;
    CORE::STRING colourPicture;
    CORE::STRING alphaPicture;
    FONT2_GLYPH glyphs[kGlyphCount];
};

// Reads the font data; a short file or a first glyph index other than 0
// raises CORE::IOException.
GCPTR<FONT2_DATA> ReadFont2Data(VFS::ISTREAM& stream);

// The console switches r_newfonts_* (r_newfonts_nooffset is the text
// module's NoOffsetSwitch).
struct FONT2_SWITCHES {
    int noClip = 0;
    int noClipPrecise = 0;
    float clipEps = 0.001f;
    int telnet = 1;  // registered only
};
FONT2_SWITCHES& FontSwitches();

// Screen sizes of one text: horizontal factor per font pixel and line height.
struct GLYPH_SCALE {
    float xs = 0;
    float h = 0;
    float k = 0;  // fixed-size factor (0 in normal mode)
};
GLYPH_SCALE ScaleOf(const FONT2_DATA& data, int textureHeight, float size, float aspect,
                    std::int32_t fixedSize);

// Raw sizes in the font's units.
float RawHeight(const FONT2_DATA& data, int textureHeight, float size, std::int32_t fixedSize);
float RawWidth(const FONT2_DATA& data, int textureHeight, float size, const char* text, int length,
               float aspect, std::int32_t fixedSize);

// Whether a text band from top down by h may show inside the clip rectangle.
bool TextBandVisible(float top, float h, const TEXT_RECT& clip, const TEXT_STYLE& style);

// Writes the quads of the glyphs from text while room (in quads) lasts,
// moving the pen; answers the characters consumed and adds the vertices
// written to count. The cursor glyph shows while cursorOn is set.
struct GLYPH_RUN {
    const char* text = nullptr;
    int length = 0;
    VECTOR3 pen{};
    std::uint32_t colour = 0;
    GLYPH_SCALE scale;
    bool clip = true;
    bool cursorOn = false;
};
int EmitGlyphs(const FONT2_DATA& data, GLYPH_RUN& run, const TEXT_RECT& clip, RENDER::VERTEX2D* out, int room,
               int& count);

}  // namespace RENDER_TEXT
