#pragma once

// The tags and distant-object markers of the planes in the world, in the
// program: each plane's view data from this frame's view transform, its tag
// (the parts the player chose and the arena allows, in its side's colour) within the game definition's ranges
// and a grey square where it is too small to be drawn; nothing while the view has no object (its camera is
// not placed).

#include <string>

class SCREEN_MANAGER;

namespace SHELL {

// The arena's allowed tag parts at a mission's start, the player's choice
// applied again over them.
void ApplyMissionTagRules();

// The text of the last tag drawn ("" before the first).
const std::string& LastDrawnTag();
// The padlock brackets drawn since the start.
int PadlockBracketsDrawn();

// Answers the tags drawn.
int DrawPlaneTagsAndMarkers(SCREEN_MANAGER& screen);

}  // namespace SHELL
