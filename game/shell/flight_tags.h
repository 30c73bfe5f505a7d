#pragma once

// The tags and distant-object markers of the planes in the world, in the
// program: each plane's view data from this frame's view transform, its tag
// (its name, in its side's colour) within the game definition's ranges and
// a grey square where it is too small to be drawn; nothing while the view
// has no object (its camera is not placed).

class SCREEN_MANAGER;

namespace SHELL {

// Answers the tags drawn.
int DrawPlaneTagsAndMarkers(SCREEN_MANAGER& screen);

}  // namespace SHELL
