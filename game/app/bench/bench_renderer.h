#pragma once

// The material renderer set up for a benchmark (recording off), on an
// engine started once for the program.

#include "scene/render_frontend.h"
#include "scene/testing/material_renderer.h"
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

}  // namespace APP_BENCH
