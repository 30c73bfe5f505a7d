/*
 * Draws text straight into 16-bit or 32-bit pixel memory from a parsed glyph file. Both
 * constructors fill the same glyph table, and measuring and drawing walk the text with the same
 * skip rule, so the measured width equals the pen's final position. A factory object made at
 * start-up builds the font from a file name.
 */
#include "screen2d/fonts/screen_font_simple.h"

#include "core/runtime/wakeup.h"
#include "files/read_file_system.h"

namespace {

class SCREEN_FONT_SIMPLE_FACTORY : public W3::FACTORY::FACTORY_BASE {
public:
    SCREEN_FONT_SIMPLE_FACTORY() : FACTORY_BASE(SCREEN_FONT::kFamily, "ScreenFontSimple") {}
    W3::FACTORY::OBJECT* Create(const W3::FACTORY::OBJECT::PARAMS* params) override {
        // Parameters of another type make the cast yield null, which is tested before the name is
        // read.
        const auto* name = dynamic_cast<const W3::FACTORY::OBJECT::TPARAMS<const char*>*>(params);
        return new SCREEN_FONT_SIMPLE(name && name->value ? name->value : "");
    }
};

WAKEUP<SCREEN_FONT_SIMPLE_FACTORY, 0> fontSimpleFactory;

}  // namespace

SCREEN_FONT_SIMPLE::SCREEN_FONT_SIMPLE(const char* fileName) {
    GAME::RFILE file(fileName);
    if (file.IsOpen())
        GAME::ParseGlyphFile(file.Data(), static_cast<std::size_t>(file.GetSize()), glyphs_);
}

SCREEN_FONT_SIMPLE::SCREEN_FONT_SIMPLE(const std::uint8_t* data, std::size_t size) {
    GAME::ParseGlyphFile(data, size, glyphs_);
}

int SCREEN_FONT_SIMPLE::GetTextWidth(const char* text) {
    int width = 0;
    for (const char* p = text; *p; ++p) {
        const int g = glyphs_.GlyphOf(static_cast<unsigned char>(*p));
        if (g >= 0)
            width += glyphs_.widths[g];
    }
    return width;
}

template <class PIXEL>
void SCREEN_FONT_SIMPLE::Draw(std::uint8_t* address, int pitch, const char* text, PIXEL pixel) {
    int pen = 0;
    for (const char* p = text; *p; ++p) {
        const int g = glyphs_.GlyphOf(static_cast<unsigned char>(*p));
        // A character without a glyph draws nothing and does not move the pen, in step with
        // GetTextWidth.
        if (g < 0)
            continue;
        const int width = glyphs_.widths[g];
        for (int y = 0; y < glyphs_.height; ++y) {
            // The pitch is in bytes but the pen is in pixels, so the row is found before the cast.
            // With pitch 2560, y = 2 and pen 10, a 32-bit pixel lands at byte 5120 + 40 = 5160.
            auto* row = reinterpret_cast<PIXEL*>(address + static_cast<std::ptrdiff_t>(y) * pitch) + pen;
            // Pixels without ink keep what the target held. Nothing is clipped here: the target
            // must have room for the full text width and height.
            for (int x = 0; x < width; ++x)
                if (glyphs_.Ink(g, x, y))
                    row[x] = pixel;
        }
        pen += width;
    }
}

void SCREEN_FONT_SIMPLE::Draw32(std::uint8_t* address, int pitch, const char* text, std::uint32_t pixel) {
    Draw(address, pitch, text, pixel);
}

void SCREEN_FONT_SIMPLE::Draw16(std::uint8_t* address, int pitch, const char* text, std::uint16_t pixel) {
    Draw(address, pitch, text, pixel);
}
