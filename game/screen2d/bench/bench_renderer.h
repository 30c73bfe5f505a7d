#pragma once

// The renderers of the benchmarks, on an engine started once for the
// program: the material renderer (recording off), or the OpenGL one.

#include "render/frontend/render_frontend.h"
#include "render/testing/material_renderer.h"
#include "testing/engine_start.h"

namespace APP_BENCH {

class RENDERER {
public:
    RENDERER() {
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config_.name, -1, nullptr, RENDER::SETTINGS());
        SCENE_TESTING::MATERIAL_RENDERER::Current().recording = false;
    }
    ~RENDERER() { RENDER::Shutdown(); }
    RENDERER(const RENDERER&) = delete;
    RENDERER& operator=(const RENDERER&) = delete;
    int Draws() const { return SCENE_TESTING::MATERIAL_RENDERER::Current().drawCount; }

private:
    // The engine starts before the factory subscribes.
    bool started_ = (TESTING::StartEngineOnce(), true);
    SCENE_TESTING::MATERIAL_RENDERER_CONFIG config_;
    SCENE_TESTING::MATERIAL_RENDERER_FACTORY factory_{config_};
};

// The OpenGL renderer in a 32-bit mode of at least width x height (exactly
// that size when `exact`), or false without one.
inline bool OpenGl(int width, int height, bool exact = false) {
    TESTING::StartEngineOnce();
    RENDER::EnumerateInterfaces();
    for (RENDER::INTERFACE* renderer : RENDER::GetInterfaceList())
        for (int i = 0; i < renderer->displayModes.Count(); ++i) {
            const RENDER::DISPLAY_MODE& m = renderer->displayModes[i];
            const bool fits =
                exact ? m.width == width && m.height == height : m.width >= width && m.height >= height;
            if (fits && m.depth == 32) {
                RENDER::Setup(renderer->name, i, nullptr, RENDER::SETTINGS());
                return RENDER::GetInterface() != nullptr;
            }
        }
    return false;
}

}  // namespace APP_BENCH
