#pragma once

// The working copy of the video settings the video page edits, one per
// preferences dialog: loaded from the preferences record, compared with it,
// and committed by Apply, which also sets the render variables and asks for
// the video restart when the renderer must be opened again.

#include "core/text/strings.h"

struct RENDER_CHOICE_MODE;

namespace UI {

// A detail level with the record's maximum (0 or less: a single level 0).
struct VIDEO_LEVEL {
    int level = 0;
    int highest = 0;
};

struct VIDEO_SETTINGS {
    CORE::STRING driverName;
    CORE::STRING screenMode;
    // The mode text the mode list selected when last filled (or the last
    // commit's): a substituted text is no change by itself.
    CORE::STRING listedScreenMode;
    // The same for the driver: the name the driver list chose for the stored
    // one (a record naming none, or a driver gone, is no change by itself).
    CORE::STRING listedDriverName;
    int driverIndex = 0;
    int modeIndex = 0;
    VIDEO_LEVEL textureQuality;
    VIDEO_LEVEL sources;
    VIDEO_LEVEL objectDetails;
    VIDEO_LEVEL planeDetails;
    int propeller = 0;
    VIDEO_LEVEL terrainDetails;
    int glossiness = 0;
    int phong = 0;
    VIDEO_LEVEL smokeLength;
    // Carried unchanged.
    int advancedA = 0;
    int disable32Bit = 0;
    // A renderer setting carried unchanged.
    int advancedB = 0;
    float anisotropy = 1.0f;
    int disableLock = 0;

    // Texts and numbers (maxima too) from the record; indices 0; the listed
    // mode kept until the mode list is filled.
    void LoadFromConfig();
    // Differs from the record in anything the player can change (driver and
    // mode against what the lists chose).
    bool IsChanged() const;
    // Committing needs the renderer opened again: driver, mode, texture
    // quality or an advanced value; with shaders and a mission, a terrain
    // level moved to or from its maximum.
    bool NeedsRestart() const;
    // Into the record (texts as 256 zero-padded bytes, maxima untouched) and
    // the render variables; the restart requested when needed.
    void Apply();
    // Every dialog closed and the restart asked of the step (ScreenRequest 4).
    static void RequestRestart();
};

// The modes offered: 640 x 480 to 1600 x 1200, 16 or 32 bits (24 counted as
// 32), no rate or 60 to 99 Hz.
bool OffersDisplayMode(const RENDER_CHOICE_MODE& mode);
// "800x600x32" or "800x600x32 (60 Hz)", 24 bits shown as 32.
CORE::STRING ListedModeText(const RENDER_CHOICE_MODE& mode);
// Leading characters two texts share.
int SharedLeadingPart(const char* a, const char* b);

}  // namespace UI
