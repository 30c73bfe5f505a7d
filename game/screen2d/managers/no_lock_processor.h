#pragma once

// The screen processor of the render screen manager: each frame the
// on-screen window is painted into a bitmap section, uploaded as a texture
// and drawn as a screen-aligned quad over the picture. Pixels the window
// does not paint stay transparent.

#include <memory>

#include "render/frontend/render_frontend.h"
#include "screen2d/managers/screen_controller.h"

class TEXTURE_ANIMATION;

namespace SCREEN_CONTROLLER {

// How a window of w x h pixels is uploaded: a power-of-two texture when it
// fits the renderer's largest size, else one of the window's own size,
// filtered.
struct NO_LOCK_PLAN {
    int textureWidth = 0;
    int textureHeight = 0;
    bool fits = true;
    float u = 1.0f;  // the window's right edge in the texture
    float v = 1.0f;  // its bottom edge
    bool filter = false;
};
NO_LOCK_PLAN PlanNoLock(int width, int height, int largestTexture);

// Sent with the quad's six vertices (normalised device coordinates) before it is rendered.
struct NO_LOCK_PROCESSOR_EVENT {
    NO_LOCK_PLAN plan;
    const RENDER::VERTEX2D* vertices = nullptr;
    int count = 0;
};

class NO_LOCK_PROCESSOR : public SCREEN_PROCESSOR {
public:
    NO_LOCK_PROCESSOR();
    ~NO_LOCK_PROCESSOR() override;
    const char* GetName() const override { return "NO_LOCK_PROCESSOR"; }
    // Needs a NO_LOCK_SCREEN_PROCESSOR_CONTEXT; any other does nothing.
    void Process(const SCREEN_PROCESSOR_CONTEXT& context) override;

private:
    struct RESOURCES;
    bool MakeResources();
    void Draw(const ON_SCREEN_RECT& window, const NO_LOCK_PLAN& plan);

    BITMAP_SECTION section_;
    std::unique_ptr<RESOURCES> resources_;  // made on the first frame shown
};

}  // namespace SCREEN_CONTROLLER
