// Parachutists over a faked flat world, made from the game data's fighter:
// the free fall and the canopy, landings, deliveries and bodies, damage to
// cargo, the network records and a copy that follows them; and the plane's
// bail-out of its crew.

#include <gtest/gtest.h>

#include <cmath>

#include "plane_fixture.h"

#include <memory>
#include <vector>

#include "base/small_utilities.h"
#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/core/player_plane.h"
#include "planes/crew/parachute_target.h"
#include "planes/crew/parachutist.h"
#include "planes/crew/wreck_ring.h"
#include "planes/damage/plane_hits.h"
#include "planes/testing/fake_plane_hit_services.h"
#include "planes/testing/recording_parachutist_host.h"
#include "planes/testing/recording_plane_state_host.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"
#include "world/terrain_world/airfields.h"

namespace {

// A shot of a kind, side and energy, struck from the given point.
class FAKE_SHOT : public PLANES::PLANE_SHOT {
public:
    FAKE_SHOT(int kind, bool explosive, int camp, float energy)
        : kind_(kind), explosive_(explosive), camp_(camp), energy_(energy) {}
    int Kind() const override { return kind_; }
    GAME_OBJECT* Shooter() const override { return shooter; }
    int SourceClass() const override { return PLANES::HIT_CLASS::kComputerGun; }
    bool FromGunner() const override { return fromGunner; }
    int Camp() const override { return camp_; }
    int AmmunitionId() const override { return 0; }
    int OrdnanceId() const override { return 0; }
    VECTOR3 Position() const override { return {0, 0, 0}; }
    VECTOR3 Velocity() const override { return {0, 800, 0}; }
    bool Explosive() const override { return explosive_; }
    float DamageAt(float, bool) const override { return 0.0f; }
    float HitEnergy(const VECTOR3&) const override { return energy_; }
    bool fromGunner = false;
    GAME_OBJECT* shooter = nullptr;

private:
    int kind_;
    bool explosive_;
    int camp_;
    float energy_;
};

using PLANES::PARACHUTE_DROP;
using PLANES::PARACHUTER;
using PLANES::PLANE;

class ParachutistTest : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        TERRAIN_WORLD::ResetAirfieldNumbering();
        GAME::TABLE_RANDOM::Seed(1234);
    }
    void TearDown() override {
        PLANES::Parachutists().Clear();
        TERRAIN_WORLD::ClearAirfields();
        PLANE_FIXTURE::TearDown();
    }
    std::unique_ptr<PLANE> Place(float height, bool human = false) {
        auto plane = std::make_unique<PLANE>(table_, typeId_, human, false, 0);
        const VECTOR3 point{0, 0, height}, heading{0, 1, 0};
        plane->PlaceForStart(false, &point, &heading);
        return plane;
    }
    // Steps until finished or the step limit; the steps taken.
    static int RunOut(PARACHUTER& p, int limit = 20000) {
        int steps = 0;
        while (steps < limit && p.Move()) ++steps;
        return steps;
    }

    GAME_TESTING::RECORDING_PLANE_STATE_HOST stateHost_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> stateHostInstalled_{stateHost_};
    GAME_TESTING::RECORDING_PARACHUTIST_HOST host_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PARACHUTIST_HOST> hostInstalled_{host_};
};

TEST_F(ParachutistTest, ACrewMemberFallsFreelyUntilBelow200AndStep50ThenLandsAlive) {
    // High up: free fall until the height drops below 200.
    std::unique_ptr<PLANE> plane = Place(600.0f);
    PARACHUTER high(*plane, false, false, nullptr);
    EXPECT_EQ(high.Kind(), PARACHUTER::kCrewMember);
    EXPECT_EQ(high.Name(), plane->Name() + "(p)");
    EXPECT_EQ(high.State(), PARACHUTER::kFreeFall);
    while (high.State() == PARACHUTER::kFreeFall && high.StepCount() < 5000) {
        ASSERT_GE(high.Position().z, 199.0f) << "opened only below 200";
        high.Move();
    }
    EXPECT_EQ(high.State(), PARACHUTER::kOpening);
    EXPECT_LT(high.Position().z, 200.0f);
    EXPECT_GT(high.StepCount(), 50);
    EXPECT_EQ(host_.canopies, 1);
    // Low down: the canopy waits for step 50.
    PARACHUTER early(*plane, true, false, nullptr);
    early.SetPosition(VECTOR3{0.0f, 0.0f, 150.0f});
    early.SetVelocity(VECTOR3{0.0f, 40.0f, 0.0f});
    for (int i = 0; i < 50; ++i) early.Move();
    EXPECT_EQ(early.State(), PARACHUTER::kFreeFall);
    early.Move();
    EXPECT_EQ(early.State(), PARACHUTER::kOpening);
    // Under the canopy it comes down slowly enough to live.
    RunOut(high);
    EXPECT_EQ(high.State(), PARACHUTER::kFinished);
    EXPECT_FLOAT_EQ(high.Position().z, world_.ground + 0.9f);
}

TEST_F(ParachutistTest, TheLandingSpeedDecidesLifeAndDeath) {
    std::unique_ptr<PLANE> plane = Place(500.0f);
    struct CASE {
        float speed;
        int landed;
    };
    for (const CASE c : {CASE{13.0f, PARACHUTER::kKilledByLanding}, CASE{11.0f, PARACHUTER::kLanded}}) {
        for (const bool players : {false, true}) {
            host_.playerLandings = 0;
            PARACHUTER p(*plane, players, players, nullptr);
            p.SetPosition(VECTOR3{0.0f, 0.0f, 1.0f});
            // The step's damping (0.996) and gravity are added before the check.
            p.SetVelocity(VECTOR3{0.0f, 0.0f, -(c.speed + 0.2f) / 0.996f});
            p.Move();
            EXPECT_EQ(p.State(), c.landed) << c.speed;
            EXPECT_EQ(host_.playerLandings, players && c.landed == PARACHUTER::kLanded ? 1 : 0)
                << "only the player's, landed alive, is told: " << c.speed;
        }
    }
    // The killing landing leaves a body and tells the mission result 1.
    PARACHUTER dead(*plane, false, false, nullptr);
    dead.SetPosition(VECTOR3{0.0f, 0.0f, 1.0f});
    dead.SetVelocity(VECTOR3{0.0f, 0.0f, -20.0f});
    RunOut(dead);
    dead.OnFinished();
    EXPECT_FLOAT_EQ(dead.Health(), 0.0f);
    EXPECT_EQ(PLANES::WreckRing().Held(), 1);
    ASSERT_EQ(host_.ends.size(), 1u);
    EXPECT_EQ(host_.ends[0].result, 1);
    // A pilot dead at birth never opens his canopy and ends as killed in the air.
    plane->pilotHealth = 0.0f;
    PARACHUTER lifeless(*plane, true, false, nullptr);
    lifeless.SetPosition(VECTOR3{0.0f, 0.0f, 150.0f});
    RunOut(lifeless);
    EXPECT_EQ(host_.canopies, 0);
    EXPECT_EQ(lifeless.State(), PARACHUTER::kKilledInAir);
    lifeless.OnFinished();
    EXPECT_EQ(host_.ends.back().result, 5);
}

TEST_F(ParachutistTest, DroppedUnitsDeliverOnLandNothingOnWaterAndTornCargoShowsItsEffect) {
    std::unique_ptr<PLANE> plane = Place(300.0f);
    const PARACHUTE_DROP cargo{2, 90.0f, 20.0f, 10.0f};
    PARACHUTER container(*plane, false, false, &cargo);
    EXPECT_EQ(container.State(), PARACHUTER::kOpening) << "dropped units open at once";
    EXPECT_EQ(container.Name(), "c");
    RunOut(container);
    container.OnFinished();
    ASSERT_EQ(host_.deliveries.size(), 1u);
    EXPECT_EQ(host_.deliveries[0], (GAME_TESTING::RECORDING_PARACHUTIST_HOST::DELIVERY{60, 10, 20}));

    const PARACHUTE_DROP trooper{1, 90.0f, 0.0f, 0.0f};
    PARACHUTER onLand(*plane, false, false, &trooper);
    RunOut(onLand);
    onLand.OnFinished();
    EXPECT_EQ(host_.paratroopersLanded, 1);
    world_.surface = 1;
    PARACHUTER inWater(*plane, false, false, &trooper);
    RunOut(inWater);
    inWater.OnFinished();
    EXPECT_EQ(host_.paratroopersLanded, 1) << "nothing landed on water";
    EXPECT_EQ(host_.paratroopersLost, 1);
    world_.surface = 3;

    // Fire on a weak container tears it at once (mask 0): no goods, effect 42.
    PARACHUTER torn(*plane, false, false, &cargo);
    torn.TakeDamage(0x10, 1, 100.0f);
    EXPECT_EQ(torn.State(), PARACHUTER::kTorn);
    EXPECT_FALSE(torn.Move());
    torn.OnFinished();
    EXPECT_EQ(host_.deliveries.size(), 1u);
    EXPECT_EQ(host_.effects, std::vector<int>{42});
    // A friendly attacker does nothing.
    PARACHUTER spared(*plane, false, false, &cargo);
    spared.TakeDamage(0x10, plane->Side(), 100.0f);
    EXPECT_FLOAT_EQ(spared.Health(), 100.0f);
}

TEST_F(ParachutistTest, TheRecordsHaveTheirLayoutsAndACopyFollowsOnlyItsOwner) {
    std::unique_ptr<PLANE> plane = Place(800.0f);
    const PARACHUTE_DROP trooper{1, 90.0f, 0.0f, 0.0f};
    PARACHUTER p(*plane, false, false, &trooper);
    for (int i = 0; i < 400; ++i) p.Move();
    const PARACHUTER::CREATION_RECORD creation = p.CreationRecord();
    EXPECT_EQ(creation[0], ((plane->Side() & 7) << 4) | 0x02);
    EXPECT_EQ(creation[2], 0xFF);
    EXPECT_EQ(creation[3], 0xFF);
    EXPECT_EQ(creation[9], 1);
    // Another client than the sender, or a kind above 2, makes nothing.
    EXPECT_EQ(PARACHUTER::FromCreationRecord(creation.data(), creation.size(), 3), nullptr);
    PARACHUTER::CREATION_RECORD odd = creation;
    odd[9] = 3;
    EXPECT_EQ(PARACHUTER::FromCreationRecord(odd.data(), odd.size(), 0), nullptr);
    EXPECT_EQ(PARACHUTER::FromCreationRecord(creation.data(), 9, 0), nullptr);
    std::unique_ptr<PARACHUTER> copy = PARACHUTER::FromCreationRecord(creation.data(), creation.size(), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsRemote());

    const PARACHUTER::STATE_RECORD state = p.StateRecord();
    EXPECT_EQ(state[18], PARACHUTER::kUnderCanopy);
    EXPECT_EQ(state[19], 100);
    EXPECT_FALSE(copy->ApplyState(state.data(), state.size(), 2)) << "not the owner";
    EXPECT_FALSE(copy->ApplyState(state.data(), 31, 0));
    for (const auto& [offset, value] : {std::pair{18, 8}, std::pair{19, 101}}) {
        PARACHUTER::STATE_RECORD bad = state;
        bad[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value);
        EXPECT_FALSE(copy->ApplyState(bad.data(), bad.size(), 0)) << offset;
        EXPECT_EQ(copy->State(), PARACHUTER::kFreeFall);
    }
    ASSERT_TRUE(copy->ApplyState(state.data(), state.size(), 0));
    EXPECT_EQ(copy->State(), PARACHUTER::kUnderCanopy);
    EXPECT_NEAR(copy->Position().z, p.Position().z, 0.02f);
    EXPECT_NEAR(copy->Velocity().z, p.Velocity().z, 0.01f);
    // Left to itself the copy never lands.
    copy->SetPosition(VECTOR3{copy->Position().x, copy->Position().y, 0.5f});
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(copy->Move());
    EXPECT_EQ(copy->State(), PARACHUTER::kUnderCanopy);
}

TEST_F(ParachutistTest, TheListStepsItsParachutistsAndFinishesThemOnce) {
    std::unique_ptr<PLANE> plane = Place(60.0f);
    PLANES::PARACHUTISTS& list = PLANES::Parachutists();
    const int made = list.Made(), ended = list.Ended();
    list.Add(std::make_unique<PARACHUTER>(*plane, true, false, nullptr));
    EXPECT_EQ(host_.made, 1);
    for (int i = 0; i < 5000 && list.Count() > 0; ++i) list.StepAll();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Made(), made + 1);
    EXPECT_EQ(list.Ended(), ended + 1);
    EXPECT_EQ(host_.ends.size(), 1u);
}

// The player out of his plane alive scores his bail-out; dead he does not.
TEST_F(ParachutistTest, ThePlayerLeavingHisPlaneAliveScoresHisBailOut) {
    for (const bool dead : {false, true}) {
        std::unique_ptr<PLANE> plane = Place(2000.0f);
        stateHost_.player = plane.get();
        plane->HitGeometry().crew = 1;
        plane->crewAlive = 1;
        if (dead)
            plane->stateFlags |= 0x4;
        host_.playerBailOuts = 0;
        plane->BailOut();
        for (std::uint32_t step = 1; step <= 100 && plane->crewAlive > 0; ++step) {
            plane->stepCount += 1;
            plane->BailOutStep();
        }
        EXPECT_EQ(plane->crewAlive, 0) << dead;
        EXPECT_EQ(host_.playerBailOuts, dead ? 0 : 1) << dead;
        stateHost_.player = nullptr;
    }
}

TEST_F(ParachutistTest, TheCrewLeavesByThePilotsHealthOneEvery51StepsThePilotLast) {
    std::unique_ptr<PLANE> plane = Place(2000.0f);
    plane->HitGeometry().crew = 5;  // not the crew aboard: no random count
    plane->crewAlive = 4;
    plane->pilotHealth = 20.0f;
    ASSERT_TRUE(plane->CanBailOut());
    plane->BailOut();
    EXPECT_EQ(plane->crewAlive, 3) << "round(70 x 4 x 0.01)";
    ASSERT_TRUE(plane->BailingOut());
    EXPECT_EQ(host_.abandoned, std::vector<bool>{false});
    plane->BailOut();
    EXPECT_EQ(plane->crewAlive, 3) << "a running bail-out is not ordered again";
    PLANES::PARACHUTISTS& list = PLANES::Parachutists();
    std::vector<std::uint32_t> jumps;
    const std::uint32_t start = plane->stepCount;
    for (std::uint32_t step = 1; step <= 400 && plane->BailingOut(); ++step) {
        plane->stepCount = start + step;
        const int before = list.Count();
        plane->BailOutStep();
        if (list.Count() > before)
            jumps.push_back(plane->stepCount);
    }
    ASSERT_EQ(jumps.size(), 3u);
    for (std::size_t i = 1; i < jumps.size(); ++i) EXPECT_GE(jumps[i] - jumps[i - 1], 51u);
    EXPECT_EQ(list.At(0)->Name(), plane->Name() + "(p)");
    EXPECT_EQ(list.At(2)->Name(), plane->Name() + "(p)") << "a numbered name keeps the mark";
    EXPECT_EQ(host_.playerBailOuts, 0) << "a computer's pilot";
    EXPECT_FLOAT_EQ(list.At(2)->Health(), 20.0f) << "the pilot takes his health";
    EXPECT_FALSE(plane->BailingOut());
    EXPECT_EQ(plane->stateFlags & 0x9u, 0x9u);
    EXPECT_FALSE(plane->CanBailOut());

    // A full-health pilot of a full crew: a random 1 to 4.
    std::vector<int> seen(5, 0);
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        GAME::TABLE_RANDOM::Seed(seed);
        std::unique_ptr<PLANE> full = Place(2000.0f);
        full->HitGeometry().crew = 4;
        full->crewAlive = 4;
        full->BailOut();
        ASSERT_GE(full->crewAlive, 1);
        ASSERT_LE(full->crewAlive, 4);
        ++seen[static_cast<std::size_t>(full->crewAlive)];
    }
    EXPECT_GT(seen[1] + seen[2] + seen[3], 0);
}

TEST_F(ParachutistTest, DroppedParatroopersDieByTheAirspeedReading) {
    struct CASE {
        float airspeed;
        int deadOf16;
    };
    for (const CASE c : {CASE{115.0f, 16}, CASE{82.0f, 1}, CASE{70.0f, 0}}) {
        std::unique_ptr<PLANE> plane = Place(1500.0f);
        int dead = 0, made = 0;
        // 16 consecutive words of the ring cover each low-4-bit value about once;
        // count over many to see the rate.
        for (int i = 0; i < 160; ++i) {
            plane->cargoKind = 1;
            plane->paratrooperCount = 10;
            plane->cargoMass[1] = 900.0f;
            plane->cargoDropping = 1;
            plane->cargoDropRemaining = 10;
            plane->bombSalvo = 10;
            plane->indicatedAirspeed = c.airspeed;
            plane->cargoDropStep = 0;
            plane->stepCount = 1000;
            const int before = PLANES::Parachutists().Count();
            plane->DropStep();
            if (PLANES::Parachutists().Count() == before)
                continue;
            ++made;
            dead += PLANES::Parachutists().At(before)->Dead() ? 1 : 0;
        }
        ASSERT_EQ(made, 160) << c.airspeed;
        if (c.deadOf16 == 16)
            EXPECT_EQ(dead, made);
        else if (c.deadOf16 == 0)
            EXPECT_EQ(dead, 0);
        else
            EXPECT_NEAR(dead, made / 16, 6) << c.airspeed;
        PLANES::Parachutists().Clear();
    }
}

TEST_F(ParachutistTest, LostCargoIsReportedOnlyOnlineForALocalPlaneAndSomeUnits) {
    std::unique_ptr<PLANE> plane = Place(1500.0f);
    plane->OnCargoLost(3);
    EXPECT_EQ(host_.paratroopersLost, 0) << "offline";
    world_.online = true;
    plane->OnCargoLost(0);
    EXPECT_EQ(host_.paratroopersLost, 0);
    plane->OnCargoLost(3);
    EXPECT_EQ(host_.paratroopersLost, 3);
    auto copy = std::make_unique<PLANE>(table_, typeId_, false, true, 0);
    copy->OnCargoLost(2);
    EXPECT_EQ(host_.paratroopersLost, 3) << "a network copy";
}

}  // namespace

namespace {

// A parachutist given a model becomes a target that carries it at his
// place; shots hurt him by their energy unless friendly or too weak, kill
// him at no health, tear cargo by fire, and his deletion takes the target
// out of the mission's lists.
TEST_F(ParachutistTest, ShotsHurtAParachutistThroughHisTargetByTheirEnergyAndSide) {
    auto plane = Place(1500.0f);
    const int hostile = 1, friendly = plane->Side();
    struct CASE {
        const char* what;
        int kind;
        bool explosive;
        int camp;
        float energy;
        float health;
        bool dead;
    };
    const CASE cases[] = {
        {"a round of the other side", PLANES::SHOT_KIND::kBullet, false, hostile, 30.0f, 70.0f, false},
        {"too weak to count", PLANES::SHOT_KIND::kBullet, false, hostile, 0.04f, 100.0f, false},
        {"a friendly round", PLANES::SHOT_KIND::kBullet, false, friendly, 30.0f, 100.0f, false},
        {"a rocket", PLANES::SHOT_KIND::kRocket, false, hostile, 250.0f, 0.0f, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        {
            PARACHUTER p(*plane, false, false, nullptr);
            p.SetModel(new OBJECT, "PLANES\\PARA\\ParaTrooperlod0.O6");
            ASSERT_NE(p.Target(), nullptr);
            EXPECT_EQ(p.Target()->IsParachuter(), 1);
            EXPECT_EQ(&p.Target()->Owner(), &p);
            const MATRIX4& m = p.Model()->localMatrix;
            EXPECT_FLOAT_EQ(m.m[3][2], p.Position().z) << "the model at his place";
            const float took =
                p.OnProjectileHit(FAKE_SHOT(c.kind, c.explosive, c.camp, c.energy), {0, -1, 0});
            EXPECT_FLOAT_EQ(p.Health(), c.health);
            EXPECT_FLOAT_EQ(took, 100.0f - c.health);
            EXPECT_EQ(p.Dead(), c.dead);
            ASSERT_TRUE(p.Move());
            EXPECT_FLOAT_EQ(p.Model()->localMatrix.m[3][2], p.Position().z) << "carried along";
        }
    }
    EXPECT_EQ(host_.gone, 4);
}

// A container shot to no health is always torn by rounds, plain or
// explosive; a rocket's blast destroys it without tearing.
TEST_F(ParachutistTest, RoundsTearAShotDownContainerARocketDoesNot) {
    auto plane = Place(1500.0f);
    const PARACHUTE_DROP cargo{2, 90.0f, 0.0f, 0.0f};
    struct CASE {
        int kind;
        bool explosive;
        bool torn;
    };
    for (const CASE c :
         {CASE{PLANES::SHOT_KIND::kBullet, false, true}, CASE{PLANES::SHOT_KIND::kBullet, true, true},
          CASE{PLANES::SHOT_KIND::kRocket, false, false}}) {
        PARACHUTER p(*plane, false, false, &cargo);
        p.OnProjectileHit(FAKE_SHOT(c.kind, c.explosive, 1, 100.0f), {1, 0, 0});
        EXPECT_TRUE(p.Dead());
        EXPECT_EQ(p.State() == PARACHUTER::kTorn, c.torn)
            << "kind " << c.kind << " explosive " << c.explosive;
    }
}

}  // namespace

namespace {

// A transport's drop run started without the crew leaving: in the air it
// opens a run of the list up to the run's limit with the door opening and
// drops its first unit after the interval; standing still it opens the
// door at once and drops nothing; rolling with its engines stopped, with an
// empty list or without a limit it starts nothing.
TEST_F(ParachutistTest, StartingADropRunOpensTheDoorAndDropsOnlyInTheAir) {
    constexpr int kOpen = 0, kClosed = 1, kOpening = 2;
    struct CASE {
        const char* what;
        bool airborne;
        float groundSpeed;
        int troops;
        int limit;
        bool dropping;
        int remaining;
        int door;
    };
    const CASE cases[] = {
        {"in the air", true, 60.0f, 10, 4, true, 4, kOpening},
        {"in the air, fewer than the limit", true, 60.0f, 3, 4, true, 3, kOpening},
        {"in the air, nothing aboard", true, 60.0f, 0, 4, false, 0, kClosed},
        {"in the air, no limit", true, 60.0f, 10, 0, false, 0, kClosed},
        {"standing", false, 0.0f, 10, 4, false, 0, kOpen},
        {"rolling, engines stopped", false, 10.0f, 10, 4, false, 0, kClosed},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<PLANE> plane = Place(1500.0f);
        plane->flightState = c.airborne ? 2 : 0;
        plane->groundSpeed = c.groundSpeed;
        plane->StopEngines();
        plane->cargoKind = 1;
        plane->paratrooperCount = c.troops;
        plane->cargoMass[1] = 90.0f * static_cast<float>(c.troops);
        plane->bombSalvo = static_cast<std::uint8_t>(c.limit);
        plane->bombInterval = 5;
        plane->stepCount = 1000;
        plane->CloseCargoDoor(1);
        EXPECT_EQ(plane->StartDrop(), c.dropping);
        EXPECT_EQ(plane->cargoDropping != 0, c.dropping);
        EXPECT_EQ(plane->cargoDropRemaining, c.remaining);
        EXPECT_EQ(plane->CargoDoor().state, c.door);
        EXPECT_EQ(plane->StartDrop(), c.dropping) << "called again it goes on";
        EXPECT_EQ(plane->BailingOut(), false) << "the crew stays";
        const int before = PLANES::Parachutists().Count();
        plane->stepCount += 21;
        plane->DropStep();
        EXPECT_EQ(PLANES::Parachutists().Count() - before, c.dropping ? 1 : 0)
            << "the first unit after 20 steps";
        PLANES::Parachutists().Clear();
    }
}

}  // namespace

namespace {

// An explosion hurts a parachutist of another side by its damage, never one
// of its own side, and a blast that hurts tears a container no more than a
// rocket does.
TEST_F(ParachutistTest, ABlastHurtsByItsDamageUnlessFriendly) {
    auto plane = Place(1500.0f);
    struct CASE {
        const char* what;
        int camp;
        float damage;
        float health;
    };
    const CASE cases[] = {
        {"another side's", 1, 30.0f, 70.0f},
        {"its own side's", plane->Side(), 30.0f, 100.0f},
        {"a killing one", 1, 120.0f, 0.0f},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        PARACHUTER p(*plane, false, false, nullptr);
        VECTOR3 at = p.Position();
        at.x -= 10.0f;
        EXPECT_FLOAT_EQ(p.OnBlast(c.damage, c.camp, at), 100.0f - c.health);
        EXPECT_FLOAT_EQ(p.Health(), c.health);
        EXPECT_EQ(p.Dead(), c.health <= 0.0f);
    }
    const PARACHUTE_DROP cargo{2, 90.0f, 0.0f, 0.0f};
    PARACHUTER container(*plane, false, false, &cargo);
    container.OnBlast(200.0f, 1, container.Position());
    EXPECT_NE(container.State(), PARACHUTER::kTorn);
}

// A hostile plane running into a living paratrooper kills him at once (he
// falls on and ends killed in the air); a friendly one does not; a copy of
// another client's is only reported to its owner.
TEST_F(ParachutistTest, AHostileRamKillsALocalParachutistAndIsReportedForACopy) {
    auto plane = Place(1500.0f);
    const PARACHUTE_DROP trooper{1, 90.0f, 0.0f, 0.0f};
    PARACHUTER friendly(*plane, false, false, &trooper);
    EXPECT_FALSE(friendly.OnRammed(plane->Side()));
    EXPECT_FALSE(friendly.Dead());
    PARACHUTER p(*plane, false, false, &trooper);
    ASSERT_TRUE(p.OnRammed(1));
    EXPECT_TRUE(p.Dead());
    EXPECT_EQ(host_.paratroopersLost, 1);
    EXPECT_FALSE(p.OnRammed(1)) << "killed once";
    p.SetPosition(VECTOR3{p.Position().x, p.Position().y, 40.0f});
    RunOut(p);
    EXPECT_EQ(p.State(), PARACHUTER::kKilledInAir);
    const PARACHUTER::CREATION_RECORD creation = friendly.CreationRecord();
    std::unique_ptr<PARACHUTER> copy = PARACHUTER::FromCreationRecord(creation.data(), creation.size(), 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->OnRammed(1));
    EXPECT_FALSE(copy->Dead());
    EXPECT_EQ(host_.copiesRammed, 1);
}

// A bounce turns the motion relative to the other body back at half its
// speed and moves the parachutist out, also when struck across (a wing);
// one moving away, or landed, keeps its course.
TEST_F(ParachutistTest, ABounceSendsTheParachutistBackAtHalfItsApproach) {
    auto plane = Place(1500.0f);
    struct CASE {
        VECTOR3 velocity, otherVelocity;
        float expectedX, expectedY;
        bool moved;
    };
    // The other body lies 3 units to the -x side.
    const CASE cases[] = {
        {{-10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 5.0f, 0.0f, true},
        {{0.0f, 0.0f, 0.0f}, {40.0f, 0.0f, 0.0f}, 60.0f, 0.0f, true},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 80.0f, 0.0f}, 0.0f, 120.0f, true},
        {{6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 6.0f, 0.0f, false},
    };
    for (const CASE& c : cases) {
        PARACHUTER p(*plane, false, false, nullptr);
        p.OpenParachute();
        const VECTOR3 at = p.Position();
        p.SetVelocity(c.velocity);
        p.BounceOff(VECTOR3{at.x - 3.0f, at.y, at.z}, c.otherVelocity);
        EXPECT_FLOAT_EQ(p.Velocity().x, c.expectedX) << c.velocity.x << " " << c.otherVelocity.x;
        EXPECT_FLOAT_EQ(p.Velocity().y, c.expectedY) << c.otherVelocity.y;
        EXPECT_FLOAT_EQ(p.Velocity().z, c.velocity.z);
        EXPECT_FLOAT_EQ(p.Speed(), std::fabs(c.expectedX) + std::fabs(c.expectedY));
        EXPECT_FLOAT_EQ(p.Position().x, at.x + (c.moved ? 0.5f : 0.0f));
    }
    PARACHUTER landed(*plane, false, false, nullptr);
    landed.SetPosition(VECTOR3{0.0f, 0.0f, 0.5f});
    while (landed.State() < PARACHUTER::kLanded && landed.Move()) {
    }
    ASSERT_GE(landed.State(), PARACHUTER::kLanded);
    const VECTOR3 before = landed.Velocity();
    landed.BounceOff(VECTOR3{landed.Position().x - 3.0f, landed.Position().y, landed.Position().z},
                     VECTOR3{50.0f, 0.0f, 0.0f});
    EXPECT_EQ(landed.Velocity().x, before.x);
}

// The player's hits on someone else's parachutist are shown (hostile in
// colour 10); a copy's hits go to its owner and leave it unhurt; friendly
// or too weak rounds report nothing, nor does a hit on the player's own.
TEST_F(ParachutistTest, HitsOnCopiesGoToTheirOwnersAndThePlayersHitsAreShown) {
    PLANES::PLAYER_PLANE player(table_, typeId_, 0);
    PLANES::PLAYER_PLANE::SetCurrent(&player);
    auto plane = Place(1500.0f);
    plane->SetSide(player.Side() == 1 ? 2 : 1);
    PARACHUTER local(*plane, false, false, nullptr);
    const PARACHUTER::CREATION_RECORD creation = local.CreationRecord();
    std::unique_ptr<PARACHUTER> copy = PARACHUTER::FromCreationRecord(creation.data(), creation.size(), 0);
    ASSERT_NE(copy, nullptr);
    FAKE_SHOT players(PLANES::SHOT_KIND::kBullet, false, player.Side(), 30.0f);
    players.shooter = &player;
    FAKE_SHOT others(PLANES::SHOT_KIND::kBullet, false, player.Side(), 30.0f);
    FAKE_SHOT weak(PLANES::SHOT_KIND::kBullet, false, player.Side(), 0.01f);
    weak.shooter = &player;
    FAKE_SHOT friendly(PLANES::SHOT_KIND::kBullet, false, plane->Side(), 30.0f);
    friendly.shooter = &player;
    local.OnProjectileHit(players, {0, -1, 0});
    local.OnProjectileHit(others, {0, -1, 0});
    local.OnProjectileHit(weak, {0, -1, 0});
    local.OnProjectileHit(friendly, {0, -1, 0});
    copy->OnProjectileHit(players, {0, -1, 0});
    copy->OnProjectileHit(others, {0, -1, 0});
    EXPECT_FLOAT_EQ(copy->Health(), 100.0f);
    const std::vector<std::pair<int, int>> shown{{10, PLANES::HIT_CLASS::kComputerGun},
                                                 {10, PLANES::HIT_CLASS::kComputerGun}};
    EXPECT_EQ(host_.playerHits, shown);
    ASSERT_EQ(host_.copyHits.size(), 2u);
    EXPECT_FLOAT_EQ(host_.copyHits[0].second, 30.0f);
    PLANES::PLAYER_PLANE::SetCurrent(nullptr);
}

// Without the mission's gunner quality a computer gunner's round hurts a
// parachutist by a hundredth of its energy, at least 0.1 and at most 0.5.
TEST_F(ParachutistTest, AComputerGunnersRoundIsWeakWithoutGunnerQuality) {
    GAME_TESTING::FAKE_PLANE_HIT_SERVICES services;
    services.gunnerQuality = false;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_HIT_SERVICES> installed{services};
    auto plane = Place(1500.0f);
    struct CASE {
        bool gunner;
        float energy, took;
    };
    for (const CASE c : {CASE{true, 30.0f, 0.3f}, CASE{true, 5.0f, 0.1f}, CASE{true, 200.0f, 0.5f},
                         CASE{false, 30.0f, 30.0f}}) {
        PARACHUTER p(*plane, false, false, nullptr);
        FAKE_SHOT shot(PLANES::SHOT_KIND::kBullet, false, 1, c.energy);
        shot.fromGunner = c.gunner;
        EXPECT_NEAR(p.OnProjectileHit(shot, {0, -1, 0}), c.took, 1e-4f) << c.energy;
    }
}

}  // namespace
