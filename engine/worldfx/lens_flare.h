#pragma once

// The sun and its lens flare, drawn over the finished frame: the sun is put
// far away from the camera along the sun direction and projected onto the
// screen, the
// frame's colour and depth are read back around it to measure how much of
// it is open sky, and with that visibility the glow, the turning sun disc
// and sixteen flare sprites are drawn on the line from the sun through the
// screen centre. Pictures: "MAPS\SUN\Sun.tga", "Sun_blur.tga",
// "Flare%d.tga" (colour) and "Flare-op%d.tga" (alpha). The lens_* console
// variables tune it.
//
//     RegisterLensFlareSettings();            // engine start, after a video-mode change
//     RenderLensFlare(view, sunDirection);    // each frame after the world
//     ReleaseLensFlare();                     // before a video-mode change

#include "core/maths/matrix.h"
#include "core/maths/vector.h"

class CAM_PARAMS;

// The camera as the flare needs it: its world matrix (rows: right axis, up
// axis, view direction, position) and its parameters (projection).
struct LENS_FLARE_VIEW {
    MATRIX4 world = MATRIX4::Identity;
    CAM_PARAMS* parameters = nullptr;
};

// The console values (process-wide; they keep their values between
// registrations).
struct LENS_FLARE_SETTINGS {
    int enabled = 1;               // lens_
    float sunDistance = 50000.0f;  // from the camera
    float sunSize = 0.3f;
    float sunCrown = 0.3f;
    float sunCrown2 = 0.8f;
    float sunRotor = 1.0f;
    int steps = 25;
    float skyZ = 0.999f;
    float skyZ2 = 0.934f;
    float cabinZ = 0.00389f;
    int skyRed = 88, skyGreen = 140, skyBlue = 184;
    int errorRed = 70, errorGreen = 70, errorBlue = 70;
    float size = 1.0f;  // lens_size: spacing along the flare line
};
LENS_FLARE_SETTINGS& LensFlareSettings();

// Releases what there is, loads the seventeen element textures and the glow
// (a missing picture raises) and registers the lens_* variables.
void RegisterLensFlareSettings();
// Drops the textures and removes the lens_* variables.
void ReleaseLensFlare();
// Draws the flare for the frame; answers its visibility (0: nothing drawn).
float RenderLensFlare(const LENS_FLARE_VIEW& view, const VECTOR3& sun);
