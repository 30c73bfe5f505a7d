// The soldier: its motion law, standing on the ground or a bridge's deck,
// its walk, its lifetime and its damage.

#include "units/soldiers/soldier_unit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "units/ships/ship_records.h"
#include "units/soldiers/mission_soldier_rounds.h"
#include "units/tests/soldier_fixture.h"

namespace {

using namespace AI;
using SOLDIER_TESTING::RECORDING_TRACKS;

// Supplies soldiers that are already active; the world it builds on brings the ground, the types
// and the bridge.
class SoldierUnit : public SOLDIER_TESTING::SOLDIER_WORLD {
protected:
    // An active soldier; the mission's end takes it.
    SOLDIER* Make(float x, float y, const char* name = "soldier-us") {
        SOLDIER* s = Type().CreateSoldier(VECTOR3{x, y, 0}, name);
        s->Activate();
        return s;
    }
};

TEST_F(SoldierUnit, TheThrottleDrivesTheSpeedTowardsTheTypesWithinItsSteps) {
    SOLDIER& s = *Make(0, 0);
    s.Activate();
    s.SetThrottle(1.0f);
    s.Move(0.02f);
    // From 0 the gap is 0.95, so one step ends at 0.95095 m/s, a shade over the target, and the
    // soldier moves 0.019 m in the 0.02 s.
    EXPECT_FLOAT_EQ(s.Motion().speed, 0.95f * 1.001f) << "the whole gap and 0.1 % of it in one step";
    EXPECT_NEAR(s.GetPosition().y, 0.95f * 1.001f * 0.02f, 1e-6);

    // Passing through 0 is what lets the next call take -1 at once.
    s.SetThrottle(0.0f);
    EXPECT_EQ(s.SetThrottle(-1.0f), -1.0f) << "from a stop the reverse is taken";
    // Sets the speed by hand so that the step again starts from 0: -0.2375 x 1.001 = -0.2377.
    s.MotionState().speed = 0;
    s.Move(0.02f);
    EXPECT_FLOAT_EQ(s.Motion().speed, -0.25f * 0.95f * 1.001f) << "a quarter backwards";
    EXPECT_EQ(s.SetThrottle(1.0f), 0.0f) << "a change of sign stops at 0 first";

    s.MotionState().speed = 0.09f;
    // This throttle asks for exactly the 0.09 m/s he already has, so the step has no gap to close
    // and only the lower limit for moving is tested.
    s.MotionState().throttle = 0.09f / 0.95f;
    const VECTOR3 before = s.GetPosition();
    s.Move(0.02f);
    EXPECT_NEAR(s.Motion().speed, 0.09f, 1e-6) << "kept";
    // Compared exactly: even the 0.0018 m that 0.09 m/s would make in this step must not appear.
    EXPECT_EQ(s.GetPosition().y, before.y) << "but too slow to move";
}

TEST_F(SoldierUnit, UphillTheTargetSpeedIsLower) {
    SOLDIER& level = *Make(0, 0);
    SOLDIER& climbing = *Make(200, 0);
    for (SOLDIER* s : {&level, &climbing}) {
        s->Activate();
        // Both face +x, so the ground under them is the only difference: level at 0, rising at
        // 200.
        s->Place(s->GetPosition(), VECTOR3{1, 0, 0});
        s->SetThrottle(1.0f);
        s->Move(0.02f);
    }
    // Makes sure first that his heading really tilts up with the slope; without that the speeds
    // would prove nothing.
    EXPECT_GT(climbing.Motion().forward.z, 0.09f);
    EXPECT_LT(climbing.Motion().speed, level.Motion().speed);
}

TEST_F(SoldierUnit, ASoldierStandsOnTheGroundOrOnABridgesDeck) {
    AddBridge();
    SOLDIER& onDeck = *Make(50, 0);
    SOLDIER& beside = *Make(50, 30);
    SOLDIER& onSlope = *Make(150, 0);
    // All three were made at z 0 and find their height by FollowGround alone; the one under the
    // bridge's span is lifted to its deck at 7, while 30 m to the side the ground at 0 counts.
    for (int i = 0; i < 3; ++i)
        for (SOLDIER* s : {&onDeck, &beside, &onSlope}) s->FollowGround();
    EXPECT_FLOAT_EQ(onDeck.GetPosition().z, 7.0f);
    EXPECT_FLOAT_EQ(beside.GetPosition().z, 0.0f);
    EXPECT_FLOAT_EQ(onSlope.GetPosition().z, 5.0f);
}

TEST_F(SoldierUnit, TheWalkStartsAndStandsAgainOnlyOnceTheCycleReachedItsPose) {
    RECORDING_TRACKS tracks;
    SOLDIER_ANIMATION walk;
    walk.Attach(&tracks);
    // Attaching puts the tracks at 1.3, the moment in the cycle that serves as the standing pose.
    EXPECT_EQ(tracks.time, 1.3);
    // One frame: the walk decides from the speed first, then the tracks run on by 0.1.
    const auto frame = [&](float v) {
        walk.Step(v);
        tracks.Advance(0.1);
    };
    frame(0.1f);
    EXPECT_EQ(walk.State(), 0) << "0.1 m/s does not start it";
    frame(0.5f);
    EXPECT_EQ(walk.State(), 1);
    // The starting state plays at a fixed rate; only the walk proper takes its rate from the
    // speed.
    EXPECT_EQ(tracks.rate, 0.25);
    while (walk.State() == 1) frame(0.5f);
    EXPECT_EQ(walk.State(), 3);
    EXPECT_EQ(tracks.timesSet.back(), 0.0);
    // 0.5 m/s x 0.55 = 0.275, so the feet keep pace with the ground.
    EXPECT_FLOAT_EQ(static_cast<float>(tracks.rate), 0.5f * 0.55f);
    while (tracks.time < 1.0) frame(0.5f);
    // Walking on, the cycle goes back to 0 once it has reached 1.0.
    frame(0.5f);
    EXPECT_EQ(tracks.timesSet.back(), 0.0) << "the next cycle";
    while (tracks.time < 1.0) frame(0.1f);
    // A slow soldier is let past 1.0 instead of starting over, so that he comes to rest in the
    // standing pose and does not freeze in mid-step.
    EXPECT_EQ(walk.State(), 3) << "slow, but the cycle has not reached 1.3";
    while (tracks.time < 1.3) frame(0.1f);
    frame(0.1f);
    EXPECT_EQ(walk.State(), 0);
    EXPECT_EQ(tracks.time, 1.3);

    // Backwards the states run 0, 2, 4 in place of 0, 1, 3, and the rate turns negative.
    frame(-0.5f);
    EXPECT_EQ(walk.State(), 2);
    while (walk.State() == 2) frame(-0.5f);
    EXPECT_EQ(walk.State(), 4);
    EXPECT_FLOAT_EQ(static_cast<float>(tracks.rate), -0.5f * 0.55f);
}

TEST_F(SoldierUnit, ALocalSoldierFinishesAtTheEndOfItsLifetime) {
    SOLDIER& s = *Make(0, 0);
    s.Activate();
    const int life = s.Lifetime();
    EXPECT_GE(life, 45000);
    EXPECT_LE(life, 45000 + 127);
    // Counts from 1 because the last Tick, the one that returns false, never enters the loop's
    // body: a lifetime of 45000 has 44999 true answers.
    int ticks = 1;
    while (s.Tick()) ++ticks;
    EXPECT_EQ(ticks, life);
}

TEST_F(SoldierUnit, HitsBeyondTheArmourTakeHitPointsAndACopyTakesNone) {
    SOLDIER& s = *Make(0, 0);
    s.Activate();
    SOLDIER& enemy = *Make(50, 0, "soldier-ge");
    // 2.5 - 2 = 0.5, less than one hit point, so the hit counts for nothing.
    EXPECT_FALSE(s.ApplyDamage(2.5f, &enemy)) << "below 1 after the armour of 2";
    EXPECT_TRUE(s.ApplyDamage(9.0f, &enemy));
    // 9 - 2 = 7 of the 20 hit points are gone, which is also the 35 % below.
    EXPECT_EQ(s.HitPoints(), 13);
    EXPECT_EQ(s.LastAttacker(), &enemy);
    EXPECT_EQ(s.DamagePercent(), 35);
    s.ApplyDamage(50.0f, &enemy);
    // ApplyDamage does not remove the soldier; his death shows in the next Tick.
    EXPECT_FALSE(s.Tick()) << "dead";

    // A copy is made from the packed creation bytes, and here the test holds and deletes it.
    std::unique_ptr<SOLDIER> copy(SoldierTypes().CreateRemoteSoldier(
        PackSoldierCreation(SOLDIER_CREATION{3, 30, 12}).data(), kSoldierCreateBytes));
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsRemote());
    EXPECT_EQ(copy->GetSide(), 3);
    EXPECT_EQ(copy->remoteGroup, 12);
    // True although no hit points go: the answer says that the hit got through the armour, not
    // that this copy was changed.
    EXPECT_TRUE(copy->ApplyDamage(9.0f, &enemy));
    EXPECT_EQ(copy->HitPoints(), 20) << "the owner applies it";
}

TEST_F(SoldierUnit, TheSoldierIsItsOwnGunFixedToItselfAndTheOwnersEventsReachIt) {
    // Collects the guns it is shown, so that their number and identity can be checked.
    struct COUNTED final : GUNENUMERATOR {
        void Visit(GUNBASE& gun) override { seen.push_back(&gun); }
        std::vector<GUNBASE*> seen;
    } visitor;
    SOLDIER& s = *Make(10, 20);
    // The soldier converts to a gun because it is one by inheritance, so both references name the
    // same object.
    GUNBASE& gun = s;
    EXPECT_EQ(&s.Gun(), &gun);
    // Gun and owner are different bases of the soldier, so the pointer is cast to the owner's type
    // before it is compared.
    EXPECT_EQ(gun.Owner(), static_cast<GUNOWNER*>(&s));
    EXPECT_EQ(gun.Quality(), 6);
    s.VisitGuns(visitor);
    ASSERT_EQ(visitor.seen.size(), 1u) << "the one gun is the soldier";
    EXPECT_EQ(visitor.seen[0], &gun);
    const VECTOR3 mount = Type().Record().GunPosition();
    const VECTOR3 muzzle = gun.LocalPointToWorld(VECTOR3{0, 0, 0});
    // A plain sum is enough because the new soldier is not turned; with another heading the
    // mount's offset would turn with him.
    EXPECT_NEAR(muzzle.x, 10 + mount.x, 1e-4);
    EXPECT_NEAR(muzzle.y, 20 + mount.y, 1e-4);
    EXPECT_NEAR(muzzle.z, s.GetPosition().z + mount.z, 1e-4);
    EXPECT_EQ(gun.flags & GUNBASE::kDisabled, 0);
    s.Deactivate();
    EXPECT_NE(gun.flags & GUNBASE::kDisabled, 0) << "leaving the game stops and disables it";
    s.Activate();
    EXPECT_EQ(gun.flags & GUNBASE::kDisabled, 0) << "usable again";
}

TEST_F(SoldierUnit, AShotGoesToTheRoundMakerAsARifleBulletOfTheSoldiersSideWithItsSound) {
    // Stands in for the game's round maker and keeps what each shot hands over.
    struct RECORDED final : SOLDIER_ROUND_MAKER {
        void MakeRound(const GUN_PARAMS& gun, const VECTOR3& start, const VECTOR3& direction, const VECTOR3&,
                       int side) override {
            made.push_back({gun.maxRange, start, direction, side});
        }
        struct MADE {
            float range;
            VECTOR3 start, direction;
            int side;
        };
        std::vector<MADE> made;
    } rounds;
    SOLDIER& s = *Make(0, 0, "soldier-ge");
    EXPECT_EQ(s.Gun().RegulatorCount(), 1) << "the shot's sound follows the gun";
    // Fired with no maker set: the shot is still counted, and as the single round recorded later
    // shows, it is not kept for a maker that comes after.
    s.Gun().CreateRound(VECTOR3{1, 2, 3}, VECTOR3{0, 1, 0}, VECTOR3{0, 0, 0}, 0.5f);
    EXPECT_EQ(s.RoundsMade(), 1) << "counted without a maker";
    SetSoldierRoundMaker(&rounds);
    s.Gun().CreateRound(VECTOR3{1, 2, 3}, VECTOR3{0, 1, 0}, VECTOR3{0, 0, 0}, 0.5f);
    // The maker is a local object, so its pointer is taken back before the ASSERT, which may leave
    // the test early.
    SetSoldierRoundMaker(nullptr);
    ASSERT_EQ(rounds.made.size(), 1u);
    EXPECT_EQ(rounds.made[0].side, 3);
    EXPECT_FLOAT_EQ(rounds.made[0].start.y, 2.0f);
    EXPECT_FLOAT_EQ(rounds.made[0].range, s.Gun().Params().maxRange);

    struct CASE {
        float inverseMuzzleSpeed, speed;
        const char* why;
    };
    // 1 / (1 / 750) gives back 750 m/s; 0 and negative values cannot be inverted to a speed and
    // fall back to 800.
    for (const CASE& c : {CASE{1.0f / 750.0f, 750.0f, "the gun's muzzle speed"},
                          CASE{0.0f, 800.0f, "a gun without one"}, CASE{-1.0f, 800.0f, "a negative one"}}) {
        GUN_PARAMS gun;
        gun.inverseMuzzleSpeed = c.inverseMuzzleSpeed;
        std::uint8_t record[28];
        // The round is written as a raw 28-byte record and read back through the ships' round
        // type, so both must agree on its layout.
        RifleRound(gun, record);
        const SHIP_ROUND round = SHIP_ROUND::From(record);
        EXPECT_NEAR(round.muzzleSpeed, c.speed, 0.05f) << c.why;
        EXPECT_EQ(round.flags, 0) << "a plain bullet";
        EXPECT_FLOAT_EQ(round.charge, MISSION_SOLDIER_ROUNDS::kRiflePower);
        EXPECT_FLOAT_EQ(round.fuseDistance, 0.0f) << "it flies the gun's range";
    }
}

TEST_F(SoldierUnit, AReceivedStatePlacesAndActivatesTheCopy) {
    std::unique_ptr<SOLDIER> copy(SoldierTypes().CreateRemoteSoldier(
        PackSoldierCreation(SOLDIER_CREATION{1, 30, -1}).data(), kSoldierCreateBytes));
    ASSERT_NE(copy, nullptr);
    SOLDIER_STATE state;
    state.position = VECTOR3{30, 40, 0};
    state.forward = VECTOR3{1, 0, 0};
    state.leader = true;
    state.throttle = 0.5f;
    state.hitPoints = 11;
    state.speed = 0.4f;
    SOLDIER_STATE received;
    const auto bytes = PackSoldierState(state);
    // The state goes through its packed form, which rounds the values; hence the tolerances
    // further down, while flag and hit points come back exactly.
    ASSERT_TRUE(UnpackSoldierState(bytes.data(), bytes.size(), &received));
    // The copy was never activated: its first state does that along with placing it.
    copy->ReceiveState(received);
    EXPECT_TRUE(copy->IsActive());
    EXPECT_TRUE(copy->leader);
    EXPECT_EQ(copy->HitPoints(), 11);
    EXPECT_NEAR(copy->GetPosition().x, 30.0f, 0.05f);
    EXPECT_NEAR(copy->Motion().throttle, 0.5f, 0.01f);
    EXPECT_NEAR(copy->Motion().speed, 0.4f, 0.001f);
}

}  // namespace
