/*
 * Connects the screen preferences to the game configuration by handing over pointers to its name
 * fields, with their sizes, and a callback that fills render settings from it.
 */
#include "screen2d/managers/stored_screen_preferences.h"

#include <algorithm>

#include "prefs/game_config.h"
#include "prefs/screen_preferences.h"
#include "render/frontend/render_frontend.h"

namespace {

// The light-source maximum raised to the caller's floor, the stored choice
// held to it and stored back.
void ApplyRenderPreferences(RENDER::SETTINGS& settings, int maxLights) {
    GAME_CONFIG& c = GameConfig();
    // The maximum must rise before the choice is limited: a stored maximum of 4, a choice of 8 and
    // maxLights of 6 give 6 for both.
    c.textureLevelMax = std::max(c.textureLevelMax, maxLights);
    c.textureLevel = std::min(c.textureLevel, c.textureLevelMax);
    settings.reflectionsAndPhong = c.reflections != 0 ? 1 : 0;
    settings.glossiness = c.gloss != 0 ? 1 : 0;
    settings.maxVertexLights = c.textureLevel;
}

}  // namespace

void BindStoredScreenPreferences() {
    SCREEN_PREFERENCES& prefs = ScreenPreferences();
    GAME_CONFIG& c = GameConfig();
    // The preferences point into the configuration itself, so it must outlive them.
    prefs.preferredRenderName = c.renderDevice;
    prefs.preferredRenderNameSize = static_cast<int>(sizeof c.renderDevice);
    prefs.preferredDisplayMode = c.screenMode;
    prefs.preferredDisplayModeSize = static_cast<int>(sizeof c.screenMode);
    prefs.applyRenderPreferences = ApplyRenderPreferences;
}
