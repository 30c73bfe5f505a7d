#pragma once

// The full-screen overlay drawn after the world: a white wash when the
// camera looks into a high sun, red and black washes by the pilot's state,
// and the blackout vignette closing to full black. The quads follow from
// the frame's inputs alone; drawing them is SUN_BLEND_OVERLAY's.

#include <cstdint>

#include "core/maths/frgb.h"
#include "core/maths/vector.h"

namespace SKY {

// The glare's four tuning variables with their defaults.
struct SUN_BLEND_SETTINGS {
    float limit = 0.906f;      // "vex_sunblendlimit": view-sun cosine where glare starts
    float most = 0.666f;       // "vex_maxsunblend"
    float fullHeight = 0.2f;   // "vex_fullblendheight"
    float noneHeight = 0.05f;  // "vex_noblendheight"
};

struct SUN_BLEND_INPUTS {
    VECTOR3 forward{0.0f, 1.0f, 0.0f};  // the camera's view axis
    VECTOR3 sun{0.0f, 0.0f, 1.0f};      // toward the sun
    float eclipse = 0.0f;
    bool aboveClouds = true;
    float aboveFactor = 1.0f;
    float blackout = 0.0f, red = 0.0f, black = 0.0f;
    bool blackoutOn = true, redOn = true, blackOn = true;
};

struct SUN_BLEND_QUADS {
    bool wash = false;  // an untextured full-screen quad in washColour
    std::uint32_t washColour = 0;
    bool vignette = false;  // the blackout texture over the screen, window 0.5 +- window
    float window = 0.0f;
    bool black = false;  // an opaque black quad
    float glare = 0.0f;
};

// The pilot's blackout and redout join the frame's inputs only while the
// player sits in his plane: the last values of a flight do not outlive a
// bail-out.
void AddPilotEffects(SUN_BLEND_INPUTS& in, bool playerInPlane, float blackout, float redout);

// The sun's glare strength for the frame; a limit at or below 0 is set to 0
// (on the frames where the sun can glare at all).
float SunGlare(const SUN_BLEND_INPUTS& in, SUN_BLEND_SETTINGS& settings);
SUN_BLEND_QUADS SunBlendQuads(const SUN_BLEND_INPUTS& in, SUN_BLEND_SETTINGS& settings);
// The colour a sky of the colour shows under the glare's white wash of the
// strength (its alpha).
FRGB SkyUnderGlare(const FRGB& sky, float glare);

}  // namespace SKY
