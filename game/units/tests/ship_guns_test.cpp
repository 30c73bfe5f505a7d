// A ship's guns: built one per mount with the mount's pitch limits, the
// tracer every n-th round after a random start, twin barrels, a cannon's
// salvo from its barrels' offsets, the time fuse cut to the distance, and
// node patterns that take only the mount number.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "base/small_utilities.h"
#include "units/tests/ship_fixture.h"

namespace {

using SHIP_TEST::FIXTURE;

// Stands in as the global round maker for its lifetime and records what the guns fire. The
// destructor takes it out again, so no pointer to a destroyed recorder stays installed. Two at
// once would not work, since the second replaces the first.
struct ROUNDS final : AI::SHIP_ROUND_MAKER {
    ROUNDS() { AI::InstallShipRoundMaker(this); }
    ~ROUNDS() { AI::InstallShipRoundMaker(nullptr); }
    void MakeRound(const AI::SHIP_ROUND& round, const VECTOR3& muzzle, const VECTOR3&, const VECTOR3&,
                   int side) override {
        // The three lists grow together, so the same index in each belongs to the same round.
        made.push_back(round);
        at.push_back(muzzle);
        sides.push_back(side);
    }
    std::vector<AI::SHIP_ROUND> made;
    std::vector<VECTOR3> at;
    std::vector<int> sides;
};

class ShipGunsTest : public ::testing::Test {
protected:
    ShipGunsTest() {
        GAME::TIME_EVENTS::Reset();
        GAME::TABLE_RANDOM::Seed(11);
    }
    ~ShipGunsTest() override { GAME::TIME_EVENTS::Reset(); }

    // Adds a type with this one gun group and puts a ship of it at the origin heading along y.
    // Call it once per test: it reads back type 0 and uses a fixed name and text base. The guns
    // belong to the ship, so references to them last as long as it does.
    AI::SHIP& Armed(const GAMEDATA::SHIP_GUN_GROUP_FILE& group) {
        auto set = FIXTURE::Plain();
        set.hull.groups.push_back(group);
        EXPECT_TRUE(fixture.Add("armed", set, 100));
        ship = std::make_unique<AI::SHIP>(fixture.types.Type(0), VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
        EXPECT_EQ(ship->Guns().size(), group.mounts.size());
        EXPECT_EQ(ship->Gunners().size(), group.mounts.size());
        return *ship;
    }
    static GAMEDATA::SHIP_GUN_GROUP_FILE Gun() {
        GAMEDATA::SHIP_GUN_GROUP_FILE g;
        // The tracer's flags are the ordinary round's 1 plus 4, so the tests tell a tracer by bit
        // 4.
        g.round.flags = 1, g.tracer.flags = 5;
        g.tracerInterval = 4;
        g.mounts.push_back(GAMEDATA::SHIP_MOUNT_FILE{});
        return g;
    }
    // The aim point lies straight ahead along y at the same height, and the distance is also
    // passed as a number, which the fuse test relies on.
    void FireOnce(AI::SHIP_GUN_COMMON& gun, float distance = 500.0f) {
        gun.Fire(VECTOR3{0, 0, 5}, VECTOR3{0, 0, 0}, VECTOR3{0, distance, 5}, distance);
    }

    // Declared first so that the recorder is installed before a ship is made and outlives it.
    ROUNDS rounds;
    FIXTURE fixture;
    std::unique_ptr<AI::SHIP> ship;
};

TEST_F(ShipGunsTest, EveryFourthRoundIsATracerAfterTheRandomStart) {
    AI::SHIP& s = Armed(Gun());
    // The cast is unchecked: it holds because the group is not marked as a cannon.
    auto& gun = static_cast<AI::SHIPGUN&>(*s.Guns()[0]);
    EXPECT_GE(gun.tracerCounter, 0);
    EXPECT_LE(gun.tracerCounter, 4);
    std::vector<int> tracers;
    // Twelve shots are three full intervals of 4, so they hold three tracers wherever the random
    // start puts the first one.
    for (int i = 0; i < 12; ++i) {
        FireOnce(gun);
        if ((rounds.made.back().flags & 4) != 0)
            tracers.push_back(i);
    }
    ASSERT_EQ(tracers.size(), 3u);
    EXPECT_EQ(tracers[1] - tracers[0], 4);
    EXPECT_EQ(tracers[2] - tracers[1], 4);
    EXPECT_EQ(gun.TracersMade(), 3);
    EXPECT_EQ(rounds.sides.back(), s.side);
}

TEST_F(ShipGunsTest, ATwinGunWithATracerDueFiresOneTracerAndOneOrdinaryRound) {
    auto group = Gun();
    group.twinSpacing = 0.5f;
    AI::SHIP& s = Armed(group);
    auto& gun = static_cast<AI::SHIPGUN&>(*s.Guns()[0]);
    // Overrides the random start: with an interval of 4, a count of 3 makes the next shot the
    // tracer's.
    gun.tracerCounter = 3;
    FireOnce(gun);
    ASSERT_EQ(rounds.made.size(), 2u);
    // Either barrel may carry the tracer, so the sum is checked and not a certain round.
    EXPECT_EQ(((rounds.made[0].flags & 4) != 0) + ((rounds.made[1].flags & 4) != 0), 1);
    EXPECT_NEAR(std::fabs(rounds.at[0].x - rounds.at[1].x), 1.0f, 1e-4f) << "the barrels 2 x 0.5 apart";
    FireOnce(gun);
    // Rounds 2 and 3 come from the second pull. Neither is a tracer, so the pair before used up
    // the one that was due.
    EXPECT_EQ((rounds.made[2].flags & 4) + (rounds.made[3].flags & 4), 0);
}

TEST_F(ShipGunsTest, ACannonFiresOneProjectilePerBarrelOffset) {
    GAMEDATA::SHIP_GUN_GROUP_FILE group;
    group.cannon = true;
    group.barrels = 3;
    // The ship heads along y and fires that way, so an offset across the gun shows directly as the
    // muzzle's x.
    group.barrelOffsets[0] = -1, group.barrelOffsets[1] = 0, group.barrelOffsets[2] = 1;
    group.mounts.push_back(GAMEDATA::SHIP_MOUNT_FILE{});
    AI::SHIP& s = Armed(group);
    FireOnce(*s.Guns()[0]);
    ASSERT_EQ(rounds.made.size(), 3u);
    EXPECT_NEAR(rounds.at[0].x, -1.0f, 1e-4f);
    EXPECT_NEAR(rounds.at[1].x, 0.0f, 1e-4f);
    EXPECT_NEAR(rounds.at[2].x, 1.0f, 1e-4f);
}

TEST_F(ShipGunsTest, ATimeFuseIsCutToTheAimDistance) {
    auto group = Gun();
    group.round.flags = 2 | 1, group.round.fuseDistance = 3000;
    // Without tracers each shot uses the group's ordinary round, the one given the fuse distance.
    group.tracerInterval = 0;
    AI::SHIP& s = Armed(group);
    // The smaller of the two distances wins: 1200 against 3000 gives 1200, while 4000 against 3000
    // stays at 3000.
    FireOnce(*s.Guns()[0], 1200.0f);
    EXPECT_FLOAT_EQ(rounds.made.back().fuseDistance, 1200.0f);
    FireOnce(*s.Guns()[0], 4000.0f);
    EXPECT_FLOAT_EQ(rounds.made.back().fuseDistance, 3000.0f);
}

TEST_F(ShipGunsTest, TheMountsLimitsHoldThePitch) {
    auto group = Gun();
    group.mounts[0].limitA = -0.1f, group.mounts[0].limitB = 0.5f;
    AI::SHIP& s = Armed(group);
    AI::GUNBASE& gun = *s.Guns()[0];
    // A hundred turns of 0.1 would add up to 10 radians, far past the limit of 0.5, so the result
    // shows the hold. The way back then runs from 0.5 down to -0.1. Sines are compared because
    // that is how the gun keeps its pitch.
    for (int i = 0; i < 100; ++i) gun.RotatePitch(0.1f);
    EXPECT_NEAR(gun.sinPitch, std::sin(0.5f), 1e-3f);
    for (int i = 0; i < 100; ++i) gun.RotatePitch(-0.1f);
    EXPECT_NEAR(gun.sinPitch, std::sin(-0.1f), 1e-3f);
}

TEST(ShipGunPatternTest, APatternTakesOnlyTheMountNumber) {
    std::string out;
    EXPECT_TRUE(AI::FormatMountPattern("gun%02d_turret", 3, &out));
    EXPECT_EQ(out, "gun03_turret");
    EXPECT_TRUE(AI::FormatMountPattern("100%% turret%i", 12, &out));
    EXPECT_EQ(out, "100% turret12");
    // The pattern is filled in with a single int. %s would take it for a pointer, %n would write
    // through it, and a second %d would read an argument that was never passed. The huge precision
    // asks for 100000 digits, and the last pattern ends inside its conversion.
    for (const char* bad : {"%s", "gun%d%d", "%n", "%x", "%.100000d", "gun%"})
        EXPECT_FALSE(AI::FormatMountPattern(bad, 1, &out)) << bad;
}

}  // namespace
