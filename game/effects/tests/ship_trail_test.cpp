// Ship wakes on a fake clock: the speed factor's adjustment, the fade of a
// point, dropping points every 15 units, a jump that leaves the points, the
// freeze after Reset, the capacity of the ribbon, the wake's lift over the
// water with the camera, and the owner's object in a fake world.

#include <gtest/gtest.h>

#include <cstring>

#include "base/interfaces.h"
#include "effects/ship_trail.h"
#include "effects_test_support.h"
#include "world/small_map_render.h"
#include "world/testing/fake_world_queries.h"

namespace {

using EFFECTS::SHIP_TRAIL;

SHIP_TRAIL::PARAMS Params(std::int32_t life = 30000, std::int32_t fade = 30000, float speed = 20.0f) {
    SHIP_TRAIL::PARAMS p;
    p.width = 10.0f, p.life = life, p.fade = fade, p.sternOffset = 50.0f, p.spread = 3.0f;
    p.referenceSpeed = speed;
    return p;
}

MATRIX4 At(float y) {
    MATRIX4 m = MATRIX4::Identity;
    m.m[3][1] = y;
    return m;
}

bool Frame(SHIP_TRAIL& trail, const MATRIX4& world, std::int32_t now) {
    MATRIX4 inverse;
    MatrixInverse(inverse, world);
    trail.SetMoved();
    return trail.Update(world, inverse, now);
}

TEST(ShipTrail, SpeedFactorShortensLivesAndRaisesTheReferenceSpeed) {
    struct CASE {
        float factor;
        std::int32_t life, fade;
        float speed;
    };
    for (const CASE& c : {CASE{2.0f, 15000, 15000, 40.0f}, CASE{1.0f, 30000, 30000, 20.0f},
                          CASE{0.5f, 30000, 30000, 20.0f}}) {
        const SHIP_TRAIL trail(Params(), c.factor);
        EXPECT_EQ(trail.Life(), c.life) << c.factor;
        EXPECT_EQ(trail.Fade(), c.fade) << c.factor;
        EXPECT_FLOAT_EQ(trail.ReferenceSpeed(), c.speed) << c.factor;
    }
}

TEST(ShipTrail, ReadsTheWakeRecordAndRefusesOthers) {
    const float width = 8.0f, stern = 40.0f, spread = 2.0f, speed = 25.0f;
    const std::int32_t unused = 0, life = 20000, fade = 10000;
    std::uint8_t bytes[28];
    std::memcpy(bytes, &width, 4), std::memcpy(bytes + 4, &unused, 4), std::memcpy(bytes + 8, &life, 4);
    std::memcpy(bytes + 12, &fade, 4), std::memcpy(bytes + 16, &stern, 4),
        std::memcpy(bytes + 20, &spread, 4);
    std::memcpy(bytes + 24, &speed, 4);
    SHIP_TRAIL::PARAMS p;
    ASSERT_TRUE(SHIP_TRAIL::PARAMS::Read(bytes, sizeof bytes, p));
    EXPECT_EQ(p.life, 20000);
    EXPECT_EQ(p.fade, 10000);
    EXPECT_FLOAT_EQ(p.sternOffset, 40.0f);
    EXPECT_FLOAT_EQ(p.referenceSpeed, 25.0f);
    EXPECT_FALSE(SHIP_TRAIL::PARAMS::Read(bytes, 16, p));  // an older, shorter record
    EXPECT_FALSE(SHIP_TRAIL::PARAMS::Read(nullptr, 28, p));
    const std::int32_t negative = -1;
    std::memcpy(bytes + 8, &negative, 4);
    EXPECT_FALSE(SHIP_TRAIL::PARAMS::Read(bytes, sizeof bytes, p));
}

class ShipTrailFrames : public EFFECTS_TESTING::RENDERED {};

TEST_F(ShipTrailFrames, DropsAPointEveryFifteenUnitsAndFadesIt) {
    SHIP_TRAIL trail(Params(1000, 1000), 1.0f);
    std::int32_t now = 1000;
    EXPECT_FALSE(Frame(trail, At(0.0f), now));  // set up: two points at the stern, nothing drawn
    ASSERT_EQ(trail.Points().size(), 2u);
    float y = 0.0f;
    for (int frame = 1; frame <= 30; ++frame) {
        y += 0.5f, now += 10;
        Frame(trail, At(y), now);
        ASSERT_EQ(trail.Points().size(), 2u) << frame;
    }
    y += 0.5f, now += 10;
    Frame(trail, At(y), now);  // the 31st frame: 15.5 units
    ASSERT_EQ(trail.Points().size(), 3u);
    EXPECT_FLOAT_EQ(trail.Points()[1].position.y, -50.5f);  // the old head, 0.5 behind the stern
    EXPECT_FLOAT_EQ(trail.Points()[2].position.y, -50.0f);
    EXPECT_FLOAT_EQ(trail.Points()[0].position.y, -65.5f);  // left on the water
    const std::int32_t born = now;
    // Halfway through the fade 127, at death 0.
    Frame(trail, At(y), born + 1500);
    EXPECT_EQ(trail.Points().back().colour >> 24, 127u);
    Frame(trail, At(y), born + 2000);
    EXPECT_EQ(trail.Points().back().colour >> 24, 0u);
    EXPECT_EQ(trail.Points().size(), 2u);  // the dead ones went, two stay
}

TEST_F(ShipTrailFrames, AJumpLeavesThePointsAndResetFreezesUntilRestart) {
    SHIP_TRAIL trail(Params(), 1.0f);
    Frame(trail, At(0.0f), 0);
    Frame(trail, At(0.5f), 10);
    const std::vector<SHIP_TRAIL::TRAIL_DATA> before = trail.Points();
    const float distance = trail.Distance();
    Frame(trail, At(2.5f), 20);  // two units in one frame
    ASSERT_EQ(trail.Points().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(trail.Points()[i].position.y, before[i].position.y);
        EXPECT_EQ(trail.Points()[i].colour, before[i].colour);
    }
    EXPECT_FLOAT_EQ(trail.Distance(), distance);

    for (int i = 1; i <= 40; ++i) Frame(trail, At(2.5f + 0.5f * static_cast<float>(i)), 20 + 10 * i);
    ASSERT_GT(trail.Points().size(), 2u);
    trail.Reset(500);
    ASSERT_EQ(trail.Points().size(), 2u);
    EXPECT_TRUE(trail.Frozen());
    const std::vector<SHIP_TRAIL::TRAIL_DATA> reset = trail.Points();
    for (int i = 1; i <= 40; ++i)
        EXPECT_FALSE(Frame(trail, At(30.0f + 0.5f * static_cast<float>(i)), 500 + i));
    ASSERT_EQ(trail.Points().size(), 2u);
    EXPECT_FLOAT_EQ(trail.Points()[0].position.y, reset[0].position.y);
    trail.Restart();
    EXPECT_FALSE(trail.Frozen());
    Frame(trail, At(50.5f), 600);
    Frame(trail, At(51.0f), 610);
    EXPECT_FLOAT_EQ(trail.Points()[0].position.y, -50.5f);  // moving again
}

// The small map renders the world a second time in the frame: the wake
// keeps its points, its clock and its last place through that render and is
// not drawn into the map; the next frame's step counts from the frame before.
TEST_F(ShipTrailFrames, TheSmallMapsRenderLeavesTheWakeAsItWas) {
    SHIP_TRAIL trail(Params(), 1.0f);
    Frame(trail, At(0.0f), 0);
    for (int i = 1; i <= 31; ++i) Frame(trail, At(0.5f * static_cast<float>(i)), 10 * i);
    ASSERT_EQ(trail.Points().size(), 3u);
    const std::vector<SHIP_TRAIL::TRAIL_DATA> before = trail.Points();
    const float distance = trail.Distance();
    {
        const WORLD_RENDER::SMALL_MAP_DRAWING drawing;
        EXPECT_FALSE(Frame(trail, At(16.0f), 320));
        EXPECT_FALSE(Frame(trail, At(16.2f), 330));
    }
    EXPECT_FALSE(WORLD_RENDER::SmallMapDrawing());
    ASSERT_EQ(trail.Points().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_FLOAT_EQ(trail.Points()[i].position.y, before[i].position.y) << i;
    EXPECT_FLOAT_EQ(trail.Distance(), distance);
    // The step after it moves the points by the half unit from 15.5.
    EXPECT_TRUE(Frame(trail, At(16.0f), 320));
    EXPECT_FLOAT_EQ(trail.Distance(), distance + 0.5f);
    EXPECT_FLOAT_EQ(trail.Points()[0].position.y, before[0].position.y - 0.5f);
}

TEST_F(ShipTrailFrames, FadingPointsDrawNothingBetweenThem) {
    SHIP_TRAIL trail(Params(), 1.0f);
    Frame(trail, At(0.0f), 0);
    float y = 0.0f;
    std::int32_t now = 0;
    for (int i = 0; i < 31; ++i) Frame(trail, At(y += 0.5f), now += 10);
    EXPECT_EQ(trail.BuildGeometry(), 24);  // the fresh head to the fading start
    trail.FadeOut();
    for (int i = 0; i < 62; ++i) Frame(trail, At(y += 0.5f), now += 10);
    ASSERT_EQ(trail.Points().size(), 5u);
    // The newest segment joins two fading points and is left out; the one
    // before it fades to its fading end.
    EXPECT_EQ(trail.BuildGeometry(), 48);
    EXPECT_EQ(trail.Vertices()[0].color >> 24, 0u);
    EXPECT_EQ(trail.Vertices()[2].color >> 24, 255u);
}

TEST_F(ShipTrailFrames, AWakeLongerThanTheBufferDrawsItsNewestSegments) {
    SHIP_TRAIL trail(Params(), 1.0f, 250);  // room for ten segments
    Frame(trail, At(0.0f), 0);
    float y = 0.0f;
    std::int32_t now = 0;
    for (int i = 0; i < 31 * 15; ++i) Frame(trail, At(y += 0.5f), now += 10);
    ASSERT_EQ(trail.Points().size(), 17u);
    EXPECT_EQ(trail.BuildGeometry(), 240);
    // The first vertices are the head's segment at the stern, the last ones
    // the tenth segment back, not the oldest foam.
    EXPECT_FLOAT_EQ(trail.Vertices()[0].y, -50.0f);
    EXPECT_NEAR(trail.Vertices()[239].y, -50.0f - 10 * 15.0f, 15.0f);
}

TEST(ShipTrail, LiftsOverTheWaterWithTheCamera) {
    struct CASE {
        float camera, lift;
    };
    for (const CASE& c : {CASE{1000.0f, 3.0f}, CASE{100.0f, 0.3f}, CASE{5000.0f, 10.0f}})
        EXPECT_FLOAT_EQ(EFFECTS::WakeLift(c.camera, 0.0f), c.lift) << c.camera;
    const MATRIX4 m = EFFECTS::WakeMatrix(VECTOR3{10, 20, 5}, VECTOR3{1, 0, 0.3f}, 3.0f);
    EXPECT_FLOAT_EQ(m.m[1][0], 1.0f);  // +y along the ship's flattened heading
    EXPECT_FLOAT_EQ(m.m[1][1], 0.0f);
    EXPECT_FLOAT_EQ(m.m[3][2], 3.0f);
    const MATRIX4 upright = EFFECTS::WakeMatrix(VECTOR3{0, 0, 0}, VECTOR3{0, 0, 1}, 1.0f);
    EXPECT_FLOAT_EQ(upright.m[0][0], 1.0f);  // no heading: unturned
}

TEST_F(ShipTrailFrames, TheOwnerPutsItsWakeIntoTheWorldAndTakesItOut) {
    GAME_TESTING::FAKE_WORLD_QUERIES queries;
    queries.worldLoaded = [] { return true; };
    queries.cameraPosition = [] { return VECTOR3{0, 0, 1000}; };
    GAME::Install<WORLD_QUERIES>(queries);
    EFFECTS_TESTING::FAKE_OBJECT_WORLD world;
    OBJECT_WORLD::SetCurrent(&world);
    {
        EFFECTS::SHIP_TRAIL_OWNER owner(Params(), 1.0f);
        owner.Place(VECTOR3{100, 200, 0}, VECTOR3{0, 1, 0});
        EXPECT_TRUE(world.Lists(owner.Object()));
        EXPECT_FLOAT_EQ(owner.Object()->localMatrix.m[3][2], 3.0f);
        EXPECT_EQ(owner.Object()->robject->GetTypeName(), CORE::STRING("R_SHIPTRAIL"));
        ASSERT_NE(owner.Trail(), nullptr);
    }
    EXPECT_TRUE(world.listed.empty());
    OBJECT_WORLD::SetCurrent(nullptr);
    GAME::Remove<WORLD_QUERIES>();
}

}  // namespace
