/*
 * Decodes a font file into glyph data, measures text with it and writes clipped glyph quads.
 * ReadFont2Data checks and patches the glyph table once, so the later steps index it by character
 * code without further tests. ScaleOf is the common base of measuring and drawing, which keeps
 * text widths in step with the pen movement in EmitGlyphs. TextBandVisible judges a whole line,
 * while Inside, Outside and Cut treat single quads.
 */
#include "gui/fonts/font2_data.h"

#include <algorithm>
#include <cstring>

#include "core/runtime/exception.h"

namespace RENDER_TEXT {

namespace {

std::int32_t ReadInt(VFS::ISTREAM& stream) {
    unsigned char bytes[4];
    stream.ReadExactly(bytes, 4);
    // Assembled byte by byte, so the host's byte order does not matter. The top byte is made
    // unsigned before the shift because a value of 128 or more would not fit a signed int; four
    // bytes of 255 give -1.
    return static_cast<std::int32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16 |
                                     static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::int32_t IntAt(const unsigned char* p) {
    return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24);
}

float FloatAt(const unsigned char* p) {
    const std::int32_t bits = IntAt(p);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// No glyph of a real font is wider than a texture: an advance or a spacing
// beyond that is a damaged file, refused before any width is summed.
constexpr std::int32_t kMaxGlyphWidth = 1 << 16;

bool Real(std::int32_t width) {
    return width >= -kMaxGlyphWidth && width <= kMaxGlyphWidth;
}

void CheckWidths(VFS::ISTREAM& stream, const FONT2_DATA& data) {
    bool real = Real(data.spacing);
    for (const FONT2_GLYPH& glyph : data.glyphs) real = real && Real(glyph.advance);
    if (!real) {
        CORE::STRING message = stream.GetFullName();
        message += ": font glyph widths outside the size of any texture";
        OXLIN_THROW(CORE::IOException(message));
    }
}

// A glyph's step in font pixels, summed without overflow.
std::int64_t Step(const FONT2_DATA& data, const FONT2_GLYPH& glyph) {
    return static_cast<std::int64_t>(glyph.advance) + data.spacing;
}

}  // namespace

GCPTR<FONT2_DATA> ReadFont2Data(VFS::ISTREAM& stream) {
    GCPTR<FONT2_DATA> data(new FONT2_DATA);
    const std::int32_t firstGlyph = ReadInt(stream);
    if (firstGlyph != 0) {
        CORE::STRING message = stream.GetFullName();
        message += ": font glyphs do not start at 0";
        OXLIN_THROW(CORE::IOException(message));
    }
    // The reserved word is read only to move the stream on to the cell height.
    ReadInt(stream);
    data->cellHeight = ReadInt(stream);
    data->spacing = ReadInt(stream);
    data->spaceAdvance = ReadInt(stream);
    data->colourPicture = stream.ReadPoolString(ReadInt(stream));
    data->alphaPicture = stream.ReadPoolString(ReadInt(stream));
    unsigned char block[kGlyphCount * kGlyphRecordSize];
    stream.ReadExactly(block, sizeof block);
    for (int i = 0; i < kGlyphCount; ++i) {
        const unsigned char* record = block + i * kGlyphRecordSize;
        FONT2_GLYPH& glyph = data->glyphs[i];
        glyph.advance = IntAt(record + 8);
        glyph.visible = IntAt(record + 12);
        glyph.u0 = FloatAt(record + 16);
        glyph.v0 = FloatAt(record + 20);
        glyph.u1 = FloatAt(record + 24);
        glyph.v1 = FloatAt(record + 28);
    }
    // The header's space advance replaces the one in the glyph record. Both patches precede
    // CheckWidths, so the values actually used are the ones checked.
    data->glyphs[static_cast<unsigned char>(' ')].advance = data->spaceAdvance;
    // A font without a usable cursor glyph borrows glyph 255, picture and advance alike.
    if (data->glyphs[kCursorGlyph].advance <= 0)
        data->glyphs[kCursorGlyph] = data->glyphs[255];
    CheckWidths(stream, *data);
    return data;
}

FONT2_SWITCHES& FontSwitches() {
    static FONT2_SWITCHES switches;
    return switches;
}

GLYPH_SCALE ScaleOf(const FONT2_DATA& data, int textureHeight, float size, float aspect,
                    std::int32_t fixedSize) {
    const VECTOR3 pixel = PixelScale();
    GLYPH_SCALE scale;
    // Fixed-size text does not depend on the resolution, as pixel.y cancels out. With texture
    // height 257, cell height 32 and size 1, h is 32 / 256 = 0.125 on any screen. A texture height
    // of 0 or 1, as before the picture is read, falls back to normal scaling and avoids a division
    // by zero.
    if (fixedSize && textureHeight > 1) {
        scale.k = size / (static_cast<float>(textureHeight - 1) * pixel.y);
        scale.xs = aspect * pixel.y * scale.k;
        scale.h = static_cast<float>(data.cellHeight) * pixel.y * scale.k;
    } else {
        scale.xs = pixel.x * size;
        scale.h = static_cast<float>(data.cellHeight) * pixel.y * size;
    }
    return scale;
}

float RawHeight(const FONT2_DATA& data, int textureHeight, float size, std::int32_t fixedSize) {
    const GLYPH_SCALE scale = ScaleOf(data, textureHeight, size, 0.0f, fixedSize);
    return static_cast<float>(data.cellHeight) * (scale.k != 0 ? scale.k : size);
}

float RawWidth(const FONT2_DATA& data, int textureHeight, float size, const char* text, int length,
               float aspect, std::int32_t fixedSize) {
    double sum = 0;
    for (int i = 0; i < length && text[i]; ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        // The cursor has no width here, just as it does not move the pen in EmitGlyphs.
        if (code != kCursorGlyph)
            sum += static_cast<double>(Step(data, data.glyphs[code]));
    }
    const GLYPH_SCALE scale = ScaleOf(data, textureHeight, size, aspect, fixedSize);
    const auto total = static_cast<float>(sum);
    if (scale.k == 0)
        return total * size;
    // Dividing by pixel.x cancels the factor that GetWidth applies, so the final width equals
    // total times the xs used for drawing.
    const VECTOR3 pixel = PixelScale();
    return total * scale.k * aspect * pixel.y / pixel.x;
}

bool TextBandVisible(float top, float h, const TEXT_RECT& clip, const TEXT_STYLE& style) {
    const FONT2_SWITCHES& s = FontSwitches();
    if (!style.clip || s.noClip)
        return true;
    const float bottom = top - h;
    if (top <= clip.top + s.clipEps && bottom >= clip.bottom - s.clipEps)
        return true;
    // Accepts a partly visible line unless r_newfonts_noclip_precise is set. With clip from 0.5
    // down to 0, a line from 0.6 to 0.4 passes here and its quads are cut later.
    return !s.noClipPrecise && bottom < clip.top && top > clip.bottom;
}

namespace {

struct QUAD {
    float x0, y0, x1, y1, u0, v0, u1, v1;
};

// The tolerance keeps rounding errors at the border from causing needless cuts.
bool Inside(const QUAD& q, const TEXT_RECT& clip, float eps) {
    return clip.left - eps <= q.x0 && q.x1 <= clip.right + eps && q.y0 <= clip.top + eps &&
           q.y1 >= clip.bottom - eps;
}

bool Outside(const QUAD& q, const TEXT_RECT& clip) {
    return q.x1 <= clip.left || q.x0 >= clip.right || q.y1 >= clip.top || q.y0 <= clip.bottom;
}

// Cuts the quad to the clip rectangle, moving the texture coordinates in
// proportion: left, right, top, bottom.
void Cut(QUAD& q, const TEXT_RECT& clip) {
    // Texture coordinates move before the edge does, since the ratio needs the old width. A quad
    // from x 0 to 0.1 with u 0 to 0.5, cut at 0.02, gets u0 = 0.5 * 0.02 / 0.1 = 0.1. Outside has
    // already rejected quads that merely touch, so a quad being cut crosses that edge and the
    // divisor is not zero.
    if (q.x0 < clip.left) {
        q.u0 += (q.u1 - q.u0) * (clip.left - q.x0) / (q.x1 - q.x0);
        q.x0 = clip.left;
    }
    if (q.x1 > clip.right) {
        q.u1 -= (q.u1 - q.u0) * (q.x1 - clip.right) / (q.x1 - q.x0);
        q.x1 = clip.right;
    }
    if (q.y0 > clip.top) {
        q.v0 += (q.v1 - q.v0) * (q.y0 - clip.top) / (q.y0 - q.y1);
        q.y0 = clip.top;
    }
    if (q.y1 < clip.bottom) {
        q.v1 -= (q.v1 - q.v0) * (clip.bottom - q.y1) / (q.y0 - q.y1);
        q.y1 = clip.bottom;
    }
}

// Two triangles without shared vertices, as the buffer is a plain triangle list; hence six
// vertices per quad.
void Put(const QUAD& q, float z, std::uint32_t colour, RENDER::VERTEX2D* out) {
    out[0] = {q.x0, q.y0, z, colour, q.u0, q.v0};
    out[1] = {q.x1, q.y0, z, colour, q.u1, q.v0};
    out[2] = {q.x0, q.y1, z, colour, q.u0, q.v1};
    out[3] = {q.x1, q.y0, z, colour, q.u1, q.v0};
    out[4] = {q.x1, q.y1, z, colour, q.u1, q.v1};
    out[5] = {q.x0, q.y1, z, colour, q.u0, q.v1};
}

}  // namespace

int EmitGlyphs(const FONT2_DATA& data, GLYPH_RUN& run, const TEXT_RECT& clip, RENDER::VERTEX2D* out, int room,
               int& count) {
    const FONT2_SWITCHES& s = FontSwitches();
    int used = 0;
    // Only quads written use up room; spaces and clipped glyphs are consumed for free, so used may
    // exceed the number of quads.
    for (; used < run.length && run.text[used] && room > 0; ++used) {
        const auto code = static_cast<unsigned char>(run.text[used]);
        const FONT2_GLYPH& glyph = data.glyphs[code];
        const bool cursor = code == kCursorGlyph;
        const float w = static_cast<float>(glyph.advance) * run.scale.xs;
        const bool drawn = glyph.visible != 0 && code != ' ' && (!cursor || run.cursorOn);
        if (drawn) {
            QUAD q;
            // The cursor is centred on the pen, between two characters, and is exempt from
            // clipping below.
            q.x0 = cursor ? run.pen.x - w / 2 : run.pen.x;
            q.x1 = q.x0 + w;
            q.y0 = run.pen.y;
            q.y1 = run.pen.y - run.scale.h;
            q.u0 = glyph.u0;
            q.v0 = glyph.v0;
            q.u1 = glyph.u1;
            q.v1 = glyph.v1;
            bool keep = true;
            if (run.clip && !s.noClip && !cursor && !Inside(q, clip, s.clipEps)) {
                // With noClipPrecise a glyph that is not fully inside is dropped whole instead of
                // being cut.
                keep = !s.noClipPrecise && !Outside(q, clip);
                if (keep)
                    Cut(q, clip);
            }
            if (keep) {
                Put(q, run.pen.z, run.colour, out + count);
                count += 6;
                --room;
            }
        }
        // Hidden and clipped glyphs still advance the pen, so the rest of the line keeps its
        // place.
        if (!cursor)
            run.pen.x += static_cast<float>(Step(data, glyph)) * run.scale.xs;
    }
    return used;
}

}  // namespace RENDER_TEXT
