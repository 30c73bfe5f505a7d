/*
 * Keeps the loaded fonts in one table and offers drawing and measuring on top of it.
 * FindOrLoadFont is the single way in: it searches the table, then loads and appends. LoadFont and
 * the default style go through it, so the default font sits in the table as well. Drawing with a
 * null font does nothing, whereas measuring falls back to the default style. An index stays good
 * until Shutdown empties the table.
 */
#include "gui/fonts/font_table.h"

#include <memory>

#include "console/output/performance_counters.h"
#include "core/runtime/exception.h"
#include "gui/fonts/bitmap_font.h"
#include "gui/fonts/text_layout.h"
#include "render/frontend/render_frontend_events.h"

namespace RENDER_TEXT {

namespace {

struct FONTFACE_DEFINITION {
    CORE::STRING name;
    GCPTR<FONT2> font;
};

FONT_LOADER g_loader = nullptr;

CORE::ARRAY<FONTFACE_DEFINITION>& Table() {
    static CORE::ARRAY<FONTFACE_DEFINITION> table;
    return table;
}

std::unique_ptr<TEXT_STYLE>& DefaultStyle() {
    static std::unique_ptr<TEXT_STYLE> style;
    return style;
}

GCPTR<FONT2> LoadByLoader(const CORE::STRING& name) {
    return g_loader ? g_loader(name) : LoadFontFromFolders(name);
}

FONT2* MeasuringFont(const FONT_SPEC& spec) {
    return spec.font ? spec.font.Get() : GetDefaultStyle().font.Get();
}

}  // namespace

// Fonts already in the table stay; the loader serves only names looked up afterwards and not found
// there.
void SetFontLoader(FONT_LOADER loader) {
    g_loader = loader;
}

int FindOrLoadFont(const CORE::STRING& name, bool raise) {
    auto& table = Table();
    for (int i = table.Count() - 1; i >= 0; --i) {
        if (table[i].name.CompareNoCase(name.c_str()) == 0)
            return i;
    }
    // The entry is added only after loading succeeded. A failure is not remembered, so a missing
    // name is looked for again on the next call; exceptions other than IOException pass through
    // even without raise.
    try {
        GCPTR<FONT2> font = LoadByLoader(name);
        table.Add(FONTFACE_DEFINITION{name, font});
    } catch (const CORE::IOException&) {
        if (raise)
            throw;
        return -1;
    }
    return table.Count() - 1;
}

int FontCount() {
    return Table().Count();
}

GCPTR<FONT2> FontAt(int index) {
    return index >= 0 && index < Table().Count() ? Table()[index].font : GCPTR<FONT2>();
}

GCPTR<FONT2> LoadFont(const CORE::STRING& name) {
    return FontAt(FindOrLoadFont(name, true));
}

// After Shutdown the style still exists with its other settings, and the first call loads just the
// font again. The reference dies with the next ResetDefaultStyle, which replaces the object.
const TEXT_STYLE& GetDefaultStyle() {
    if (!DefaultStyle())
        ResetDefaultStyle();
    else if (!DefaultStyle()->font)
        DefaultStyle()->font = LoadFont("test");  // released by Shutdown
    return *DefaultStyle();
}

void ResetDefaultStyle() {
    // The font is loaded before the old style is replaced, so an exception leaves that style in
    // place.
    auto style = std::make_unique<TEXT_STYLE>();
    style->font = LoadFont("test");
    DefaultStyle() = std::move(style);
}

void Shutdown() {
    if (DefaultStyle())
        DefaultStyle()->font.Release();
    Table().Resize(0);
    ReleaseLayoutFonts();
}

void DrawText(const CORE::STRING& text, const TEXT_RECT& rect, const TEXT_STYLE& style) {
    CONSOLE::PERF_SCOPE timing(CONSOLE::GetPerfCounter(CONSOLE::PERF_RENDER_TEXT));
    if (style.font)
        style.font->DrawText(text.c_str(), text.Length(), rect, style, rect);
}

void DrawTextW(const CORE::WSTRING& text, const TEXT_RECT& rect, const TEXT_STYLE& style) {
    CONSOLE::PERF_SCOPE timing(CONSOLE::GetPerfCounter(CONSOLE::PERF_RENDER_TEXT));
    if (style.font)
        style.font->DrawTextW(text.c_str(), text.Length(), rect, style, rect);
}

void FlushBuffers() {
    FLUSH_BUFFERS flush;
    subscriber2<FLUSH_BUFFERS>::Send(flush);
}

float GetTextHeight(const FONT_SPEC& spec) {
    return MeasuringFont(spec)->GetHeight(spec.size, spec.fixedSize);
}

float GetTextWidth(const char* text, int length, const FONT_SPEC& spec) {
    return MeasuringFont(spec)->GetWidth(spec.size, text, length, spec.aspect, spec.fixedSize);
}

float GetTextWidthW(const char16_t* text, int length, const FONT_SPEC& spec) {
    return MeasuringFont(spec)->GetWidthW(spec.size, text, length, spec.aspect, spec.fixedSize);
}

}  // namespace RENDER_TEXT
