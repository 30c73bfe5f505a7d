/*
 * Keeps numbered bitmap fonts and a text queue for each, and draws the queues in one pass. Loading
 * fills a slot, QueueText adds to that slot's queue, and DrawQueuedText turns each queue into
 * vertices and empties it. A slot whose data failed to load stays in place but is marked unusable,
 * and the queueing, measuring and drawing methods pass over it.
 */
#include "screen2d/fonts/font_table.h"

#include <cstdlib>
#include <cstring>

#include "files/cfg_file.h"
#include "files/file_data.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"

// Looks at the last dot only; the 0x20 bit folds 'O' to 'o'. Characters after the 6 are not
// checked, so "a.O6" and "a.o6x" both match.
bool IsEngineFontName(const char* fileName) {
    const char* dot = std::strrchr(fileName, '.');
    return dot && (dot[1] | 0x20) == 'o' && dot[2] == '6';
}

FONT_TABLE& GetFontTable() {
    static FONT_TABLE table;
    return table;
}

void FONT_TABLE::Load(const char* configName) {
    GAME::CFG_FILE config(configName);
    config.SetSection("Fonts");
    // The key is the font number; atoi gives 0 for a key that is not a number, so such an entry
    // lands in slot 0.
    while (config.FindNext())
        LoadFont(std::atoi(config.CurrentKey()->name), config.CurrentKey()->value.c_str());
}

TABLE_FONT& FONT_TABLE::NewFont(int number) {
    // Numbers may have gaps: loading only font 5 leaves slots 0 to 4 null. Loading a number again
    // replaces its font along with any text still queued.
    if (number >= fonts_.Count())
        fonts_.Resize(number + 1);
    fonts_[number] = std::make_unique<TABLE_FONT>();
    return *fonts_[number];
}

void FONT_TABLE::LoadFont(int number, const char* fileName) {
    if (number < 0 || number > 255 || !fileName)
        return;
    // The slot is made new, but the named file is not read.
    if (IsEngineFontName(fileName)) {
        NewFont(number);
        return;
    }
    FILE_DATA file;
    file.Load(fileName);
    LoadFontData(number, file.data, file.size);
}

void FONT_TABLE::LoadFontData(int number, const std::uint8_t* data, std::size_t size) {
    if (number < 0 || number > 255)
        return;
    TABLE_FONT& font = NewFont(number);
    font.unusable = !font.font.Load(data, size);
}

void FONT_TABLE::Clear() {
    fonts_.Clear();
}

const TABLE_FONT* FONT_TABLE::Usable(int number) const {
    const TABLE_FONT* font = Font(number);
    return font && !font->unusable ? font : nullptr;
}

void FONT_TABLE::QueueText(int font, std::uint32_t color, int x, int y, float z, const char* text) {
    // Text for a missing or unusable font is dropped silently; past this check the slot is known
    // to exist.
    if (!Usable(font) || !text)
        return;
    TABLE_FONT& f = *fonts_[font];
    f.queue.Add(f.font, text, false, static_cast<float>(x), static_cast<float>(y), z, color);
}

int FONT_TABLE::GetTextWidth(int font, const char* text) const {
    const TABLE_FONT* f = Usable(font);
    return f ? f->font.TextWidth(text ? text : "") : kUnusable;
}

int FONT_TABLE::GetFontHeight(int font) const {
    const TABLE_FONT* f = Usable(font);
    return f ? f->font.height : kUnusable;
}

void FONT_TABLE::DrawQueuedText(int screenWidth, int screenHeight) {
    // Returning here leaves the queues as they are, so their text waits for a later call with a
    // valid size.
    if (screenWidth <= 0 || screenHeight <= 0)
        return;
    VECTOR3 centre;
    RENDER::GetPixelCenterOffset(centre);
    const float offset[2] = {centre.x, centre.y};
    const float scale[2] = {2.0f / static_cast<float>(screenWidth), 2.0f / static_cast<float>(screenHeight)};
    constexpr int kNoWrap = 0, kNoDepthTest = 0, kNoDepthWrite = 0, kSourceAlpha = 5, kInverseSourceAlpha = 6,
                  kFilter = 0;
    // Fonts are drawn in number order without a depth test, so text of a higher number covers text
    // of a lower one, whichever was queued first.
    for (auto& slot : fonts_) {
        if (!slot || slot->unusable || slot->queue.Count() == 0)
            continue;
        TABLE_FONT& font = *slot;
        // The renderer draws the whole array: it holds the run alone while drawn.
        DrawTextRuns(font.font, font.queue, kRunCharacters, scale, offset, run_, [&](int vertices) {
            // Cut to the vertices in use, then restored to full length for the next run: 10
            // characters draw 60 vertices.
            run_.Resize(vertices);
            RENDER::DrawVertices2D(font.font.texture.get(), run_, kNoWrap, kNoDepthTest, kNoDepthWrite,
                                   kSourceAlpha, kInverseSourceAlpha, kFilter);
            run_.Resize(kRunCharacters * 6);
        });
        font.queue.Empty();
    }
}
