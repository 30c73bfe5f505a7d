#pragma once

// The render front-end's events (subscriber2 channels, core/runtime/events.h)
// and the text flush that the front-end sends to the text renderers.

#include "setup/render_setup.h"  // RENDER::ENUMERATE_INTERFACES

namespace RENDER {

struct FRAMEBUFFER_INFO;

// After Setup and Resize when the back buffer is described; payload: its
// description.
struct FRAMEBUFFERFORMAT_CHANGED {
    const FRAMEBUFFER_INFO* info = nullptr;
};

// At the end of a successful Setup.
struct RENDER_INITIALIZATION_EVENT {};

// At Shutdown, in this order, before the renderers are deleted; the backlog
// drops its device data on the second.
struct ENGINE_PREPARE_TO_FINALIZATION_EVENT {};
struct RENDER_FINALIZATION_EVENT {};

// Resources count themselves in: textures add 1 to count and their device
// size to bytes. The front-end sends {1, 0, 0} at the end of Shutdown.
struct ENGINE_ENUMERATE_RESOURCES_EVENT {
    int excludeShared = 0;
    int count = 0;
    long long bytes = 0;
};

// At every EndScene, before the logo is drawn.
struct ENGINE_FLIP_EVENT {};

}  // namespace RENDER

namespace RENDER_TEXT {

// The text renderers draw their buffered text: sent before the end of each
// frame and at Shutdown.
struct FLUSH_BUFFERS {};

}  // namespace RENDER_TEXT
