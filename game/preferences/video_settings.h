#pragma once

// The video settings the video page edits: a pending copy of the current
// ones (the preferences record), written back by Apply. A new driver or
// screen mode needs the video restart; the other values apply at once.

#include "core/containers/array.h"
#include "core/text/strings.h"

namespace RENDER {
struct DISPLAY_MODE;
}

namespace UI {

// A level with its highest level.
struct VIDEO_LEVEL {
    int level = 0;
    int highest = 1;
    bool operator==(const VIDEO_LEVEL&) const = default;
};

struct VIDEO_SETTINGS {
    int driverIndex = 0;
    CORE::STRING driverName;
    int modeIndex = 0;
    CORE::STRING modeText;
    CORE::STRING appliedModeText;
    VIDEO_LEVEL textureQuality;
    VIDEO_LEVEL sources;
    VIDEO_LEVEL objectDetails;
    VIDEO_LEVEL planeDetails;
    VIDEO_LEVEL terrainDetails;
    VIDEO_LEVEL smokeLength;
    int propeller = 0;
    int phong = 0;
    int glossiness = 0;

    // The values the player sees (the indices follow the texts).
    bool SameValues(const VIDEO_SETTINGS& other) const;
};

// From and to the preferences record.
VIDEO_SETTINGS CurrentVideoSettings();
void StoreVideoSettings(const VIDEO_SETTINGS& settings);
// A new driver or screen mode.
bool NeedsVideoRestart(const VIDEO_SETTINGS& pending, const VIDEO_SETTINGS& current);

// The modes offered: 640 x 480 to 1600 x 1200, 16 or 32 bits (24 counted as
// 32), no rate or 60 to 99 Hz.
bool OffersDisplayMode(const RENDER::DISPLAY_MODE& mode);
// "800x600x32" or "800x600x32 (60 Hz)".
CORE::STRING DisplayModeText(const RENDER::DISPLAY_MODE& mode);
// The item equal to the text, else the last of those sharing the longest
// leading part with it (-1 for an empty list).
int ChooseByLeadingPart(const CORE::ARRAY<CORE::STRING>& items, const char* text);

}  // namespace UI
