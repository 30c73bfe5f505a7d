// The gun manager of the game data's fighter and of planes given guns by
// hand: the walk that keeps the fixed guns, the triggers, the firing step
// whose rounds reach the round maker, and the gun state mask.

#include <gtest/gtest.h>
#include <algorithm>

#include "plane_fixture.h"

#include <memory>

#include "base/testing/scoped_interface.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "flight/stores/gun_element.h"
#include "flight/stores/gun_table.h"
#include "gamedata/tests/archive_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/testing/recording_plane_rounds.h"
#include "planes/weapons/gun_manager.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"

namespace {

using PLANES::GUN_MANAGER;
using PLANES::PLANE;

class GunManagerTest : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    // The base fixture comes first because the weapon table is loaded into what it prepares.
    // Stopping on an empty gun table keeps the tests from running with a plane that has no guns.
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        table_.LoadWeaponTable(GUN_TABLE::kPath);
        ASSERT_GT(LoadedGunTable().Count(), 0);
    }
    // Undoes SetUp in reverse, with the tables released while the base fixture is still up.
    void TearDown() override {
        table_.ReleaseGameTables();
        PLANE_FIXTURE::TearDown();
    }
    // The plane is built on the fixture's table, so a test must let go of it before TearDown,
    // which a local pointer does. Remote makes it a network copy.
    std::unique_ptr<PLANE> Make(bool remote = false) {
        return std::make_unique<PLANE>(table_, typeId_, false, remote, 0);
    }
    // A gun that fires one round a step from the trigger given, hung under parent.
    static PLN_GUN& AddGun(PLANE& plane, PLN_ELEM& parent, int group, int position = 0) {
        // The parent takes the gun over in AddChild, and the returned reference is good as long as
        // the parent keeps it. The gun manager learns of the gun at its next Build, so a test has
        // to call that after adding.
        auto* gun = new PLN_GUN(&parent, &plane);
        gun->type = kElemGun;
        gun->triggerGroup = static_cast<std::uint8_t>(group);
        // The position is what PositionFiring looks a gun up by, apart from its trigger group.
        gun->gunWord = static_cast<std::uint32_t>(position);
        gun->gunByte = 1;
        gun->hasGunRecord = 1;
        gun->roundsPerStep = 1.0f;
        gun->burstLimitSteps = 1000;
        parent.AddChild(gun);
        return *gun;
    }
    void FlyLevel(PLANE& plane) {
        const VECTOR3 point{100, 200, 1000}, heading{0, 1, 0};
        plane.PlaceForStart(false, &point, &heading);
        // An assertion in a helper ends just the helper and marks the test as failed; the calling
        // test runs on.
        ASSERT_TRUE(plane.InWorld());
    }

    // Must stay above the member that installs it: members are built in order and destroyed in
    // reverse, so the recorder exists for as long as it is installed.
    GAME_TESTING::RECORDING_PLANE_ROUNDS rounds_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_ROUNDS> roundsInstalled_{rounds_};
};

TEST_F(GunManagerTest, TheFightersTriggerFiresItsFixedGunsIntoRoundsUntilReleased) {
    std::unique_ptr<PLANE> plane = Make();
    GUN_MANAGER& guns = plane->Guns();
    ASSERT_GT(guns.FixedCount(), 0);
    EXPECT_EQ(guns.UsableCount(), guns.FixedCount());
    FlyLevel(*plane);
    for (int step = 0; step < 10; ++step)  // past the guns' press gap
        plane->Step();
    for (int i = 0; i < guns.FixedCount(); ++i)
        guns.FixedGun(i).gunByte = 3;  // sound number 3: fired-gun bit 2
    // Press with -1 pulls both triggers, and the release with 5 further down lets go of both.
    ASSERT_TRUE(guns.PressTrigger(-1));
    for (int step = 0; step < 50; ++step) plane->Step();
    ASSERT_FALSE(rounds_.rounds.empty());
    EXPECT_EQ(rounds_.rounds.size(), static_cast<std::size_t>(guns.RoundsMade()));
    for (const auto& round : rounds_.rounds) {
        EXPECT_EQ(round.plane, plane.get());
        EXPECT_EQ(round.shooterKind, 1);  // a computer's plane
        EXPECT_EQ(round.source, 0);
    }
    // All the guns were given sound number 3, so just one bit may be set: 1 << (3 - 1) = 4.
    EXPECT_EQ(guns.firedGunMask, 0x4u);
    guns.ReleaseTrigger(5);
    EXPECT_FALSE(guns.AnyFiring());
    // Rounds that still come out in the first steps after the release are allowed. The count is
    // taken after five steps and has to hold for the next twenty.
    for (int step = 0; step < 5; ++step) plane->Step();
    const std::size_t made = rounds_.rounds.size();
    for (int step = 0; step < 20; ++step) plane->Step();
    EXPECT_EQ(rounds_.rounds.size(), made);
    EXPECT_EQ(guns.firedGunMask, 0u);
    EXPECT_EQ(guns.gunSoundBits, 0u);
}

// A tournament's guns stay silent until its start and shoot delays are over,
// and not at all while its start is unknown or no tournament runs.
TEST_F(GunManagerTest, ATournamentHoldsTheGunsUntilItsDelaysAreOver) {
    // With a start of 0 and both delays at 1 the guns are still held at 100000 and free at 120000.
    // The last two cases use the same 100000 as the held one and do fire, so an unknown start or
    // an inactive tournament means no hold at all.
    struct CASE {
        const char* name;
        bool active, known;
        std::uint32_t now;
        bool fires;
    } const cases[] = {{"during the delays", true, true, 100000, false},
                       {"after them", true, true, 120000, true},
                       {"start unknown", true, false, 100000, true},
                       {"no tournament", false, true, 100000, true}};
    for (const CASE& c : cases) {
        auto definition = std::make_unique<GAME_DEF>();
        definition->tournamentActive = c.active ? 1 : 0;
        definition->startDelay = 1;
        definition->shootDelay = 1;
        // Each case hands over a fresh definition and sets the world's clock before its plane is
        // made, so no plane sees the rules of the case before.
        SetCurrentGameDef(std::move(definition));
        world_.tournamentStartKnown = c.known;
        world_.tournamentStart = 0;
        world_.now = c.now;
        rounds_.rounds.clear();
        std::unique_ptr<PLANE> plane = Make();
        FlyLevel(*plane);
        for (int step = 0; step < 10; ++step) plane->Step();
        plane->Guns().PressTrigger(-1);
        for (int step = 0; step < 20; ++step) plane->Step();
        EXPECT_EQ(!rounds_.rounds.empty(), c.fires) << c.name;
        // The flag and the silence have to agree: a ban with rounds made fails here, and so does a
        // silent gun without a ban.
        EXPECT_EQ(plane->shootingBanned != 0, !c.fires) << c.name;
    }
}

// Each fixed gun's round throws a case sized by the calibre, behind and
// below the muzzle; rifle-calibre cases come out every second round only.
TEST_F(GunManagerTest, FixedGunsThrowSpentCasesSizedByTheirCalibre) {
    // Calibres are in metres, from 7.7 to 45 millimetres, with one for each case size from 0 to 4.
    const struct {
        float calibre;
        int size;
    } kCases[] = {{0.0077f, 0}, {0.0127f, 1}, {0.02f, 2}, {0.037f, 3}, {0.045f, 4}};
    for (const auto& c : kCases) {
        rounds_.rounds.clear();
        rounds_.cases.clear();
        std::unique_ptr<PLANE> plane = Make();
        GUN_MANAGER& guns = plane->Guns();
        ASSERT_GT(guns.FixedCount(), 0);
        FlyLevel(*plane);
        for (int step = 0; step < 10; ++step) plane->Step();
        // The calibre is changed before the trigger is pressed, so every recorded round and case
        // comes from the new one.
        for (int i = 0; i < guns.FixedCount(); ++i) guns.FixedGun(i).calibre = c.calibre;
        ASSERT_TRUE(guns.PressTrigger(-1));
        for (int step = 0; step < 50; ++step) plane->Step();
        ASSERT_FALSE(rounds_.rounds.empty()) << c.calibre;
        // An odd number of rounds does not halve evenly, so the check asks for some cases but
        // fewer than rounds, and not for exactly half.
        if (c.size == 0) {
            EXPECT_GT(rounds_.cases.size(), 0u);
            EXPECT_LT(rounds_.cases.size(), rounds_.rounds.size());
        } else {
            EXPECT_EQ(rounds_.cases.size(), rounds_.rounds.size()) << c.calibre;
        }
        for (const PLANES::SPENT_CASE& spent : rounds_.cases) {
            EXPECT_EQ(spent.size, c.size);
            EXPECT_FLOAT_EQ(spent.calibre, c.calibre);
        }
        // The last step's case (flight axes: x, up, forward): behind the
        // muzzles of a plane flying level along +forward, thrown downwards
        // out of the plane's own velocity.
        const PLANES::SPENT_CASE& last = rounds_.cases.back();
        const PLN_GUN& gun = guns.FixedGun(0);
        double foremost = gun.muzzle[2];
        // The last case may have come from any of the fixed guns. Being behind the foremost muzzle
        // is the one bound that holds whichever gun it was.
        for (int i = 0; i < guns.FixedCount(); ++i) foremost = std::max(foremost, guns.FixedGun(i).muzzle[2]);
        EXPECT_LT(last.start.z, foremost) << c.calibre;
        // The second axis is up, so the case has to leave at least 0.29 slower upwards than the
        // gun that carries it.
        EXPECT_LE(last.velocity.y, gun.carrierVelocity.y - 0.29f) << c.calibre;
    }
}

// The holder and its sixteen children make seventeen guns on top of those the plane already has.
// Build keeps sixteen and still reports success, so more guns than there is room for is not an
// error.
TEST_F(GunManagerTest, SeventeenFixedGunsKeepSixteenAndTheWalkStopsAtTheSeventeenth) {
    std::unique_ptr<PLANE> plane = Make();
    const int before = plane->Guns().FixedCount();
    PLN_GUN& holder = AddGun(*plane, *plane, 1);
    // Hung under another gun and not under the plane, so the walk has to go down through a gun to
    // find them.
    for (int i = 0; i < 16; ++i) AddGun(*plane, holder, 1);
    ASSERT_TRUE(plane->Guns().Build());
    EXPECT_EQ(plane->Guns().FixedCount(), 16);
    // Without guns of the plane's own, the first one kept is the holder: the walk takes a gun
    // before its children.
    if (before == 0) {
        EXPECT_EQ(&plane->Guns().FixedGun(0), &holder);
    }
}

TEST_F(GunManagerTest, TriggerGroupsPressAndReleaseTheirGuns) {
    std::unique_ptr<PLANE> plane = Make();
    // Only hand-made guns on the triggers: the data's own become gunners' guns.
    for (int i = 0; i < plane->Guns().FixedCount(); ++i) plane->Guns().FixedGun(i).triggerGroup = 0;
    FlyLevel(*plane);
    PLN_GUN& first = AddGun(*plane, *plane, 1, 0);
    PLN_GUN& second = AddGun(*plane, *plane, 2, 2);
    GUN_MANAGER& guns = plane->Guns();
    // Pressing 0 fires group 1, pressing 1 fires group 2, and 2 or -1 fires both. Releasing 0 or 1
    // lets go of that trigger alone, as in the fourth case, where the second gun fires on after a
    // release of 0; releasing 5 lets go of both.
    const struct {
        int press, release;
        bool first, second, firstAfter, secondAfter;
    } cases[] = {
        {0, 5, true, false, false, false}, {1, 5, false, true, false, false},
        {2, 5, true, true, false, false},  {-1, 0, true, true, false, true},
        {-1, 1, true, true, true, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(guns.Build());
        ASSERT_GE(guns.FixedCount(), 2);
        guns.PressTrigger(c.press);
        EXPECT_EQ(first.firing != 0, c.first) << c.press;
        EXPECT_EQ(second.firing != 0, c.second) << c.press;
        EXPECT_EQ(guns.TriggerHeld(0), c.first) << c.press;
        EXPECT_EQ(guns.TriggerHeld(1), c.second) << c.press;
        // The 2 is the second gun's position and not a trigger number, so the answer follows that
        // gun alone.
        EXPECT_EQ(guns.PositionFiring(2), c.second) << c.press;
        guns.ReleaseTrigger(c.release);
        EXPECT_EQ(first.firing != 0, c.firstAfter) << c.press << " " << c.release;
        EXPECT_EQ(second.firing != 0, c.secondAfter) << c.press << " " << c.release;
        // The next case must begin with both triggers up, whatever this one left held.
        guns.ReleaseTrigger(5);
        // Moves the step counter directly, which lets the time pass without flying or firing.
        plane->stepCount += 100;  // past the guns' press gap
    }
}

TEST_F(GunManagerTest, ANetworkCopyMakesOnlyMarkedRoundsButSetsItsFiredGunMask) {
    std::unique_ptr<PLANE> plane = Make(true);
    FlyLevel(*plane);
    GUN_MANAGER& guns = plane->Guns();
    ASSERT_GT(guns.FixedCount(), 0);
    // Stands in for ten flown steps, so that the press below is not refused for coming too early.
    plane->stepCount += 10;
    for (int i = 0; i < guns.FixedCount(); ++i) guns.FixedGun(i).gunByte = 1;
    ASSERT_TRUE(guns.PressTrigger(-1));
    // Calls the firing step by hand and counts the steps itself, stopping as soon as the mask is
    // set and after fifty steps at the latest.
    for (int step = 0; step < 50 && guns.firedGunMask == 0; ++step) guns.FireStep(), ++plane->stepCount;
    EXPECT_NE(guns.firedGunMask, 0u);
    for (const auto& round : rounds_.rounds) {
        EXPECT_NE(round.kindFlags & kBodyMarked, 0);
        // A network copy's rounds carry shooter kind 2, where the computer's own plane in the
        // first test has 1.
        EXPECT_EQ(round.shooterKind, 2);
    }
}

TEST_F(GunManagerTest, TheGunStateMaskMarksLostAndEmptyGunsAndAReceivedOneIsApplied) {
    std::unique_ptr<PLANE> plane = Make();
    GUN_MANAGER& guns = plane->Guns();
    // Bit 1 of the mask stands for gun 1, so there must be at least two guns.
    ASSERT_GE(guns.FixedCount(), 2);
    EXPECT_EQ(guns.GetGunStateMask(), 0);
    // Bit i stands for fixed gun i: 0x2 is 1 << 1, so gun 1 is lost and gun 0 stays.
    guns.ApplyGunStateMask(0x2);
    EXPECT_TRUE(guns.FixedGun(1).IsDestroyed());
    EXPECT_EQ(guns.DisabledMask(), 0x2);
    EXPECT_EQ(guns.GetGunStateMask(), 0x2);
    EXPECT_EQ(guns.UsableCount(), guns.FixedCount() - 1);
    // A received mask replaces the whole state and does not add to it: a clear bit brings a lost
    // gun back.
    guns.ApplyGunStateMask(0);
    EXPECT_FALSE(guns.FixedGun(1).IsDestroyed());
    EXPECT_EQ(guns.GetGunStateMask(), 0);
}

TEST_F(GunManagerTest, APlaneWithOnlyGunnersGunsBuildsButRefusesTheTriggers) {
    std::unique_ptr<PLANE> plane = Make();
    GUN_MANAGER& guns = plane->Guns();
    const int count = guns.FixedCount();
    ASSERT_GT(count, 0);
    // The list of fixed guns does not change until Build runs, so walking it by index while
    // regrouping its guns works.
    for (int i = 0; i < count; ++i) guns.FixedGun(i).triggerGroup = 0;
    // Build succeeds although no gun is left for the triggers. The guns are counted as gunners'
    // guns instead, and it is pressing and firing that report false.
    ASSERT_TRUE(guns.Build());
    EXPECT_EQ(guns.FixedCount(), 0);
    EXPECT_EQ(guns.GunnerCount(), count);
    EXPECT_FALSE(guns.HasTriggerGuns(0));
    EXPECT_FALSE(guns.HasTriggerGuns(1));
    EXPECT_FALSE(guns.PressTrigger(-1));
    EXPECT_FALSE(guns.AnyFiring());
    EXPECT_FALSE(guns.FireStep());
}

// A plane shot down settling as a wreck lets go of both triggers.
TEST_F(GunManagerTest, SettlingAsAWreckReleasesBothTriggers) {
    std::unique_ptr<PLANE> plane = Make();
    FlyLevel(*plane);
    for (int step = 0; step < 10; ++step) plane->Step();
    GUN_MANAGER& guns = plane->Guns();
    guns.PressTrigger(-1);
    // One held trigger is enough, since the plane's guns may all hang on the same one.
    ASSERT_TRUE(guns.TriggerHeld(0) || guns.TriggerHeld(1));
    plane->SettleWreck();
    EXPECT_FALSE(guns.TriggerHeld(0));
    EXPECT_FALSE(guns.TriggerHeld(1));
    EXPECT_FALSE(guns.AnyFiring());
    // The flight began at a height of 1000, so a height below 10 shows that settling moved the
    // plane down.
    EXPECT_LT(plane->GetPosition().z, 10.0f) << "put down on the ground under it";
}

}  // namespace
