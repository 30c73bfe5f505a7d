// The front-end's 2D drawing on the renderer over the OpenGL back-end
// (headless EGL, llvmpipe): every kind of 2D call reaches the device and
// colours the pixels it covers, also after lines switched the shared buffer.

#include <gtest/gtest.h>

#include <string>

#include "core/containers/array.h"
#include "platform/d8/gl_device.h"
#include "render/drawing/draw2d.h"
#include "render/frontend/render_frontend.h"
#include "render_d8/d8_interface.h"
#include "render_d8/testing/headless_renderer.h"

namespace {

constexpr std::uint32_t kClear = 0xFF000000u;
constexpr float kUv[2] = {0, 0};
// Opaque drawing: source one, destination zero, no depth test.
constexpr int kOne = 2, kZero = 1;

void Quad(float x1, float y1, float x2, float y2, std::uint32_t colour) {
    RENDER::DrawQuad2D(x1, y1, x2, y2, nullptr, colour, kUv, kUv, kUv, kUv, 0, 0.0f, 0, 0, kOne, kZero, 0);
}

// Two triangles over the rectangle, as a vertex list.
CORE::ARRAY<RENDER::VERTEX2D> Rectangle(float x1, float y1, float x2, float y2, std::uint32_t colour) {
    CORE::ARRAY<RENDER::VERTEX2D> vertices(6);
    const float corners[6][2] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y1}, {x2, y2}, {x1, y2}};
    for (int i = 0; i < 6; ++i) vertices[i] = {corners[i][0], corners[i][1], 0, colour, 0, 0};
    return vertices;
}

class D8Gl2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!D8::CreateGlDirect3D(&why))
            GTEST_SKIP() << "no headless OpenGL 3.3 context: " << why;
        d8 = D8_TESTING::SetUpRenderer();
        ASSERT_NE(d8, nullptr);
        RENDER::BeginScene();
        RENDER::CLEAR_PARAMS clear;
        clear.clearTarget = clear.clearDepth = 1;
        clear.color = kClear;
        RENDER::Clear(&clear);
    }
    void TearDown() override {
        if (d8 != nullptr)
            RENDER::Shutdown();
    }

    std::uint64_t DeviceDraws() {
        D8::GL_PIPELINE_COUNTS counts;
        EXPECT_TRUE(D8::GetGlPipelineCounts(*d8->GetDevice(), counts));
        return counts.draws;
    }
    // The pixel at normalised screen coordinates (y up) of the finished scene.
    std::uint32_t PixelAt(float x, float y) {
        int width = 0, height = 0;
        CORE::ARRAY<std::uint32_t> pixels;
        d8->ReadFrameBuffer(width, height, pixels);
        const int column = static_cast<int>((x + 1) / 2 * static_cast<float>(width));
        const int row = static_cast<int>((1 - y) / 2 * static_cast<float>(height));
        return pixels[row * width + column];
    }

    RENDER::D8_INTERFACE* d8 = nullptr;
};

TEST_F(D8Gl2DTest, EachKindOf2DCallDrawsOnTheDevice) {
    struct CASE {
        const char* what;
        void (*draw)();
        float x, y;  // a point the call covers
        std::uint32_t colour;
    };
    const CASE cases[] = {
        {"a quad", [] { Quad(-0.9f, 0.9f, -0.5f, 0.5f, 0xFFFF0000u); }, -0.7f, 0.7f, 0xFFFF0000u},
        {"a triangle list",
         [] {
             RENDER::DrawVertices2D(nullptr, Rectangle(-0.3f, 0.9f, 0.1f, 0.5f, 0xFF00FF00u), 0, 0, 0, kOne,
                                    kZero, 0);
         },
         -0.1f, 0.7f, 0xFF00FF00u},
        {"lines, then a quad in the buffer they used",
         [] {
             RENDER::DrawVertices2DEx(0, nullptr, Rectangle(0.3f, 0.9f, 0.7f, 0.5f, 0xFFFFFFFFu), 0, 0, 0,
                                      kOne, kZero, 0);
             Quad(0.3f, -0.5f, 0.7f, -0.9f, 0xFF0000FFu);
         },
         0.5f, -0.7f, 0xFF0000FFu},
    };
    for (const CASE& c : cases) {
        const std::uint64_t before = DeviceDraws();
        c.draw();
        EXPECT_GT(DeviceDraws(), before) << c.what;
    }
    RENDER::EndScene();
    for (const CASE& c : cases) EXPECT_EQ(PixelAt(c.x, c.y), c.colour) << c.what;
    EXPECT_EQ(PixelAt(0, 0), kClear);
}

}  // namespace
