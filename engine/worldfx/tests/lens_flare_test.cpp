// The lens flare over a recording renderer whose read-back answers a chosen
// sky.

#include "worldfx/lens_flare.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "console/language/console_registry.h"
#include "core/runtime/settings.h"
#include "render/frontend/render_frontend.h"
#include "render/testing/material_renderer.h"
#include "render/textures/texture_animation.h"
#include "scene/view/camera.h"
#include "vfs/search_folders.h"
#include "vfs/vfs.h"

namespace {

using SCENE_TESTING::DRAW;

// Every read-back point answers the sky colour and depth, except the middle
// one when covered.
class SKY_RENDERER : public SCENE_TESTING::MATERIAL_RENDERER {
public:
    explicit SKY_RENDERER(const SCENE_TESTING::MATERIAL_RENDERER_CONFIG& config)
        : MATERIAL_RENDERER(config) {}
    void QueryBuffers(const CORE::ARRAY<RENDER::SCREEN_POINT>& points, CORE::ARRAY<std::uint32_t>& colours,
                      CORE::ARRAY<float>& depths, int, int) override {
        queried = points.Count();
        for (int i = 0; i < points.Count(); ++i) {
            colours.Add(colour);
            // The covered point is the middle of the list: for 625 points that is index 312, the
            // centre of a 25 x 25 grid. Its depth of 0.5 lies in front of the sky's 1.0, as if
            // something stood before the sun.
            depths.Add(coveredMiddle && i == points.Count() / 2 ? 0.5f : 1.0f);
        }
    }
    std::uint32_t colour = 0xFF588CB8u;  // (88, 140, 184)
    bool coveredMiddle = false;
    // Holds the size of the latest query, not a running sum.
    int queried = 0;
};

class SKY_FACTORY : public subscriber2<RENDER::ENUMERATE_INTERFACES> {
public:
    // The pointer is not kept here; the fixture gets the renderer back through
    // RENDER::GetInterface() after choosing it by the name in config.
    void OnEvent(RENDER::ENUMERATE_INTERFACES*) override { new SKY_RENDERER(config); }
    SCENE_TESTING::MATERIAL_RENDERER_CONFIG config;
};

// A projection that divides x and y by the depth.
class PINHOLE : public CAM_PARAMS {
public:
    MATRIX4& GetProjection(MATRIX4& out) override {
        out = MATRIX4::Zero;
        out.m[0][0] = out.m[1][1] = 1;
        // With row vectors this copies the view depth into w, so a point (x, y, z) lands at (x /
        // z, y / z). The sun direction (-0.2, 0, -1) points away from the sun, which therefore
        // lies towards (0.2, 0, 1) and shows at x = 0.2.
        out.m[2][3] = 1;
        out.m[2][2] = 0.5f;
        return out;
    }
};

class LensFlareTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int runs = 0;
        // A new folder for each run keeps pictures of an earlier test from being found under the
        // same path.
        folder_ = "!MEM\\flare\\" + std::to_string(++runs) + "\\";
        for (const char* name : {"sun.tga", "sun_blur.tga", "flare1.tga", "flare2.tga", "flare3.tga",
                                 "flare-op1.tga", "flare-op2.tga", "flare-op3.tga"})
            SCENE_TESTING::WriteSolidPicture(folder_ + name, 4, 4, 0xFFFFFFFFu);
        CORE::SetSetting("xfck", "1");  // "MAPS\SUN\x" falls back to "x" in the search folders
        VFS::PushSearchPath(folder_.c_str());
        TEXTURE_ANIMATION::ClearPrototypes();
        // The factory answers this event by making the renderer, so it has to come before Setup
        // looks one up by name.
        RENDER::EnumerateInterfaces();
        RENDER::Setup(factory_.config.name, -1, nullptr, RENDER::SETTINGS());
        RENDER::Resize(RENDER::SCREEN_RECT{0, 0, 200, 200});
        renderer_ = static_cast<SKY_RENDERER*>(RENDER::GetInterface());
        // Comes after the search path and the renderer are in place because it needs the pictures;
        // without them it throws, as the last test shows.
        RegisterLensFlareSettings();
        view_.parameters = &pinhole_;
    }
    void TearDown() override {
        // The flare lets go of its pictures while the renderer still exists. The last test has
        // released it already, so a second release must be accepted.
        ReleaseLensFlare();
        // The settings are shared by all tests, and some change enabled or steps, so the defaults
        // are put back here.
        LensFlareSettings() = LENS_FLARE_SETTINGS{};
        RENDER::Shutdown();
        TEXTURE_ANIMATION::ClearPrototypes();
        VFS::PopSearchPath();
        CORE::SetSetting("xfck", "0");
        VFS::FlushFolderCaches();
    }
    const std::vector<DRAW>& Draws() const { return renderer_->draws; }
    static float CentreX(const DRAW& draw) {
        // The mean of the corners is the centre of a symmetric sprite. A draw without vertices
        // would divide by zero.
        float sum = 0;
        for (const auto& v : draw.vertices) sum += v.x;
        return sum / static_cast<float>(draw.vertices.size());
    }

    SKY_FACTORY factory_;
    SKY_RENDERER* renderer_ = nullptr;
    PINHOLE pinhole_;
    LENS_FLARE_VIEW view_;
    std::string folder_;
};

TEST_F(LensFlareTest, ClearSkyAtTheCentreDrawsFullSizeElements) {
    // The sun straight ahead: S = (0, 0).
    const float result = RenderLensFlare(view_, VECTOR3{0, 0, -1});
    EXPECT_FLOAT_EQ(result, 1.0f);
    // 25 steps each way give 25 x 25 = 625 read-back points.
    EXPECT_EQ(renderer_->queried, 625);
    ASSERT_EQ(Draws().size(), 18u);  // 16 sprites, the glow and the disc
    // Element 0: size 0.3 x 0.3, half-size 0.4 of that.
    EXPECT_NEAR(Draws()[0].vertices[1].x - Draws()[0].vertices[0].x, 2 * 0.4f * 0.09f, 1e-6);
    // The glow: half-size 0.8 x 0.3.
    EXPECT_NEAR(Draws()[3].vertices[1].x - Draws()[3].vertices[0].x, 2 * 0.24f, 1e-6);
}

TEST_F(LensFlareTest, ElementsSitOnTheLineThroughTheCentre) {
    VECTOR3 sun{-0.2f, 0, -1};
    const float result = RenderLensFlare(view_, sun);  // S.x = 0.2
    ASSERT_GT(result, 0);
    ASSERT_EQ(Draws().size(), 18u);
    const float t[] = {-0.23f, -0.2f, -0.15f};
    // An element sits at S * (1 - t): t = 0 is the sun, t = 1 the screen centre, and larger values
    // lie beyond it. For t = -0.23 that is 0.2 * 1.23 = 0.246, further out than the sun. The glow
    // and the disc are draws 3 and 4, so the first three elements are draws 0 to 2.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(CentreX(Draws()[i]), 0.2f * (1 - t[i]), 1e-5);
    EXPECT_NEAR(CentreX(Draws()[4]), 0.2f, 1e-5);                   // the disc at the sun
    EXPECT_NEAR(CentreX(Draws().back()), 0.2f * (1 - 1.8f), 1e-5);  // element 16
}

// The sun is seen in its direction from wherever the camera stands: the
// disc sits at the same screen point for a camera at the world's origin
// and for one kilometres away from it (no parallax against the sky's disc).
TEST_F(LensFlareTest, TheSunStandsInItsDirectionFromAnyCameraPosition) {
    const VECTOR3 places[] = {{0, 0, 0}, {3000, -2000, 500}, {-20000, 15000, 3000}};
    for (const VECTOR3& place : places) {
        // Draws pile up in the renderer, so without clearing them the second place would find 36
        // instead of 18.
        renderer_->draws.clear();
        view_.world.m[3][0] = place.x, view_.world.m[3][1] = place.y, view_.world.m[3][2] = place.z;
        EXPECT_GT(RenderLensFlare(view_, VECTOR3{-0.2f, 0.1f, -1}), 0) << place.x;
        ASSERT_EQ(Draws().size(), 18u) << place.x;
        const DRAW& disc = Draws()[4];
        float y = 0;
        for (const auto& v : disc.vertices) y += v.y;
        EXPECT_NEAR(CentreX(disc), 0.2f, 1e-4) << place.x;
        EXPECT_NEAR(y / static_cast<float>(disc.vertices.size()), -0.1f, 1e-4) << place.x;
    }
}

TEST_F(LensFlareTest, NothingIsDrawnWhenTheSunIsHiddenOrAway) {
    struct CASE {
        const char* what;
        VECTOR3 sun;
        bool covered;
        int enabled;
        int steps;
    } cases[] = {
        {"behind the camera", {0, 0, 1}, false, 1, 25}, {"far off screen", {-2, 0, -1}, false, 1, 25},
        {"middle covered", {0, 0, -1}, true, 1, 25},    {"switched off", {0, 0, -1}, false, 0, 25},
        {"no samples", {0, 0, -1}, false, 1, 0},
    };
    // Each case sets the cover and both settings itself, since the values of the case before stay
    // in force. The direction (-2, 0, -1) puts the sun at x = 2, past the screen edge at 1, and
    // zero steps leave no points to judge the sky by.
    for (const CASE& c : cases) {
        renderer_->draws.clear();
        renderer_->coveredMiddle = c.covered;
        LensFlareSettings().enabled = c.enabled;
        LensFlareSettings().steps = c.steps;
        EXPECT_EQ(RenderLensFlare(view_, c.sun), 0.0f) << c.what;
        EXPECT_TRUE(Draws().empty()) << c.what;
    }
}

TEST_F(LensFlareTest, SkyOfAnotherColourDimsTheFlare) {
    renderer_->colour = 0xFF588C8Au;  // blue 138: 46 off in a tolerance of |(70, 70, 70)|
    const float result = RenderLensFlare(view_, VECTOR3{0, 0, -1});
    // The tolerance vector is about 121.24 long, so the result is 1 - 46 / 121.24, or about 0.62.
    // All the points have the same colour, so their number plays no part.
    EXPECT_NEAR(result, 1 - 46 / std::sqrt(3 * 70.0f * 70.0f), 1e-5);
}

TEST_F(LensFlareTest, ReleaseRemovesTheVariablesAndRegisteringNeedsThePictures) {
    EXPECT_EQ(CONSOLE::FindVariables("lens_*").Count(), 17);
    ReleaseLensFlare();
    EXPECT_EQ(CONSOLE::FindVariables("lens_*").Count(), 0);
    EXPECT_EQ(RenderLensFlare(view_, VECTOR3{0, 0, -1}), 0.0f);
    // One folder is taken off and an empty one put on, so the single pop in TearDown still
    // balances.
    VFS::PopSearchPath();
    VFS::PushSearchPath("!MEM\\flare\\none\\");
    // Without this, pictures loaded in SetUp could satisfy the registration and nothing would be
    // thrown.
    TEXTURE_ANIMATION::ClearPrototypes();
    EXPECT_ANY_THROW(RegisterLensFlareSettings());
}

}  // namespace
