#pragma once

// The game's table of bitmap fonts for the texts over the 3D view (object
// tags, flight information lines): fonts by number from "FONTS\Fonts.cfg";
// texts are queued with position, depth and colour and drawn font by font
// at the end of the frame by the screen manager's flush. A font the table
// cannot draw (an engine font, a missing or malformed file) answers 666 for
// its sizes and ignores texts.

#include <memory>

#include "core/containers/array.h"
#include "screen2d/fonts/bitmap_font.h"
#include "screen2d/fonts/text_queue.h"

struct TABLE_FONT {
    BITMAP_FONT font;
    bool unusable = true;
    TEXT_QUEUE queue;
};

class FONT_TABLE {
public:
    static constexpr int kUnusable = 666;
    // Characters of one run (6 vertices each, below 3072 vertices).
    static constexpr int kRunCharacters = 511;

    // Every key of section "Fonts" of the file: number = file name.
    void Load(const char* configName = "FONTS\\Fonts.cfg");
    void LoadFont(int number, const char* fileName);
    // From glyph file bytes (the font table's own loader reads them from the archives).
    void LoadFontData(int number, const std::uint8_t* data, std::size_t size);
    void Clear();

    void QueueText(int font, std::uint32_t color, int x, int y, float z, const char* text);
    int GetTextWidth(int font, const char* text) const;
    int GetFontHeight(int font) const;
    // Draws and empties every queue on a screen of the given size.
    void DrawQueuedText(int screenWidth, int screenHeight);

    int Count() const { return fonts_.Count(); }
    const TABLE_FONT* Font(int number) const {
        return number >= 0 && number < fonts_.Count() ? fonts_[number].get() : nullptr;
    }

private:
    TABLE_FONT& NewFont(int number);
    const TABLE_FONT* Usable(int number) const;

    CORE::ARRAY<std::unique_ptr<TABLE_FONT>> fonts_;
    CORE::ARRAY<RENDER::VERTEX2D> run_;
};

FONT_TABLE& GetFontTable();

// True when the file name's extension (after the last '.') starts with "o6",
// letter case ignored: an engine font.
bool IsEngineFontName(const char* fileName);
