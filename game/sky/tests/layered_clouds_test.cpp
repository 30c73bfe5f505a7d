// The layered deck's layers under the camera: their heights by the view
// distance, their matrices, the data tool's models they draw and their
// passes, which of them the scene holds as the camera climbs through the
// deck, the session lock of their variables; and the stars chosen and drawn
// of the star field.

#include "sky/clouds/layered_clouds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "console/language/console_registry.h"
#include "render/shaders/render_pass.h"
#include "scene/meshes/mesh.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"
#include "sky/clouds/weather.h"
#include "sky/sky_colours.h"
#include "sky/stars/star_sky.h"
#include "sky/sun_moon/sky_pictures.h"
#include "sky_test_renderer.h"
#include "vfs/vfs.h"

namespace {

MATRIX4 CameraAt(float x, float y, float z) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

TEST(LayeredClouds, LayersSinkTowardsAThousandAsTheViewShortens) {
    EXPECT_EQ(SKY::LayerHeight(2000.0f, 9000.0f), 2000.0f);
    EXPECT_NEAR(SKY::LayerHeight(2000.0f, 6000.0f), 1000.0f + 1000.0f * 3000.0f / 5990.0f, 1e-3f);
    EXPECT_EQ(SKY::LayerHeight(800.0f, 2000.0f), 1000.0f);
    const MATRIX4 down = SKY::LayerMatrix(SKY::kLayerDown, 9000.0f, 100.0f, -50.0f, 2000.0f, 3000.0f);
    EXPECT_NEAR(down.m[0][0], 9000.0f * 0.0285f, 1e-2f);
    EXPECT_NEAR(down.m[2][2], 0.0255f * 2000.0f, 1e-4f);
    EXPECT_EQ(down.m[3][0], 100.0f);
    EXPECT_EQ(down.m[3][1], -50.0f);
    EXPECT_EQ(down.m[3][2], 0.0f);
}

// The deck over the recording renderer with the data tool's layer models,
// whose pictures are named from the program's folder.
class LayeredDeck : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::current_path();
        std::filesystem::current_path(OXLIN_RUN_FOLDER);
        renderer_ = std::make_unique<SKY_TESTING::SKY_TEST_RENDERER>("Deck renderer");
        SKY::SkyLight() = SKY::SKY_LIGHT_STATE{};
        SKY::CloudMagic() = SKY::CLOUD_MAGIC{};
        parameters_ = new CAM_PARAMS_PROJECTED;
        parameters_->ownSettings = 1;
        parameters_->nearDistance = 1.0f, parameters_->farDistance = 9000.0f;
        scene_.SetCamera(MATRIX4::Identity, parameters_.Get());
    }
    void TearDown() override {
        renderer_.reset();
        SKY::CloudsVisible() = 1;
        SKY::SkyLight() = SKY::SKY_LIGHT_STATE{};
        VFS::FlushFolderCaches();
        std::filesystem::current_path(folder_);
    }
    // The first pass of the layer's mesh.
    static const RENDER::PASS* PassOf(const SKY::VEX_LAYERED_CLOUDS_CONTROLLER& deck,
                                      SKY::CLOUD_LAYER layer) {
        RMESH* mesh = deck.Mesh(layer);
        return mesh != nullptr ? SKY::FirstSkyPass(*mesh) : nullptr;
    }

    std::filesystem::path folder_;
    std::unique_ptr<SKY_TESTING::SKY_TEST_RENDERER> renderer_;
    GCPTR<CAM_PARAMS_PROJECTED> parameters_;
    SCENE scene_;
};

// Each model's "clouds" mesh, scaled by its layer's matrix: the Down disc at
// the lower height and the Up one at the upper, both reaching 0.95 of the
// view distance; the band from the ground to the deck's top as far out.
TEST_F(LayeredDeck, TheModelsMeshesLieWhereTheLayersMatricesPutThem) {
    SKY::VEX_LAYERED_CLOUDS_CONTROLLER deck(2000.0f, 3000.0f, SKY::CONSTANT_WIND());
    deck.OnCamera(scene_, CameraAt(0, 0, 500));
    struct CASE {
        SKY::CLOUD_LAYER layer;
        float lowest, highest;
    };
    for (const CASE& c : {CASE{SKY::kLayerDown, 2000.0f, 2000.0f}, CASE{SKY::kLayerUp, 3000.0f, 3000.0f},
                          CASE{SKY::kLayerSide, 0.0f, 3000.0f}}) {
        RMESH* mesh = deck.Mesh(c.layer);
        ASSERT_NE(mesh, nullptr) << c.layer;
        const MATRIX4 m = SKY::LayerMatrix(c.layer, 9000.0f, 0.0f, 0.0f, 2000.0f, 3000.0f);
        EXPECT_NEAR(mesh->boxMin.z * m.m[2][2], c.lowest, 1.0f) << c.layer;
        EXPECT_NEAR(mesh->boxMax.z * m.m[2][2], c.highest, 1.0f) << c.layer;
        EXPECT_NEAR(mesh->boxMax.x * m.m[0][0], 0.95f * 9000.0f, 5.0f) << c.layer;
        EXPECT_NEAR(mesh->boxMin.y * m.m[1][1], -0.95f * 9000.0f, 20.0f) << c.layer;
    }
}

// One opaque pass a layer: the discs' picture through the stage matrix
// from the camera-space position, times the cloud colour; the band in the
// lower colour alone.
TEST_F(LayeredDeck, TheLayersDrawOpaqueInTheCloudColoursWithTheDriftingTexture) {
    SKY::SKY_LIGHT_STATE& sky = SKY::SkyLight();
    sky.PackedLowerCloudColor = 0x00405060u, sky.PackedUpperCloudColor = 0x00A0B0C0u;
    SKY::VEX_LAYERED_CLOUDS_CONTROLLER deck(2000.0f, 3000.0f, SKY::CONSTANT_WIND());
    const MATRIX4 camera = CameraAt(1200, -300, 500);
    deck.OnCamera(scene_, camera);
    const MATRIX4 stage = SKY::LayerTextureMatrix(camera, SKY::FollowDrift({0, 0, 0}, {1200, -300, 500}));
    for (const auto layer : {SKY::kLayerUp, SKY::kLayerDown, SKY::kLayerSide}) {
        const RENDER::PASS* pass = PassOf(deck, layer);
        ASSERT_NE(pass, nullptr) << layer;
        EXPECT_EQ(pass->sourceBlend, 2) << layer;
        EXPECT_EQ(pass->destinationBlend, 1) << layer;
        EXPECT_EQ(pass->textureFactor, layer == SKY::kLayerUp ? 0xFFA0B0C0u : 0xFF405060u) << layer;
        const RENDER::PASS::STAGE& first = pass->stages[0];
        if (layer == SKY::kLayerSide) {
            EXPECT_EQ(first.texture, nullptr);
            EXPECT_EQ(first.colorArgument1, 1);  // the pass's colour
            continue;
        }
        ASSERT_NE(first.texture, nullptr) << layer;
        EXPECT_EQ(first.coordinateSource, -98) << layer;
        EXPECT_EQ(first.matrixSwitch, 1) << layer;
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(first.textureMatrix.m[r][k], stage.m[r][k]);
    }
}

TEST_F(LayeredDeck, ClimbingThroughTheDeckSwapsTheUnderSideForTheTop) {
    SKY::VEX_LAYERED_CLOUDS_CONTROLLER deck(2000.0f, 3000.0f, SKY::CONSTANT_WIND());
    deck.OnCamera(scene_, CameraAt(0, 0, 500));
    EXPECT_TRUE(deck.InScene(SKY::kLayerDown));
    EXPECT_TRUE(deck.InScene(SKY::kLayerSide));
    EXPECT_FALSE(deck.InScene(SKY::kLayerUp));
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 2);
    deck.OnCamera(scene_, CameraAt(0, 0, 2500));  // inside: nothing changes
    EXPECT_TRUE(deck.InScene(SKY::kLayerDown));
    EXPECT_FALSE(deck.InScene(SKY::kLayerUp));
    deck.OnCamera(scene_, CameraAt(0, 0, 3500));
    EXPECT_FALSE(deck.InScene(SKY::kLayerDown));
    EXPECT_FALSE(deck.InScene(SKY::kLayerSide));
    EXPECT_TRUE(deck.InScene(SKY::kLayerUp));
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 1);
    deck.Leave(scene_);
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 0);
}

// The small map's render from far above hides the clouds: every layer goes
// at the next step, wherever the camera is, and showing them again brings
// back the set that fits the height: the deck's top over it, and inside the
// deck the set the camera entered it with, not the map camera's.
TEST_F(LayeredDeck, HiddenCloudsTakeEveryLayerOutUntilShownAgain) {
    SKY::VEX_LAYERED_CLOUDS_CONTROLLER deck(2000.0f, 3000.0f, SKY::CONSTANT_WIND());
    deck.OnCamera(scene_, CameraAt(0, 0, 500));
    ASSERT_EQ(scene_.GetCamDependedObjects().Count(), 2);
    SKY::CloudsVisible() = 0;
    deck.OnCamera(scene_, CameraAt(0, 0, 24000));
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 0);
    for (const auto layer : {SKY::kLayerUp, SKY::kLayerDown, SKY::kLayerSide})
        EXPECT_FALSE(deck.InScene(layer));
    EXPECT_EQ(SKY::SkyFrameReport().layersShown, 0);
    SKY::CloudsVisible() = 1;
    deck.OnCamera(scene_, CameraAt(0, 0, 24000));
    EXPECT_TRUE(deck.InScene(SKY::kLayerUp));
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 1);

    deck.OnCamera(scene_, CameraAt(0, 0, 500));
    deck.OnCamera(scene_, CameraAt(0, 0, 2500));  // climbed into the deck from below
    SKY::CloudsVisible() = 0;
    deck.OnCamera(scene_, CameraAt(0, 0, 24000));
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 0);
    SKY::CloudsVisible() = 1;
    deck.OnCamera(scene_, CameraAt(0, 0, 2500));
    EXPECT_TRUE(deck.InScene(SKY::kLayerDown));
    EXPECT_TRUE(deck.InScene(SKY::kLayerSide));
    EXPECT_FALSE(deck.InScene(SKY::kLayerUp));
    deck.Leave(scene_);
}

// A layer whose model is missing or holds no "clouds" mesh stays out; the
// others follow the camera as before.
TEST_F(LayeredDeck, ALayerWithoutItsModelStaysOut) {
    SKY::CLOUD_LAYER_FILES files;
    files.files[SKY::kLayerSide] = "objects\\effects\\clouds\\NoSuchLayer.o6";
    files.files[SKY::kLayerUp] = "OBJECTS\\effects\\hole_finder.o6";
    SKY::VEX_LAYERED_CLOUDS_CONTROLLER deck(2000.0f, 3000.0f, SKY::CONSTANT_WIND(), files);
    deck.OnCamera(scene_, CameraAt(0, 0, 500));
    EXPECT_TRUE(deck.InScene(SKY::kLayerDown));
    EXPECT_FALSE(deck.InScene(SKY::kLayerSide));
    deck.OnCamera(scene_, CameraAt(0, 0, 3500));
    EXPECT_FALSE(deck.InScene(SKY::kLayerUp));
    EXPECT_FALSE(deck.InScene(SKY::kLayerDown));
    EXPECT_EQ(scene_.GetCamDependedObjects().Count(), 0);
    deck.Leave(scene_);
}

// A point's texture coordinates are its offset from the drift point over
// 5000, whatever the camera: its camera-space position through the stage
// matrix gives them.
TEST(LayeredClouds, TheDeckTextureFollowsTheDriftPointNotTheCamera) {
    MATRIX4 camera;
    camera.SetRotationZ(0.7f);
    camera.m[3][0] = 1200.0f, camera.m[3][1] = -300.0f, camera.m[3][2] = 900.0f;
    MATRIX4 view;
    MatrixInverse(view, camera);
    const VECTOR3 drift{700.0f, 250.0f, 0.0f};
    const MATRIX4 stage = SKY::LayerTextureMatrix(camera, drift);
    const VECTOR3 world{8200.0f, 4100.0f, 2000.0f};
    const auto times = [](const VECTOR3& p, const MATRIX4& m) {
        return VECTOR3{p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                       p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                       p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
    };
    const VECTOR3 uv = times(times(world, view), stage);
    EXPECT_NEAR(uv.x, (8200.0f - 700.0f) / 5000.0f, 1e-4f);
    EXPECT_NEAR(uv.y, (4100.0f - 250.0f) / 5000.0f, 1e-4f);
    const VECTOR3 kept =
        SKY::FollowDrift(VECTOR3{-123456.0f, 98765.0f, 0.0f}, VECTOR3{1200.0f, -300.0f, 900.0f});
    EXPECT_LE(std::fabs(kept.x - 1200.0f), 5000.0f);
    EXPECT_LE(std::fabs(kept.y + 300.0f), 5000.0f);
    // The same texture place: the drift moved by whole periods.
    EXPECT_NEAR(std::fmod(kept.x + 123456.0f, 5000.0f), 0.0f, 0.05f);
}

bool Connected() {
    return true;
}

// The deck's scales set what every player sees: a session refuses changes.
TEST(LayeredClouds, TheCloudVariablesRefuseChangesWhileASessionRuns) {
    SKY::CloudMagic() = SKY::CLOUD_MAGIC{};
    {
        SKY::VEX_LAYERED_CLOUDS_CONTROLLER deck(2000.0f, 3000.0f, SKY::CONSTANT_WIND());
        const CONSOLE::REGISTER_VARIABLE* variable = CONSOLE::FindVariable("vex_cloudmagic1");
        ASSERT_NE(variable, nullptr);
        variable->Invoke("0.05");
        EXPECT_FLOAT_EQ(SKY::CloudMagic().values[0], 0.05f);
        SKY::SetSkyColoursLock(&Connected);
        variable->Invoke("0.07");
        SKY::SetSkyColoursLock(nullptr);
        EXPECT_FLOAT_EQ(SKY::CloudMagic().values[0], 0.05f);
    }
    EXPECT_EQ(CONSOLE::FindVariable("vex_cloudmagic6"), nullptr);
    SKY::CloudMagic() = SKY::CLOUD_MAGIC{};
}

TEST(StarSky, TheChosenStarsRiseAndOutshineTheLimit) {
    CORE::ARRAY<ASTROLOGY::STAR_DEF> stars;
    stars.Add(ASTROLOGY::STAR_DEF{10.0, 40.0, 1.0});   // chosen
    stars.Add(ASTROLOGY::STAR_DEF{20.0, 40.0, 4.0});   // at the limit: not
    stars.Add(ASTROLOGY::STAR_DEF{30.0, -40.0, 0.5});  // never rises at 60 north
    stars.Add(ASTROLOGY::STAR_DEF{40.0, 10.0, -1.0});  // chosen
    const ASTROLOGY::PROTO_SKY sky(stars);
    const CORE::ARRAY<ASTROLOGY::STAR_DEF> chosen = SKY::ChooseStars(sky, 30.0, 60.0, 4.0);
    ASSERT_EQ(chosen.Count(), 2);
    EXPECT_EQ(chosen[0].rightAscension, 10.0);
    EXPECT_EQ(chosen[1].rightAscension, 40.0);
}

// Six vertices a shining star; a faded one draws nothing.
TEST(StarSky, OnlyShiningStarsAreDrawn) {
    CORE::ARRAY<ASTROLOGY::STAR_DEF> stars;
    stars.Add(ASTROLOGY::STAR_DEF{10.0, 20.0, 1.0});
    stars.Add(ASTROLOGY::STAR_DEF{100.0, 20.0, 6.6});
    RENDER::MESH_SOURCE source;
    SKY::BuildStarGeometry(stars, VECTOR3{0.0f, 0.6f, -0.8f}, MATRIX4::Identity, 0.0f, source);
    RENDER::VERTEX2D vertices[12];
    EXPECT_EQ(SKY::StarVertices(source, vertices, 12), 6);
    EXPECT_EQ(vertices[0].color, 0xFFFFFFFFu);
    SKY::BuildStarGeometry(stars, VECTOR3{0.0f, 0.6f, 0.8f}, MATRIX4::Identity, 0.0f, source);
    EXPECT_EQ(SKY::StarVertices(source, vertices, 12), 0);
}

}  // namespace
