/*
 * Turns the raw bytes of a glyph file into a table of widths and pixel offsets, then lays those
 * glyphs out in one square texture image. Parsing copies the widths but leaves the pixels where
 * they are, so the caller's bytes must outlive the parsed result. The packer reads ink through
 * that result and therefore needs a successful parse first.
 */
#include "screen2d/fonts/glyph_file.h"

namespace GAME {

namespace {

int ReadU16(const std::uint8_t* p) {
    return p[0] | p[1] << 8;
}

}  // namespace

bool ParseGlyphFile(const std::uint8_t* data, std::size_t size, GLYPH_FILE& out) {
    out = GLYPH_FILE();
    if (!data || size < 4)
        return false;
    const int count = ReadU16(data);
    const int height = ReadU16(data + 2);
    // Four bytes of counts, then two per width: 3 glyphs make a 10-byte header.
    const std::size_t header = 4 + 2 * static_cast<std::size_t>(count);
    if (header > size)
        return false;
    GLYPH_FILE file;
    file.count = count;
    file.height = height;
    file.widths.Resize(count);
    file.offsets.Resize(count);
    std::size_t offset = 0;
    const std::size_t room = size - header;
    for (int i = 0; i < count; ++i) {
        file.widths[i] = ReadU16(data + 4 + 2 * i);
        file.offsets[i] = static_cast<int>(offset);
        // Widths 3 and 5 at height 10 give offsets 0 and 30 and need 80 pixel bytes. Testing the
        // sum after each glyph means every glyph accepted lies wholly inside the data.
        offset += static_cast<std::size_t>(file.widths[i]) * static_cast<std::size_t>(height);
        if (offset > room)
            return false;
    }
    file.pixels = data + header;
    // Handed over after the last check, so a failure leaves out as reset at the top.
    out = std::move(file);
    return true;
}

bool PackGlyphAtlas(const GLYPH_FILE& file, CORE::ARRAY<std::uint32_t>& pixels,
                    CORE::ARRAY<GLYPH_CORNERS>& corners, int side) {
    pixels.Resize(side * side);
    // Background and ink differ in alpha alone; both are white.
    for (std::uint32_t& p : pixels) p = 0x00FFFFFFu;
    corners.Resize(file.count);
    const float scale = 1.0f / static_cast<float>(side);
    int u = 0, v = 0;
    for (int g = 0; g < file.count; ++g) {
        const int width = file.widths[g];
        if (width > side)
            return false;
        // With side 256, a 20-pixel glyph at u = 240 would end at 260, so it starts the next row
        // instead.
        if (u + width > side) {
            u = 0;
            v += file.height;
        }
        if (v + file.height > side)
            return false;
        for (int y = 0; y < file.height; ++y)
            for (int x = 0; x < width; ++x)
                if (file.Ink(g, x, y))
                    pixels[(v + y) * side + u + x] = 0xFFFFFFFFu;
        const float left = static_cast<float>(u) * scale, right = static_cast<float>(u + width) * scale;
        const float top = static_cast<float>(v) * scale, bottom = static_cast<float>(v + file.height) * scale;
        corners[g] = GLYPH_CORNERS{{{left, top}, {right, top}, {left, bottom}, {right, bottom}}};
        u += width;
    }
    return true;
}

}  // namespace GAME
