/*
 * Turns a font file into a compact bitmap font for codes 32 to 127. RenderGlyphFile draws each
 * glyph into a cell of common height and its own width, then writes count, height, all widths and
 * all pixels; ParseGlyphSource reads a font name and pixel size from text.
 */
#include "glyph_font.h"

#include "startup_data/freetype_face.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace VEXDATA {

namespace {

using STARTUP_DATA::FACE;

constexpr int kFirst = 32;
constexpr int kCount = 96;
// The last of the 96 codes, 127, has no printable character and holds a solid cursor bar instead.
constexpr int kCursor = 127;

void Put16(std::string& out, int value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

std::string RenderGlyphFile(const std::string& fontFile, int pixelSize) {
    FACE face(fontFile, pixelSize);
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int height = static_cast<int>((face->size->metrics.ascender - face->size->metrics.descender) >> 6);
    std::vector<int> widths(kCount);
    std::vector<std::vector<unsigned char>> glyphs(kCount);
    for (int i = 0; i < kCount; ++i) {
        const int code = kFirst + i;
        if (code == kCursor) {
            widths[i] = std::max(1, pixelSize / 8);
            glyphs[i].assign(static_cast<std::size_t>(widths[i] * height), 255);
            continue;
        }
        // A glyph that fails to render keeps its place with width 0 and no pixels, so later codes
        // do not shift.
        if (!face.Render(static_cast<unsigned>(code))) {
            widths[i] = 0;
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        // FreeType's metrics are in 1/64 pixel; adding 32 rounds to the nearest: 480 (7.5 pixels)
        // gives 8.
        const int width = static_cast<int>((slot->advance.x + 32) >> 6);
        widths[i] = width;
        std::vector<unsigned char>& pixels = glyphs[i];
        pixels.assign(static_cast<std::size_t>(width * height), 0);
        const FT_Bitmap& bitmap = slot->bitmap;
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            // bitmap_top counts upwards from the baseline, y downwards from the cell's top:
            // ascender 15 and bitmap_top 12 start at y = 3. Pixels outside the cell are dropped.
            const int y = ascender - slot->bitmap_top + static_cast<int>(row);
            if (y < 0 || y >= height)
                continue;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int x = slot->bitmap_left + static_cast<int>(column);
                if (x < 0 || x >= width)
                    continue;
                const int level = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + column];
                pixels[static_cast<std::size_t>(y * width + x)] = level >= 128 ? 255 : 0;
            }
        }
    }
    std::string out;
    Put16(out, kCount);
    Put16(out, height);
    for (int width : widths) Put16(out, width);
    // No offsets are stored; a glyph's start follows from summing the earlier widths times height.
    for (const auto& pixels : glyphs) out.append(pixels.begin(), pixels.end());
    return out;
}

bool ParseGlyphSource(const std::string& text, std::string* fontName, int* pixelSize) {
    std::istringstream in(text);
    std::string name, rest;
    int size = 0;
    // Accepts exactly two words, a name without spaces and a size from 6 to 64. On failure the
    // outputs stay untouched.
    if (!(in >> name >> size) || (in >> rest) || size < 6 || size > 64)
        return false;
    *fontName = name;
    *pixelSize = size;
    return true;
}

}  // namespace VEXDATA
