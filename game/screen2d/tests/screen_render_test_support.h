#pragma once

// A fake renderer set up for the 2D drawing tests, glyph files made in code
// and a recorder of the render manager's batches.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/events/receivers.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/fake_renderer.h"
#include "screen2d/managers/new_screen_manager.h"

namespace SCREEN_TEST {

// A glyph file of count glyphs (characters 32..) of one width, all ink.
inline std::vector<std::uint8_t> GlyphFile(int count, int width, int height) {
    std::vector<std::uint8_t> file = {static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8),
                                      static_cast<std::uint8_t>(height), 0};
    for (int i = 0; i < count; ++i) file.push_back(static_cast<std::uint8_t>(width)), file.push_back(0);
    file.insert(file.end(), static_cast<std::size_t>(count * width * height), 1);
    return file;
}

class FAKE_SCREEN : public ::testing::Test {
protected:
    FAKE_SCREEN() : factory_({RENDER_TESTING::FAKE_RENDERER_CONFIG()}) {
        RENDER_TESTING::CallLog().Clear();
        RENDER::Setup(RENDER_TESTING::FAKE_RENDERER_CONFIG().name, -1, nullptr, RENDER::SETTINGS());
    }
    ~FAKE_SCREEN() override { RENDER::Shutdown(); }

    static int Renders() {
        return static_cast<int>(RENDER_TESTING::CallLog().StartingWith("RenderGeometric").size());
    }

private:
    RENDER_TESTING::FAKE_RENDERER_FACTORY factory_;
};

// What the render manager rendered, batch by batch, with the vertices in
// pixels of a w x h screen.
class BATCH_RECORDER : public GAME::RECEIVER<NEW_SCREEN_MANAGER_RENDER_EVENT> {
public:
    struct BATCH {
        int kind;
        std::vector<RENDER::VERTEX2D> pixels;
    };
    BATCH_RECORDER(int w, int h) : width_(static_cast<float>(w)), height_(static_cast<float>(h)) {}
    void Receive(NEW_SCREEN_MANAGER_RENDER_EVENT& event) override {
        VECTOR3 centre;
        RENDER::GetPixelCenterOffset(centre);
        BATCH batch{event.batch, {}};
        for (int i = 0; i < event.count; ++i) {
            RENDER::VERTEX2D v = event.vertices[i];
            v.x = (v.x + 1.0f) * width_ / 2.0f - centre.x;
            v.y = (1.0f - v.y) * height_ / 2.0f - centre.y;
            batch.pixels.push_back(v);
        }
        batches.push_back(std::move(batch));
    }
    std::vector<BATCH> batches;

private:
    float width_, height_;
};

}  // namespace SCREEN_TEST
