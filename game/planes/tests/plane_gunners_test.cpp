// The gunner positions: the type's position records, the readiness rules of
// a computer gun, a gunner that finds, leads and fires at a hostile plane,
// and the gunner sections of the hit routine.

#include <gtest/gtest.h>

#include "plane_fixture.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "ai/framework/alarm.h"
#include "ai/testing/fake_pilot_triggers.h"
#include "base/testing/scoped_interface.h"
#include "core/base/byte_order.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/gun_table.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/damage/plane_hits.h"
#include "planes/replication/plane_replication.h"
#include "planes/testing/recording_plane_network.h"
#include "planes/testing/recording_plane_rounds.h"
#include "planes/testing/recording_plane_state_host.h"
#include "planes/weapons/gun_manager.h"
#include "planes/weapons/plane_gun_film.h"
#include "planes/weapons/plane_gunners.h"
#include "scene/objects/scene_object.h"
#include "world/engine_effects.h"
#include "world/objects/object_models.h"
#include "world/testing/recording_effect_film.h"

namespace {

using PLANES::GUNNER_POSITION;
using PLANES::GUNNER_READINESS;
using PLANES::PLANE;

void StoreFloat(unsigned char* p, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    CORE::StoreLE32(p, bits);
}

TEST(GunnerPositionsTest, RecordsAreReadAndTooManyOrAShortRecordAreRefused) {
    std::vector<unsigned char> record(PLANES::kGunnerCountOffset + 1, 0);
    record[PLANES::kGunnerCountOffset] = 2;
    unsigned char* second = record.data() + PLANES::kGunnerRecordsOffset + PLANES::kGunnerRecordSize;
    second[4] = 1, second[5] = 1, second[6] = 9, second[7] = 3;
    StoreFloat(second + 8, 1.2f), StoreFloat(second + 12, -0.3f);
    StoreFloat(second + 16, -2.0f), StoreFloat(second + 20, 2.5f);
    StoreFloat(second + 28, 1.0f);
    StoreFloat(second + 44, 0.75f);
    std::vector<GUNNER_POSITION> positions;
    std::string error;
    ASSERT_TRUE(
        PLANES::ReadGunnerPositions(record.data(), static_cast<int>(record.size()), positions, error));
    ASSERT_EQ(positions.size(), 2u);
    EXPECT_FALSE(positions[0].elevationLimited);
    const GUNNER_POSITION& g = positions[1];
    EXPECT_EQ(g.skill, 4) << "skill beyond 4 is 4";
    EXPECT_EQ(g.count, 3);
    EXPECT_FLOAT_EQ(g.elevation[0], -0.3f);
    EXPECT_FLOAT_EQ(g.elevation[1], 1.2f);
    EXPECT_FLOAT_EQ(g.traverse[0], -2.0f);
    EXPECT_FLOAT_EQ(g.traverse[1], 2.5f);
    EXPECT_FLOAT_EQ(g.rest[1], 1.0f);
    EXPECT_FLOAT_EQ(g.eye[1], 0.75f);

    record[PLANES::kGunnerCountOffset] = 11;
    EXPECT_FALSE(
        PLANES::ReadGunnerPositions(record.data(), static_cast<int>(record.size()), positions, error));
    EXPECT_NE(error.find("11"), std::string::npos);
    EXPECT_FALSE(PLANES::ReadGunnerPositions(record.data(), PLANES::kGunnerCountOffset, positions, error));
}

TEST(GunnerReadinessTest, PlaneStatesDisablePauseOrFreeTheGunner) {
    const auto flying = [] {
        GUNNER_READINESS r;
        r.flightState = 1;
        r.speed = 100.0f;
        return r;
    };
    struct CASE {
        const char* name;
        GUNNER_READINESS r;
        bool overFixed;
        int expected;
    } cases[] = {
        {"steady flight", flying(), false, 0},
        {"standing at 4 units/s",
         [] {
             GUNNER_READINESS r;
             r.flightState = 0;
             r.speed = 4.0f;
             return r;
         }(),
         false, 10000},
        {"rolling on an enemy field",
         [] {
             GUNNER_READINESS r;
             r.flightState = 0;
             r.speed = 20.0f;
             r.onHostileAirfield = true;
             return r;
         }(),
         false, 20000},
        {"skill 4 pulling 2.5 g",
         [&] {
             GUNNER_READINESS r = flying();
             r.skill = 4;
             r.averageLoad = r.newestLoad = 2.5f;
             return r;
         }(),
         false, 4800},
        {"the pilot's guns hold at 2.5 g",
         [&] {
             GUNNER_READINESS r = flying();
             r.averageLoad = r.newestLoad = 2.5f;
             return r;
         }(),
         true, 0},
        {"the pilot's guns pause 0.7 times",
         [&] {
             GUNNER_READINESS r = flying();
             r.averageLoad = r.newestLoad = 3.5f;
             return r;
         }(),
         true, static_cast<int>((3.5 + 3.5 + 3.0) * 1000.0 * 0.7)},
        {"steep bank",
         [&] {
             GUNNER_READINESS r = flying();
             r.bank = 1.2f;
             return r;
         }(),
         false, 5000},
        {"pilot dead",
         [&] {
             GUNNER_READINESS r = flying();
             r.stateFlags = 0x4;
             return r;
         }(),
         false, -1},
        {"no crew",
         [&] {
             GUNNER_READINESS r = flying();
             r.crew = 0;
             return r;
         }(),
         false, -1},
        {"finished",
         [&] {
             GUNNER_READINESS r = flying();
             r.flightState = 4;
             return r;
         }(),
         false, -1},
        {"flying with bit 0x80",
         [&] {
             GUNNER_READINESS r = flying();
             r.stateFlags = 0x80;
             return r;
         }(),
         false, -1},
    };
    for (const CASE& c : cases) EXPECT_EQ(PLANES::GunnerReadiness(c.r, c.overFixed), c.expected) << c.name;
}

// The game data's fighter with its guns handed to gunners.
class PlaneGunnersTest : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        table_.LoadWeaponTable(GUN_TABLE::kPath);
    }
    void TearDown() override {
        table_.ReleaseGameTables();
        PLANE_FIXTURE::TearDown();
    }
    std::unique_ptr<PLANE> Make(int side, const VECTOR3& at) {
        auto plane = std::make_unique<PLANE>(table_, typeId_, false, false, side);
        const VECTOR3 heading{0, 1, 0};
        plane->PlaceForStart(false, &at, &heading);
        return plane;
    }
    // Every gun of the plane becomes a gunner's gun.
    static void GiveGunsToGunners(PLANE& plane) {
        for (int i = 0; i < plane.Guns().FixedCount(); ++i) plane.Guns().FixedGun(i).triggerGroup = 0;
        plane.Guns().Build();
        plane.BuildGunners();
    }

    // One tick as the program runs it: the timer queue (the gunners' wakes),
    // then every plane in the world, then their state checks (which file
    // them as air targets).
    void Tick() {
        world_.now += 20;
        AI::ALARMSYSTEM::Run();
        for (PLANE* plane : PLANE::InWorldPlanes()) plane->Step();
        for (PLANE* plane : PLANE::InWorldPlanes()) plane->CheckState();
    }
    // Ticks until done() or ms have passed; the milliseconds it took.
    template <class DONE>
    std::uint32_t TickUntil(DONE done, std::uint32_t ms) {
        const std::uint32_t start = world_.now;
        while (!done() && world_.now - start < ms) Tick();
        return world_.now - start;
    }

    GAME_TESTING::RECORDING_PLANE_ROUNDS rounds_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_ROUNDS> roundsInstalled_{rounds_};
    // Its state checks file the flying planes as the gunners' air targets.
    GAME_TESTING::RECORDING_PLANE_STATE_HOST stateHost_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_STATE_HOST> stateHostInstalled_{stateHost_};
};

// The gunners wake (10-15 s) with only a friend behind and never fire at
// it; turned hostile, it is found, the gun turns back onto it and fires.
TEST_F(PlaneGunnersTest, AGunnerAimsAtAndFiresOnlyAtAHostilePlaneInReach) {
    auto bomber = Make(0, VECTOR3{0, 0, 1000});
    GiveGunsToGunners(*bomber);
    ASSERT_GT(bomber->Gunners().Count(), 0);
    // The same type started alike flies alongside.
    auto enemy = Make(0, VECTOR3{30, -200, 1020});
    TickUntil([] { return false; }, 16000);
    EXPECT_TRUE(rounds_.rounds.empty()) << "no fire on a friend";

    enemy->SetSide(1);
    for (int i = 0; i < bomber->Gunners().Count(); ++i) bomber->Gunners().Gun(i).Element().gunByte = 3;
    bool marked = false;
    TickUntil(
        [&] {
            marked = marked || bomber->Guns().firedGunMask == 0x4u;
            return marked && !rounds_.rounds.empty();
        },
        20000);
    ASSERT_FALSE(rounds_.rounds.empty());
    EXPECT_TRUE(marked) << "the gunners' fire reaches the plane's fired-gun mask";
    for (const auto& round : rounds_.rounds) {
        EXPECT_EQ(round.plane, bomber.get());
        EXPECT_EQ(round.source, 1) << "a gunner's round";
    }
    int firing = -1;
    for (int i = 0; i < bomber->Gunners().Count() && firing < 0; ++i)
        if (bomber->Gunners().Gun(i).RoundsFired() > 0)
            firing = i;
    ASSERT_GE(firing, 0);
    EXPECT_LT(bomber->Gunners().Gun(firing).WorldDirection().y, -0.9f) << "the gun looks back at the enemy";
    EXPECT_EQ(bomber->Gunners().Gunner(firing).Target(), enemy->GetGunTarget());
}

// A plane's gunner keeps the framework's gunner timings: the crew of
// quality 0 waits 2429 ms on the target (plus the turn onto its aiming
// error) before its first burst, of at least three rounds; the next burst
// is longer after its own pause.
TEST_F(PlaneGunnersTest, APlanesGunnerKeepsTheFrameworksBurstTimings) {
    auto bomber = Make(0, VECTOR3{0, 0, 1000});
    GiveGunsToGunners(*bomber);
    ASSERT_GT(bomber->Gunners().Count(), 0);
    PLANES::PLNGUNNER& gunner = bomber->Gunners().Gunner(0);
    ASSERT_EQ(bomber->Gunners().Gun(0).Quality(), 0);
    EXPECT_TRUE(gunner.IsAsleep()) << "until its first wake";
    auto enemy = Make(1, VECTOR3{10, 250, 1000});  // ahead, where the gun rests
    const std::uint32_t woke = TickUntil([&] { return gunner.Target() != nullptr; }, 16000);
    EXPECT_GE(woke, 10000u);
    ASSERT_NE(gunner.Target(), nullptr);
    EXPECT_EQ(gunner.FireDelay(), 2429u);
    const PLANES::PLNGUN& gun = bomber->Gunners().Gun(0);
    const std::uint32_t waited = TickUntil([&] { return gun.RoundsFired() > 0; }, 6000);
    EXPECT_GE(waited, 2429u);
    EXPECT_LT(waited, 2429u + 600u) << "a few degrees of turning, then the pause";
    TickUntil([&] { return gunner.BurstCount() > 0; }, 3000);
    EXPECT_EQ(gunner.BurstCount(), 1);
    EXPECT_GE(gun.RoundsFired(), 3);
    EXPECT_EQ(gunner.RoundsLeft(), 4) << "the next burst is longer";
    EXPECT_EQ(gunner.FireDelay(), gunner.BurstDelay(0, 1));
    EXPECT_EQ(gun.Element().firing, 0) << "the trigger let go between bursts";
}

// Taken by the player, a position's gunner stops and stays asleep; handed
// back, it starts again at once.
TEST_F(PlaneGunnersTest, ATakenPositionsGunnerStopsUntilHandedBack) {
    auto bomber = Make(0, VECTOR3{0, 0, 1000});
    GiveGunsToGunners(*bomber);
    ASSERT_GT(bomber->Gunners().Count(), 0);
    PLANES::PLANE_GUNNERS& gunners = bomber->Gunners();
    auto enemy = Make(1, VECTOR3{10, 250, 1000});
    TickUntil([&] { return gunners.Gunner(0).Target() != nullptr; }, 16000);
    ASSERT_NE(gunners.Gunner(0).Target(), nullptr);
    gunners.TakePosition(0);
    EXPECT_TRUE(gunners.PositionTaken(0));
    const int fired = gunners.Gun(0).RoundsFired();
    TickUntil([] { return false; }, 20000);
    EXPECT_FALSE(gunners.Gunner(0).IsAsleep()) << "not waiting on the timer queue";
    EXPECT_FALSE(gunners.Gunner(0).IsAttached());
    EXPECT_EQ(gunners.Gun(0).RoundsFired(), fired);
    gunners.HandBackPosition(0);
    EXPECT_FALSE(gunners.PositionTaken(0));
    EXPECT_TRUE(gunners.Gunner(0).IsAttached());
    TickUntil([&] { return gunners.Gun(0).RoundsFired() > fired; }, 8000);
    EXPECT_GT(gunners.Gun(0).RoundsFired(), fired);
}

// A gunner's fire goes into the film under its plane's film number: fire
// and aim records of gun n as owner (n << 3 | 6), continuous fire begun and
// ended in pairs, each direction record with its two bytes; a plane the
// film does not record writes nothing.
TEST_F(PlaneGunnersTest, AGunnersFireIsFilmedUnderItsPlanesNumber) {
    // The film being recorded: only the records appended.
    GAME_TESTING::RECORDING_EFFECT_FILM film;
    // The film numbers go however the test ends.
    struct RESET {
        ~RESET() { PLANES::PlaneFilmNumbers() = nullptr; }
    } reset;
    auto bomber = Make(0, VECTOR3{0, 0, 1000});
    GiveGunsToGunners(*bomber);
    ASSERT_GT(bomber->Gunners().Count(), 0);
    for (int i = 0; i < bomber->Gunners().Count(); ++i) bomber->Gunners().Gun(i).Element().gunByte = 3;
    int recorded = -1;
    const PLANE* filmed = bomber.get();
    PLANES::PlaneFilmNumbers() = [&](const PLANE& plane) { return &plane == filmed ? recorded : -1; };
    auto enemy = Make(1, VECTOR3{30, -200, 1020});
    TickUntil([&] { return !rounds_.rounds.empty(); }, 25000);
    EXPECT_TRUE(film.film.empty()) << "not recorded: no film number";
    ASSERT_FALSE(rounds_.rounds.empty()) << "the gunners fired";

    recorded = 12;
    rounds_.rounds.clear();
    TickUntil([] { return false; }, 6000);
    enemy.reset();
    TickUntil([] { return false; }, 600);
    ASSERT_FALSE(film.film.empty());
    int begun = 0, ended = 0;
    for (const std::vector<std::uint8_t>& record : film.film) {
        ASSERT_GE(record.size(), 3u);
        const int op = record[0];
        EXPECT_TRUE(op >= 166 && op <= 176 && op != 169 && op != 170 && op != 171 && op != 175) << op;
        EXPECT_EQ(record[1] & 7, 6) << "a plane's gun";
        EXPECT_LT(record[1] >> 3, bomber->Gunners().Count());
        EXPECT_EQ(record[2], 12);
        const bool aimed = op >= 172;
        EXPECT_EQ(record.size(), aimed ? 5u : 3u) << op;
        begun += op == 167 || op == 173 ? 1 : 0;
        ended += op == 168 || op == 174 ? 1 : 0;
    }
    EXPECT_GT(begun, 0);
    EXPECT_EQ(begun, ended) << "every continuous burst ends";
}

// A computer-flown plane's pilot works its fixed guns through one computer
// gun over all of them (one gun alone: a single gun); a plane flown by a
// person and a network copy get none. It is not one of the gunner guns.
// The guns and gunners live in the flight model's arena beside its tree; the
// program rebuilds them at every sortie, which takes no more room than two
// sets at once.
TEST_F(PlaneGunnersTest, GunsAndGunnersLiveInTheModelsArenaAndRebuildsReuseIt) {
    std::unique_ptr<PLANE> plane = Make(0, VECTOR3{0, 0, 2000});
    const auto objects = [&] {
        const PLANES::PLANE_GUNNERS& gunners = plane->Gunners();
        // A position's gun, gunner and film controller; the pilot's gun and
        // gunner; the storage of the lists of guns, of gunners and of a
        // pilot's gun over several elements.
        const bool multi = dynamic_cast<const PLANES::PLNMULTIGUN*>(gunners.PilotGun()) != nullptr;
        return static_cast<std::size_t>(3 * gunners.Count() + (gunners.PilotGun() != nullptr ? 2 : 0) +
                                        (gunners.Count() > 0 ? 1 : 0) + (gunners.HasGunners() ? 1 : 0) +
                                        (multi ? 1 : 0));
    };
    const std::size_t before = objects();
    const std::size_t blocksBefore = plane->ElementArena().LiveBlocks();
    GiveGunsToGunners(*plane);
    ASSERT_NE(objects(), before);
    const std::size_t blocks = plane->ElementArena().LiveBlocks();
    EXPECT_EQ(blocks - objects(), blocksBefore - before)
        << "the arena holds every gun, gunner and film controller";
    plane->BuildGunners();
    const std::size_t bytes = plane->ElementArena().ChunkBytes();
    for (int i = 0; i < 5; ++i) plane->BuildGunners();
    EXPECT_EQ(plane->ElementArena().ChunkBytes(), bytes);
    EXPECT_EQ(plane->ElementArena().LiveBlocks(), blocks);
}

TEST_F(PlaneGunnersTest, AComputerFlownPlanesFixedGunsGetOnePilotGun) {
    struct CASE {
        bool human, remote;
        int fixedGuns;  // guns left to the triggers
        bool pilotGun, multi;
    };
    const CASE cases[] = {
        {false, false, -1, true, true},  {false, false, 1, true, false},  {false, false, 0, false, false},
        {true, false, -1, false, false}, {false, true, -1, false, false},
    };
    for (const CASE& c : cases) {
        PLANE plane(table_, typeId_, c.human, c.remote, 0);
        PLANES::GUN_MANAGER& guns = plane.Guns();
        ASSERT_GE(guns.FixedCount(), 2) << "the fighter carries several fixed guns";
        if (c.fixedGuns >= 0) {
            for (int i = c.fixedGuns; i < guns.FixedCount(); ++i) guns.FixedGun(i).triggerGroup = 0;
            guns.Build();
            plane.BuildGunners();
        }
        const int gunnerGuns = plane.Gunners().Count();
        PLANES::PLNGUN* pilot = plane.Gunners().PilotGun();
        EXPECT_EQ(pilot != nullptr, c.pilotGun) << c.human << c.remote << c.fixedGuns;
        if (pilot == nullptr)
            continue;
        auto* multi = dynamic_cast<PLANES::PLNMULTIGUN*>(pilot);
        EXPECT_EQ(multi != nullptr, c.multi);
        if (multi != nullptr) {
            EXPECT_EQ(multi->ElementCount(), guns.FixedCount());
        }
        EXPECT_EQ(&pilot->Element(), &guns.FixedGun(0));
        EXPECT_TRUE(pilot->OwnerDisabled()) << "built out of the world";
        for (int i = 0; i < gunnerGuns; ++i) EXPECT_NE(&plane.Gunners().Gun(i), pilot);
    }
}

// The pilot's gun fires every fixed gun at a hostile plane dead ahead, and
// holds fire on one well off the nose.
TEST_F(PlaneGunnersTest, TheComputerPilotFiresItsFixedGunsOnlyAtAnEnemyOnItsNose) {
    auto fighter = Make(0, VECTOR3{0, 0, 1000});
    ASSERT_NE(fighter->Gunners().PilotGun(), nullptr);
    auto aside = Make(1, VECTOR3{150, 400, 1000});  // about 20 degrees off the nose
    for (int step = 0; step < 20; ++step) fighter->Step(), world_.now += 20;
    EXPECT_TRUE(rounds_.rounds.empty()) << "off the nose";
    aside.reset();

    auto ahead = Make(1, VECTOR3{0, 400, 1000});
    for (int step = 0; step < 20; ++step) fighter->Step(), world_.now += 20;
    ASSERT_FALSE(rounds_.rounds.empty());
    for (const auto& round : rounds_.rounds) {
        EXPECT_EQ(round.plane, fighter.get());
        EXPECT_EQ(round.shooterKind, 1) << "a computer-flown plane's round";
        EXPECT_EQ(round.source, 1);
    }
    const PLANES::GUN_MANAGER& guns = fighter->Guns();
    for (int i = 0; i < guns.FixedCount(); ++i)
        EXPECT_NE(guns.FixedGun(i).firing, 0) << "fixed gun " << i << " fires with the others";
    EXPECT_FALSE(guns.AnyFiring()) << "no trigger was pressed";
}

// Every fixed gun empty: the pilot's gun pauses 5 s without stopping; one
// gun still loaded keeps it firing.
TEST_F(PlaneGunnersTest, ThePilotGunPausesOnlyWhenEveryFixedGunFailed) {
    auto fighter = Make(0, VECTOR3{0, 0, 1000});
    auto* multi = dynamic_cast<PLANES::PLNMULTIGUN*>(fighter->Gunners().PilotGun());
    ASSERT_NE(multi, nullptr);
    PLANES::GUN_MANAGER& guns = fighter->Guns();
    for (int i = 0; i < guns.FixedCount(); ++i) {
        guns.FixedGun(i).limitedAmmo = 1;
        guns.FixedGun(i).ammo = i == 1 ? 50 : 0;
    }
    multi->Tick(world_.now);
    EXPECT_TRUE(multi->CanAct(world_.now)) << "an empty first gun does not disable the others";
    bool fired = false;
    for (int step = 0; step < 20 && !fired; ++step) {
        ++fighter->stepCount;
        fired = multi->Fire(world_.now += 20, false);
    }
    EXPECT_TRUE(fired);
    EXPECT_TRUE(multi->CanAct(world_.now));
    guns.FixedGun(1).ammo = 0;
    EXPECT_FALSE(multi->Fire(world_.now, false));
    EXPECT_FALSE(multi->CanAct(world_.now + 4990));
    EXPECT_TRUE(multi->CanAct(world_.now + 5000));
}

// A computer pilot's hold on the triggers presses and releases them at the
// plane's next step; a plane flown by a person never asks.
TEST_F(PlaneGunnersTest, TheComputerPilotsHeldTriggersPressAndReleaseTheFixedGuns) {
    GAME_TESTING::FAKE_PILOT_TRIGGERS pilot;
    GAME_TESTING::SCOPED_INTERFACE<AI::PILOT_TRIGGERS> installed{pilot};
    auto fighter = Make(0, VECTOR3{0, 0, 1000});
    const PLANES::GUN_MANAGER& guns = fighter->Guns();
    const auto firing = [&guns](int group) {
        int n = 0;
        for (int i = 0; i < guns.FixedCount(); ++i)
            n += guns.FixedGun(i).triggerGroup == group && guns.FixedGun(i).firing != 0;
        return n;
    };
    ASSERT_TRUE(guns.HasTriggerGuns(0));
    for (int step = 0; step < 5; ++step) fighter->Step(), world_.now += 20;
    EXPECT_FALSE(guns.AnyFiring());
    struct CASE {
        int held;
        bool anyFiring;
    };
    for (const CASE c : {CASE{AI::PILOT_TRIGGERS::kFirst, true}, CASE{AI::PILOT_TRIGGERS::kNone, false},
                         CASE{AI::PILOT_TRIGGERS::kBoth, true}, CASE{7, false}}) {
        pilot.held = c.held;
        fighter->Step(), world_.now += 20;
        EXPECT_EQ(guns.AnyFiring(), c.anyFiring) << c.held;
        // Guns let go of a step ago wait out their press gap: some gun fires.
        EXPECT_EQ(firing(1) + firing(2) > 0, c.anyFiring) << c.held;
    }
    EXPECT_GT(pilot.asked, 0);

    PLANE flown(table_, typeId_, true, false, 0);
    const VECTOR3 at{0, 500, 1000}, heading{0, 1, 0};
    flown.PlaceForStart(false, &at, &heading);
    pilot.asked = 0;
    pilot.held = AI::PILOT_TRIGGERS::kFirst;
    flown.Step();
    EXPECT_EQ(pilot.asked, 0);
    EXPECT_FALSE(flown.Guns().AnyFiring());
}

TEST_F(PlaneGunnersTest, AGunnerPositionFiredByHandFiresUntilReleased) {
    auto bomber = Make(0, VECTOR3{0, 0, 1000});
    PLANES::GUN_MANAGER& guns = bomber->Guns();
    EXPECT_FALSE(guns.PressTrigger(3, 0)) << "no gunner positions yet";
    GiveGunsToGunners(*bomber);
    ASSERT_GT(bomber->Gunners().Count(), 0);
    EXPECT_FALSE(guns.PressTrigger(3, bomber->Gunners().Count()));
    ASSERT_TRUE(guns.PressTrigger(3, 0));
    for (int step = 0; step < 30; ++step) bomber->Step(), world_.now += 20;
    ASSERT_FALSE(rounds_.rounds.empty()) << "no target needed";
    for (const auto& round : rounds_.rounds) EXPECT_EQ(round.source, 3);
    guns.ReleaseTrigger(5);
    EXPECT_FALSE(guns.HandFiring());
    EXPECT_EQ(bomber->Gunners().Gun(0).Element().firing, 0);
    const std::size_t made = rounds_.rounds.size();
    for (int step = 0; step < 10; ++step) bomber->Step(), world_.now += 20;
    EXPECT_EQ(rounds_.rounds.size(), made);
}

TEST_F(PlaneGunnersTest, AnEmptyGunIsDisabledAtItsNextTickEvenStanding) {
    auto bomber = Make(0, VECTOR3{0, 0, 1000});
    GiveGunsToGunners(*bomber);
    ASSERT_GT(bomber->Gunners().Count(), 0);
    PLANES::PLNGUN& gun = bomber->Gunners().Gun(0);
    gun.Element().limitedAmmo = 1;
    gun.Element().ammo = 0;
    bomber->flightState = 0;
    gun.Tick(world_.now);
    EXPECT_NE(gun.flags & PLANES::PLNGUN::kDisabled, 0);
    EXPECT_FALSE(gun.CanAct(world_.now));
}

TEST_F(PlaneGunnersTest, GunnerSectionsHitTheirPositionsGunAndOthersAreRefused) {
    auto plane = Make(0, VECTOR3{0, 0, 1000});
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 81, 20.0f, nullptr), 0) << "no gunner positions";
    GiveGunsToGunners(*plane);
    const int count = plane->Gunners().Count();
    ASSERT_GT(count, 0);
    PLN_GUN& first = plane->Gunners().Gun(0).Element();
    const float before = first.strength;
    EXPECT_EQ(plane->ApplyDamage(0, 1, nullptr, 3, 82, 20.0f, nullptr), PLANES::SECTION_TEXT::kGunner);
    EXPECT_LT(first.strength, before);
    EXPECT_EQ(plane->Gunners().ElementForSection(PLANES::PLANE_GUNNERS::FirstSection(count - 1) + 1),
              &plane->Gunners().Gun(count - 1).Element());
    if (count < 9) {
        EXPECT_EQ(
            plane->ApplyDamage(0, 1, nullptr, 3, PLANES::PLANE_GUNNERS::FirstSection(count), 20.0f, nullptr),
            0);
    }
}

// The plane's owner events: its gunners wait until it enters the world, stop
// when it leaves, and hold the computer's fire while the crew works them;
// a rebuild of the gunners keeps what the events left.
TEST_F(PlaneGunnersTest, TheGunnersFollowThePlanesOwnerEvents) {
    PLANE bomber(table_, typeId_, false, false, 0);
    GiveGunsToGunners(bomber);
    ASSERT_GT(bomber.Gunners().Count(), 0);
    const auto disabled = [&] { return bomber.Gunners().Gun(0).OwnerDisabled(); };
    const auto held = [&] { return (bomber.Gunners().Gun(0).flags & 0x8000) != 0; };
    EXPECT_TRUE(disabled()) << "built out of the world";
    const VECTOR3 at{0, 0, 1000}, heading{0, 1, 0};
    bomber.PlaceForStart(false, &at, &heading);
    EXPECT_FALSE(disabled()) << "placed";
    bomber.Gunners().Gun(0).Tick(world_.now);
    EXPECT_TRUE(bomber.Gunners().Gun(0).CanAct(world_.now));

    bomber.SetGunOwnerMode(0);
    EXPECT_TRUE(held()) << "the crew's mode holds the computer's fire";
    GiveGunsToGunners(bomber);
    EXPECT_TRUE(held()) << "a rebuild keeps the hold";
    EXPECT_FALSE(disabled()) << "and the enabled guns";
    bomber.SetGunOwnerMode(1);
    EXPECT_FALSE(held());

    bomber.LeaveWorld();
    EXPECT_TRUE(disabled()) << "left the world";
    bomber.Gunners().Gun(0).Tick(world_.now);
    EXPECT_FALSE(bomber.Gunners().Gun(0).CanAct(world_.now));
    bomber.Repair(1);
    EXPECT_FALSE(disabled()) << "a repair makes them usable again";
}

// "BomberGunnerClutch" 2 gives every crew its gunners; 1 only the player's
// plane, when he chose to work them; 0 none.
TEST_F(PlaneGunnersTest, TheGunnerClutchChoosesWhoWorksTheGunnersAtBuild) {
    struct CASE {
        int clutch;
        bool human, manual;
        int mode;
    } const cases[] = {{2, false, false, 0},
                       {1, true, true, 0},
                       {1, true, false, 1},
                       {1, false, true, 1},
                       {0, true, true, 1}};
    for (const CASE& c : cases) {
        auto definition = std::make_unique<GAME_DEF>();
        definition->bomberGunnerClutch = c.clutch;
        SetCurrentGameDef(std::move(definition));
        scene_.manualGunners = c.manual;
        PLANE plane(table_, typeId_, c.human, false, 0);
        EXPECT_EQ(plane.GunOwnerMode(), c.mode) << c.clutch << c.human << c.manual;
    }
}

TEST(GunDirectionTest, TheViewedGunsDirectionTravelsInTwoBytes) {
    struct GUN : AI::GUNBASE {
        VECTOR3 LocalPointToWorld(const VECTOR3& p) const override { return p; }
        VECTOR3 GetCarrierVelocity() const override { return VECTOR3{0, 0, 0}; }
        void CreateRound(const VECTOR3&, const VECTOR3&, const VECTOR3&, float) override {}
    };
    const struct {
        float azimuth, elevation;
    } cases[] = {{0.0f, 0.0f}, {0.5f, 0.3f}, {-0.7f, -0.4f}, {2.8f, 1.2f}, {-2.5f, -1.5f}};
    for (const auto& c : cases) {
        GUN sent, received;
        sent.sinYaw = std::sin(c.azimuth), sent.cosYaw = std::cos(c.azimuth);
        sent.sinPitch = std::sin(c.elevation), sent.cosPitch = std::cos(c.elevation);
        std::uint8_t bytes[2] = {};
        PLANES::PackGunDirection(sent, bytes);
        EXPECT_LE(std::abs(static_cast<std::int8_t>(bytes[1])), 40);
        PLANES::UnpackGunDirection(bytes, received);
        EXPECT_NEAR(received.sinPitch, sent.sinPitch, 0.01f) << c.elevation;
        // Near the vertical the six bits of the sine leave the cosine coarse.
        EXPECT_NEAR(received.cosPitch, sent.cosPitch, 0.08f) << c.elevation;
        EXPECT_NEAR(received.cosYaw, sent.cosYaw, 0.025f) << c.azimuth;
        EXPECT_EQ(received.sinYaw < 0.0f, sent.sinYaw < 0.0f) << c.azimuth;
        EXPECT_NEAR(std::hypot(received.sinYaw, received.cosYaw), 1.0f, 1e-4f);
    }
}

}  // namespace

namespace {

// The player works a gunner position: its index and fire go with the
// plane's states, and the copy's position fires by hand while the owner's
// does.
TEST_F(PlaneGunnersTest, TheWorkedGunnerPositionFiresOnTheCopyAsOnItsOwner) {
    GAME_TESTING::RECORDING_PLANE_NETWORK network;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_NETWORK> installed{network};
    auto owned = Make(0, VECTOR3{0, 0, 1000});
    GiveGunsToGunners(*owned);
    ASSERT_EQ(owned->NetObjectKind(), PLANES::kGunnerPlaneObjectKind);
    owned->SetNumber(4);
    auto copy = std::make_unique<PLANE>(table_, typeId_, false, true, 0);
    GiveGunsToGunners(*copy);
    EXPECT_TRUE(owned->Gunners().HasGunners());
    EXPECT_FALSE(copy->Gunners().HasGunners()) << "no gunner of the copy's own lets go of its triggers";
    const auto send = [&] {
        network.states.clear();
        owned->SendNetState(false, -1);
        EXPECT_EQ(network.states.size(), 1u);
        const std::vector<std::uint8_t> record =
            network.states.empty() ? std::vector<std::uint8_t>(PLANES::kGunnerPlaneStateRecordSize)
                                   : network.states[0].record;
        EXPECT_EQ(record.size(), static_cast<std::size_t>(PLANES::kGunnerPlaneStateRecordSize));
        copy->ApplyNetState(record.data(), static_cast<int>(record.size()));
        return record;
    };
    owned->SetWorkedGunner(1);
    ASSERT_TRUE(owned->Guns().PressTrigger(3, 0));
    std::vector<std::uint8_t> record = send();
    EXPECT_EQ(CORE::LoadLE16(record.data() + 66) >> 12, 1u);
    EXPECT_NE(CORE::LoadLE32(record.data() + 50) & (1u << 22), 0u) << "the gunner fires";
    EXPECT_EQ(copy->ViewedGunner(), 1);
    EXPECT_TRUE(copy->Guns().HandFiring());
    owned->Guns().ReleaseTrigger(3);
    record = send();
    EXPECT_EQ(CORE::LoadLE32(record.data() + 50) & (1u << 22), 0u);
    EXPECT_FALSE(copy->Guns().HandFiring());
    owned->SetWorkedGunner(0);
    send();
    EXPECT_EQ(copy->ViewedGunner(), 0);
}

}  // namespace

namespace {

// The gunners' guns of one position load by their positions' skill, the
// most skilled first; guns of equal skill each once, in their order.
TEST_F(PlaneGunnersTest, GunnerGunsLoadByTheirPositionsSkill) {
    auto bomber = Make(0, VECTOR3{0, 0, 1000});
    for (int i = 0; i < bomber->Guns().FixedCount(); ++i) bomber->Guns().FixedGun(i).gunWord = 0;
    GiveGunsToGunners(*bomber);
    PLANES::PLANE_GUNNERS& gunners = bomber->Gunners();
    ASSERT_GE(gunners.Count(), 3);
    std::vector<PLANES::GUNNER_POSITION> positions(static_cast<std::size_t>(gunners.Count()));
    const int skills[] = {1, 3, 2, 3};
    for (std::size_t i = 0; i < positions.size(); ++i) positions[i].skill = skills[i % 4];
    gunners.Build(*bomber, positions);
    ASSERT_EQ(gunners.Count(), static_cast<int>(positions.size()));
    PLN_GUN* list[32] = {};
    int count = 0;
    bomber->CollectGunnerGuns(list, count, 0);
    ASSERT_EQ(count, gunners.Count());
    int previous = 101;
    for (int i = 0; i < count; ++i) {
        int skill = -1;
        for (int g = 0; g < gunners.Count(); ++g)
            if (&gunners.Gun(g).Element() == list[i])
                skill = gunners.Gun(g).Position().skill;
        EXPECT_LE(skill, previous) << i;
        previous = skill;
        for (int j = 0; j < i; ++j) EXPECT_NE(list[j], list[i]) << "each once";
    }
    EXPECT_EQ(previous, 1) << "the least skilled last";
}

}  // namespace
