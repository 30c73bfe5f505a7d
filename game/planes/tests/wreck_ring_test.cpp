// The ring of the eight newest wrecks and bodies, over a faked world square.

#include <gtest/gtest.h>

#include "base/testing/scoped_interface.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/wreck_ring.h"

namespace {

using PLANES::TRUP;
using PLANES::WRECK_RING;

// A wreck that notes its deletion.
struct NOTED_TRUP : TRUP {
    int* deleted;
    NOTED_TRUP(int type, VECTOR3 at, int* counter)
        : TRUP(TRUP::kVehicleWreck, type, at, 0, false), deleted(counter) {}
    ~NOTED_TRUP() override { ++*deleted; }
};

class WreckRingTest : public ::testing::Test {
protected:
    void TearDown() override {
        ring_.DeleteAllWrecks();
        PLANES::WreckRing().DeleteAllWrecks();
        PLANES::WreckRing().ClearWreckRing();
    }
    TRUP* Make(int type, VECTOR3 at = {0, 0, 0}) {
        ring_.MakeRoomForWreck();
        TRUP* wreck = new NOTED_TRUP(type, at, &deleted_);
        ring_.AddWreck(wreck);
        return wreck;
    }
    WRECK_RING ring_;
    int deleted_ = 0;
    GAME_TESTING::FAKE_PLANE_WORLD world_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_WORLD> installed_{world_};
};

TEST_F(WreckRingTest, TheNinthWreckDeletesTheFirstAndTheRingNeverHoldsMoreThanEight) {
    for (int type = 1; type <= 8; ++type) Make(type);
    EXPECT_EQ(ring_.Count(), 8);
    EXPECT_EQ(deleted_, 0);
    TRUP* ninth = Make(9);
    EXPECT_EQ(deleted_, 1);
    EXPECT_EQ(ring_.Count(), 8);
    EXPECT_EQ(ring_.Held(), 8);
    EXPECT_EQ(ninth->Slot(), 0);
    EXPECT_EQ(ring_.At(1)->Type(), 2);
    for (int type = 10; type <= 30; ++type) Make(type);
    EXPECT_EQ(ring_.Held(), 8);
    EXPECT_EQ(deleted_, 22);
    EXPECT_EQ(ring_.At((30 - 1) % 8)->Type(), 30);
}

// Removing keeps the count, so the ring goes on pushing out by age; a slot
// emptied by removal is never deleted twice.
TEST_F(WreckRingTest, RemovedWrecksEmptyTheirSlotsOnce) {
    TRUP* first = Make(1, {0, 0, 0});
    Make(2, {50, 0, 0});
    Make(3, {500, 0, 0});
    ring_.RemoveWreck(first);
    EXPECT_EQ(deleted_, 1);
    EXPECT_EQ(ring_.At(0), nullptr);
    ring_.RemoveWrecksWithin({0, 0, 0}, 50.0f);
    EXPECT_EQ(deleted_, 2);
    EXPECT_EQ(ring_.Held(), 1);
    EXPECT_EQ(ring_.Count(), 3);
    for (int type = 4; type <= 9; ++type) Make(type);
    EXPECT_EQ(deleted_, 2);
    EXPECT_EQ(ring_.Held(), 7);
    ring_.DeleteAllWrecks();
    EXPECT_EQ(deleted_, 9);
    EXPECT_EQ(ring_.Held(), 0);
}

TEST_F(WreckRingTest, AWreckRestsAboveTheGroundAndSinksByImpactSpeedAtMostBy07) {
    const struct { float vertical, height; } cases[] = {{-400, -0.4f}, {-100, 0.1f}, {0, 0.3f}, {200, 0.3f}};
    for (const auto& c : cases)
        EXPECT_NEAR(PLANES::WreckHeight(0.0f, c.vertical), c.height, 1e-5f) << c.vertical;
}

// Bodies stay 100 units inside the world's edges, and soldiers in water leave none.
TEST_F(WreckRingTest, BodiesAreMadeOnlyOnLandWellInsideTheWorld) {
    world_.ground = 12.0f;
    EXPECT_EQ(PLANES::CreateParachutistBody(3, {9950, 0, 0}), nullptr);
    EXPECT_EQ(PLANES::CreateSoldierBody(5, {0, -9950, 0}), nullptr);
    const TRUP* body = PLANES::CreateParachutistBody(3, {9850, 0, 40});
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Kind(), TRUP::kParachutistBody);
    EXPECT_EQ(body->Type(), 3);
    EXPECT_FLOAT_EQ(body->Position().z, 12.0f);
    for (int water : {1, 6}) {
        world_.surface = water;
        EXPECT_EQ(PLANES::CreateSoldierBody(5, {0, 0, 0}), nullptr) << water;
    }
    world_.surface = 3;
    const TRUP* soldier = PLANES::CreateSoldierBody(5, {0, 0, 0});
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(soldier->Kind(), TRUP::kSoldierBody);
    EXPECT_EQ(PLANES::WreckRing().Held(), 2);
}

}  // namespace
