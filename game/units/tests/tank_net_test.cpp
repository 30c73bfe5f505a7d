/*
 * Follows a tank from its owner's machine to a copy on another one. A creation record makes the
 * copy, which stays out of the game until its first state record has been read and applied. Both
 * records are fixed runs of bytes, and the tests check them byte by byte and also read back.
 * Damaged, short or impossible records have to be refused before they change anything. The last
 * tests cover the send countdown, the reports of entering and leaving, and the makers through
 * which a session creates and feeds copies.
 */
#include "units/tanks/tank_net.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "units/net/surface_unit_makers.h"
#include "units/net/unit_net_object.h"
#include "units/tanks/tank_types.h"
#include "units/tanks/tank_unit.h"
#include "units/tests/life_recorder.h"
#include "units/tests/tank_fixture.h"

namespace {

using namespace AI;

using AI_UNIT_TESTING::LIFE_RECORDER;

class TankNet : public AI_TANK_TESTING::TANK_FIXTURE {
protected:
    void SetUp() override {
        // Prepared before the base SetUp runs, so that the swapped gun list is what the tank types
        // are loaded from.
        GAMEDATA::TANK_TYPE_FILE medium = GAMEDATA::MediumTankType(700, 701, 702);
        // Listed in the other order than their gun numbers: the hull gun first.
        std::swap(medium.guns[0], medium.guns[1]);
        mediumBytes = GAMEDATA::WriteTankType(medium);
        TANK_FIXTURE::SetUp();
    }
    std::unique_ptr<TANK> Medium(const VECTOR3& at = VECTOR3{0, 0, 0}) {
        return types.Create("MediumTank", at, VECTOR3{0, 1, 0}, 1);
    }
};

TEST_F(TankNet, TheCreationRecordCarriesSideTypeGunsByNumberAndNoGroup) {
    auto tank = Medium();
    std::uint8_t record[TANK_CREATION::kBytes];
    WriteTankCreation(CreationOf(*tank, -1), record);
    // The first byte holds the side in its high digit and the kind in its low one, so 0x13 is side
    // 1, kind 3. Then come the type, four gun flags in the order of gun numbers, and the group
    // with its low byte first; 0xFF 0xFF is -1.
    const std::uint8_t expected[] = {0x13, 1, 1, 1, 0, 0, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(record, expected, sizeof expected), 0);

    // The copy gets the guns by their numbers, whatever their place in the list.
    record[3] = 0;  // no gun number 1 (the hull gun, listed first)
    auto copy = CreateNetworkTank(types, record, sizeof record);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->Guns().size(), 1u);
    // Going by places in the list would have kept the hull gun here, since it is listed first.
    EXPECT_EQ(copy->Guns()[0]->Record().GunNumber(), 0);
    EXPECT_TRUE(copy->IsRemote());
    EXPECT_FALSE(copy->IsAlive());  // a copy takes no tasks
    EXPECT_EQ(copy->GetSide(), 1);
    EXPECT_EQ(copy->netGroupNumber, -1);
    EXPECT_EQ(AsTank(copy.get()), copy.get());
}

TEST_F(TankNet, RefusedCreationRecordsMakeNoTank) {
    // The records are vectors so that each keeps its own length, which the short one of seven
    // bytes needs.
    struct CASE {
        std::vector<std::uint8_t> record;
        const char* why;
    };
    const CASE cases[] = {
        {{0x53, 1, 1, 1, 0, 0, 0xFF, 0xFF}, "side 5"},
        {{0x73, 1, 1, 1, 0, 0, 0xFF, 0xFF}, "side 7"},
        {{0x03, 9, 1, 1, 0, 0, 0xFF, 0xFF}, "unknown type"},
        {{0x06, 1, 1, 1, 0, 0, 0xFF, 0xFF}, "a ship's kind"},
        {{0x83, 1, 1, 1, 0, 0, 0xFF, 0xFF}, "a player's"},
        {{0x03, 1, 1, 1, 0, 0, 0xFF}, "cut short"},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(CreateNetworkTank(types, c.record.data(), c.record.size()), nullptr) << c.why;
    // Side 4 is accepted where side 5 is refused above. Only the first gun flag is set, so the
    // copy has one gun, and 7, 0 is group 7.
    const std::uint8_t group[] = {0x43, 2, 1, 0, 0, 0, 7, 0};
    auto copy = CreateNetworkTank(types, group, sizeof group);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetSide(), 4);
    EXPECT_EQ(copy->netGroupNumber, 7);
    EXPECT_EQ(copy->Guns().size(), 1u);
}

TEST_F(TankNet, ControlsAndRatesTravelCutTowardZero) {
    auto tank = Medium(VECTOR3{100, -50, 0});
    tank->throttle = 1.0f;
    tank->steering = -0.5f;
    tank->SetMotionRates(0.1f, -0.004f);
    tank->hitPoints = 123;
    tank->leader = true;
    std::uint8_t bytes[TANK_STATE::kBytes];
    WriteTankState(StateOf(*tank), bytes);
    // Joins two bytes, low one first, and goes through a signed 16-bit type so that negative
    // values come back negative.
    auto at16 = [&](int i) { return static_cast<std::int16_t>(bytes[i] | (bytes[i + 1] << 8)); };
    EXPECT_EQ(at16(28), 32767);
    // -0.5 x 32767 is -16383.5, and cutting toward zero gives -16383; rounding down would give
    // -16384.
    EXPECT_EQ(at16(26), -16383);
    EXPECT_EQ(at16(30), 1638);  // 0.1 x 16383.5 = 1638.35
    EXPECT_EQ(at16(32), -208);  // -0.004 x 52150.3 = -208.6
    EXPECT_EQ(at16(24), 123);
    EXPECT_EQ(bytes[23], TANK_STATE::kLeader);

    TANK_STATE back;
    ASSERT_TRUE(ReadTankState(bytes, sizeof bytes, &back));
    EXPECT_EQ(back.throttle, 1.0f);
    // The cut half step is not recovered: -16383 / 32767 is about -0.499985, so the value is
    // compared with that and not with -0.5.
    EXPECT_NEAR(back.steering, -0.49998f, 0.000005f);
    // Positions travel in steps, so they come back only to within about 0.03.
    EXPECT_NEAR(back.position.x, 100.0f, 0.032f);
    EXPECT_NEAR(back.position.y, -50.0f, 0.032f);
    EXPECT_NEAR(back.forward.y, 1.0f, 0.001f);
    EXPECT_EQ(back.hitPoints, 123);

    // Out-of-range values arrive at the field's edge, never wrapped.
    tank->SetMotionRates(5.0f, -1.0f);
    tank->throttle = 3.0f;
    WriteTankState(StateOf(*tank), bytes);
    // 5 x 16383.5 is 81917. Wrapped into 16 bits that would be 16381, a believable rate of about
    // 1, so it has to be held at the edge.
    EXPECT_EQ(at16(30), 32767);
    // -1 x 52150.3 lies below the lowest 16-bit value, so it stops at -32768.
    EXPECT_EQ(at16(32), -32768);
    EXPECT_EQ(at16(28), 32767);
}

TEST_F(TankNet, DamagedStatesAreRefused) {
    auto tank = Medium();
    std::uint8_t good[TANK_STATE::kBytes];
    WriteTankState(StateOf(*tank), good);
    TANK_STATE s;
    EXPECT_FALSE(ReadTankState(good, sizeof good - 1, &s));
    std::uint8_t bad[TANK_STATE::kBytes];
    // Each damage starts from a fresh copy of the good bytes, so every refusal has one cause only.
    std::memcpy(bad, good, sizeof bad);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN makes every ordered comparison false, so a check that only asks whether the length is
    // too far off would let it through. The bytes are copied in because offset 15 is not aligned
    // for a float.
    std::memcpy(bad + 15, &nan, 4);
    EXPECT_FALSE(ReadTankState(bad, sizeof bad, &s));  // aim no number
    std::memcpy(bad, good, sizeof bad);
    const float two = 2.0f;
    // One component of 2 already makes the aim longer than a unit vector, whatever the other two
    // are.
    std::memcpy(bad + 11, &two, 4);
    EXPECT_FALSE(ReadTankState(bad, sizeof bad, &s));  // aim no unit vector
    std::memcpy(bad, good, sizeof bad);
    bad[8] |= 0xC0;  // a direction index of 3 unpacks as no direction
    EXPECT_FALSE(ReadTankState(bad, sizeof bad, &s));
}

TEST_F(TankNet, ACopyTakesItsFirstStateAndEntersTheGame) {
    // Made before the tanks, so it is still listening when they are destroyed.
    LIFE_RECORDER life;
    auto tank = Medium(VECTOR3{40, 60, 0});
    tank->hitPoints = 250;
    tank->throttle = 0.5f;
    tank->Turret().SetAimAngles(0.5f, 0.1f);
    std::uint8_t bytes[TANK_STATE::kBytes];
    WriteTankState(StateOf(*tank), bytes);
    TANK_STATE state;
    ASSERT_TRUE(ReadTankState(bytes, sizeof bytes, &state));

    std::uint8_t record[TANK_CREATION::kBytes];
    WriteTankCreation(CreationOf(*tank, 3), record);
    auto copy = CreateNetworkTank(types, record, sizeof record);
    ASSERT_NE(copy, nullptr);
    // The creation record alone leaves the copy outside the game, because its place and hit points
    // are not known yet.
    EXPECT_FALSE(copy->IsActive());
    ApplyTankState(*copy, state);
    EXPECT_TRUE(copy->IsActive());
    EXPECT_EQ(copy->hitPoints, 250);  // the owner's, not a fresh tank's
    EXPECT_NEAR(copy->Motion().position.x, 40.0f, 0.032f);
    // The turret's aim is compared through the sine of its yaw, as the state carries a direction
    // and not the angles.
    EXPECT_NEAR(copy->Turret().sinYaw, tank->Turret().sinYaw, 0.0001f);
    EXPECT_NEAR(copy->throttle, 0.5f, 0.0001f);
    // Destroying a copy that is in the game also takes it out, which gives the second report. The
    // owner's tank was never activated, so it adds none.
    copy.reset();
    ASSERT_EQ(life.calls.size(), 2u);
    EXPECT_EQ(life.calls[0], "in MediumTank");
    EXPECT_EQ(life.calls[1], "out MediumTank 16");
}

TEST_F(TankNet, WithSendAICoordZeroTheCountdownStillResetsAndNothingGoes) {
    auto tank = Medium(VECTOR3{5, 6, 0});
    // A countdown at zero means a state is due.
    tank->sendCountdown = 0;
    SetSendAICoordSetting(0);
    EXPECT_FALSE(SendTankState(*tank));
    // The countdown and the last sent position are renewed although nothing was sent, so a tank
    // with sending switched off does not come due again at every step.
    EXPECT_EQ(tank->sendCountdown, TANK::kSendCountdown);
    EXPECT_FLOAT_EQ(tank->lastSentPosition.x, 5.0f);
    // Puts the global setting back for later tests and also shows that the same tank does send
    // when it is allowed to.
    SetSendAICoordSetting(1);
    tank->sendCountdown = 0;
    EXPECT_TRUE(SendTankState(*tank));
    EXPECT_EQ(tank->sendCountdown, TANK::kSendCountdown);
}

TEST_F(TankNet, ALocalTankEntersAndLeavesTheGameAsATargetWithItsLossReason) {
    LIFE_RECORDER life;
    auto tank = Medium();
    tank->Activate();
    tank->Activate();  // once only
    EXPECT_TRUE(tank->IsActive());
    EXPECT_TRUE(tank->HasEntered());
    EXPECT_EQ(tank->GetGunTarget()->AsUnit(), tank.get());
    // Emptied before the tank leaves, because the reason is reported at that moment; the copy
    // above, with hit points left, was reported with another one.
    tank->hitPoints = 0;
    tank->Deactivate();
    EXPECT_FALSE(tank->HasEntered());
    ASSERT_EQ(life.calls.size(), 2u);
    EXPECT_EQ(life.calls[1], "out MediumTank 5");
}

TEST_F(TankNet, TheSurfaceMakersMakeATankCopyTheSessionOwnsAndFeeds) {
    SURFACE_UNIT_MAKERS makers(&types);
    auto tank = Medium(VECTOR3{300, 400, 0});
    std::uint8_t record[TANK_CREATION::kBytes];
    WriteTankCreation(CreationOf(*tank, -1), record);
    // Kind 3 is the tank; 2 and 77 become the copy's client and number, as read back below.
    NETWORK_OBJECT_MAKERS::MADE made = makers.MakeObject(3, 1, 2, 77, record, sizeof record);
    ASSERT_NE(made.object, nullptr);
    EXPECT_EQ(made.name, "MediumTank");
    auto* object = dynamic_cast<UNIT_NET_OBJECT*>(made.object);
    ASSERT_NE(object, nullptr);
    TANK* copy = AsTank(object->Unit());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Number(), 77);
    EXPECT_EQ(copy->Client(), 2);

    std::uint8_t state[TANK_STATE::kBytes];
    WriteTankState(StateOf(*tank), state);
    // 33 bytes cut the turn rate at bytes 32 and 33 in half. The refused state must not bring the
    // copy into the game either.
    object->ApplyCoordinates(state, 33);  // cut short: refused
    EXPECT_FALSE(copy->IsActive());
    object->ApplyCoordinates(state, sizeof state);
    EXPECT_TRUE(copy->IsActive());
    EXPECT_NEAR(copy->Motion().position.y, 400.0f, 0.032f);
    // From here on object and copy point at destroyed things and must not be used.
    makers.RemoveObject(made.object);  // the copy goes with its record

    record[0] = 0x53;  // side 5
    // A refused record gives a null object, so there is nothing to remove afterwards.
    EXPECT_EQ(makers.MakeObject(3, 5, 2, 78, record, sizeof record).object, nullptr);
    EXPECT_EQ(makers.MakeObject(4, 1, 2, 79, record, sizeof record).object, nullptr);  // no cars yet
}

}  // namespace
