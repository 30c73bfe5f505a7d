// A ship's hits and replication: the armour and the projectiles' floor,
// the boxes' smokes and burning sounds, the 24-byte state and the creation
// record, a copy following received states, and the ship-hit message read
// hit by hit while the message holds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/events/time_events.h"
#include "base/small_utilities.h"
#include "units/ships/ship_net.h"
#include "units/testing/ship_effects_recorder.h"
#include "units/tests/ship_fixture.h"

namespace {

using SHIP_TEST::FIXTURE;

class ShipHitsTest : public ::testing::Test {
protected:
    // An armour of 10 makes the share taken off each hit visible in the damage figures below.
    ShipHitsTest() {
        GAME::TIME_EVENTS::Reset();
        GAME::TABLE_RANDOM::Seed(3);
        auto set = FIXTURE::Plain();
        set.type.armour = 10;
        EXPECT_TRUE(fixture.Add("cargo1", set, 100));
        ship = std::make_unique<AI::SHIP>(fixture.types.Type(0), VECTOR3{0, 0, 0}, VECTOR3{0, 1, 0});
    }
    ~ShipHitsTest() override {
        // Destroyed by hand so that the ship goes before the events are reset; left to the
        // members' own order it would go after this body.
        ship.reset();
        GAME::TIME_EVENTS::Reset();
    }
    // Declared before the ship so that it is there to record from the ship's making to its end.
    AI::SHIP_EFFECTS_RECORDER effects;
    FIXTURE fixture;
    std::unique_ptr<AI::SHIP> ship;
};

TEST_F(ShipHitsTest, AProjectileCountsAboveTheArmourButDamagesOnlyAbove100) {
    // The armour takes 10 of the 10.5, and the half that remains does not count as a hit.
    EXPECT_FALSE(ship->Hit(VECTOR3{1, 1, 0}, 10.5f, 1, true)) << "nothing left after the armour";
    EXPECT_TRUE(ship->Hit(VECTOR3{1, 1, 0}, 90.0f, 1, true));
    EXPECT_EQ(ship->Damage()->Box(1).total, 0);
    EXPECT_EQ(ship->Damage()->holeCount, 0);
    EXPECT_TRUE(ship->Hit(VECTOR3{1, 1, 0}, 90.0f, 0, false)) << "other damage is not held to 100";
    // 90 less the armour's 10 leaves 80, and the box takes off another 50, so 30 is counted. The
    // projectile of the same power before it returned true yet added nothing.
    EXPECT_EQ(ship->Damage()->Box(1).total, 30);
    EXPECT_TRUE(ship->Hit(VECTOR3{1, 1, -1}, 400.0f, 1, true));
    EXPECT_EQ(ship->Damage()->holeCount, 1);
}

TEST_F(ShipHitsTest, ABoxGoingFromThreeToFourMovesItsSmokeAndReplacesTheFire) {
    const VECTOR3 p{-2, 10, 1};
    ship->OnBoxState(3, 0, 1, p);
    EXPECT_EQ(ship->smokeEffect[0], 14);
    EXPECT_TRUE(ship->fireSound[0]);
    // Forgets the first smoke and sound, so the list compared below holds just the change from 3
    // to 4.
    effects.lines.clear();
    // The third argument ends (0) or begins (1) a state, and the end of the old one is reported
    // first. The expected lines keep that order: the old smoke and sound stop before the new ones
    // start.
    ship->OnBoxState(3, 0, 0, p);
    ship->OnBoxState(4, 0, 1, p);
    EXPECT_EQ(ship->smokeEffect[4], 14) << "the old smoke dies away in the second entry";
    EXPECT_EQ(ship->smokeEffect[0], 14);
    EXPECT_EQ(effects.lines,
              (std::vector<std::string>{"stop smoke #2", "stop sound 7", "smoke 14 #3", "sound 7"}));
    // Ending state 4 sends smoke #3 to the dying entry, which still holds #2. There is room for
    // one, so #2 is released.
    ship->OnBoxState(4, 0, 0, p);
    ship->OnBoxState(1, 0, 1, p);
    EXPECT_EQ(ship->smokeEffect[0], 13);
    EXPECT_FALSE(ship->fireSound[0]) << "states 1 and 2 only smoke";
    EXPECT_EQ(effects.Count("release smoke #2"), 1) << "the oldest dying smoke went";
}

TEST_F(ShipHitsTest, TheStateRecordCarriesTheScaledFields) {
    AI::SHIP_MOTION& m = ship->Motion();
    m.position = VECTOR3{1000.0f, -2000.0f, -1.5f};
    m.pitch = 0.5f, m.heading = -3.0f, m.roll = 0.25f;
    m.SetRudder(0.5f), m.SetEngine(-1.0f);
    m.speed = 12.5f, m.turnRate = 0.1f;
    ship->dead = true, ship->sinking = true;
    std::uint8_t bytes[AI::SHIP_STATE::kBytes];
    AI::WriteShipState(AI::StateOf(*ship, true), bytes);
    // Reads a signed 16-bit field with the low byte first, whatever the machine's own order; the
    // cast brings back the sign. Bytes 0x00 and 0x19 give 6400.
    const auto field = [&](int at) { return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8)); };
    // The factor maps a quarter turn to about 32760, just inside 16 bits, and the half factor of
    // the next two fields does so for a half turn. The fraction is cut off: 0.5 gives 10427, and
    // the heading of -3 gives -31283.
    EXPECT_EQ(field(9), static_cast<std::int16_t>(0.5f * 20855.664f));
    EXPECT_EQ(field(11), static_cast<std::int16_t>(-3.0f * 10427.832f));
    EXPECT_EQ(field(13), static_cast<std::int16_t>(0.25f * 10427.832f));
    // Dead, sinking and the true passed to StateOf set one bit each: 1 + 2 + 4.
    EXPECT_EQ(bytes[15], 7);
    EXPECT_EQ(field(16), 16383);
    EXPECT_EQ(field(18), -32767);
    // The speed is scaled by 512, as 12.5 gives 6400, so the field is full just below 64. The 1000
    // used further down would be 512000 and wrap round if it were not held.
    EXPECT_EQ(field(20), 6400);
    EXPECT_EQ(field(22), static_cast<std::int16_t>(0.1f * 208601.2f));
    m.speed = 1000.0f;  // beyond the field: held at its edge
    AI::WriteShipState(AI::StateOf(*ship), bytes);
    EXPECT_EQ(field(20), 32767);
    AI::SHIP_STATE back;
    ASSERT_TRUE(AI::ReadShipState(bytes, sizeof bytes, &back));
    EXPECT_NEAR(back.position.x, 1000.0f, 0.02f);
    EXPECT_NEAR(back.heading, -3.0f, 1e-3f);
    // One byte less than the 24 of a record is refused.
    EXPECT_FALSE(AI::ReadShipState(bytes, 23, &back));
}

TEST_F(ShipHitsTest, ACopyStartsSinkingOnceOnFlagFour) {
    AI::SHIP copy(fixture.types.Type(0), VECTOR3{}, VECTOR3{0, 1, 0}, true);
    EXPECT_EQ(copy.Damage(), nullptr);
    AI::SHIP_STATE state;
    state.position = VECTOR3{50, 60, -2};
    state.flags = AI::SHIP_STATE::kSinking;
    // The same state is applied twice, as a copy is sent its state again and again. The second
    // must not start the sinking effects and the sound anew, hence the counts of 1.
    AI::ApplyShipState(copy, state);
    AI::ApplyShipState(copy, state);
    EXPECT_TRUE(copy.sinking);
    EXPECT_FALSE(copy.dead);
    EXPECT_EQ(effects.CountStarting("sinking C_SHIPTRAIL C_SHIP_DEMISE C_O_DEMISE "), 1);
    EXPECT_EQ(effects.Count("sound 86"), 1);
    EXPECT_FLOAT_EQ(copy.Motion().position.y, 60.0f);
    // The copy has no damage model of its own, so it becomes dead by the received flag.
    state.flags = AI::SHIP_STATE::kDead;
    AI::ApplyShipState(copy, state);
    EXPECT_TRUE(copy.dead);
}

TEST_F(ShipHitsTest, AMessageCutInsideAHitDamagesByTheWholeHitsOnly) {
    std::vector<AI::SHIP_NET_HIT> hits(3);
    for (AI::SHIP_NET_HIT& h : hits) h.power = 350, h.point = VECTOR3{-2, 10, 1};
    hits[0].power = 90;  // at most 100: no damage
    const std::string message = AI::WriteShipHitBlock(1, 2, hits);
    const auto* data = reinterpret_cast<const std::uint8_t*>(message.data());
    // One byte less cuts the third hit, so two are read: the 90, which does nothing, and the 350,
    // which leaves 300. Had the third been applied as well, the total would be higher. The message
    // must stay alive while data points into it.
    for (const AI::SHIP_NET_HIT& h : AI::ReadShipHitMessage(data, message.size() - 1))
        ship->ApplyNetHit(h.kind, static_cast<float>(h.power), h.point);
    EXPECT_EQ(ship->Damage()->Box(0).total, 300) << "the second hit alone: 350 - 50";
}

TEST(ShipNetTest, TheCreationRecordRefusesASideAbove4) {
    std::uint8_t bytes[AI::SHIP_CREATION::kBytes];
    AI::WriteShipCreation(AI::SHIP_CREATION{3, 41, 2, -1}, bytes);
    AI::SHIP_CREATION c;
    std::string error;
    ASSERT_TRUE(AI::ReadShipCreation(bytes, sizeof bytes, &c, &error));
    EXPECT_EQ(c.side, 3);
    EXPECT_EQ(c.typeCode, 41);
    EXPECT_EQ(c.airfield, 2);
    EXPECT_EQ(c.group, -1);
    // The side sits in the high four bits of the first byte. Here the side of 5 is out of range;
    // the next try has a good side but a 5 in the low bits, which is refused as well.
    bytes[0] = (5 << 4) | 6;
    EXPECT_FALSE(AI::ReadShipCreation(bytes, sizeof bytes, &c, &error));
    bytes[0] = (1 << 4) | 5;
    EXPECT_FALSE(AI::ReadShipCreation(bytes, sizeof bytes, &c, &error));
    EXPECT_FALSE(AI::ReadShipCreation(bytes, 5, &c, &error));
}

TEST(ShipNetTest, AHitMessageCutInsideAHitAppliesTheWholeHitsOnly) {
    std::vector<AI::SHIP_NET_HIT> hits(3);
    // Each hit gets its own power, so a hit read from the wrong place shows up: index 1 must bring
    // 201.
    for (int i = 0; i < 3; ++i)
        hits[static_cast<std::size_t>(i)].power = 200 + i, hits[static_cast<std::size_t>(i)].kind = 1;
    // Negative values check that the point's sign survives the writing and reading.
    hits[1].point = VECTOR3{-3, 12, -1};
    const std::string message = AI::WriteShipHitBlock(7, 9, hits) + AI::WriteShipHitBlock(8, 9, hits);
    const auto* data = reinterpret_cast<const std::uint8_t*>(message.data());
    const std::vector<AI::SHIP_NET_HIT> all = AI::ReadShipHitMessage(data, message.size());
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[1].power, 201);
    EXPECT_FLOAT_EQ(all[1].point.x, -3.0f);
    // Index 4 is past the first block's three hits, so it must name the second block's ship.
    EXPECT_EQ(all[4].ship, 8);
    // A block is a head of 5 bytes and 9 for each hit, 32 here. The cut at 27 bytes holds two
    // whole hits and 4 bytes of the third; the one at 35 holds the first block and 3 bytes of the
    // next head. Four bytes are less than one head and give no hits.
    const std::size_t block = 5 + 3 * 9;
    EXPECT_EQ(AI::ReadShipHitMessage(data, 5 + 2 * 9 + 4).size(), 2u) << "cut inside the third hit";
    EXPECT_EQ(AI::ReadShipHitMessage(data, block + 3).size(), 3u) << "cut inside the second block's head";
    EXPECT_TRUE(AI::ReadShipHitMessage(data, 4).empty());
}

}  // namespace
