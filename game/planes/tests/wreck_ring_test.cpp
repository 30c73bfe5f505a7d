// The ring of the eight newest wrecks and bodies, over a faked world square.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/testing/scoped_interface.h"
#include "mission/testing/fake_projectile_world.h"
#include "planes/crew/wreck_ring.h"
#include "planes/testing/fake_plane_world.h"
#include "planes/testing/recording_wreck_world.h"
#include "scene/objects/scene_object.h"
#include "world/grids/cell_table.h"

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

// A destroyed vehicle: its effects, then on land inside the world its wreck
// of the named model with a crater of the list (a negative index: a body
// kind without crater); on water or near the edge no wreck.
TEST_F(WreckRingTest, AVehicleLeavesItsWreckAndCraterOnLandInsideTheWorld) {
    GAME_TESTING::RECORDING_WRECK_WORLD wrecks;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::WRECK_WORLD> wrecksInstalled{wrecks};
    struct CASE {
        int surface;
        float x;
        int crater;
        bool made;
        int kind;
        std::string effects;
    };
    const CASE cases[] = {
        {3, 0.0f, 2, true, TRUP::kVehicleWreck, "op"},
        {3, 0.0f, -1, true, TRUP::kSoldierBody, "op"},
        {3, 0.0f, 0, true, TRUP::kVehicleWreck, "op"},
        {1, 0.0f, 2, false, 0, "o"},
        {6, 0.0f, 2, false, 0, "o"},
        {3, 9950.0f, 2, false, 0, "op"},
    };
    for (const CASE& c : cases) {
        wrecks.effects.clear();
        wrecks.listed.clear();
        world_.surface = c.surface;
        PLANES::WRECK_VEHICLE vehicle;
        vehicle.type = 12;
        vehicle.wreckModel = "TANKS\\T34\\WRECK.O6";
        vehicle.position = VECTOR3{c.x, 40.0f, 5.0f};
        TRUP* wreck = PLANES::CreateVehicleWreck(vehicle, c.crater);
        std::string effects;
        for (const auto& e : wrecks.effects) effects += e.what;
        EXPECT_EQ(effects, c.effects) << c.surface << " " << c.x;
        ASSERT_EQ(wreck != nullptr, c.made) << c.surface << " " << c.x;
        EXPECT_EQ(wrecks.effects[0].effect, 19);
        EXPECT_EQ(wrecks.effects[0].kind, 43);
        if (!c.made)
            continue;
        EXPECT_EQ(wrecks.effects[1].effect, 30);
        EXPECT_EQ(wrecks.effects[1].kind, 36);
        EXPECT_EQ(wreck->Kind(), c.kind);
        EXPECT_EQ(wreck->Type(), 12);
        EXPECT_NE(wreck->Model(), nullptr);
        EXPECT_EQ(wreck->Model()->localMatrix.m[3][1], 40.0f);
        EXPECT_EQ(wreck->Crater() != nullptr, c.crater >= 1) << c.crater;
        if (c.crater >= 1) {
            EXPECT_EQ(wrecks.listed.back(),
                      std::make_pair(int{PLANES::WRECK_WORLD::kCraterModels}, c.crater));
        }
        EXPECT_EQ(wrecks.named.back(), vehicle.wreckModel);
    }
    EXPECT_EQ(PLANES::WreckRing().Held(), 3);
}

// A crater lies on the ground normal; a missing list entry leaves none.
TEST_F(WreckRingTest, ACraterLiesOnTheGroundAndNeedsItsListEntry) {
    GAME_TESTING::RECORDING_WRECK_WORLD wrecks;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::WRECK_WORLD> wrecksInstalled{wrecks};
    PLANES::WRECK_VEHICLE vehicle;
    TRUP* wreck = PLANES::CreateVehicleWreck(vehicle, 4);
    ASSERT_NE(wreck, nullptr);
    ASSERT_NE(wreck->Crater(), nullptr);
    const MATRIX4& m = wreck->Crater()->localMatrix;
    EXPECT_FLOAT_EQ(m.m[2][2], 1.0f) << "up along the flat ground's normal";
    EXPECT_NEAR(m.m[0][0] * m.m[1][0] + m.m[0][1] * m.m[1][1] + m.m[0][2] * m.m[1][2], 0.0f, 1e-6f);
    wrecks.listEntries = 4;
    EXPECT_EQ(PLANES::CreateVehicleWreck(vehicle, 4)->Crater(), nullptr);
}

// A wreck with a model lies in the world's object grid as a wreck (class
// 0x800) at its place from its making until it goes; one without a model,
// or made while there is no grid, lies in none. The grid may also go first.
TEST_F(WreckRingTest, AWreckWithAModelLiesInTheObjectGridForItsLife) {
    GAME_TESTING::RECORDING_WRECK_WORLD wrecks;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::WRECK_WORLD> wrecksInstalled{wrecks};
    auto grid = std::make_unique<CELL_TABLE>(17);
    wrecks.grid = grid.get();
    PLANES::WRECK_VEHICLE vehicle;
    vehicle.wreckModel = "AIUNITS/TANKWRECK.O6";
    vehicle.position = VECTOR3{300.0f, -200.0f, 4.0f};
    TRUP* wreck = PLANES::CreateVehicleWreck(vehicle, 0);
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->InObjectGrid());
    EXPECT_EQ(wreck->cellNode.category, 0x800u);
    std::vector<void*> found;
    grid->VisitNeighbours(300.0f, -200.0f, [&](CELL_NODE& node) { found.push_back(node.owner); });
    EXPECT_EQ(found, std::vector<void*>{static_cast<INTERFACE_OBJECT*>(wreck)});
    {
        TRUP bare(TRUP::kVehicleWreck, 1, VECTOR3{300.0f, -200.0f, 0.0f}, 0, false);
        EXPECT_FALSE(bare.InObjectGrid()) << "no model: nothing to test a shot against";
    }
    PLANES::WreckRing().RemoveWreck(wreck);
    EXPECT_EQ(grid->NodeCount(), 0) << "it left the grid as it went";
    wrecks.grid = nullptr;
    EXPECT_FALSE(PLANES::CreateVehicleWreck(vehicle, 0)->InObjectGrid()) << "no grid";
    wrecks.grid = grid.get();
    TRUP* outlived = PLANES::CreateVehicleWreck(vehicle, 0);
    ASSERT_TRUE(outlived->InObjectGrid());
    grid.reset();
    EXPECT_FALSE(outlived->InObjectGrid()) << "the grid went first";
}

namespace {

// A shot of the mission stored as its kind: a plain or explosive bullet
// (kind 5) or any other store, live or not.
class STRIKE final : public PROJTILE {
public:
    STRIKE(PROJECTILE_WORLD& world, int kind, bool live)
        : PROJTILE(world, nullptr, nullptr, 0, 0), kind_(kind), live_(live) {}
    bool Update() override { return false; }
    int GetKind() const override { return kind_; }
    bool IsLiveCharge() const override { return live_; }
    float GetHitEnergy(const VECTOR3&) const override { return 0.0f; }
    VECTOR3 BlastPosition() const override { return VECTOR3{0, 0, 0}; }
    float GetBlastDamage(float, bool) const override { return 0.0f; }

private:
    int kind_;
    bool live_;
};

}  // namespace

// A strike on a wreck leaves the mark of its kind on the box it met, at the
// point in the wreck's frame: 8 for a bullet, 9 for an explosive one, 5 for
// anything else. An object that is no wreck takes no mark.
TEST_F(WreckRingTest, AStrikeOnAWreckLeavesTheMarkOfItsKindOnTheWreck) {
    GAME_TESTING::RECORDING_WRECK_WORLD wrecks;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::WRECK_WORLD> wrecksInstalled{wrecks};
    // A wreck at (100, 50, 2) facing +x: its forward is the world's x.
    PLANES::WRECK_VEHICLE vehicle;
    vehicle.position = VECTOR3{100.0f, 50.0f, 2.0f};
    vehicle.axes[0] = VECTOR3{0, -1, 0};
    vehicle.axes[1] = VECTOR3{1, 0, 0};
    TRUP* wreck = PLANES::CreateVehicleWreck(vehicle, 0);
    ASSERT_NE(wreck, nullptr);
    FAKE_PROJECTILE_WORLD world;
    const struct {
        int kind;
        bool live;
        int mark;
    } cases[] = {{PROJECTILE::kKind, false, 8}, {PROJECTILE::kKind, true, 9}, {7, true, 5}, {7, false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << (c.live ? " live" : ""));
        wrecks.effects.clear();
        STRIKE strike(world, c.kind, c.live);
        PLANES::WreckShotHit(*wreck, strike, 3, VECTOR3{103.0f, 49.0f, 3.0f});
        ASSERT_EQ(wrecks.effects.size(), 1u);
        const GAME_TESTING::RECORDING_WRECK_WORLD::EFFECT& mark = wrecks.effects[0];
        EXPECT_EQ(mark.what, 'h');
        EXPECT_EQ(mark.kind, c.mark);
        EXPECT_EQ(mark.effect, 3) << "the box";
        EXPECT_NEAR(mark.at.x, 1.0f, 1e-5f) << "1 m to its right";
        EXPECT_NEAR(mark.at.y, 3.0f, 1e-5f) << "3 m ahead";
        EXPECT_NEAR(mark.at.z, 1.0f, 1e-5f);
    }
    EXPECT_EQ(wreck->HitMarks(), 4);
    EXPECT_EQ(wreck->LastMark(), 5);
    wrecks.effects.clear();
    STRIKE bullet(world, PROJECTILE::kKind, false);
    TRUP bare(TRUP::kVehicleWreck, 1, VECTOR3{0, 0, 0}, 0, false);
    PLANES::WreckShotHit(bare, bullet, -1, VECTOR3{0, 0, 0});
    INTERFACE_OBJECT other(new OBJECT, "o.o6", nullptr, 0, false);
    PLANES::WreckShotHit(other, bullet, -1, VECTOR3{0, 0, 0});
    EXPECT_TRUE(wrecks.effects.empty()) << "a wreck without a model and an object that is none";
}
