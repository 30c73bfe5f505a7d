/*
 * Checks the guns' aiming and firing without a running game: a recording gun keeps the rounds it
 * makes, and a fake owner and target supply positions and velocities. The tests go from the
 * mount's axes through turning, charge and owner events to lead and arc checks. Gun space has the
 * barrel along +y, and positive yaw turns towards +x. Tests that fire call the gun directly with
 * elapsed milliseconds, so no clock is involved. The last test reads the parameters of the site
 * guns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ai/guns/aa_site_gunners.h"
#include "ai/guns/gun_base.h"
#include "ai/guns/gun_scatter.h"
#include "ai/testing/fake_guns.h"

namespace {

using AI_TESTING::FAKE_GUN_OWNER;
using AI_TESTING::FAKE_TARGET;
using AI_TESTING::RECORDING_GUN;

float YawDegrees(const AI::GUNBASE& gun) {
    return std::atan2(gun.sinYaw, gun.cosYaw) * 57.29578f;
}

TEST(GunBase, ANewGunPointsAlongItsMountAndIsCharged) {
    AI::GUN_MOUNT mount;
    mount.position = VECTOR3{1.0f, 2.0f, 3.0f};
    mount.forward = VECTOR3{1.0f, 0.0f, 0.0f};  // the barrel along owner x
    RECORDING_GUN gun(mount);
    EXPECT_EQ(gun.charge, 100);
    EXPECT_EQ(gun.flags, 0);
    const VECTOR3 d = gun.LocalDirToWorld(gun.Barrel());
    EXPECT_NEAR(d.x, 1.0f, 1e-6f);
    EXPECT_NEAR(d.y, 0.0f, 1e-6f);
    const VECTOR3 p = gun.LocalPointToWorld(VECTOR3{0.0f, 0.0f, 0.0f});
    EXPECT_EQ(p.z, 3.0f);
    // The point lies 5 along owner +y from the mount. With the barrel on owner x, the gun's
    // right-hand side is owner -y, which gives -5.
    const VECTOR3 back = gun.WorldPointToLocal(VECTOR3{1.0f, 7.0f, 3.0f});
    EXPECT_NEAR(back.x, -5.0f, 1e-6f) << "owner +y is gun -x";
}

TEST(GunBase, TurnsAreHeldAtTheirLimits) {
    struct CASE {
        float yaw, pitch, wantYaw;
        bool wantHeld;
    };
    // 1.2 radians is 68.75 degrees, past the 60 degree limit, while 0.5 is 28.65 and passes
    // unchanged. Turns add up, so each case takes a new gun.
    for (const CASE c :
         {CASE{1.2f, 0.0f, 60.0f, true}, CASE{-1.2f, 0.0f, -60.0f, true}, CASE{0.5f, 0.0f, 28.65f, false}}) {
        RECORDING_GUN gun;
        EXPECT_EQ(gun.RotateYaw(c.yaw), c.wantHeld) << c.yaw;
        EXPECT_NEAR(YawDegrees(gun), c.wantYaw, 0.05f) << c.yaw;
    }
    RECORDING_GUN gun;
    EXPECT_TRUE(gun.RotatePitch(-1.0f));
    EXPECT_NEAR(gun.sinPitch, -0.5f, 1e-6f) << "held at -30 degrees";
}

TEST(GunBase, TurnTowardsMovesAtItsRateAndRefusesWhenDisabled) {
    RECORDING_GUN gun;
    const VECTOR3 right{0.70710677f, 0.70710677f, 0.0f};  // 45 degrees to +x
    EXPECT_FALSE(gun.TurnTowards(right, 100));
    EXPECT_NEAR(YawDegrees(gun), 3.5f, 0.2f) << "35 degrees a second";
    // These calls and the first allow 3.1 s, enough for 108 degrees at this rate, so ending at 45
    // shows that the turn stops at the target.
    for (int i = 0; i < 30; ++i) gun.TurnTowards(right, 100);
    EXPECT_NEAR(YawDegrees(gun), 45.0f, 0.5f);
    const VECTOR3 behind{0.0f, -1.0f, 0.0f};
    gun.flags |= AI::GUNBASE::kDisabled;
    // A disabled gun answers true and stays where it was, so true does not mean that it has
    // arrived.
    EXPECT_TRUE(gun.TurnTowards(behind, 1000));
    EXPECT_NEAR(YawDegrees(gun), 45.0f, 0.5f);
}

TEST(GunBase, FireChargesAtMostASecondAndSpendsTheCharge) {
    // Puts the scatter sequence back to its start so that this test does not depend on draws made
    // by earlier ones.
    AI::GUN_SCATTER::Reset();
    RECORDING_GUN gun;
    gun.roundsFired = 0;
    // The 5000 ms count as 1000. With the initial charge of 100 that makes 1100, and at 100 a
    // round it pays for 11 rounds and leaves nothing.
    EXPECT_TRUE(gun.Fire(400.0f, 5000, false));
    EXPECT_EQ(gun.roundsFired, 11);
    EXPECT_EQ(gun.rounds.size(), 11u);
    EXPECT_EQ(gun.charge, 0);
    EXPECT_NE(gun.flags & AI::GUNBASE::kFired, 0);
    // Rounds of one step leave spaced along the barrel, each with a shorter range.
    EXPECT_NEAR(gun.rounds[1].start.y - gun.rounds[0].start.y, 95.0f, 1e-3f);
    EXPECT_NEAR(gun.rounds[0].start.y, 4.0f, 1e-5f) << "from the muzzle";
    EXPECT_LT(gun.rounds[10].fuseTime, gun.rounds[0].fuseTime);
    // The trigger is held: no reload until the next Fire lets it go.
    gun.Reload(50);
    EXPECT_EQ(gun.charge, 0);
    // The 50 ms are credited, but a round costs 100, so nothing is fired and the 50 stay for
    // later.
    EXPECT_FALSE(gun.Fire(400.0f, 50, false));
    EXPECT_EQ(gun.charge, 50);
}

TEST(GunBase, SuppressedGunsSpendChargeAndCountRoundsButMakeNoneUnlessForced) {
    for (const bool force : {false, true}) {
        RECORDING_GUN gun;
        gun.SetSuppress8000(true);
        gun.roundsFired = 0;
        // Both passes must agree on the count and the charge; force changes just whether
        // CreateRound is reached.
        EXPECT_TRUE(gun.Fire(400.0f, 5000, force));
        EXPECT_EQ(gun.roundsFired, 11);
        EXPECT_EQ(gun.charge, 0);
        EXPECT_EQ(gun.rounds.size(), force ? 11u : 0u);
    }
}

TEST(GunBase, OwnerEventsDisableAndEnableTheGuns) {
    // Declared before the guns, so it is destroyed after them.
    FAKE_GUN_OWNER owner;
    owner.quality = 5;
    RECORDING_GUN a, b;
    a.AttachToOwner(owner);
    b.AttachToOwner(owner);
    EXPECT_EQ(a.Quality(), 5);
    owner.SendEvent0();
    EXPECT_FALSE(a.Fire(400.0f, 100, false));
    EXPECT_NE(b.flags & AI::GUNBASE::kDisabled, 0);
    owner.SendEvent2();
    EXPECT_TRUE(a.Fire(400.0f, 100, false)) << "usable again";
    owner.SendEvent6(true);
    EXPECT_NE(b.flags & AI::GUNBASE::kSuppress4000, 0);
    struct COUNT : AI::GUNENUMERATOR {
        int guns = 0;
        void Visit(AI::GUNBASE&) override { ++guns; }
    } count;
    owner.VisitGuns(count);
    EXPECT_EQ(count.guns, 2);
}

TEST(GunBase, ALeadOfATargetMovingWithTheOwnerIsOnlyTheDrop) {
    FAKE_GUN_OWNER owner;
    owner.velocity = VECTOR3{30.0f, 0.0f, 0.0f};
    RECORDING_GUN gun;
    gun.AttachToOwner(owner);
    FAKE_TARGET target;
    target.position = VECTOR3{0.0f, 501.0f, 0.0f};
    target.velocity = owner.velocity;
    target.radius = 0.0f;
    VECTOR3 dir;
    float range = 0.0f;
    ASSERT_TRUE(gun.ComputeLead(target, dir, range));
    // The same flight time is worked out by hand: 500 m take 0.526 s, stretched to 0.589 s by the
    // slowdown term. The fall of half gravity times its square is 1.70 m, so the barrel rises by
    // 1.70 over 501.
    float t = 500.0f * 0.00105263f;
    t = t * (1.0f + 0.225f * t);
    const float drop = 4.9f * t * t;
    EXPECT_NEAR(dir.x, 0.0f, 1e-6f);
    EXPECT_NEAR(dir.z / dir.y, drop / 501.0f, 1e-5f);
    EXPECT_NEAR(range, std::sqrt(501.0f * 501.0f + drop * drop), 1e-2f);
    // A crossing target is led ahead of it.
    target.velocity = VECTOR3{0.0f, 0.0f, 0.0f};
    ASSERT_TRUE(gun.ComputeLead(target, dir, range));
    // With the target at rest and the owner moving at +30 along x, the target drifts at -30 as the
    // gun sees it, so the lead goes to -x.
    EXPECT_LT(dir.x, 0.0f) << "the owner's motion is taken off";
}

TEST(GunBase, OnTargetAndArcTests) {
    RECORDING_GUN gun;
    const VECTOR3 ahead{0.0f, 1.0f, 0.0f};
    EXPECT_TRUE(gun.IsOnTarget(ahead, 300.0f, 5.0f));
    EXPECT_FALSE(gun.IsOnTarget(ahead, 900.0f, 5.0f)) << "beyond the range";
    // At 300 m a radius of 1 m spans about 0.2 degrees, far less than this error.
    EXPECT_FALSE(gun.IsOnTarget(VECTOR3{0.2f, 0.98f, 0.0f}, 300.0f, 1.0f)) << "12 degrees off";
    // This direction is 30 degrees to the side, within the 60 degree yaw limit; the next one is 60
    // degrees up.
    EXPECT_TRUE(gun.IsInArcAtRange(VECTOR3{0.5f, 0.866f, 0.0f}, 300.0f));
    EXPECT_FALSE(gun.IsInArcAtRange(VECTOR3{0.0f, 0.5f, 0.866f}, 300.0f)) << "above the pitch limit";
    EXPECT_FALSE(gun.IsInArcAtRange(VECTOR3{0.0f, -1.0f, 0.0f}, 300.0f));
    FAKE_TARGET target;
    target.position = VECTOR3{0.0f, 300.0f, 10.0f};
    EXPECT_TRUE(gun.CanHitTarget(target));
    target.position = VECTOR3{0.0f, 3.0f, 0.0f};
    EXPECT_FALSE(gun.CanHitTarget(target)) << "inside the least range";
}

TEST(GunScatter, StepsAreFixedFromTheStart) {
    AI::GUN_SCATTER::Reset();
    const std::uint32_t a = AI::GUN_SCATTER::Next(), b = AI::GUN_SCATTER::Next();
    AI::GUN_SCATTER::Reset();
    EXPECT_EQ(AI::GUN_SCATTER::Next(), a);
    EXPECT_EQ(AI::GUN_SCATTER::Next(), b);
    // Twelve bits give 0 to 4095, both ends included.
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t v = AI::GUN_SCATTER::Draw12();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 4095);
    }
}

}  // namespace

namespace {

using AI_TESTING::RECORDING_GUN;

// A site kind's gun record read as gun parameters: kind 1's limits, rates
// and ranges; no parameters for a kind that is no site.
TEST(SiteGunParams, ComeFromTheKindsGunRecord) {
    const AI::GUN_PARAMS* light = AI::SiteGunParams(1);
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->inverseMuzzleSpeed, 0.00142857f);
    EXPECT_FLOAT_EQ(light->yawRate, 0.00174533f);
    EXPECT_FLOAT_EQ(light->pitchLimitA[0], 0.97437f);
    EXPECT_FLOAT_EQ(light->pitchLimitB[0], -0.34202f);
    EXPECT_FLOAT_EQ(light->minRange, 1.0f);
    EXPECT_FLOAT_EQ(light->maxRange, 500.0f);
    EXPECT_EQ(light->fireInterval, 50);
    EXPECT_EQ(AI::SiteGunParams(3)->fireInterval, 1000);
    // Kinds 0 and 4 lie just outside the kinds that have parameters, so callers must check for
    // null.
    EXPECT_EQ(AI::SiteGunParams(0), nullptr);
    EXPECT_EQ(AI::SiteGunParams(4), nullptr);
    // The yaw limits' cosine of -2 lets the gun turn all round.
    RECORDING_GUN gun(AI::GUN_MOUNT{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, light});
    // Six turns of 1.2 make 7.2 radians, more than a full circle of 6.28. A cosine never falls
    // below -1, so a limit of -2 is never reached and no turn is held.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(gun.RotateYaw(1.2f));
}

}  // namespace
