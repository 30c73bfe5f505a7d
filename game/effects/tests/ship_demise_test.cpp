// The sinking of a ship on a fake clock and world: the waterline cut from
// the ship's box, the dummy's bursts, jets and sounds, and the ends of the
// dummy and its controllers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/interfaces.h"
#include "base/small_utilities.h"
#include "effects/effect_table.h"
#include "effects/particle_objects.h"
#include "effects/ship_demise.h"
#include "effects/smoke_sources.h"
#include "effects_test_support.h"
#include "scene/objects/scene_object.h"
#include "scene/view/scene.h"
#include "world/testing/fake_world_queries.h"

namespace {

using EFFECTS::SHIP_DEMISE_CONTROLLER;
using EFFECTS::VEX_OBJECT_DEMISE_CONTROLLER;
using EFFECTS_TESTING::FakeNow;

// A box from min to max in the scene's corner order.
void Box(const VECTOR3& lo, const VECTOR3& hi, VECTOR3 out[8]) {
    for (int i = 0; i < 8; ++i)
        out[i] = VECTOR3{(i & 4) ? hi.x : lo.x, (i & 1) ? hi.y : lo.y, (i & 2) ? hi.z : lo.z};
}

TEST(Waterline, AFlatBoxAcrossTheWaterGivesFourChainedPoints) {
    VECTOR3 corners[8];
    Box(VECTOR3{-10, -50, -3}, VECTOR3{10, 50, 7}, corners);
    VECTOR3 p[EFFECTS::kWaterlinePoints];
    ASSERT_EQ(EFFECTS::CutWaterline(corners, 0.0f, p), 4);
    // Neighbours in the chain share an x or a y: the chain goes round.
    for (int i = 0; i < 4; ++i) {
        const VECTOR3& a = p[i];
        const VECTOR3& b = p[(i + 1) % 4];
        EXPECT_TRUE(a.x == b.x || a.y == b.y) << i;
        EXPECT_EQ(a.z, 0.0f);
    }
    // Not reaching the water, or lying on it exactly: no points.
    EXPECT_EQ(EFFECTS::CutWaterline(corners, 10.0f, p), 0);
    EXPECT_EQ(EFFECTS::CutWaterline(corners, 7.0f, p), 0);
}

TEST(Waterline, ACornerRegionGivesThreePointsInEdgeOrder) {
    VECTOR3 corners[8];
    Box(VECTOR3{0, 0, 0}, VECTOR3{1, 1, 1}, corners);
    corners[0].z = -1.0f;  // only the first corner dips below
    VECTOR3 p[EFFECTS::kWaterlinePoints];
    ASSERT_EQ(EFFECTS::CutWaterline(corners, -0.5f, p), 3);
    // Edges (0,1), (2,0), (0,4), in that order.
    EXPECT_FLOAT_EQ(p[0].y, 0.5f);
    EXPECT_FLOAT_EQ(p[1].x, 0.0f);
    EXPECT_FLOAT_EQ(p[1].y, 0.0f);
    EXPECT_FLOAT_EQ(p[2].x, 0.5f);
}

struct SOUND {
    int number;
    VECTOR3 point;
};
std::vector<SOUND>& Sounds() {
    static std::vector<SOUND> sounds;
    return sounds;
}

class ShipDemise : public EFFECTS_TESTING::RENDERED {
protected:
    void SetUp() override {
        RENDERED::SetUp();
        OBJECT_WORLD::SetCurrent(&world);
        GAME::Install<WORLD_QUERIES>(queries);
        // Bursts and boils live 1 s; the jets' smokes too.
        for (int id = 65; id <= 75; ++id) {
            EFFECTS::VEX_PARTICLE_SYSTEM_PARAM d;
            ASSERT_EQ(EFFECTS_TESTING::Read(EFFECTS_TESTING::OneStream("LocalCoordinateSystem NO\n"), d), "");
            EFFECTS::SetParticleDescription(id, std::move(d));
        }
        EFFECTS::SetDemiseSmokes(&smokes);
        EFFECTS::SetDemiseSound([](int number, const VECTOR3& point) {
            Sounds().push_back({number, point});
        });
        Sounds().clear();
        GAME::TABLE_RANDOM::Seed(12345);
        ship = NewSceneObject(OBJECT());
        MATRIX4 at = MATRIX4::Identity;
        at.m[3][0] = 1000.0f, at.m[3][1] = 2000.0f;
        ship->SetLocalMatrix(at);
        SetBox(-3.0f);
    }
    void TearDown() override {
        if (ship != nullptr)
            DeleteSceneObject(ship);
        Flush();
        if (link != nullptr && link->dummy != nullptr) {
            world.DeleteCamDependedObject(link->dummy, true);
            Flush();
        }
        smokes.DropAllObjects();
        EFFECTS::SetDemiseSound(nullptr);
        EFFECTS::SetDemiseSmokes(nullptr);
        OBJECT_WORLD::SetCurrent(nullptr);
        GAME::Remove<WORLD_QUERIES>();
        EFFECTS::FreeParticleEffects();
        RENDERED::TearDown();
    }
    // The ship's box from its keel at the height, 10 high.
    void SetBox(float keel) {
        Box(VECTOR3{-10, -50, keel}, VECTOR3{10, 50, keel + 10}, ship->corners);
        ship->boundsValid = 1;
    }
    void Flush() { SCENE::FlushPendingChanges(scene); }
    // One frame as the scene runs it: the ship's controllers, the dummy's
    // and its children's draws, the jets' objects; then the queued changes.
    // With drawn false the dummy's children are out of sight (not drawn).
    void Frame(int ms = 20, bool drawn = true) {
        FakeNow() += static_cast<std::uint32_t>(ms);
        if (ship != nullptr)
            RunControllers(*ship);
        if (link != nullptr && link->dummy != nullptr) {
            OBJECT& d = *link->dummy;
            RunControllers(d);
            if (drawn)
                for (OBJECT* child : d.children) Draw(*child);
        }
        for (const auto& source : smokes.Sources())
            if (!source->Released() && source->Object() != nullptr) {
                OBJECT& o = *source->Object();
                RunControllers(o);
                if (source->Object() != nullptr)
                    Draw(o);
            }
        Flush();
        smokes.DeleteReleasedSmokeObjects();
    }
    void RunControllers(OBJECT& object) {
        for (auto* node = object.controllers.First(); node != nullptr; node = node->Next())
            if (node->value->Process(object) == 0) {
                object.controllers.Remove(node, object);
                break;
            }
    }
    // The particle systems advance when drawn.
    static void Draw(OBJECT& object) {
        if (auto* render = dynamic_cast<EFFECTS::VEX_R_PARTICLE_SYSTEM*>(object.robject)) {
            object.GetWorldMatrix(render->worldMatrix);
            render->secondCacheFlag = 0;
            render->Render();
        }
    }
    void Start() {
        dummy = EFFECTS::StartShipDemise(ship, 7);
        ASSERT_NE(dummy, nullptr);
        link = Owner()->link;
    }
    VEX_OBJECT_DEMISE_CONTROLLER* Owner() {
        OBJECT::CONTROLLERS found;
        ship->CollectControllers("C_O_DEMISE", found);
        return found.Count() > 0 ? dynamic_cast<VEX_OBJECT_DEMISE_CONTROLLER*>(found[0]) : nullptr;
    }
    SHIP_DEMISE_CONTROLLER* Demise() {
        if (link == nullptr || link->dummy == nullptr)
            return nullptr;
        OBJECT::CONTROLLERS found;
        link->dummy->CollectControllers("C_SHIP_DEMISE", found);
        return found.Count() > 0 ? dynamic_cast<SHIP_DEMISE_CONTROLLER*>(found[0]) : nullptr;
    }
    int Children() const {
        return link != nullptr && link->dummy != nullptr ? link->dummy->GetChildCount() : 0;
    }

    EFFECTS_TESTING::FAKE_OBJECT_WORLD world;
    GAME_TESTING::FAKE_WORLD_QUERIES queries;  // no world: the sea at 0
    EFFECTS::GAME_SMOKE_SOURCES smokes;
    SCENE scene;
    OBJECT* ship = nullptr;
    OBJECT* dummy = nullptr;
    std::shared_ptr<EFFECTS::DEMISE_LINK> link;
};

TEST_F(ShipDemise, TheStartLinksTheDummyIntoTheWorldAndBothControllersShareIt) {
    Start();
    EXPECT_TRUE(world.Lists(dummy));
    EXPECT_EQ(dummy->robject->GetTypeName(), CORE::STRING("VEX_SPDUMMY"));
    EXPECT_EQ(dummy->robject->name, CORE::STRING("S_P_DUMMY"));
    ASSERT_NE(Demise(), nullptr);
    EXPECT_EQ(Demise()->serial, 7);
    EXPECT_EQ(Owner()->serial, 7);
    EXPECT_EQ(Owner()->linked, 1);
    EXPECT_EQ(Demise()->link, link);
    EXPECT_EQ(Sounds().size(), 0u);
    OBJECT_WORLD::SetCurrent(nullptr);
    EXPECT_EQ(EFFECTS::StartShipDemise(ship, 8), nullptr);  // no world: nothing starts
    OBJECT_WORLD::SetCurrent(&world);
}

TEST_F(ShipDemise, BurstsComeOnlyInTheFirstTwoSecondsWithTheirSoundsAlongTheWaterline) {
    Start();
    int lastBurstAt = -1;
    int elapsed = 0;
    std::size_t sounds = 0;
    for (; elapsed < 4000; elapsed += 20) {
        Frame();
        for (; sounds < Sounds().size(); ++sounds)
            if (Sounds()[sounds].number >= 79 && Sounds()[sounds].number <= 82)
                lastBurstAt = elapsed;
    }
    EXPECT_GT(std::count_if(Sounds().begin(), Sounds().end(), [](const SOUND& s) { return s.number <= 82; }),
              10);
    EXPECT_LE(lastBurstAt, 2020);
    EXPECT_GE(lastBurstAt, 1000);
    for (const SOUND& s : Sounds()) {
        EXPECT_GE(s.number, 79);
        EXPECT_LE(s.number, 85);
        // At the waterline's world position, inside the hull's footprint.
        EXPECT_NEAR(s.point.x, 1000.0f, 10.01f);
        EXPECT_NEAR(s.point.y, 2000.0f, 50.01f);
        EXPECT_NEAR(s.point.z, 0.0f, 1e-3f);
    }
    ASSERT_NE(Demise(), nullptr);
    EXPECT_EQ(Demise()->centre.x, 1000.0f);
    EXPECT_EQ(Demise()->centre.y, 2000.0f);
    EXPECT_EQ(dummy->localMatrix.m[3][0], 1000.0f);
}

TEST_F(ShipDemise, ASunkShipsDummyGoesOnceEveryChildAndJetIsOver) {
    Start();
    for (int i = 0; i < 100; ++i) Frame();  // 2 s of bursts and jets
    ASSERT_GT(Children(), 0);
    SetBox(-20.0f);  // the whole hull under water
    Frame(250);
    ASSERT_NE(Demise(), nullptr);
    EXPECT_EQ(Demise()->sunk, 1);
    EXPECT_EQ(Owner()->active, 0);
    int frames = 0;
    while (link->dummy != nullptr && frames < 1000) {
        SHIP_DEMISE_CONTROLLER* demise = Demise();
        ASSERT_NE(demise, nullptr);
        const bool busy = *demise->children > 0 || demise->freeJets < static_cast<int>(demise->jets.size());
        Frame();
        ++frames;
        // The dummy goes only after its last child and jet.
        if (link->dummy == nullptr) {
            EXPECT_FALSE(busy && frames == 1);
        }
    }
    EXPECT_EQ(link->dummy, nullptr);
    EXPECT_GT(frames, 1);
    EXPECT_EQ(smokes.Live(), 0);
}

// Bursts and boils out of sight do not age; each is over once its whole
// duration (1 s here) has passed, so the sunk ship's dummy still goes.
TEST_F(ShipDemise, ASunkShipsDummyOutOfSightGoesOnceItsChildrensTimeIsOver) {
    Start();
    for (int i = 0; i < 50; ++i) Frame(20, false);
    ASSERT_GT(Children(), 0);
    SetBox(-20.0f);
    int frames = 0;
    while (link->dummy != nullptr && frames < 500) {
        Frame(20, false);
        ++frames;
    }
    EXPECT_EQ(link->dummy, nullptr) << "still there after 10 s";
    EXPECT_LE(frames, 400) << "within the jets' lives of at most 5 s";
}

TEST_F(ShipDemise, AShipThatNeverReachedTheWaterEndsAtTheFirstUpdate) {
    SetBox(5.0f);  // floating above the water level
    Start();
    Frame();  // the cut finds no points: sunk before the dummy's first update
    EXPECT_EQ(Owner()->active, 0);
    EXPECT_EQ(link->dummy, nullptr);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(ShipDemise, ThreeUpdatesWithoutAWaterlineEndTheControllerAndTheShipsControllerTheDummy) {
    Start();
    // The dummy's controller runs before the ship's first cut.
    FakeNow() += 20;
    for (int i = 0; i < 3; ++i) RunControllers(*dummy);
    ASSERT_NE(Demise(), nullptr);
    EXPECT_EQ(Demise()->noWaterline, 3);
    RunControllers(*dummy);
    EXPECT_EQ(Demise(), nullptr);
    Flush();
    ASSERT_EQ(link->dummy, dummy);  // it stays until the ship's controller looks
    RunControllers(*ship);
    Flush();
    EXPECT_EQ(link->dummy, nullptr);
}

TEST_F(ShipDemise, AfterALongPauseTheJetClockCatchesUpInTenMillisecondStepsWithOneChance) {
    Start();
    Frame();
    SHIP_DEMISE_CONTROLLER* demise = Demise();
    ASSERT_NE(demise, nullptr);
    const std::int32_t jetClock = demise->jetClock;
    // Two updates 5 ms apart after a 5000 ms pause, the bursts over.
    FakeNow() += 5000;
    const int before = GAME::TABLE_RANDOM::Position();
    RunControllers(*dummy);
    const int draws =
        (GAME::TABLE_RANDOM::Position() - before + GAME::TABLE_RANDOM::kWords) % GAME::TABLE_RANDOM::kWords;
    EXPECT_EQ((demise->jetClock - jetClock) % 10, 0);
    EXPECT_GE(demise->jetClock, static_cast<std::int32_t>(FakeNow()));
    EXPECT_LT(demise->jetClock - static_cast<std::int32_t>(FakeNow()), 10);
    // One chance: a single draw, or a jet's handful of them.
    EXPECT_TRUE(draws == 1 || draws >= 4) << draws;
    FakeNow() += 5;
    const std::int32_t clock = demise->jetClock;
    RunControllers(*dummy);
    EXPECT_EQ(demise->jetClock, clock + (clock - static_cast<std::int32_t>(FakeNow()) < 0 ? 10 : 0));
}

TEST_F(ShipDemise, TheShipObjectDeletedFirstEndsTheDummyWithoutWritingThroughItsLink) {
    Start();
    for (int i = 0; i < 20; ++i) Frame();
    SHIP_DEMISE_CONTROLLER* demise = Demise();
    ASSERT_NE(demise, nullptr);
    DeleteSceneObject(ship);
    ship = nullptr;
    EXPECT_EQ(link->ownerGone, 1);
    Flush();
    EXPECT_EQ(link->dummy, nullptr);
    // The dummy's controller went with it; the jets were released.
    EXPECT_EQ(smokes.Live(), 0);
}

TEST_F(ShipDemise, JetSlotsDoubleWhenAllAreTaken) {
    SHIP_DEMISE_CONTROLLER c;
    c.GetJetHolder(true);
    ASSERT_EQ(c.jets.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(c.GetJetHolder(false), i);
    EXPECT_EQ(c.freeJets, 0);
    EXPECT_EQ(c.GetJetHolder(false), 16);
    EXPECT_EQ(c.jets.size(), 32u);
    EXPECT_EQ(c.freeJets, 15);
    // A broken free count is a logic error.
    c.freeJets = 5;
    for (auto& jet : c.jets) jet.free = 0;
    EFFECTS_TESTING::CATCH_FATAL fatal;
    EXPECT_THROW(c.GetJetHolder(false), std::runtime_error);
    EXPECT_NE(
        EFFECTS_TESTING::CATCH_FATAL::Message().find("Logic error in SHIP_DEMISE_CONTROLLER::GetJetHolder()"),
        std::string::npos);
}

}  // namespace
