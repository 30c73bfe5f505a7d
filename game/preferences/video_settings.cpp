#include "preferences/video_settings.h"

#include <cstdio>
#include <cstring>

#include "prefs/game_config.h"
#include "setup/render_settings.h"

namespace UI {
namespace {

int Depth(const RENDER::DISPLAY_MODE& mode) {
    return mode.depth == 24 ? 32 : mode.depth;
}

void CopyText(char* field, std::size_t size, const CORE::STRING& text) {
    std::memset(field, 0, size);
    std::strncpy(field, text.c_str(), size - 1);
}

VIDEO_LEVEL Level(int level, int highest) {
    return {level, highest > 0 ? highest : 1};
}

}  // namespace

bool VIDEO_SETTINGS::SameValues(const VIDEO_SETTINGS& o) const {
    return driverName == o.driverName && modeText == o.modeText && textureQuality == o.textureQuality &&
           sources == o.sources && objectDetails == o.objectDetails && planeDetails == o.planeDetails &&
           terrainDetails == o.terrainDetails && smokeLength == o.smokeLength && propeller == o.propeller &&
           phong == o.phong && glossiness == o.glossiness;
}

VIDEO_SETTINGS CurrentVideoSettings() {
    const GAME_CONFIG& c = GameConfig();
    VIDEO_SETTINGS s;
    s.driverName = c.renderDevice;
    s.modeText = c.screenMode;
    s.appliedModeText = c.screenMode;
    s.textureQuality = Level(c.textureQuality, c.textureQualitySteps);
    s.sources = Level(c.textureLevel, c.textureLevelMax);
    s.objectDetails = Level(c.objectDetail, c.objectDetailSteps);
    s.planeDetails = Level(c.planeDetail, c.planeDetailSteps);
    s.terrainDetails = Level(c.worldDetail, c.worldDetailSteps);
    s.smokeLength = Level(c.smokeLength, c.smokeLengthSteps);
    s.propeller = c.videoSwitch;
    s.phong = c.reflections;
    s.glossiness = c.gloss;
    return s;
}

void StoreVideoSettings(const VIDEO_SETTINGS& s) {
    GAME_CONFIG& c = GameConfig();
    CopyText(c.renderDevice, sizeof c.renderDevice, s.driverName);
    CopyText(c.screenMode, sizeof c.screenMode, s.modeText);
    c.textureQuality = s.textureQuality.level;
    c.textureLevel = s.sources.level;
    c.objectDetail = s.objectDetails.level;
    c.planeDetail = s.planeDetails.level;
    c.worldDetail = s.terrainDetails.level;
    c.smokeLength = s.smokeLength.level;
    c.videoSwitch = s.propeller;
    c.reflections = s.phong;
    c.gloss = s.glossiness;
}

bool NeedsVideoRestart(const VIDEO_SETTINGS& pending, const VIDEO_SETTINGS& current) {
    return pending.driverName != current.driverName || pending.modeText != current.modeText;
}

bool OffersDisplayMode(const RENDER::DISPLAY_MODE& m) {
    const int depth = Depth(m);
    return m.width >= 640 && m.height >= 480 && m.width <= 1600 && m.height <= 1200 &&
           (depth == 16 || depth == 32) &&
           (m.refreshRate == 0 || (m.refreshRate >= 60 && m.refreshRate <= 99));
}

CORE::STRING DisplayModeText(const RENDER::DISPLAY_MODE& m) {
    char text[64];
    if (m.refreshRate == 0)
        std::snprintf(text, sizeof text, "%dx%dx%d", m.width, m.height, Depth(m));
    else
        std::snprintf(text, sizeof text, "%dx%dx%d (%d Hz)", m.width, m.height, Depth(m), m.refreshRate);
    return text;
}

int ChooseByLeadingPart(const CORE::ARRAY<CORE::STRING>& items, const char* text) {
    int best = -1;
    std::size_t bestLength = 0;
    for (int i = 0; i < items.Count(); ++i) {
        const char* item = items[i].c_str();
        if (std::strcmp(item, text) == 0)
            return i;
        std::size_t n = 0;
        while (item[n] != '\0' && item[n] == text[n]) ++n;
        if (best < 0 || n >= bestLength)
            best = i, bestLength = n;
    }
    return best;
}

}  // namespace UI
