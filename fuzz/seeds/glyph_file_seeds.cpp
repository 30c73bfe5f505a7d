// Seeds of the bitmap glyph files: a small font of three glyphs and one
// whose rows fill the texture.

#include <string>

#include "seeds.h"

namespace SEEDS {

namespace {

std::string GlyphFile(int count, int width, int height) {
    std::string file;
    const auto put16 = [&](int v) { file += static_cast<char>(v & 0xFF), file += static_cast<char>(v >> 8); };
    put16(count);
    put16(height);
    for (int i = 0; i < count; ++i) put16(width + i % 3);
    for (int i = 0; i < count; ++i)
        for (int p = 0; p < (width + i % 3) * height; ++p) file += static_cast<char>(p % 3 == 0 ? 1 : 0);
    return file;
}

}  // namespace

void WriteGlyphFileSeeds() {
    Save("glyph_file", "small.fnp", GlyphFile(3, 4, 5));
    Save("glyph_file", "full.fnp", GlyphFile(96, 10, 16));
}

}  // namespace SEEDS
