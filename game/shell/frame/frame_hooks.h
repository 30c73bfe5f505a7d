#pragma once

// The frame's scene (plain front-end calls until the game's screen manager
// takes it over), the pictures asked for during a frame and the lens flare's
// matrix.

#include "core/maths/matrix.h"

namespace SCENE_FRAME {
// Opens the frame's scene (begin and clear) unless one is open.
void Begin(const char* tag);
// Closes the open scene (a null tag: whatever opened it).
void End(const char* tag);
// Presents the frame; while a scene is still open presents nothing and
// answers the open count (1).
int Present();
// 1 while a scene is open.
int IsOpen();
}  // namespace SCENE_FRAME

// Screenshots and film slides: asked for by a console command, taken after
// the scene ends and before it is presented.
struct FRAME_REQUESTS {
    bool screenshot = false;
    bool filmSlide = false;
};
FRAME_REQUESTS& FrameRequests();

// The lens flare's matrix for the sun direction s: rows a = normalise(s.y,
// -s.x, 0), c = b x a, b = normalise(s), then (0, 0, 0, 1).
MATRIX4 SunFlareMatrix(const VECTOR3& sunDirection);
