/*
 * Moves the video options between the global preferences record and an editable copy, and works
 * out what a commit must trigger. LoadFromConfig fills the copy, IsChanged and NeedsRestart
 * compare it with the record, and Apply writes it back, sets console variables and starts the
 * restart when one is due. Edits stay out of the record until Apply. The free functions at the end
 * filter and format display modes.
 */
#include "preferences/video_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/interfaces.h"
#include "console/language/console_registry.h"
#include "dialogs/dialog_stack.h"
#include "mission/core/mission_runtime.h"
#include "prefs/game_config.h"
#include "prefs/render_choices.h"
#include "render/frontend/render_frontend.h"
#include "ui/screen_session.h"

namespace UI {
namespace {

int Depth(const RENDER_CHOICE_MODE& mode) {
    return mode.bits == 24 ? 32 : mode.bits;
}

// The first 256 bytes of a 257-byte record text: the text cut at 256 and
// padded with zeros; the last byte is left as it is.
void WriteText(char (&field)[257], const CORE::STRING& text) {
    // A 300-character text gives n = 256 and leaves no zero in the first 256 bytes; reading the
    // field back as a C string then relies on the zero in its last byte.
    const std::size_t n = std::min<std::size_t>(text.Length(), 256);
    std::memset(field, 0, 256);
    std::memcpy(field, text.c_str(), n);
}

VIDEO_LEVEL Level(int level, int highest) {
    return {level, highest};
}

bool MissionExists() {
    MISSION_RUNTIME* runtime = GAME::Installed<MISSION_RUNTIME>();
    return runtime != nullptr && runtime->Exists();
}

bool RendererSupportsShaders() {
    RENDER::INTERFACE* renderer = RENDER::GetInterface();
    return renderer != nullptr && renderer->SupportsShaders();
}

void SetVariable(const char* name, const CORE::STRING& value) {
    // A name that is not registered is skipped, and of several matches the first gets the value.
    CONSOLE::VARIABLE_LIST found = CONSOLE::FindVariables(name);
    if (found.Count() > 0)
        found[0]->Invoke(value);
}

CORE::STRING Number(int value) {
    CORE::STRING text;
    text.Format("%i", value);
    return text;
}

// The auto distance for the terrain level: 100000 at the maximum, else
// 5000 + 25000 x level / maximum (0 or less counts as the maximum).
int AutoDistance(int level, int highest) {
    // The test comes before the division, so a maximum of 0 never divides. Multiplying first keeps
    // the fraction: level 9 of 10 gives 5000 + 225000 / 10 = 27500, while level 10 jumps to
    // 100000.
    if (level == highest || highest <= 0)
        return 100000;
    return 5000 + 25000 * level / highest;
}

}  // namespace

void VIDEO_SETTINGS::LoadFromConfig() {
    const GAME_CONFIG& c = GameConfig();
    driverName = CORE::STRING(c.renderDevice);
    screenMode = CORE::STRING(c.screenMode);
    driverIndex = modeIndex = 0;
    textureQuality = Level(c.textureQuality, c.textureQualitySteps);
    sources = Level(c.textureLevel, c.textureLevelMax);
    objectDetails = Level(c.objectDetail, c.objectDetailSteps);
    planeDetails = Level(c.planeDetail, c.planeDetailSteps);
    propeller = c.drawCockpit;  // 2317: the spinning propellers
    terrainDetails = Level(c.worldDetail, c.worldDetailSteps);
    glossiness = c.gloss;
    phong = c.reflections;
    smokeLength = Level(c.smokeLength, c.smokeLengthSteps);
    advancedA = c.videoSwitch;
    disable32Bit = c.renderSettings[0];
    advancedB = c.renderSettings[1];
    anisotropy = c.renderSetting3;
    disableLock = c.screenRender;
}

bool VIDEO_SETTINGS::IsChanged() const {
    const GAME_CONFIG& c = GameConfig();
    return driverName != listedDriverName || screenMode != listedScreenMode ||
           textureQuality.level != c.textureQuality || sources.level != c.textureLevel ||
           objectDetails.level != c.objectDetail || planeDetails.level != c.planeDetail ||
           propeller != c.drawCockpit || terrainDetails.level != c.worldDetail || glossiness != c.gloss ||
           phong != c.reflections || smokeLength.level != c.smokeLength || advancedA != c.videoSwitch ||
           disable32Bit != c.renderSettings[0] || advancedB != c.renderSettings[1] ||
           anisotropy != c.renderSetting3 || disableLock != c.screenRender;
}

bool VIDEO_SETTINGS::NeedsRestart() const {
    const GAME_CONFIG& c = GameConfig();
    // The two texts are compared with the record here, not with the listed ones as in IsChanged,
    // so a driver the list substituted counts as a reason to restart.
    if (driverName != CORE::STRING(c.renderDevice) || screenMode != CORE::STRING(c.screenMode) ||
        textureQuality.level != c.textureQuality || disable32Bit != c.renderSettings[0] ||
        advancedB != c.renderSettings[1] || anisotropy != c.renderSetting3 || disableLock != c.screenRender)
        return true;
    // With a maximum of 10, going from 9 to 10 or from 10 to 3 restarts; going from 3 to 7 does
    // not.
    return RendererSupportsShaders() && MissionExists() && terrainDetails.level != c.worldDetail &&
           (terrainDetails.level == c.worldDetailSteps || c.worldDetail == c.worldDetailSteps);
}

void VIDEO_SETTINGS::Apply() {
    // Worked out before the record is overwritten; afterwards copy and record agree and
    // NeedsRestart would return false.
    const bool restart = NeedsRestart();
    GAME_CONFIG& c = GameConfig();
    WriteText(c.renderDevice, driverName);
    WriteText(c.screenMode, screenMode);
    // With the listed texts brought level, IsChanged returns false straight after a commit.
    listedScreenMode = screenMode;
    listedDriverName = driverName;
    c.textureQuality = textureQuality.level;
    c.textureLevel = sources.level;
    c.objectDetail = objectDetails.level;
    c.planeDetail = planeDetails.level;
    c.drawCockpit = propeller;
    c.worldDetail = terrainDetails.level;
    c.gloss = glossiness;
    c.reflections = phong;
    c.smokeLength = smokeLength.level;
    c.videoSwitch = advancedA;
    c.renderSettings[0] = disable32Bit;
    c.renderSettings[1] = advancedB;
    c.renderSetting3 = anisotropy;
    c.screenRender = disableLock;
    SetVariable("r_maxvertexlights", Number(sources.level));
    // These two variables switch an effect off, so the setting is inverted: glossiness 0 sends 1.
    SetVariable("r_nogloss", Number(glossiness == 0 ? 1 : 0));
    SetVariable("r_norefl", Number(phong == 0 ? 1 : 0));
    if (MissionExists())
        SetVariable("novops_auto_distance", Number(AutoDistance(c.worldDetail, c.worldDetailSteps)));
    if (restart)
        RequestRestart();
}

void VIDEO_SETTINGS::RequestRestart() {
    CloseAllDialogs();
    ScreenSession().screenExitCode = 4;
}

bool OffersDisplayMode(const RENDER_CHOICE_MODE& m) {
    const int depth = Depth(m);
    // 800 x 600 at 24 bits and 75 Hz passes; 1920 x 1080 fails on width, and 100 Hz fails on rate.
    return m.width >= 640 && m.height >= 480 && m.width <= 1600 && m.height <= 1200 &&
           (depth == 16 || depth == 32) &&
           (m.refreshRate == 0 || (m.refreshRate >= 60 && m.refreshRate <= 99));
}

CORE::STRING ListedModeText(const RENDER_CHOICE_MODE& m) {
    return DisplayModeText(m.width, m.height, Depth(m), m.refreshRate);
}

// Both texts must be non-null. A shorter b ends the loop too, since its zero differs from the
// character in a. "800x600x32" and "800x600x16" share 8.
int SharedLeadingPart(const char* a, const char* b) {
    int n = 0;
    while (a[n] != '\0' && a[n] == b[n]) ++n;
    return n;
}

}  // namespace UI
