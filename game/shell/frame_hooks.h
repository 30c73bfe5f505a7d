#pragma once

// The parts of the frame, the engine start and the shut-down that later
// parts of the game fill: the scene frame (plain front-end calls until the
// game's screen manager takes it over), the lens flare, screenshots and film
// slides, the capture and explorer commands. An empty hook does nothing.

#include <functional>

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

struct FRAME_HOOKS {
    std::function<void()> registerCaptureCommands;
    std::function<void()> unregisterCaptureCommands;
    std::function<void()> registerLensFlareSettings;
    std::function<void()> releaseLensFlare;
    std::function<void()> registerExplorerCommands;
    std::function<void()> unregisterExplorerCommands;
    // True while a world is loaded; the lens flare is drawn only then.
    std::function<bool()> isWorldLoaded;
    // Draws the lens flare with the world's camera and the sun's matrix.
    std::function<void(const MATRIX4& sunMatrix)> renderLensFlare;
    // Screenshots and film slides: asked for by a console command, taken
    // after the scene ends and before it is presented.
    bool screenshotRequested = false;
    bool filmSlideRequested = false;
    std::function<void()> takeScreenshot;
    std::function<void()> takeFilmSlide;
    // The slide-show and movie capture, after the present.
    std::function<void()> captureFrame;
    // The system suspends or resumes (the running mission pauses its sound).
    // SDL has no such event: nothing sends it yet.
    std::function<void()> systemSuspends;
    std::function<void()> systemResumed;
};
FRAME_HOOKS& FrameHooks();

// Runs the hook when there is one.
inline void CallHook(const std::function<void()>& hook) {
    if (hook)
        hook();
}

// The lens flare's matrix for the sun direction s: rows a = normalise(s.y,
// -s.x, 0), c = b x a, b = normalise(s), then (0, 0, 0, 1).
MATRIX4 SunFlareMatrix(const VECTOR3& sunDirection);
