#pragma once

// A fixture that offers fake renderers to the front-end and shuts the
// front-end down after each test, leaving no renderer behind.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"

class RenderTest : public ::testing::Test {
protected:
    RenderTest() { RENDER_TESTING::CallLog().Clear(); }
    ~RenderTest() override { RENDER::Shutdown(); }

    // Makes the renderers answer the next enumeration.
    void Offer(std::vector<RENDER_TESTING::FAKE_RENDERER_CONFIG> configs) {
        factory_ = std::make_unique<RENDER_TESTING::FAKE_RENDERER_FACTORY>(std::move(configs));
    }
    // Offers one renderer and sets it up.
    void SetUpRenderer(
        const RENDER_TESTING::FAKE_RENDERER_CONFIG& config = RENDER_TESTING::FAKE_RENDERER_CONFIG(),
        int modeIndex = -1, const RENDER::SETTINGS& settings = RENDER::SETTINGS()) {
        Offer({config});
        RENDER::Setup(config.name, modeIndex, nullptr, settings);
    }
    static RENDER_TESTING::FAKE_RENDERER_CONFIG Named(const char* name) {
        RENDER_TESTING::FAKE_RENDERER_CONFIG config;
        config.name = name;
        return config;
    }
    static const RENDER_TESTING::CALL_LOG& Log() { return RENDER_TESTING::CallLog(); }

private:
    std::unique_ptr<RENDER_TESTING::FAKE_RENDERER_FACTORY> factory_;
};
