// PODLO shader settings, the info panel and the particle budget.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "console/language/console_registry.h"
#include "render/drawing/render_text.h"
#include "render/frontend/render_variables.h"
#include "render/particles/particle_budget.h"
#include "render/shaders/podlo_settings.h"
#include "scene/controllers/info_panel.h"
#include "scene/view/camera.h"

namespace {

// The shader matrix is global, so the fixture saves it and writes it back after each test. The
// tests reach it only through the console variables, which exist between the constructor and the
// destructor.
class PodloTest : public ::testing::Test {
protected:
    PodloTest() {
        saved_ = *GetPodloShaderMatrix();
        RegisterPodloShaderVariables();
    }
    ~PodloTest() override {
        UnregisterPodloShaderVariables();
        *GetPodloShaderMatrix() = saved_;
    }
    // Both helpers use the result of FindVariable at once, so the name must belong to a registered
    // variable.
    static CORE::STRING Value(const char* name) { return CONSOLE::FindVariable(name)->GetValue(); }
    static void Set(const char* name, const char* text) { CONSOLE::FindVariable(name)->Invoke(text); }

private:
    MATRIX4 saved_;
};

}  // namespace

TEST_F(PodloTest, StartsAtTheIdentityAndScaleKeepsTheTranslation) {
    EXPECT_EQ(Value("podloshader_scale"), "(1,1,1)");
    EXPECT_EQ(Value("podloshader_translate"), "(0,0,0)");
    Set("podloshader_translate", "(2,3,4)");
    // The scale is set after the translation on purpose: it may write only the diagonal and must
    // leave the values 2, 3, 4 in the fourth row alone.
    Set("podloshader_scale", "(0.5,0.5,0.5)");
    const MATRIX4& m = *GetPodloShaderMatrix();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(m.m[i][i], 0.5f);
    EXPECT_EQ(m.m[3][0], 2.0f);
    EXPECT_EQ(m.m[3][1], 3.0f);
    EXPECT_EQ(m.m[3][2], 4.0f);
    EXPECT_EQ(m.m[3][3], 1.0f);
    EXPECT_EQ(m.m[0][1], 0.0f);
    Set("podloshader_translate", "(9,9");  // incomplete: kept
    EXPECT_EQ(Value("podloshader_translate"), "(2,3,4)");
}

TEST_F(PodloTest, AnEmptyNameClearsTheTextureAndAFailingOneKeepsIt) {
    Set("podloshader_noisetexname", "");
    EXPECT_EQ(GetPodloShaderNoiseTexture(), nullptr);
    Set("podloshader_noisetexname", "..\\outside.tga");  // refused, reported on the console
    // A refused path installs nothing, so the pointer stays null as the empty name left it.
    EXPECT_EQ(GetPodloShaderNoiseTexture(), nullptr);
}

namespace {

// Stands in for the text renderer and records what the panel asks for. The font names and texts
// pile up over all calls, while the parameters and the rectangle are those of the latest call
// only.
class RECORDING_DRAWER : public RENDER_TEXT::TEXT_DRAWER {
public:
    GCPTR<RENDER_TEXT::FONT> GetFont(const CORE::STRING& name) override {
        fonts.push_back(name.c_str());
        return GCPTR<RENDER_TEXT::FONT>(new RENDER_TEXT::FONT(name));
    }
    VECTOR3 DrawLayout(const CORE::STRING& text, const RENDER_TEXT::RECT& rect,
                       const RENDER_TEXT::PARAMS& params) override {
        texts.push_back(text.c_str());
        last = params;
        lastRect = rect;
        return VECTOR3{0, 0, 0};
    }
    std::vector<std::string> fonts, texts;
    RENDER_TEXT::PARAMS last;
    RENDER_TEXT::RECT lastRect{};
};

// Settings, pending lines and the drawer are global. The lines are cleared on both sides of a
// test, so neither earlier leftovers nor this test's own lines reach another panel.
class InfoPanelTest : public ::testing::Test {
protected:
    InfoPanelTest() : saved_(InfoPanelSettings()) {
        RENDER_TEXT::SetDrawer(&drawer_);
        GetInfoLines().Clear();
    }
    ~InfoPanelTest() override {
        // The drawer is a member of the fixture, so the global pointer has to be dropped before
        // the member is destroyed.
        RENDER_TEXT::SetDrawer(nullptr);
        InfoPanelSettings() = saved_;
        GetInfoLines().Clear();
    }
    RECORDING_DRAWER drawer_;

private:
    INFO_PANEL_SETTINGS saved_;
};

}  // namespace

TEST_F(InfoPanelTest, WithInfoOffNothingIsDrawnAndTheLinesAreDropped) {
    InfoPanelSettings().info = 0;
    AddInfoLine("Total: %5.2f ms", 3.0);
    EXPECT_EQ(DrawInfoPanel(0xFF00FF00u, 0.8f, 0.8f), 0.0f);
    EXPECT_TRUE(drawer_.texts.empty());
    // The lines are discarded even though nothing is drawn. Otherwise the list would grow with
    // every frame while the panel is off.
    EXPECT_EQ(GetInfoLines().Count(), 0);
}

TEST_F(InfoPanelTest, LinesDrawAsOneBlockAlignedByTheTopSwitch) {
    InfoPanelSettings().info = 1;
    for (int top : {0, 1}) {
        InfoPanelSettings().topAlign = top;
        // The font name changes with each pass to show that it is read at every draw.
        InfoPanelSettings().fontName = top ? "other" : "test666";
        AddInfoLine("a");
        AddInfoLine("%s", "b");
        AddInfoLine("%c", 'c');
        DrawInfoPanel(0x80FF0000u, 0.8f, 0.7f);
        // All pending lines go to the drawer as a single text, each ended by a line break.
        EXPECT_EQ(drawer_.texts.back(), "a\nb\nc\n");
        EXPECT_EQ(drawer_.fonts.back(), top ? "other" : "test666");
        EXPECT_EQ(drawer_.last.layout[1], 0);
        // Only this layout entry depends on the switch: 0 with top alignment, 3 without. Its
        // neighbours keep their values in both passes.
        EXPECT_EQ(drawer_.last.layout[2], top ? 0 : 3);
        EXPECT_EQ(drawer_.last.layout[5], 5);
        EXPECT_FLOAT_EQ(drawer_.last.red, 1.0f);
        // The colour is packed as alpha, red, green, blue, one byte each: 0x80 becomes 128 / 255,
        // about 0.5, and the red byte 0xFF becomes 1.
        EXPECT_FLOAT_EQ(drawer_.last.alpha, 128 / 255.0f);
        EXPECT_EQ(drawer_.last.size2, 0.7f);
        EXPECT_EQ(drawer_.lastRect.left, -1.0f);
        EXPECT_EQ(drawer_.lastRect.bottom, -1.0f);
        // Drawing consumes the lines, so the second pass starts empty and again yields just three.
        EXPECT_EQ(GetInfoLines().Count(), 0);
    }
}

TEST_F(InfoPanelTest, ALongLineIsCutAndDataIsNeverAFormat) {
    const std::string longText(5000, 'x');
    AddInfoLine("%s", longText.c_str());
    AddInfoLine("%s", "%s%n%d");
    ASSERT_EQ(GetInfoLines().Count(), 2);
    // A line is cut at 1023 characters, whatever the length of the formatted text.
    EXPECT_EQ(GetInfoLines()[0].Length(), 1023);
    // Percent signs that arrive as an argument are stored as they are. The finished line must not
    // pass through a formatter again, or %s and %n would read arguments that do not exist.
    EXPECT_EQ(GetInfoLines()[1], "%s%n%d");
}

namespace {

// The render variables and camera settings are copied and restored, while the budget is simply
// reset to its initial state. The camera switch is off by default so that the field of view does
// not alter the kill distance.
class BudgetTest : public ::testing::Test {
protected:
    BudgetTest() : variables_(RENDER::GetRenderVariables()), camera_(GetCameraSettings()) {
        RENDER::GetParticleBudget() = RENDER::PARTICLE_BUDGET();
        GetCameraSettings().globalSwitch = 0;
    }
    ~BudgetTest() override {
        RENDER::GetRenderVariables() = variables_;
        GetCameraSettings() = camera_;
        RENDER::GetParticleBudget() = RENDER::PARTICLE_BUDGET();
    }

private:
    RENDER::RENDER_VARIABLES variables_;
    CAMERA_SETTINGS camera_;
};

}  // namespace

TEST_F(BudgetTest, NearLargeParticlesAreCulledAndAreaIsCounted) {
    RENDER::ParticleBudgetNewFrame();
    EXPECT_FALSE(RENDER::ParticleClipTest(1.0f, 1.0f, 1.0f, 2.0f));  // 0.5 > 0.4 nearer than 10
    // A culled particle costs nothing: its area is not added to the frame's total.
    EXPECT_EQ(RENDER::GetParticleBudget().accumulated, 0.0f);
    EXPECT_TRUE(RENDER::ParticleClipTest(1.0f, 1.0f, 1.0f, 20.0f));  // far: drawn
    // The area counted falls with the square of the distance: 1 / 20² = 0.0025.
    EXPECT_FLOAT_EQ(RENDER::GetParticleBudget().accumulated, 0.0025f);
    EXPECT_FALSE(RENDER::ParticleClipTest(60.0f, 1.0f, 1.0f, 20.0f));  // pushes the area past the budget
}

TEST_F(BudgetTest, TheKeepFractionAdaptsAndResetsWithoutArea) {
    RENDER::ParticleBudgetNewFrame();
    // Without any area in the previous frame the fraction sits just above one, and the random
    // choice keeps the particle.
    EXPECT_FLOAT_EQ(RENDER::GetParticleBudget().keepFraction, 1.00001f);
    EXPECT_TRUE(RENDER::ParticleRandomKeep());
    RENDER::GetParticleBudget().accumulated = 2 * RENDER::GetRenderVariables().particleMaxSquare;
    RENDER::ParticleBudgetNewFrame();
    // The new fraction is the budget divided by the area of the frame just ended. With twice the
    // allowed area that is 1 / 2.
    EXPECT_NEAR(RENDER::GetParticleBudget().keepFraction, 0.5f, 1e-5);
    RENDER::ParticleBudgetNewFrame();
    // Starting a frame also clears the accumulated area, so the frame after an overloaded but now
    // empty one keeps everything again.
    EXPECT_FLOAT_EQ(RENDER::GetParticleBudget().keepFraction, 1.00001f);
}

TEST_F(BudgetTest, TheFieldOfViewSwitchStretchesTheKillDistance) {
    GetCameraSettings().globalSwitch = 1;
    GetCameraSettings().fieldOfView = 90.0f;
    RENDER::ParticleBudgetNewFrame();
    // The distance is 10 divided by the tangent of half the field of view. At 90 degrees the
    // tangent of 45 is 1 and the distance stays 10.
    EXPECT_NEAR(RENDER::GetParticleBudget().killDistance, 10.0f, 1e-4);
    GetCameraSettings().fieldOfView = 60.0f;
    RENDER::ParticleBudgetNewFrame();
    // At 60 degrees the divisor is the tangent of 30, about 0.577, which stretches the distance to
    // about 17.3.
    EXPECT_NEAR(RENDER::GetParticleBudget().killDistance, 10.0f / std::tan(3.14159265f / 6), 1e-3);
}
