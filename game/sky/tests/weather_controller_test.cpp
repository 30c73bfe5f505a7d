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

}  // namespace
