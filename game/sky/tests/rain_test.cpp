/*
 * Checks how the rain's fall is computed, how drops move and streak, and when the rain is drawn. A
 * fake input source supplies wind and player velocity and counts the reads, so tests can tell when
 * RAIN_STATE computes afresh. NEW_RAIN is driven directly through SetUp, Respawn, Move and
 * Vertices, after seeding the shared random table so that the drops repeat from run to run. The
 * last test goes through RAIN_DRAWING on a recording renderer, varying the camera's height and the
 * viewer's velocity.
 */
#include "sky/rain/rain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/small_utilities.h"
#include "sky/rain/rain_drawing.h"
#include "sky_test_renderer.h"

namespace {

using namespace SKY;

// The counters show whether an update sampled anything, which the resulting fall alone would not
// reveal.
struct FAKE_RAIN_INPUTS : RAIN_INPUTS {
    VECTOR3 WindAtCamera() override {
        ++windSamples;
        return wind;
    }
    bool PlayerVelocity(VECTOR3& v) override {
        ++velocityReads;
        // Written even when there is no player, so a state that used it regardless would be
        // caught: with wind 3 and velocity 10 the fall's x would be -7 instead of 3.
        v = velocity;
        return hasPlayer;
    }
    VECTOR3 wind{0, 0, 0}, velocity{0, 0, 0};
    bool hasPlayer = true;
    int windSamples = 0, velocityReads = 0;
};

float Length(const RAIN_VERTEX& a, const RAIN_VERTEX& b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TEST(Rain, TheFallIsWindDropAndMinusThePlayersVelocity) {
    struct CASE {
        VECTOR3 wind, velocity;
        bool hasPlayer;
        VECTOR3 fall;
        bool visible;
    };
    // The fall is wind + (0, 0, -10) - velocity: the third row gives (3 - 10, 4 - 0, -10 - 0) =
    // (-7, 4, -10).
    const CASE cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true, {0, 0, -10}, true},     // calm air, a hovering viewer
        {{0, 0, 0}, {0, 0, -10}, true, {0, 0, 0}, false},    // falling as fast as the rain
        {{3, 4, 0}, {10, 0, 0}, true, {-7, 4, -10}, true},   // flying slants the streaks
        {{3, 4, 0}, {10, 0, 0}, false, {3, 4, -10}, false},  // no player: never shown
    };
    for (const CASE& c : cases) {
        FAKE_RAIN_INPUTS inputs;
        inputs.wind = c.wind, inputs.velocity = c.velocity, inputs.hasPlayer = c.hasPlayer;
        RAIN_STATE state;
        state.Reset(100, inputs);
        state.Update(100, inputs);
        EXPECT_FLOAT_EQ(state.Fall().x, c.fall.x);
        EXPECT_FLOAT_EQ(state.Fall().y, c.fall.y);
        EXPECT_FLOAT_EQ(state.Fall().z, c.fall.z);
        EXPECT_EQ(state.Visible(), c.visible);
    }
}

TEST(Rain, UpdatesInOneMillisecondComputeNothingAndTheWindIsSampledOnceASecond) {
    FAKE_RAIN_INPUTS inputs;
    RAIN_STATE state;
    state.Reset(0, inputs);
    state.Update(0, inputs);  // the reset's and the forced update's samples
    EXPECT_EQ(inputs.windSamples, 2);
    EXPECT_EQ(inputs.velocityReads, 1);
    inputs.velocity = VECTOR3{0, 0, -10};
    // In the same millisecond the new velocity is not read, so the rain still counts as visible
    // although the viewer now falls with it.
    state.Update(0, inputs);
    EXPECT_EQ(inputs.velocityReads, 1);
    EXPECT_TRUE(state.Visible());
    inputs.wind = VECTOR3{5, 0, 0};
    state.Update(1000, inputs);  // the wind kept, the velocity read
    EXPECT_EQ(inputs.windSamples, 2);
    EXPECT_FLOAT_EQ(state.Fall().x, 0.0f);
    EXPECT_FALSE(state.Visible());
    // The wind is sampled again only after more than 1000 ms, so this one extra millisecond brings
    // in the 5.
    state.Update(1001, inputs);
    EXPECT_EQ(inputs.windSamples, 3);
    EXPECT_FLOAT_EQ(state.Fall().x, 5.0f);
}

TEST(Rain, StreaksGrowWithTheFallUpTo120) {
    GAME::TABLE_RANDOM::Seed(7);
    NEW_RAIN rain;
    rain.SetUp(0);
    rain.Respawn();
    std::vector<RAIN_VERTEX> v;
    rain.Vertices(VECTOR3{0, 0, -10}, v);
    ASSERT_EQ(v.size(), 2u * kRainDrops);
    const NEW_RAIN::RAIN_DROP& first = rain.Drops()[0];
    // At a fall of 10 a streak is 5 x its drop's speed long, so a drop of speed 0.8 draws 4 units.
    EXPECT_NEAR(Length(v[0], v[1]), 2 * 2.5f * first.speed, 1e-4f);
    EXPECT_EQ(v[0].colour, kRainHeadColour);
    EXPECT_EQ(v[1].colour, kRainTailColour);
    EXPECT_LT(v[0].z, v[1].z);  // the head leads along the fall
    rain.Vertices(VECTOR3{0, 0, -500}, v);
    EXPECT_NEAR(Length(v[0], v[1]), 2 * 5.0f * first.speed, 1e-4f);
    // This fall is only about 0.71 long, too short for streaks, and the vertices left from the
    // call before must go too.
    rain.Vertices(VECTOR3{0, 0.5f, -0.5f}, v);
    EXPECT_TRUE(v.empty());
}

TEST(Rain, ALongFallMovesDropsAsIfItWere120Long) {
    GAME::TABLE_RANDOM::Seed(11);
    NEW_RAIN rain;
    rain.SetUp(0);
    rain.Respawn();
    const std::vector<NEW_RAIN::RAIN_DROP> before = rain.Drops();
    rain.Move(VECTOR3{0, 0, -1200}, 100);  // 100 ms: 120 x 100 x 0.0005 = 6 x speed
    int checked = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Speeds are below 1, so a drop sinks by less than 6 here: one starting at -40 or higher
        // ends above -46.
        if (before[i].z < -40.0f)
            continue;  // may have left the box
        const NEW_RAIN::RAIN_DROP& after = rain.Drops()[i];
        EXPECT_NEAR(before[i].z - after.z, 6.0f * before[i].speed, 1e-4f);
        EXPECT_FLOAT_EQ(after.x, before[i].x);
        ++checked;
    }
    // Fails if every drop was skipped, since the loop would then have compared nothing.
    EXPECT_GT(checked, 0);
}

TEST(Rain, DropsLeavingTheBoxAreRebornInsideTheSphere) {
    GAME::TABLE_RANDOM::Seed(3);
    NEW_RAIN rain;
    rain.SetUp(0);
    EXPECT_EQ(rain.DeadCount(), kRainDrops);
    rain.Respawn();
    EXPECT_EQ(rain.DeadCount(), 0);
    // Four seconds of the longest fall carry every drop (at least 120 x 0.5) out.
    rain.Move(VECTOR3{0, 0, -120}, 4000);
    EXPECT_EQ(rain.DeadCount(), kRainDrops);
    rain.Respawn();
    EXPECT_EQ(rain.DeadCount(), 0);
    for (const NEW_RAIN::RAIN_DROP& d : rain.Drops()) {
        EXPECT_FALSE(d.dead);
        EXPECT_LT(d.x * d.x + d.y * d.y + d.z * d.z, kRainRadiusSquared);
        EXPECT_GE(d.speed, 0.5f);
        EXPECT_LT(d.speed, 1.0f);
    }
}

// The drawing on the recording renderer: the streaks are drawn below the
// deck's upper height and not at or above it.
TEST(RainDrawing, TheRainIsDrawnOnlyBelowTheDecksUpperHeight) {
    // Declared outside the inner block so that it outlives the drawing made there.
    const SKY_TESTING::SKY_TEST_RENDERER renderer("Rain renderer");
    {
        FAKE_RAIN_INPUTS inputs;
        RAIN_DRAWING rain(inputs);
        MATRIX4 camera = MATRIX4::Identity;
        camera.m[3][2] = 1999.0f;
        rain.Draw(camera, 1000, 2000.0f);
        EXPECT_EQ(rain.StreaksDrawn(), kRainDrops);
        EXPECT_TRUE(rain.State().Visible());
        camera.m[3][2] = 2000.0f;
        rain.Draw(camera, 1040, 2000.0f);
        EXPECT_EQ(rain.StreaksDrawn(), 0);
        // A viewer falling with the rain sees none below the deck either.
        inputs.velocity = VECTOR3{0, 0, -10};
        camera.m[3][2] = 500.0f;
        // The time moves on with each draw, because a state updated twice in one millisecond would
        // keep the old velocity.
        rain.Draw(camera, 1080, 2000.0f);
        EXPECT_EQ(rain.StreaksDrawn(), 0);
    }
}

}  // namespace
