// Bitmap glyph files ("*.fnp" and the font table's fonts): the counts and
// sizes checked against the bytes, the glyphs packed into the 256 x 256
// texture, a text measured and drawn by the simple font into a frame buffer
// exactly as wide as the text (a write past it is a finding).

#include <string>
#include <vector>

#include "fuzz_engine.h"
#include "screen2d/fonts/glyph_file.h"
#include "screen2d/fonts/screen_font_simple.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GAME::GLYPH_FILE glyphs;
    if (!GAME::ParseGlyphFile(data, size, glyphs))
        return 0;
    CORE::ARRAY<std::uint32_t> pixels;
    CORE::ARRAY<GAME::GLYPH_CORNERS> corners;
    GAME::PackGlyphAtlas(glyphs, pixels, corners);
    SCREEN_FONT_SIMPLE font(data, size);
    std::string text;
    for (int c = 1; c < 256; c += 7) text += static_cast<char>(c);
    const int width = font.GetTextWidth(text.c_str());
    const int height = font.GetHeight();
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > (1 << 24))
        return 0;
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    font.Draw32(reinterpret_cast<std::uint8_t*>(frame.data()), width * 4, text.c_str(), 0xFFFFFF);
    std::vector<std::uint16_t> frame16(frame.size());
    font.Draw16(reinterpret_cast<std::uint8_t*>(frame16.data()), width * 2, text.c_str(), 0xFFFF);
    return 0;
}
