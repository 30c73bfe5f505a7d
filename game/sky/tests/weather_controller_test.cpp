// The particle clouds' controller: the grid round the camera, clouds born
// in it, the "vex_clouds" switch, a rewind along the recorded winds and a
// jump past them, and the inside question.

#include "sky/clouds/weather_controller.h"

#include <gtest/gtest.h>

#include <map>

#include "sky/clouds/cloud_hash.h"

namespace {

using SKY::CLOUD_RECORD;
using SKY::VEX_WEATHER_CONTROLLER;

constexpr std::int32_t kStart = 1300000000;

class WeatherController : public ::testing::Test {
protected:
    WeatherController()
        : wind(SKY::CreateWindByName("Constant", "(Speed=10,Dir=90)")),
          clouds({2, 1.0f, SKY::kCloudSeed}, 1500.0f, 2500.0f, *wind) {}

    // Where each cloud is, by its serial (x, y, birth time).
    std::map<int, std::array<float, 3>> Places() const {
        std::map<int, std::array<float, 3>> places;
        clouds.ForEachCloud([&places](const CLOUD_RECORD& c) {
            places[c.serial] = {c.position[0], c.position[1], static_cast<float>(c.birthTime - kStart)};
        });
        return places;
    }

    std::unique_ptr<SKY::WIND> wind;
    VEX_WEATHER_CONTROLLER clouds;
};

TEST_F(WeatherController, TheGridCoversTheViewAndItsCellsBearClouds) {
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart);
    EXPECT_EQ(clouds.HalfWidth(), 5);
    EXPECT_GT(clouds.CloudCount(), 10);
    EXPECT_GT(clouds.ShownClouds(), 0);
    EXPECT_LE(clouds.ShownClouds(), clouds.CloudCount());
    clouds.ForEachCloud([](const CLOUD_RECORD& c) {
        EXPECT_GE(c.position[2], 1500.0f);
        EXPECT_LE(c.position[2], 2500.0f);
        EXPECT_EQ(c.alive, 1);
    });
}

TEST_F(WeatherController, SwitchingTheCloudsOffHidesEveryShownCloudAtTheNextStep) {
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart);
    ASSERT_GT(clouds.ShownClouds(), 0);
    clouds.CloudsSwitch() = 0;
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart + 1);
    EXPECT_EQ(clouds.ShownClouds(), 0);
    clouds.CloudsSwitch() = 1;
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart + 2);
    EXPECT_GT(clouds.ShownClouds(), 0);
}

// A film wound back moves the clouds back along the winds they came by, and
// forward again along the same winds.
TEST_F(WeatherController, ARewindMovesTheCloudsBackAndForwardAlongTheHistory) {
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart);
    const auto before = Places();
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart + 100);
    const auto later = Places();
    int moved = 0;
    for (const auto& [serial, place] : before) {
        const auto found = later.find(serial);
        if (found == later.end())
            continue;  // died meanwhile
        EXPECT_NEAR(found->second[0] - place[0], 10.0f * 100.0f, 0.01f) << serial;
        EXPECT_NEAR(found->second[1], place[1], 0.01f) << serial;
        ++moved;
    }
    EXPECT_GT(moved, 5);
    // Back at the start: the clouds of the start are where they were (and
    // one born in the start's own slot on the way stays, at its birth place).
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart);
    for (const auto& [serial, place] : Places()) {
        const auto found = before.find(serial);
        if (place[2] == 0.0f && found == before.end())
            continue;
        ASSERT_NE(found, before.end()) << serial;
        EXPECT_NEAR(found->second[0], place[0], 0.01f) << serial;
    }
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart + 100);
    for (const auto& [serial, place] : Places()) {
        const auto found = later.find(serial);
        if (found != later.end()) {
            EXPECT_NEAR(found->second[0], place[0], 0.01f) << serial;
        }
    }
    EXPECT_EQ(clouds.Restarts(), 0);
}

// Once a jump past the recorded winds left the sky empty for good; now the
// controller starts afresh at the new time.
TEST_F(WeatherController, AJumpPastTheHistoryRestartsWithClouds) {
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart);
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart + 5000);
    EXPECT_EQ(clouds.Restarts(), 1);
    EXPECT_GT(clouds.CloudCount(), 10);
    clouds.ForEachCloud([](const CLOUD_RECORD& c) {
        EXPECT_GE(kStart + 5000 - c.birthTime, 0);
        EXPECT_LT(kStart + 5000 - c.birthTime, 300);
    });
}

TEST_F(WeatherController, APointInsideACloudInTheMiddleOfItsLifeIsInCloud) {
    clouds.Step(0.0f, 0.0f, 12000.0f, kStart);
    const CLOUD_RECORD* middle = nullptr;
    clouds.ForEachCloud([&middle](const CLOUD_RECORD& c) {
        if (middle == nullptr && c.age > 0.2f && c.age < 0.8f)
            middle = &c;
    });
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(clouds.IsPointInCloud(VECTOR3{middle->position[0], middle->position[1], middle->position[2]}),
              1);
    EXPECT_EQ(clouds.IsPointInCloud(VECTOR3{middle->position[0], middle->position[1], 0.0f}), 0);
    EXPECT_EQ(clouds.IsPointInCloud(VECTOR3{1e7f, 0.0f, 2000.0f}), 0);
}

}  // namespace

#include "sky/clouds/particle_cloud_drawing.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "defs/game_def.h"
#include "scene/objects/scene_object.h"
#include "scene/view/camera.h"
#include "scene/view/scene.h"
#include "sky/clouds/weather.h"
#include "sky_test_renderer.h"
#include "world/effect_makers.h"

namespace {

// Each particle is a square of twice its size across, spanned by the
// camera's right and up axes round its place in the cloud.
TEST(ParticleCloudDrawing, ParticlesFaceTheCamera) {
    CORE::ARRAY<SKY::CLOUD_PARTICLE> particles;
    particles.Add(SKY::CLOUD_PARTICLE{10.0f, 20.0f, 30.0f, 5.0f});
    particles.Add(SKY::CLOUD_PARTICLE{0.0f, 0.0f, 0.0f, 1.0f});
    RENDER::VERTEX2D out[12];
    const int n = SKY::CloudLayerVertices(particles, VECTOR3{100, 200, 1500}, VECTOR3{1, 0, 0},
                                          VECTOR3{0, 0, 1}, 0xFF808080u, out, 12);
    ASSERT_EQ(n, 12);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[i].y, 220.0f);
        minX = std::min(minX, out[i].x), maxX = std::max(maxX, out[i].x);
        minZ = std::min(minZ, out[i].z), maxZ = std::max(maxZ, out[i].z);
    }
    EXPECT_EQ(maxX - minX, 10.0f);
    EXPECT_EQ(maxZ - minZ, 10.0f);
    EXPECT_EQ((minX + maxX) / 2, 110.0f);
    EXPECT_EQ(
        SKY::CloudLayerVertices(particles, VECTOR3{0, 0, 0}, VECTOR3{1, 0, 0}, VECTOR3{0, 0, 1}, 0, out, 11),
        6);
    EXPECT_EQ(SKY::CloudAlphaTexture(1, 6), CORE::STRING("objects\\effects\\clouds\\Medium03Alf.bmp"));
}

std::uint32_t& TestClock() {
    static std::uint32_t now = 0;
    return now;
}

std::uint32_t TestCalendarTime() {
    return TestClock();
}

// The clouds in a scene looking up (the camera's third row) on the
// recording renderer, with the world clock the test sets.
class CloudScene : public ::testing::Test {
protected:
    void SetUp() override {
        renderer_ = std::make_unique<SKY_TESTING::SKY_TEST_RENDERER>("Cloud renderer");
        parameters_ = new CAM_PARAMS_PROJECTED;
        parameters_->ownSettings = 1;
        parameters_->nearDistance = 1.0f, parameters_->farDistance = 12000.0f;
        scene_ = std::make_unique<SCENE>();
        scene_->SetCamera(camera_, parameters_.Get());
        TestClock() = static_cast<std::uint32_t>(kStart);
        SetCalendarClock(&TestCalendarTime);
    }
    void TearDown() override {
        SetCalendarClock(nullptr);
        scene_.reset();
        renderer_.reset();
    }
    int SceneClouds() const { return scene_->GetCamDependedObjects().Count(); }
    // A cloud of the field in the middle of its life, at the place.
    static std::unique_ptr<CLOUD_RECORD> CloudAt(const VECTOR3& place) {
        const SKY::CLOUD_GENERATOR generator({2, 1.0f, SKY::kCloudSeed}, 1500.0f, 2500.0f);
        for (std::int32_t slot = kStart;; slot += 10)
            if (std::unique_ptr<CLOUD_RECORD> cloud = generator.Generate(slot, 0, 0, 5000.0f)) {
                cloud->age = 0.5f;
                cloud->position[0] = place.x, cloud->position[1] = place.y, cloud->position[2] = place.z;
                return cloud;
            }
    }

    std::unique_ptr<SKY_TESTING::SKY_TEST_RENDERER> renderer_;
    GCPTR<CAM_PARAMS_PROJECTED> parameters_;
    MATRIX4 camera_ = MATRIX4::Identity;
    std::unique_ptr<SCENE> scene_;
};

// Shown clouds reach the scene when it applies its queues, each its own
// object; switched off they leave it and come back; the controller's going
// from the scene takes every one.
TEST_F(CloudScene, ShownCloudsEnterAndLeaveTheSceneThroughItsQueues) {
    const std::unique_ptr<SKY::WIND> wind = SKY::CreateWindByName("Constant", "(Speed=10,Dir=90)");
    VEX_WEATHER_CONTROLLER clouds({2, 1.0f, SKY::kCloudSeed}, 1500.0f, 2500.0f, *wind);
    clouds.OnCamera(*scene_, camera_);
    ASSERT_GT(clouds.ShownClouds(), 0);
    EXPECT_EQ(SceneClouds(), 0);  // queued, not yet applied
    SCENE::FlushPendingChanges(*scene_);
    EXPECT_EQ(SceneClouds(), clouds.ShownClouds());
    EXPECT_EQ(clouds.CloudObjects(), clouds.ShownClouds());
    // Each object stands at its cloud's place.
    clouds.ForEachCloud([](const CLOUD_RECORD& c) {
        if (c.object != nullptr) {
            EXPECT_EQ(c.object->localMatrix.m[3][0], c.position[0]);
            EXPECT_EQ(c.object->localMatrix.m[3][2], c.position[2]);
        }
    });
    const int shown = clouds.ShownClouds();
    clouds.CloudsSwitch() = 0;
    ++TestClock();
    clouds.OnCamera(*scene_, camera_);
    SCENE::FlushPendingChanges(*scene_);
    EXPECT_EQ(SceneClouds(), 0);
    EXPECT_EQ(clouds.CloudObjects(), shown);  // kept for showing again
    clouds.CloudsSwitch() = 1;
    ++TestClock();
    clouds.OnCamera(*scene_, camera_);
    SCENE::FlushPendingChanges(*scene_);
    EXPECT_EQ(SceneClouds(), shown);
    clouds.Leave(*scene_);
    EXPECT_EQ(SceneClouds(), 0);
    EXPECT_EQ(clouds.CloudObjects(), 0);
}

// A restart after a jump deletes the old clouds' objects at the next
// application of the queues and shows the new ones.
TEST_F(CloudScene, ARestartReplacesEveryCloudsObject) {
    const std::unique_ptr<SKY::WIND> wind = SKY::CreateWindByName("Constant", "(Speed=10,Dir=90)");
    VEX_WEATHER_CONTROLLER clouds({2, 1.0f, SKY::kCloudSeed}, 1500.0f, 2500.0f, *wind);
    clouds.OnCamera(*scene_, camera_);
    SCENE::FlushPendingChanges(*scene_);
    std::vector<const OBJECT*> before;
    for (const auto* node = scene_->GetCamDependedObjects().First(); node != nullptr; node = node->Next())
        before.push_back(node->value);
    TestClock() += 5000;
    clouds.OnCamera(*scene_, camera_);
    SCENE::FlushPendingChanges(*scene_);
    EXPECT_EQ(clouds.Restarts(), 1);
    EXPECT_EQ(SceneClouds(), clouds.ShownClouds());
    EXPECT_GT(SceneClouds(), 0);
    clouds.ForEachCloud([](const CLOUD_RECORD& c) { EXPECT_GE(kStart + 5000 - c.birthTime, 0); });
    clouds.Leave(*scene_);
}

// One cloud's object on the camera's axis: its billboards are rebuilt on
// the first of every three frames and drawn on each; behind the camera it
// draws nothing, near the view's corner (48 degrees off the axis, where a
// 30-degree cone would drop it) it still does.
TEST_F(CloudScene, ACloudRebuildsItsBillboardsEveryThirdFrameAndOnlyInView) {
    const auto shaders = std::make_shared<SKY::CLOUD_SHADERS>();
    const struct {
        VECTOR3 place;
        int builds;
    } cases[] = {{{0.0f, 0.0f, 8000.0f}, 3}, {{0.0f, 0.0f, -8000.0f}, 0}, {{5000.0f, 5000.0f, 6250.0f}, 3}};
    for (const auto& c : cases) {
        const std::unique_ptr<CLOUD_RECORD> cloud = CloudAt(c.place);
        auto* object = new OBJECT();
        object->clipFlag = 0;
        auto* drawing = new SKY::R_GENERAL_CLOUDS(*cloud, shaders);
        object->SetRenderObject(drawing);
        MATRIX4 place = MATRIX4::Identity;
        place.m[3][0] = c.place.x, place.m[3][1] = c.place.y, place.m[3][2] = c.place.z;
        object->SetLocalMatrix(place);
        ASSERT_GT(drawing->Alpha(), 0);
        ASSERT_LT(drawing->Radius(), 3000.0f);
        SCENE::OBJECT_LIST::NODE* node = scene_->AddCamDepended(object);
        SKY::R_GENERAL_CLOUDS::TakeDrawnLayers();
        for (int frame = 0; frame < 7; ++frame) scene_->Render(0);
        EXPECT_EQ(drawing->Builds(), c.builds) << c.place.x << " " << c.place.z;
        EXPECT_EQ(SKY::R_GENERAL_CLOUDS::TakeDrawnLayers() > 0, c.builds > 0) << c.place.z;
        // Hidden for a frame, it faces the camera again on the next it is drawn.
        drawing->SetState(0.5f, false);
        scene_->Render(0);
        drawing->SetState(0.5f, true);
        scene_->Render(0);
        EXPECT_EQ(drawing->Builds(), c.builds > 0 ? c.builds + 1 : 0) << c.place.z;
        // Faded out it draws nothing at all.
        SKY::R_GENERAL_CLOUDS::TakeDrawnLayers();
        drawing->SetState(1.0f, true);
        scene_->Render(0);
        EXPECT_EQ(SKY::R_GENERAL_CLOUDS::TakeDrawnLayers(), 0);
        // While the clouds are hidden (the small map's render) neither;
        // shown again it draws as before.
        drawing->SetState(0.5f, true);
        SKY::CloudsVisible() = 0;
        scene_->Render(0);
        SKY::CloudsVisible() = 1;
        EXPECT_EQ(SKY::R_GENERAL_CLOUDS::TakeDrawnLayers(), 0) << c.place.z;
        scene_->Render(0);
        EXPECT_EQ(SKY::R_GENERAL_CLOUDS::TakeDrawnLayers() > 0, c.builds > 0) << c.place.z;
        scene_->RemoveCamDependedNode(node);
        DeleteSceneObject(object);
    }
}

// With the effects installed the clouds' textures come from their cache:
// one request a (layer, variant) pair, the shader shared afterwards.
TEST_F(CloudScene, TheCloudsTexturesComeFromTheInstalledEffects) {
    struct RECORDING_EFFECTS : EFFECT_MAKERS {
        bool Showing() override { return true; }
        OBJECT* MakeParticleSystem(int, int) override { return nullptr; }
        void PutHitEffect(OBJECT&, int, const VECTOR3&) override {}
        TEXTURE_ANIMATION* CachedTexture(const char* colour, const char* alpha) override {
            asked.push_back(std::string(colour) + "|" + alpha);
            return nullptr;
        }
        std::vector<std::string> asked;
    } effects;
    GAME::Install<EFFECT_MAKERS>(effects);
    SKY::CLOUD_SHADERS shaders;
    RENDER::SHADER* shader = shaders.Shader(0, 1);
    EXPECT_NE(shader, nullptr);
    EXPECT_EQ(shaders.Shader(0, 5), shader);  // variants wrap at four
    GAME::Remove<EFFECT_MAKERS>();
    EXPECT_EQ(effects.asked, (std::vector<std::string>{"objects\\effects\\clouds\\BigDif.bmp|"
                                                       "objects\\effects\\clouds\\Big02Alf.bmp"}));
}

}  // namespace
