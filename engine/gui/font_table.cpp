/*
 * Keeps the loaded fonts in a table searched by name, along with a default style, and measures
 * text for a font spec. A name that is not in the table goes to the installed loader, and its font
 * is added at the end. A spec without a font is measured with the default style's font, which is
 * loaded on first need.
 */
#include "gui/font_table.h"

#include <memory>

#include "core/system/exception.h"
#include "gui/text_layout.h"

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
    if (!g_loader) {
        CORE::STRING message = name;
        message += ".O6\\font2: font not found";
        OXLIN_THROW(CORE::IOException(message));
    }
    return g_loader(name);
}

FONT2* MeasuringFont(const FONT_SPEC& spec) {
    // The fallback may load the "test" font here, so even measuring can raise an IOException.
    return spec.font ? spec.font.Get() : GetDefaultStyle().font.Get();
}

}  // namespace

void SetFontLoader(FONT_LOADER loader) {
    g_loader = loader;
}

int FindOrLoadFont(const CORE::STRING& name, bool raise) {
    auto& table = Table();
    for (int i = table.Count() - 1; i >= 0; --i) {
        if (table[i].name.CompareNoCase(name.c_str()) == 0)
            return i;
    }
    try {
        GCPTR<FONT2> font = LoadByLoader(name);
        table.Add(FONTFACE_DEFINITION{name, font});
    } catch (const CORE::IOException&) {
        if (raise)
            throw;
        // A failed name is not stored, so the next request tries the loader again.
        return -1;
    }
    return table.Count() - 1;
}

int FontCount() {
    return Table().Count();
}

GCPTR<FONT2> FontAt(int index) {
    // Accepts any index, including the -1 of a failed FindOrLoadFont, and answers an empty pointer
    // when it is out of range.
    return index >= 0 && index < Table().Count() ? Table()[index].font : GCPTR<FONT2>();
}

GCPTR<FONT2> LoadFont(const CORE::STRING& name) {
    return FontAt(FindOrLoadFont(name, true));
}

const TEXT_STYLE& GetDefaultStyle() {
    if (!DefaultStyle())
        ResetDefaultStyle();
    return *DefaultStyle();
}

void ResetDefaultStyle() {
    auto style = std::make_unique<TEXT_STYLE>();
    // Loaded before the old style is replaced: if this raises, the previous style remains.
    style->font = LoadFont("test");
    DefaultStyle() = std::move(style);
}

void Shutdown() {
    // The style object stays without its font, and GetDefaultStyle will not rebuild it; call
    // ResetDefaultStyle before using the default font again. Earlier table indices are no longer
    // valid either.
    if (DefaultStyle())
        DefaultStyle()->font.Release();
    Table().Resize(0);
    ReleaseLayoutFonts();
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
