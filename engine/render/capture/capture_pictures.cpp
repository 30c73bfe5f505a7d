/*
 * Turns 32-bit frames into movie pictures, by a straight copy or by bilinear stretching.
 * BuildStretchTable works out once which frame pixels and weights feed a movie pixel, so that
 * ConvertFrame only looks up entries and blends when a frame arrives. The table holds plain
 * indices into the frame, so ConvertFrame must get the frame width and picture size the table was
 * built for.
 */
#include "render/capture/capture_pictures.h"

#include <cstring>

namespace CAPTURE {

void BuildStretchTable(STRETCH_TABLE& table, int frameWidth, int frameHeight, int movieWidth,
                       int movieHeight) {
    table.Clear();
    table.Reserve(movieWidth * movieHeight);
    // Subtracting 1.001 instead of 1 keeps the last sample just short of the last pixel. For 640
    // to 720, column 719 lands at 638.999: source column 638, weight 0.999, and the right
    // neighbour 639 still exists.
    const float stepX = (frameWidth - 1.001f) / static_cast<float>(movieWidth - 1);
    const float stepY = (frameHeight - 1.001f) / static_cast<float>(movieHeight - 1);
    for (int r = movieHeight - 1; r >= 0; --r) {
        const float y = static_cast<float>(r) * stepY;
        const int ty = static_cast<int>(y);
        for (int c = 0; c < movieWidth; ++c) {
            const float x = static_cast<float>(c) * stepX;
            const int tx = static_cast<int>(x);
            table.Add(STRETCH_ELEMENT{frameWidth * ty + tx, x - static_cast<float>(tx),
                                      y - static_cast<float>(ty)});
        }
    }
}

std::uint32_t BlendBilinear(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, float fx,
                            float fy) {
    std::uint32_t result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const float pa = static_cast<float>((a >> shift) & 0xFF);
        const float pb = static_cast<float>((b >> shift) & 0xFF);
        const float pc = static_cast<float>((c >> shift) & 0xFF);
        const float pd = static_cast<float>((d >> shift) & 0xFF);
        // The four weights add up to 1, so a channel stays within 0 to 255 and cannot spill into
        // the next. Values 10, 20, 30 and 41 with both fractions 0.5 give 25.25, stored as 25.
        const float value = (pa * (1 - fy) + pc * fy) * (1 - fx) + pb * fx * (1 - fy) + pd * fx * fy;
        result |= static_cast<std::uint32_t>(value) << shift;
    }
    return result;
}

int PictureRowBytes(int width, int bits) {
    // A 24-bit row of 5 pixels has 15 bytes and takes 16.
    return bits == 32 ? width * 4 : (width * 3 + 3) & ~3;
}

namespace {

void PutPixel(std::uint8_t* out, std::uint32_t pixel, int bits) {
    if (bits == 32) {
        std::memcpy(out, &pixel, 4);
        return;
    }
    out[0] = static_cast<std::uint8_t>(pixel);
    out[1] = static_cast<std::uint8_t>(pixel >> 8);
    out[2] = static_cast<std::uint8_t>(pixel >> 16);
}

}  // namespace

void ConvertFrame(const std::uint32_t* frame, int frameWidth, const PICTURE_LAYOUT& layout,
                  const STRETCH_TABLE* table, std::uint8_t* out) {
    const int rowBytes = PictureRowBytes(layout.width, layout.bits);
    const int pixelBytes = layout.bits / 8;
    // In a bottom-up picture of 480 rows, row 0 shows source row 479, and the table row works out
    // to the picture row itself. A top-down picture walks the table from its end.
    for (int row = 0; row < layout.height; ++row) {
        // Picture row `row` shows frame row `source` (top row first in the frame).
        const int source = layout.bottomUp ? layout.height - 1 - row : row;
        std::uint8_t* line = out + static_cast<std::ptrdiff_t>(row) * rowBytes;
        // Clears the row padding so that no old buffer bytes reach the movie; the length is 0 for
        // 32-bit rows.
        std::memset(line + layout.width * pixelBytes, 0,
                    static_cast<size_t>(rowBytes - layout.width * pixelBytes));
        if (table == nullptr) {
            const std::uint32_t* pixels = frame + static_cast<std::ptrdiff_t>(source) * frameWidth;
            if (layout.bits == 32) {
                std::memcpy(line, pixels, static_cast<size_t>(layout.width) * 4);
                continue;
            }
            for (int x = 0; x < layout.width; ++x) PutPixel(line + 3 * x, pixels[x], 24);
            continue;
        }
        // The table runs bottom row first: its row `height - 1 - source` is frame row `source`.
        const STRETCH_ELEMENT* entries = &(*table)[(layout.height - 1 - source) * layout.width];
        for (int x = 0; x < layout.width; ++x) {
            const STRETCH_ELEMENT& e = entries[x];
            const std::uint32_t* p = frame + e.source;
            PutPixel(line + pixelBytes * x,
                     BlendBilinear(p[0], p[1], p[frameWidth], p[frameWidth + 1], e.fx, e.fy), layout.bits);
        }
    }
}

}  // namespace CAPTURE
