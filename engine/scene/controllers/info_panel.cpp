/*
 * Gathers formatted lines in one program-wide array, then joins them into a single text block for
 * the text renderer and empties the array. The drawing code and the console variables share one
 * settings object, so a console change takes effect at the next draw.
 */
#include "scene/controllers/info_panel.h"

#include <cstdarg>
#include <cstdio>

#include "console/language/console_registry.h"
#include "console/language/wrappers.h"
#include "render/drawing/render_text.h"

namespace {

constexpr int kLineBuffer = 1024;

}  // namespace

INFO_PANEL_SETTINGS& InfoPanelSettings() {
    static INFO_PANEL_SETTINGS settings;
    return settings;
}

CORE::ARRAY<CORE::STRING>& GetInfoLines() {
    // Allocated once and not destroyed, so lines can still be added while other static objects are
    // being torn down.
    static CORE::ARRAY<CORE::STRING>* lines = new CORE::ARRAY<CORE::STRING>();
    return *lines;
}

void AddInfoLine(const char* format, ...) {
    char buffer[kLineBuffer];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    GetInfoLines().Add(CORE::STRING(buffer));
}

float DrawInfoPanel(unsigned color, float size1, float size2) {
    const INFO_PANEL_SETTINGS& settings = InfoPanelSettings();
    CORE::ARRAY<CORE::STRING>& lines = GetInfoLines();
    if (settings.info != 0) {
        CORE::STRING text;
        for (const CORE::STRING& line : lines) text += line + "\n";
        RENDER_TEXT::PARAMS params;
        // The colour is packed as alpha, red, green, blue from the top byte down: 0x80FF0000 gives
        // alpha 128/255, about 0.5, red 1, green 0 and blue 0.
        params.alpha = (color >> 24) / 255.0f;
        params.red = ((color >> 16) & 0xFF) / 255.0f;
        params.green = ((color >> 8) & 0xFF) / 255.0f;
        params.blue = (color & 0xFF) / 255.0f;
        params.size1 = size1;
        params.size2 = size2;
        const std::int32_t layout[10] = {0, 0, settings.topAlign == 0 ? 3 : 0, 0, 0, 5, 6, 2, 1, 1};
        for (int i = 0; i < 10; ++i) params.layout[i] = layout[i];
        params.font = RENDER_TEXT::GetFont(settings.fontName);
        RENDER_TEXT::DrawLayout(text, RENDER_TEXT::RECT{-1, 1, 1, -1, 0}, params);
    }
    // Stands outside the test, so lines do not pile up while the panel is switched off.
    lines.Clear();
    return 0;
}

void RegisterInfoPanelVariables() {
    INFO_PANEL_SETTINGS& settings = InfoPanelSettings();
    CONSOLE::RegisterVariable("info", "", CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&settings.info), 0, 0);
    CONSOLE::RegisterVariable("panel_topalign", "",
                              CONSOLE::INTEGRAL_NUMERIC_WRAPPER<int>(&settings.topAlign), 0, 0);
    CONSOLE::RegisterVariable("panel_font_name", "", CONSOLE::STRING_WRAPPER(&settings.fontName), 0, 0);
}

void UnregisterInfoPanelVariables() {
    CONSOLE::UnregisterVariables("info");
    // The pattern covers both panel variables; "info" lacks the prefix and needs its own call.
    CONSOLE::UnregisterVariables("panel_*");
}
