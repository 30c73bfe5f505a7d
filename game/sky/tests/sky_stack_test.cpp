// The sky scene stack and its pictures: the moon's phase, eclipse and
// pointing, the discs' overlap, the device's star limit, and the stack over
// the recording renderer with the models the data tool drew: its order,
// what it leaves as it found it, the camera's rise, the sun's disc and the
// moon's picture and underlay on their controllers.

#include "sky/sky_scenes_stack.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/language/console_registry.h"
#include "core/text/path.h"
#include "render/frontend/render_frontend.h"
#include "render/shaders/render_pass.h"
#include "render/testing/fake_renderer.h"
#include "render/textures/texture_animation.h"
#include "scene/meshes/mesh.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "sky/clouds/weather.h"
#include "sky/game_sky.h"
#include "sky/sky_colours.h"
#include "sky/sky_objects.h"
#include "sky/stars/star_sky.h"
#include "sky/sun_moon/moon_picture.h"
#include "sky/sun_moon/moon_underlay.h"
#include "sky/sun_moon/sun_disc.h"
#include "sky_test_renderer.h"
#include "vfs/vfs.h"

namespace {

using namespace SKY;

bool IsIdentity(const MATRIX4& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::fabs(m.m[r][c] - (r == c ? 1.0f : 0.0f)) > 1e-6f)
                return false;
    return true;
}

VECTOR3 Direction(float angle) {
    return {std::sin(angle), std::cos(angle), 0.0f};
}

TEST(MoonPicture, ThePhaseAngleChoosesOneOfTwentyFivePictures) {
    const struct {
        double angle;
        int index;
    } cases[] = {{0.0, 0}, {14.9, 0}, {15.0, 1}, {180.0, 12}, {359.9, 23}, {360.0, 24}};
    for (const auto& c : cases) EXPECT_EQ(MoonPhaseIndex(c.angle), c.index) << c.angle;
    EXPECT_EQ(MoonPhasePicture(1), "OBJECTS\\Sky\\Moon\\Mph01.bmp");
}

TEST(MoonPicture, AMoonInsideTheSunsDiscEclipsesItAndTheSpecularGoes) {
    SkyLight() = SKY_LIGHT_STATE{};
    SunSpecularFactor() = 1.0f;
    const MOON_ECLIPSE e = MoonEclipse(Direction(0.0f), Direction(0.0005f), 1873.7, 1919.26);
    EXPECT_NEAR(e.amount, (1873.7 / 1919.26) * (1873.7 / 1919.26), 1e-3);
    SetEclipseState(e.cosine, e.amount);
    EXPECT_EQ(SunSpecularFactor(), 0.0f);
    // One degree apart the discs still overlap, ten degrees apart not.
    EXPECT_GT(MoonEclipse(Direction(0.0f), Direction(0.01745f), 1873.7, 1919.26).amount, 0.0f);
    EXPECT_EQ(MoonEclipse(Direction(0.0f), Direction(0.1745f), 1873.7, 1919.26).amount, 0.0f);
    // A cosine rounded above 1 is a total eclipse, not a value without a number.
    const MOON_ECLIPSE rounded = EclipseOfCosine(1.0f + 1e-7f, 1873.7, 1919.26);
    EXPECT_TRUE(std::isfinite(rounded.amount));
    EXPECT_NEAR(rounded.amount, e.amount, 1e-3);
    SkyLight() = SKY_LIGHT_STATE{};
    SunSpecularFactor() = 1.0f;
}

TEST(MoonPicture, TwoDiscsShareTheirOverlap) {
    const double pi = 3.14159265358979323846;
    EXPECT_EQ(DiscOverlapArea(1.0, 1.0, 2.0), 0.0);
    EXPECT_NEAR(DiscOverlapArea(1.0, 3.0, 1.0), pi, 1e-12);
    EXPECT_NEAR(DiscOverlapArea(3.0, 1.0, 1.0), pi, 1e-12);
    // Two unit discs a radius apart: 2 pi / 3 - sqrt(3) / 2.
    EXPECT_NEAR(DiscOverlapArea(1.0, 1.0, 1.0), 2.0 * pi / 3.0 - std::sqrt(3.0) / 2.0, 1e-9);
    EXPECT_NEAR(DiscOverlapArea(1.0, 2.0, 2.5), DiscOverlapArea(2.0, 1.0, 2.5), 1e-12);
}

TEST(MoonPicture, ThePointingTurnCarriesZOntoTheDirectionBelowItsThreshold) {
    const float z = 0.9995f, side = std::sqrt(1.0f - z * z);
    const VECTOR3 high{side, 0.0f, z};
    EXPECT_TRUE(IsIdentity(PointingRotation(high, 0.999f, true)));   // the picture's
    const MATRIX4 turned = PointingRotation(high, 0.99999f, false);  // the underlay's
    EXPECT_FALSE(IsIdentity(turned));
    for (const VECTOR3& m : {high, VECTOR3{0.6f, -0.8f, 0.0f}, VECTOR3{0.0f, 0.0f, -1.0f}}) {
        const MATRIX4 p = PointingRotation(m, 0.99999f, false);
        EXPECT_NEAR(p.m[2][0], m.x, 1e-5f);
        EXPECT_NEAR(p.m[2][1], m.y, 1e-5f);
        EXPECT_NEAR(p.m[2][2], m.z, 1e-5f);
    }
}

TEST(SkyStars, TheDevicesNameSetsTheStarLimitAndALimitStarIsLeftOut) {
    const struct {
        bool gpu, pure;
        double limit;
    } cases[] = {{false, false, 4.0}, {false, true, 4.0}, {true, false, 5.0}, {true, true, 6.1}};
    for (const auto& c : cases) {
        RENDER::DEVICE_NAME_FLAGS flags;
        flags.gpu = c.gpu, flags.pure = c.pure;
        EXPECT_NEAR(StarMagnitudeLimit(flags), c.limit, 1e-6) << c.gpu << c.pure;
    }
    CORE::ARRAY<ASTROLOGY::STAR_DEF> stars;
    stars.Add(ASTROLOGY::STAR_DEF{10.0, 20.0, 5.0});
    stars.Add(ASTROLOGY::STAR_DEF{11.0, 20.0, 4.99});
    const ASTROLOGY::PROTO_SKY sky(stars);
    const CORE::ARRAY<ASTROLOGY::STAR_DEF> chosen = ChooseStars(sky, 0.0, 45.0, 5.0);
    ASSERT_EQ(chosen.Count(), 1);
    EXPECT_EQ(chosen[0].magnitude, 4.99);
}

std::string Built(const char* relative) {
    return VFS::FromWin32Path((std::string(OXLIN_RUN_FOLDER) + "/" + relative).c_str()).c_str();
}

// The stack over the recording renderer with the built models.
class SkyStack : public ::testing::Test {
protected:
    void SetUp() override {
        // The models name their pictures from the program's folder.
        folder_ = std::filesystem::current_path();
        std::filesystem::current_path(OXLIN_RUN_FOLDER);
        renderer_ = std::make_unique<SKY_TESTING::SKY_TEST_RENDERER>("Sky renderer");
        SkyLight() = SKY_LIGHT_STATE{};
        ASTROLOGY::OBSERVER observer;
        observer.latitude = 45.0, observer.hour = 12;
        sky_ = std::make_unique<ASTROLOGY::PROTO_SKY>(CORE::ARRAY<ASTROLOGY::STAR_DEF>());
        sky_->Update(observer);
        skyPointer_ = sky_.get();
        files_.holeFinder = holeFinder_.c_str();
        files_.underlay = underlay_.c_str();
        files_.moonPicture = moonPicture_.c_str();
        files_.sun = sunModel_.c_str();
        parameters_ = new CAM_PARAMS_PROJECTED;
        parameters_->ownSettings = 1;
        parameters_->nearDistance = 1.0f, parameters_->farDistance = 30000.0f;
        camera_.m[3][0] = 10.0f, camera_.m[3][1] = 20.0f, camera_.m[3][2] = 300.0f;
        world_.SetCamera(camera_, parameters_.Get());
        // The sun up in the south, the moon up in the east.
        sun_.direction = {0.0f, -0.8f, 0.6f}, sun_.visible = 1;
        moon_.direction = {0.8f, 0.0f, 0.6f}, moon_.visible = 1, moon_.phaseAngle = 100.0;
    }
    void TearDown() override {
        stack_.reset();
        renderer_.reset();
        SkyLight() = SKY_LIGHT_STATE{};
        SunSpecularFactor() = 1.0f;
        // The file system keeps every model container it opened; the world's
        // sky opens them by the program's names and the other cases by full
        // paths, and a container open under one name refuses the other.
        VFS::FlushFolderCaches();
        std::filesystem::current_path(folder_);
    }
    VEX_SKY_SCENES_STACK& Stack() {
        if (!stack_)
            stack_ = std::make_unique<VEX_SKY_SCENES_STACK>(&skyPointer_, sun_, moon_, files_);
        return *stack_;
    }
    void Frame() { Stack().OnCamera(world_, camera_); }
    // The model of a layer's scene.
    OBJECT* Model(VEX_SKY_SCENES_STACK::LAYER layer) {
        return static_cast<SKY_MODEL_SCENE*>(Stack().Layer(layer))->Model();
    }
    // The first pass of the named mesh in a layer's model.
    RENDER::PASS* PassOf(VEX_SKY_SCENES_STACK::LAYER layer, const char* mesh) {
        OBJECT* found = FindSkyMesh(*Model(layer), mesh);
        return found != nullptr ? FirstSkyPass(*MeshOf(found)) : nullptr;
    }

    std::string holeFinder_ = Built("OBJECTS/effects/hole_finder.o6");
    std::string underlay_ = Built("OBJECTS/Sky/Moon/moon_underlay.o6");
    std::string moonPicture_ = Built("OBJECTS/Sky/Moon/moon_picture.O6");
    std::string sunModel_ = Built("OBJECTS/Sky/Sun/sun.O6");
    std::filesystem::path folder_;
    SKY_STACK_FILES files_;
    std::unique_ptr<SKY_TESTING::SKY_TEST_RENDERER> renderer_;
    std::unique_ptr<ASTROLOGY::PROTO_SKY> sky_;
    const ASTROLOGY::PROTO_SKY* skyPointer_ = nullptr;
    GCPTR<CAM_PARAMS_PROJECTED> parameters_;
    MATRIX4 camera_ = MATRIX4::Identity;
    SCENE world_;
    VEX_SUN sun_;
    VEX_MOON moon_;
    std::unique_ptr<VEX_SKY_SCENES_STACK> stack_;
};

TEST_F(SkyStack, TheUnderlayComesAfterTheSunOnlyWhileTheTwoAreAligned) {
    using S = VEX_SKY_SCENES_STACK;
    SetEclipseState(0.5f, 0.0f);
    Frame();
    ASSERT_TRUE(Stack().Built());
    for (int layer = 0; layer < S::kLayers; ++layer)
        ASSERT_NE(Stack().Layer(static_cast<S::LAYER>(layer)), nullptr) << layer;
    EXPECT_EQ(Stack().LastOrder(), (std::array<S::LAYER, S::kLayers>{S::kHoleFinder, S::kStars, S::kUnderlay,
                                                                     S::kHaze, S::kSun, S::kMoonPicture}));
    // The moon's picture measured the eclipse of the bodies' directions;
    // aligned ones put the underlay after the sun.
    moon_.direction = sun_.direction;
    moon_.refreshValue = 2;
    Frame();
    Frame();
    EXPECT_TRUE(IsSunMoonAligned());
    EXPECT_GT(SkyLight().EclipseAmount, 0.9f);
    EXPECT_EQ(Stack().LastOrder(),
              (std::array<S::LAYER, S::kLayers>{S::kHoleFinder, S::kStars, S::kHaze, S::kSun, S::kUnderlay,
                                                S::kMoonPicture}));
}

TEST_F(SkyStack, TheFrameLeavesTheCameraFogAndDepthAsItFoundThem) {
    RENDER::EnableFog(1);
    RENDER::EnableZBuffer(1);
    CAM_PARAMS* current = parameters_.Get();
    CurrentProjectedCamera() = current;
    RENDER_TESTING::CallLog().Clear();
    Frame();
    EXPECT_TRUE(RENDER_TESTING::CallLog().Contains("EnableFog(0)"));
    EXPECT_TRUE(RENDER_TESTING::CallLog().Contains("EnableZBuffer(0)"));
    EXPECT_EQ(RENDER::IsFogEnabled(), 1);
    EXPECT_EQ(RENDER::IsZBufferEnabled(), 1);
    EXPECT_EQ(CurrentProjectedCamera(), current);
    EXPECT_EQ(parameters_->nearDistance, 1.0f);
    EXPECT_EQ(parameters_->farDistance, 30000.0f);
    CurrentProjectedCamera() = nullptr;
}

TEST_F(SkyStack, OnlyARiseOfMoreThanAHundredRefreshesTheBodiesWithReflectionsOn) {
    std::vector<float> refreshed;
    bool reflections = false;
    Stack().SetBodyRefresh([&] { return reflections; },
                           [&](float h, float far) {
                               refreshed.push_back(h);
                               EXPECT_EQ(far, 30000.0f);  // the world camera's, not the sky's own
                           });
    Frame();  // 300 above the last height 0, but no reflections
    EXPECT_TRUE(refreshed.empty());
    reflections = true;
    Frame();
    camera_.m[3][2] = 400.0f;  // exactly 100 higher
    Frame();
    camera_.m[3][2] = 500.5f;
    Frame();
    EXPECT_EQ(refreshed, (std::vector<float>{300.0f, 500.5f}));
}

TEST_F(SkyStack, TheSunsDiscFollowsTheSunAndTakesItsColourEveryFrame) {
    sun_.placement = MATRIX4::Identity;
    sun_.placement.m[3][0] = 1.0f, sun_.placement.m[3][1] = 2.0f, sun_.placement.m[3][2] = 3.0f;
    SkyLight().PackedSunColor = 0x00123456u;
    Frame();
    OBJECT* sun = Model(VEX_SKY_SCENES_STACK::kSun);
    ASSERT_NE(sun, nullptr);
    EXPECT_FALSE(sun->IsHidden());
    EXPECT_EQ(sun->localMatrix.m[3][0], 11.0f);
    EXPECT_EQ(sun->localMatrix.m[3][2], 303.0f);
    RENDER::PASS* pass = PassOf(VEX_SKY_SCENES_STACK::kSun, VEX_SUNCONTROLLER::kPictureName);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->textureFactor, 0x00123456u);
    EXPECT_EQ(pass->sourceBlend, 5);
    EXPECT_EQ(pass->destinationBlend, 6);
    SkyLight().PackedSunColor = 0x00654321u;
    Frame();
    EXPECT_EQ(pass->textureFactor, 0x00654321u);
    sun_.visible = 0;
    Frame();
    EXPECT_TRUE(sun->IsHidden());
}

TEST_F(SkyStack, AHiddenMoonKeepsItsPlacementAndEclipseAndShowsItsPhase) {
    Frame();
    OBJECT* picture = Model(VEX_SKY_SCENES_STACK::kMoonPicture);
    OBJECT* underlay = Model(VEX_SKY_SCENES_STACK::kUnderlay);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(underlay, nullptr);
    RENDER::PASS* phase = PassOf(VEX_SKY_SCENES_STACK::kMoonPicture, VEX_MOON_PICT_CONTROLLER::kPictureName);
    ASSERT_NE(phase, nullptr);
    ASSERT_NE(phase->stages[0].texture, nullptr);
    std::string phaseName = phase->stages[0].texture->desc.colorName.c_str();
    for (char& c : phaseName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(phaseName.find("mph06"), std::string::npos) << phaseName;
    // Below the horizon band: both hidden, the picture still placed and
    // measuring, the underlay left where it was.
    const MATRIX4 underlayBefore = underlay->localMatrix;
    moon_.visible = 0;
    moon_.direction = {0.0f, 0.8f, -0.6f};
    moon_.refreshValue = 2;
    Frame();
    EXPECT_TRUE(picture->IsHidden());
    EXPECT_TRUE(underlay->IsHidden());
    EXPECT_NEAR(picture->localMatrix.m[3][2], 300.0f - 600.0f, 1.0f);
    EXPECT_EQ(underlay->localMatrix.m[3][2], underlayBefore.m[3][2]);
    EXPECT_NEAR(SkyLight().SunMoonCosine, -1.0f, 1e-6f);  // measured opposite the sun
    // Nearly overhead the picture is not turned while the underlay is.
    moon_.visible = 1;
    const float z = 0.9995f;
    moon_.direction = {std::sqrt(1.0f - z * z), 0.0f, z};
    moon_.refreshValue = 2;
    Frame();
    EXPECT_NEAR(picture->localMatrix.m[2][2], 1.0f, 1e-6f);
    EXPECT_LT(underlay->localMatrix.m[2][2], 0.99999f);
}

TEST_F(SkyStack, ASunModelWithoutItsPictureIsDrawnAsItIs) {
    files_.sun = moonPicture_.c_str();
    Frame();
    OBJECT* sun = Model(VEX_SKY_SCENES_STACK::kSun);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(FindSkyMesh(*sun, VEX_SUNCONTROLLER::kPictureName), nullptr);
    OBJECT::CONTROLLERS colour;
    sun->CollectControllers("C_VEX_SUN_COLOR", colour);
    EXPECT_EQ(colour.Count(), 0);
    EXPECT_FALSE(sun->IsHidden());
}

TEST_F(SkyStack, AMissingModelLeavesItsSceneEmpty) {
    files_.moonPicture = "!MEM\\sky\\missing.o6";
    Frame();
    EXPECT_EQ(Model(VEX_SKY_SCENES_STACK::kMoonPicture), nullptr);
    Frame();
    EXPECT_TRUE(Stack().Built());
}

// A world made with its scene gets the stack, the glare overlay and the
// colour variables once; its going takes them away.
TEST_F(SkyStack, AWorldsSkyComesAndGoesWithIt) {
    GAME_WORLD_CLOCK clock;
    GAME_WORLD_SKY sky;
    sky.WorldMade();
    EXPECT_NE(CONSOLE::FindVariable("vex_sunblendlimit"), nullptr);
    EXPECT_NE(CONSOLE::FindVariable("vex_SkyColorDay"), nullptr);
    sky.SceneMade(world_);
    SkyFrameReport().skyLayers = 0;
    world_.Render(0);
    // Before the first sky record: the hole finder, the stars and the haze.
    EXPECT_EQ(SkyFrameReport().skyLayers, 3);
    EXPECT_EQ(SkyFrameReport().hazeDrawn, 1);
    sky.SceneGone(world_);
    sky.WorldGone();
    EXPECT_EQ(CONSOLE::FindVariable("vex_sunblendlimit"), nullptr);
    EXPECT_EQ(CONSOLE::FindVariable("vex_SkyColorDay"), nullptr);
    SkyFrameReport().skyLayers = 0;
    world_.Render(0);
    EXPECT_EQ(SkyFrameReport().skyLayers, 0);
}

// The stars' squares reach the dynamic vertex buffer once per sky time: a
// second frame at the same time draws the same buffer again.
TEST_F(SkyStack, TheStarsFillTheirBufferOnlyWhenTheSkyTimeMoves) {
    CORE::ARRAY<ASTROLOGY::STAR_DEF> stars;
    stars.Add(ASTROLOGY::STAR_DEF{10.0, 60.0, 1.0});
    stars.Add(ASTROLOGY::STAR_DEF{200.0, 70.0, 2.0});
    ASTROLOGY::PROTO_SKY night(stars);
    ASTROLOGY::OBSERVER observer;
    observer.latitude = 45.0, observer.hour = 0;
    night.Update(observer);
    const ASTROLOGY::PROTO_SKY* pointer = &night;
    SkyLight().SunDirection = {0.0f, 0.0f, -1.0f};
    STAR_SKY sky(&pointer);
    const auto locks = [] { return RENDER_TESTING::CallLog().StartingWith("VertexBuffer.Lock").size(); };
    RENDER_TESTING::CallLog().Clear();
    sky.OnCamera(world_, camera_);
    ASSERT_GT(sky.DrawnVertices(), 0);
    sky.OnCamera(world_, camera_);
    EXPECT_EQ(sky.BufferFills(), 1);
    EXPECT_EQ(locks(), 1u);
    observer.minute = 10;
    night.Update(observer);
    sky.OnCamera(world_, camera_);
    sky.OnCamera(world_, camera_);
    EXPECT_EQ(sky.BufferFills(), 2);
    EXPECT_EQ(locks(), 2u);
}

}  // namespace
