/*
 * Keeps one fake renderer factory for the whole run, while each FAKE_RENDERER sets the renderer up
 * when built and shuts it down when destroyed.
 */
#include "scene_object_records_fuzz.h"

#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"

namespace FUZZ {

FAKE_RENDERER::FAKE_RENDERER() {
    static RENDER_TESTING::FAKE_RENDERER_FACTORY renderers({RENDER_TESTING::FAKE_RENDERER_CONFIG()});
    RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
}

FAKE_RENDERER::~FAKE_RENDERER() {
    RENDER::Shutdown();
}

}  // namespace FUZZ
