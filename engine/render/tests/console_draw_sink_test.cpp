// The console's draw sink on the render front-end: the panel as one blended
// untextured 2D quad, the text through the text seam with the console's
// colour, scale and mode; nothing while no renderer runs.

#include "render/frontend/console_draw_sink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "material_test_support.h"
#include "render/drawing/render_text.h"

namespace {

// Holds copies, so a test can inspect the arguments after DrawLayout has returned.
struct LAYOUT_CALL {
    std::string text;
    RENDER_TEXT::RECT rect;
    RENDER_TEXT::PARAMS params;
};

class RECORDING_TEXT_DRAWER : public RENDER_TEXT::TEXT_DRAWER {
public:
    GCPTR<RENDER_TEXT::FONT> GetFont(const CORE::STRING& name) override {
        // Builds a font from whatever name is asked for, which lets a test check the name the sink
        // passed on.
        return GCPTR<RENDER_TEXT::FONT>(new RENDER_TEXT::FONT(name));
    }
    VECTOR3 DrawLayout(const CORE::STRING& text, const RENDER_TEXT::RECT& rect,
                       const RENDER_TEXT::PARAMS& params) override {
        calls.push_back({text.c_str(), rect, params});
        return VECTOR3{rect.left, rect.top, 0};
    }
    std::vector<LAYOUT_CALL> calls;
};

class ConsoleDrawSinkTest : public MaterialTest {
protected:
    void SetUp() override {
        MaterialTest::SetUp();
        // Installed after the base set-up and taken out before the base tear-down, so the text
        // seam does not keep a pointer to a drawer that is about to be destroyed.
        RENDER_TEXT::SetDrawer(&drawer);
    }
    void TearDown() override {
        RENDER_TEXT::SetDrawer(nullptr);
        MaterialTest::TearDown();
    }

    RECORDING_TEXT_DRAWER drawer;
    CONSOLE::DRAW_SINK& sink = RENDER::ConsoleDrawSink();
};

TEST_F(ConsoleDrawSinkTest, ThePanelIsOneBlendedUntexturedQuad) {
    SCENE_TESTING::MATERIAL_RENDERER& renderer = StartRenderer();
    sink.DrawQuad2D(CONSOLE::SCREEN_AREA{-0.95f, 0.95f, 0.55f, -0.55f}, 0x80FF0000u);
    ASSERT_EQ(renderer.draws.size(), 1u);
    const SCENE_TESTING::DRAW& draw = renderer.draws[0];
    // Two triangles of three vertices each; vertices 0 and 4 are the opposite corners of the area,
    // left top and right bottom.
    ASSERT_EQ(draw.vertices.size(), 6u);
    EXPECT_FLOAT_EQ(draw.vertices[0].x, -0.95f);
    EXPECT_FLOAT_EQ(draw.vertices[0].y, 0.95f);
    EXPECT_FLOAT_EQ(draw.vertices[4].x, 0.55f);
    EXPECT_FLOAT_EQ(draw.vertices[4].y, -0.55f);
    EXPECT_EQ(draw.vertices[0].color >> 24, 0x80u);
    EXPECT_FALSE(draw.textured);
    EXPECT_EQ(draw.sourceBlend, 5);
    EXPECT_EQ(draw.destinationBlend, 6);
    EXPECT_EQ(draw.options.depthCompare, 8);
    EXPECT_EQ(draw.options.depthWrite, 0);
}

TEST_F(ConsoleDrawSinkTest, TheTextGoesToTheTextSeamWithTheConsolesStyle) {
    StartRenderer();
    struct CASE {
        int mode;
        unsigned colour;
        float scale;
    };
    for (const CASE& c : {CASE{3, 0xFFFFFFFFu, 1.0f}, CASE{0, 0x80336699u, 1.5f}}) {
        // The drawer is shared by both cases, so the count of one call holds only after clearing.
        drawer.calls.clear();
        CONSOLE::TEXT_BLOCK_PARAMS params;
        params.colour = c.colour;
        params.scale = c.scale;
        params.mode = c.mode;
        sink.DrawTextBlock("^d0xFFFFFFFF;> ^c;", CONSOLE::SCREEN_AREA{-0.93f, 0.93f, 0.53f, -0.53f},
                           "test666", params);
        ASSERT_EQ(drawer.calls.size(), 1u) << c.mode;
        const LAYOUT_CALL& call = drawer.calls[0];
        // The ^ codes must arrive unchanged: the sink passes them on and does not interpret them.
        EXPECT_EQ(call.text, "^d0xFFFFFFFF;> ^c;");
        EXPECT_FLOAT_EQ(call.rect.left, -0.93f);
        EXPECT_FLOAT_EQ(call.rect.bottom, -0.53f);
        ASSERT_TRUE(call.params.font);
        EXPECT_STREQ(call.params.font->name.c_str(), "test666");
        // The packed colour is split into fractions of 255. For 0x80336699 red is 51 / 255 = 0.2,
        // blue 153 / 255 = 0.6 and alpha 128 / 255, about 0.5.
        EXPECT_FLOAT_EQ(call.params.red, static_cast<float>(c.colour >> 16 & 0xFF) / 255.0f);
        EXPECT_FLOAT_EQ(call.params.blue, static_cast<float>(c.colour & 0xFF) / 255.0f);
        EXPECT_FLOAT_EQ(call.params.alpha, static_cast<float>(c.colour >> 24) / 255.0f);
        EXPECT_FLOAT_EQ(call.params.size1, c.scale);
        EXPECT_EQ(call.params.layout[2], c.mode);  // 3 open: from the bottom; 0 closed: from the top
    }
    drawer.calls.clear();
    // An empty text makes no layout call at all, even with a renderer running.
    sink.DrawTextBlock("", CONSOLE::SCREEN_AREA{-0.93f, 0.93f, 0.53f, -0.53f}, "test666",
                       CONSOLE::TEXT_BLOCK_PARAMS());
    EXPECT_TRUE(drawer.calls.empty());
}

TEST_F(ConsoleDrawSinkTest, WithoutARendererNothingIsDrawn) {
    // StartRenderer is not called here, while the recording drawer is installed. An empty call
    // list therefore shows that the sink itself holds the text back; for the quad the test only
    // requires that the call returns.
    sink.DrawQuad2D(CONSOLE::SCREEN_AREA{-1, 1, 1, -1}, 0xFFFFFFFFu);
    sink.DrawTextBlock("notice", CONSOLE::SCREEN_AREA{-1, 1, 1, -1}, "test666", CONSOLE::TEXT_BLOCK_PARAMS());
    EXPECT_TRUE(drawer.calls.empty());
}

}  // namespace
