#pragma once

// The recording renderer set up under a name for as long as the object
// lives, shut down after it.

#include <memory>
#include <vector>

#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"

namespace SKY_TESTING {

class SKY_TEST_RENDERER {
public:
    explicit SKY_TEST_RENDERER(const char* name) {
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.name = name;
        factory_ = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(
            std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG>{config});
        RENDER::EnumerateInterfaces();
        RENDER::Setup(config.name, -1, nullptr, RENDER::SETTINGS());
    }
    ~SKY_TEST_RENDERER() {
        RENDER::Shutdown();
        factory_.reset();
    }
    SKY_TEST_RENDERER(const SKY_TEST_RENDERER&) = delete;
    SKY_TEST_RENDERER& operator=(const SKY_TEST_RENDERER&) = delete;

private:
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory_;
};

}  // namespace SKY_TESTING
