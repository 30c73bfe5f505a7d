#pragma once

// The player's preferences the screen and render layers read, as function
// values the preferences record fills when it is made; until then they
// answer the record's defaults. The numbers in the comments are the
// settings' places in that record.

#include <functional>

#include "core/text/strings.h"

namespace RENDER {
struct SETTINGS;
}

struct SCREEN_PREFERENCES {
    // The screen-render choice (2903): non-zero draws 2D through the renderer.
    std::function<int()> screenRender;
    // Texture quality 0..4 (2839).
    std::function<int()> textureQuality;
    // The enlarged layout of the in-flight texts (2297).
    std::function<int()> enlargedLayout;
    // Turns both visual-aid switches (2293, 2297) off.
    std::function<void()> visualAidsOff;
    // Copies the video preferences into the render settings and answers the
    // light count to use (clamped to maxLights by the caller's rules).
    std::function<void(RENDER::SETTINGS& settings, int maxLights)> applyRenderPreferences;
    // The saved render name and display-mode text (257 bytes each in the
    // record); null: no preference.
    char* preferredRenderName = nullptr;
    int preferredRenderNameSize = 0;
    char* preferredDisplayMode = nullptr;
    int preferredDisplayModeSize = 0;

    int ScreenRender() const { return screenRender ? screenRender() : 0; }
    int TextureQuality() const { return textureQuality ? textureQuality() : 4; }
    int EnlargedLayout() const { return enlargedLayout ? enlargedLayout() : 0; }
};
SCREEN_PREFERENCES& ScreenPreferences();
