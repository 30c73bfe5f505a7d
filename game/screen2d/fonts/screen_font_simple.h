#pragma once

// The simple bitmap font of the lock manager ("ScreenFontSimple"): a glyph
// file read in place from the read file system. A missing or malformed file
// gives an empty font (no glyphs, height 0).

#include "screen2d/fonts/glyph_file.h"
#include "screen2d/managers/screen_manager.h"

class SCREEN_FONT_SIMPLE : public SCREEN_FONT {
public:
    explicit SCREEN_FONT_SIMPLE(const char* fileName);
    // From glyph file bytes that outlive the font.
    SCREEN_FONT_SIMPLE(const std::uint8_t* data, std::size_t size);

    bool IsLoaded() const { return glyphs_.count > 0; }
    int GetHeight() override { return glyphs_.height; }
    int GetTextWidth(const char* text) override;
    void Draw32(std::uint8_t* address, int pitch, const char* text, std::uint32_t pixel) override;
    void Draw16(std::uint8_t* address, int pitch, const char* text, std::uint16_t pixel) override;

private:
    template <class PIXEL>
    void Draw(std::uint8_t* address, int pitch, const char* text, PIXEL pixel);

    GAME::GLYPH_FILE glyphs_;
};
