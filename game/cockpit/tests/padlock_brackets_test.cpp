/*
 * Checks the padlock brackets in two steps. PlacePadlockBrackets turns an anchor, a depth and the
 * target's apparent height and width into a text size and two rectangles. DrawPadlockBrackets then
 * sends that placement to the installed text drawer, where a recorder keeps each call for
 * comparison.
 */
#include "cockpit/displays/padlock_brackets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the text renderer is asked to draw.
struct RECORDING_DRAWER : RENDER_TEXT::TEXT_DRAWER {
    struct CALL {
        std::string text, font;
        RENDER_TEXT::RECT rect;
        RENDER_TEXT::PARAMS params;
    };
    std::vector<CALL> calls;
    // Gives back a font that bears the requested name, so a recorded call shows which font the
    // brackets asked for.
    GCPTR<RENDER_TEXT::FONT> GetFont(const CORE::STRING& name) override {
        return GCPTR<RENDER_TEXT::FONT>(new RENDER_TEXT::FONT(name));
    }
    VECTOR3 DrawLayout(const CORE::STRING& text, const RENDER_TEXT::RECT& rect,
                       const RENDER_TEXT::PARAMS& params) override {
        calls.push_back({text.c_str(), params.font ? params.font->name.c_str() : "", rect, params});
        return VECTOR3{0.0f, 0.0f, 0.0f};
    }
};

TEST(PadlockBrackets, SizeFollowsTheHeightWithAFloorAndTheBracketsStandBeside) {
    const struct {
        // The size is 1.2 times the height, 0.1 giving 0.12, and never below 0.0108, which is 1.2
        // x 0.009. Heights of 0.001 and 0 therefore both end at the floor.
        float height, size;
    } sizes[] = {{0.1f, 0.12f}, {0.009f, 0.0108f}, {0.001f, 0.0108f}, {0.0f, 0.0108f}};
    for (const auto& c : sizes)
        EXPECT_FLOAT_EQ(COCKPIT::PlacePadlockBrackets(0.0f, 0.0f, 0.5f, c.height, 0.1f).size, c.size)
            << c.height;
    const COCKPIT::PADLOCK_BRACKETS b = COCKPIT::PlacePadlockBrackets(0.2f, -0.1f, 0.4f, 0.05f, 0.1f);
    EXPECT_FLOAT_EQ(b.left.right, 0.2f - 0.08f) << "0.8 of the apparent width to the left";
    EXPECT_FLOAT_EQ(b.right.left, 0.2f + 0.08f);
    EXPECT_FLOAT_EQ(b.left.top - b.left.bottom, b.size);
    EXPECT_FLOAT_EQ((b.right.top + b.right.bottom) * 0.5f, -0.1f) << "centred on the anchor";
    EXPECT_FLOAT_EQ(b.left.depth, 0.4f);
}

TEST(PadlockBrackets, DrawnInTheTextRenderersFontAndTheSideColour) {
    RECORDING_DRAWER drawer;
    RENDER_TEXT::SetDrawer(&drawer);
    COCKPIT::DrawPadlockBrackets(COCKPIT::PlacePadlockBrackets(0.0f, 0.0f, 0.5f, 0.05f, 0.1f), 0xff00ff80u);
    // Uninstalled before the assertions, since a failed ASSERT leaves the test at once and the
    // renderer would keep a pointer to a dead local.
    RENDER_TEXT::SetDrawer(nullptr);
    ASSERT_EQ(drawer.calls.size(), 2u);
    EXPECT_EQ(drawer.calls[0].text, "[");
    EXPECT_EQ(drawer.calls[1].text, "]");
    EXPECT_EQ(drawer.calls[0].font, "test3");
    EXPECT_FLOAT_EQ(drawer.calls[0].params.red, 0.0f);
    EXPECT_FLOAT_EQ(drawer.calls[0].params.green, 1.0f);
    // The colour is read as ARGB: 0xff00ff80 has red 0, green 255 and blue 0x80 = 128.
    EXPECT_NEAR(drawer.calls[0].params.blue, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(drawer.calls[1].params.size1, 0.06f);
}

}  // namespace
