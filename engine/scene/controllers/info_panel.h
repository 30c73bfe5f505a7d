#pragma once

// The info panel: a per-frame block of text lines (statistics, timings) that
// any code adds while a frame is made and that the application draws once a
// frame over the picture, while the console variable info is non-zero. The
// lines are dropped every frame, drawn or not. The font comes from
// panel_font_name ("test666"), the edge from panel_topalign (0: bottom).

#include "core/containers/array.h"
#include "core/text/strings.h"

// Appends one formatted line; a line longer than the panel's line buffer
// (1023 characters) is cut there.
void AddInfoLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
CORE::ARRAY<CORE::STRING>& GetInfoLines();
// Draws (when info is non-zero) and empties the panel; answers 0.
float DrawInfoPanel(unsigned color, float size1, float size2);

// The panel's console values, registered by the game's console set-up.
struct INFO_PANEL_SETTINGS {
    int info = 0;
    int topAlign = 0;
    CORE::STRING fontName = "test666";
};
INFO_PANEL_SETTINGS& InfoPanelSettings();
void RegisterInfoPanelVariables();
void UnregisterInfoPanelVariables();
