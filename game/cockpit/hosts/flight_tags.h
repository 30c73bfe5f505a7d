#pragma once

// The tags and distant-object markers of the planes in the world, in the
// program: each plane's view data from this frame's view transform, its tag
// (the parts the player chose and the arena allows, in its side's colour) within the game definition's ranges
// and a grey square where it is too small to be drawn; nothing while the view has no object (its camera is
// not placed).

#include <string>

#include "core/maths/vector.h"

class SCREEN_MANAGER;

namespace COCKPIT {

// The arena's allowed tag parts at a mission's start, the player's choice
// applied again over them.
void ApplyMissionTagRules();

// The text of the last tag drawn ("" before the first).
const std::string& LastDrawnTag();
// A world point projected with the frame's view transform to screen pixels
// (y down) and its depth (0 .. 1 in front of the camera).
struct SCREEN_PROJECTION {
    float x = 0.0f, y = 0.0f, depth = -1.0f;
};
SCREEN_PROJECTION ProjectToScreen(const VECTOR3& point);

// The padlock brackets drawn since the start.
int PadlockBracketsDrawn();

// The distant-object markers (planes' and tanks' squares) of the last frame drawn.
int DistantMarkersDrawn();

// The world is drawn before the frame's ticks move it: the tags are placed
// by the objects as drawn (their view data, anchors, texts and padlock
// brackets) before the ticks, and drawn over the picture after them.
void PlaceTagsOnDrawnWorld();
// Draws the tags placed for this frame (placing them first when they were
// not); answers the tags drawn.
int DrawPlaneTagsAndMarkers(SCREEN_MANAGER& screen);

}  // namespace COCKPIT
