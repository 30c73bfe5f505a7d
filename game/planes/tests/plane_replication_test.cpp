// The plane's network records byte by byte, and the game data's fighter
// announced, sent and copied over a recording plane network.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "base/testing/scoped_interface.h"
#include "core/base/byte_order.h"
#include "defs/game_def.h"
#include "files/read_file_system.h"
#include "flight/data/realism_option_sets.h"
#include "flight/elements/element.h"
#include "flight/elements/fuel_tank.h"
#include "flight/stores/store_tables.h"
#include "gamedata/tests/archive_fixture.h"
#include "plane_fixture.h"
#include "planes/core/plane.h"
#include "planes/core/plane_type_list.h"
#include "planes/crew/wreck_ring.h"
#include "planes/replication/plane_replication.h"
#include "planes/testing/recording_plane_network.h"
#include "planes/weapons/gun_manager.h"
#include "scene/objects/scene_object.h"
#include "world/objects/object_models.h"

namespace {

using PLANES::PLANE;
using PLANES::PLANE_STATE_RECORD;
using BYTES = std::vector<std::uint8_t>;

// The buffer must have the full size for its kind before the call, as the writer gets a bare
// pointer and no length. A gunner's record takes 76 bytes, a plain one 74.
BYTES WriteState(const PLANE_STATE_RECORD& record, bool gunner = false) {
    BYTES bytes(gunner ? PLANES::kGunnerPlaneStateRecordSize : PLANES::kPlaneStateRecordSize);
    PLANES::WritePlaneState(record, gunner, bytes.data());
    return bytes;
}

// Reads the plain form, so it does not suit bytes written with gunner set. A refused record fails
// the test but still returns.
PLANE_STATE_RECORD ReadState(const BYTES& bytes) {
    PLANE_STATE_RECORD record;
    EXPECT_TRUE(PLANES::ReadPlaneState(bytes.data(), static_cast<int>(bytes.size()), false, record));
    return record;
}

// Rates are sent as 16-bit integers at 4000 to the unit, velocities at 100 and throttles at 1023.
// A rate of 10 would need 40000, which does not fit, so it is held at 32760 and comes back as
// 8.19.
TEST(PlaneRecords, RatesAndThrottlesAreScaledClampedAndReadBack) {
    PLANE_STATE_RECORD record;
    record.rates[0] = 10.0f;
    record.rates[2] = -0.5f;
    record.velocity[1] = -12.345f;
    // 1.1 x 1023 = 1125.3 gives 1125, and 0.5 x 1023 = 511.5 gives 512. Codes above 1023 are
    // valid, which is why the field is 11 bits wide.
    record.throttleCodes[0] = PLANES::ThrottleCode(1.1f);
    record.throttleCodes[1] = PLANES::ThrottleCode(0.5f);
    const BYTES bytes = WriteState(record);
    EXPECT_EQ(CORE::LoadLE16(bytes.data() + 24), 32760u);
    EXPECT_EQ(static_cast<std::int16_t>(CORE::LoadLE16(bytes.data() + 28)), -2000);
    EXPECT_EQ(static_cast<std::int16_t>(CORE::LoadLE16(bytes.data() + 20)), -1234);  // ties to even
    // The first throttle fills the low 11 bits of this word; the mask drops the fields packed
    // above it.
    EXPECT_EQ(CORE::LoadLE32(bytes.data() + 46) & 0x7FF, 1125u);
    PLANE_STATE_RECORD cuts;
    cuts.cutCodes[0] = 200;  // clamped to the 7-bit field
    cuts.cutCodes[7] = 40;   // and to the 5-bit one
    // The same 40 that is cut to 31 in the narrow field passes unchanged through this wider one.
    cuts.cutCodes[3] = 40;
    const PLANE_STATE_RECORD cutBack = ReadState(WriteState(cuts));
    EXPECT_EQ(cutBack.cutCodes[0], 127);
    EXPECT_EQ(cutBack.cutCodes[7], 31);
    EXPECT_EQ(cutBack.cutCodes[3], 40);
    const PLANE_STATE_RECORD back = ReadState(bytes);
    EXPECT_FLOAT_EQ(back.rates[0], 8.19f);
    EXPECT_EQ(back.throttleCodes[0], 1125);
    EXPECT_EQ(back.throttleCodes[1], 512);
}

// The fields are narrower than 16 bits, so the reader has to extend the sign itself; otherwise a
// roll of -1 would come back positive. Full deflection returns exactly, while values between may
// be off by up to 1/1023 in pitch and 1/511 in yaw.
TEST(PlaneRecords, SignedControlFieldsKeepTheirSign) {
    PLANE_STATE_RECORD record;
    record.roll = -1.0f;
    record.pitch = 0.25f;
    record.yaw = -0.5f;
    record.rudderTrim = 1.0f;
    const PLANE_STATE_RECORD back = ReadState(WriteState(record));
    EXPECT_NEAR(back.roll, -1.0f, 1e-6f);
    EXPECT_NEAR(back.pitch, 0.25f, 1.0f / 1023.0f);
    EXPECT_NEAR(back.yaw, -0.5f, 1.0f / 511.0f);
    EXPECT_NEAR(back.rudderTrim, 1.0f, 1e-6f);
}

// The door's bit 0 travels in bit 15; an older peer's word (no bit 15)
// reads as it did, and a value above 5 keeps the receiver's door.
TEST(PlaneRecords, TheCargoDoorStateArrivesWhole) {
    // Bits 1 and 2 of the state go in bits 13 and 14 of the word. State 5 is thus sent as 0x4000
    // for its bit 2 plus 0x8000 for its bit 0.
    for (int door = 0; door <= 5; ++door) {
        PLANE_STATE_RECORD record;
        record.cargoDoor = door;
        EXPECT_EQ(ReadState(WriteState(record)).cargoDoor, door) << door;
    }
    PLANE_STATE_RECORD closed;
    closed.cargoDoor = 1;
    BYTES old = WriteState(closed);
    EXPECT_EQ(CORE::LoadLE16(old.data() + 32), 0x8000u);
    CORE::StoreLE16(old.data() + 32, 3u << 13);  // state bits 1-2 only: 6
    // -1 stands for no change, so a receiver must test for it before using the value as a door
    // state.
    EXPECT_EQ(ReadState(old).cargoDoor, -1);
    CORE::StoreLE16(old.data() + 32, 0);
    EXPECT_EQ(ReadState(old).cargoDoor, 0);
}

// The reader is told the length and refuses a record one byte short, as well as a null pointer
// with a good length. The creation record is also refused for its contents, even at full length.
TEST(PlaneRecords, ShortRecordsAndBadCreationRecordsAreRefused) {
    PLANE_STATE_RECORD record;
    BYTES gunner = WriteState(record, true);
    EXPECT_FALSE(PLANES::ReadPlaneState(gunner.data(), 75, true, record));
    EXPECT_TRUE(PLANES::ReadPlaneState(gunner.data(), 76, true, record));
    EXPECT_FALSE(PLANES::ReadPlaneState(gunner.data(), 73, false, record));
    EXPECT_FALSE(PLANES::ReadPlaneState(nullptr, 74, false, record));

    PLANES::PLANE_CREATE_RECORD create;
    create.kind = 8;
    create.camp = 3;
    create.playerPlane = true;
    create.networkCode = 0x1234;
    create.free = true;
    create.cargoKind = 2;
    create.rackWords[2][1] = 0xA1B2C3D4u;
    BYTES bytes(PLANES::kPlaneCreateRecordSize);
    PLANES::WritePlaneCreateRecord(create, bytes.data());
    // 0x80 for the player's plane, camp 3 in the bits from 4 up (0x30) and kind 8 in the low four
    // bits.
    EXPECT_EQ(bytes[0], 0xB8);
    // Just the low byte of the network code travels, so 0x1234 comes back as 0x34; a code above
    // 255 does not survive the trip.
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x80);
    // The rack words start at byte 4, two to a rack and four bytes each: 4 + (2 x 2 + 1) x 4 = 24.
    // This is the last word, and it ends the record at 28 bytes.
    EXPECT_EQ(CORE::LoadLE32(bytes.data() + 24), 0xA1B2C3D4u);
    PLANES::PLANE_CREATE_RECORD back;
    ASSERT_TRUE(PLANES::ReadPlaneCreateRecord(bytes.data(), 28, back));
    EXPECT_EQ(back.camp, 3);
    EXPECT_EQ(back.networkCode, 0x34);
    EXPECT_TRUE(back.playerPlane);
    EXPECT_FALSE(PLANES::ReadPlaneCreateRecord(bytes.data(), 27, back));
    // The rest of the record stays valid, so the refusal comes from the first byte alone.
    for (std::uint8_t first : {0xD8, 0x02, 0x00}) {
        bytes[0] = first;  // camp 5, kind 2, kind 0
        EXPECT_FALSE(PLANES::ReadPlaneCreateRecord(bytes.data(), 28, back)) << int(first);
    }
}

// Fuel is sent in twentieths and ammunition mass in fiftieths: 200 reads as 10 and 500 as 10. The
// third value sent, 160, lands in fuelGroups[3] as 8, and the fourth, 140, in fuelGroups[2] as 7.
TEST(PlaneRecords, MessageSeventyThreeCarriesTheFourthFuelGroupBeforeTheThird) {
    BYTES message(PLANES::kSuppliesMessageSize);
    message[0] = 73;
    const std::uint32_t fuel[4] = {200, 180, 160, 140};
    for (int i = 0; i < 4; ++i) CORE::StoreLE16(message.data() + 3 + 2 * i, fuel[i]);
    CORE::StoreLE16(message.data() + 11, 500);
    PLANES::PLANE_SUPPLIES supplies;
    ASSERT_TRUE(PLANES::ReadSupplies(message.data(), 39, supplies));
    EXPECT_FLOAT_EQ(supplies.fuelGroups[0], 10.0f);
    EXPECT_FLOAT_EQ(supplies.fuelGroups[1], 9.0f);
    EXPECT_FLOAT_EQ(supplies.fuelGroups[2], 7.0f);
    EXPECT_FLOAT_EQ(supplies.fuelGroups[3], 8.0f);
    EXPECT_FLOAT_EQ(supplies.ammunitionMass, 10.0f);
    BYTES again(PLANES::kSuppliesMessageSize);
    PLANES::WriteSupplies(supplies, again.data());
    // The writer has to swap the two groups back, or the round trip would exchange them.
    EXPECT_EQ(again, message);
    EXPECT_FALSE(PLANES::ReadSupplies(message.data(), 38, supplies));
    message[0] = 72;
    EXPECT_FALSE(PLANES::ReadSupplies(message.data(), 39, supplies));
}

// Adds an online world and a recording network to the plane fixture. Owned planes write into the
// recorder, and the tests pass those bytes to copies by hand, so both ends run in one process.
class PlaneReplicationTest : public PLANES_TESTING::PLANE_FIXTURE {
protected:
    void SetUp() override {
        PLANE_FIXTURE::SetUp();
        world_.online = true;
    }
    std::unique_ptr<PLANE> Make(bool human, bool remote) {
        return std::make_unique<PLANE>(table_, typeId_, human, remote, 1);
    }
    // A flying owned plane's state record at a point (scene order).
    BYTES StateAt(const VECTOR3& point) {
        // Builds a separate plane for the record, so the state comes from the real sending code
        // and not from a hand-filled record.
        std::unique_ptr<PLANE> owned = Make(false, false);
        const VECTOR3 heading{0, 1, 0};
        owned->PlaceForStart(false, &point, &heading);
        // The world position keeps height second, while the scene's point keeps it third, so y and
        // z change places.
        owned->worldPosition[0] = point.x;
        owned->worldPosition[1] = point.z;
        owned->worldPosition[2] = point.y;
        // Without a number the plane would send nothing and the at(0) below would throw.
        owned->SetNumber(7);
        // Makes the new state the first one recorded. It also discards the states recorded
        // earlier, so a test must look at its own before calling StateAt.
        network_.states.clear();
        owned->SendNetState(false, -1);
        return network_.states.at(0).record;
    }

    GAME_TESTING::RECORDING_PLANE_NETWORK network_;
    GAME_TESTING::SCOPED_INTERFACE<PLANES::PLANE_NETWORK> networkInstalled_{network_};
};

TEST_F(PlaneReplicationTest, AnOwnedPlaneAnnouncesItselfThenSendsStatesOnlyWithANumber) {
    std::unique_ptr<PLANE> player = Make(true, false);
    // Announcing comes first and needs no number; states and supplies wait until the plane has
    // been given one.
    EXPECT_TRUE(player->SendCreateMessage());
    EXPECT_TRUE(player->CreationSent());
    ASSERT_EQ(network_.registrations.size(), 1u);
    const BYTES& record = network_.registrations[0];
    ASSERT_EQ(record.size(), 28u);
    // The top bit marks the human player, the 1 in the bits from 4 up is the camp, and the low
    // four bits are the object kind.
    EXPECT_EQ(record[0], 0x80 | (1 << 4) | player->NetObjectKind());
    EXPECT_EQ(record[1], player->GetTypeIndex() & 0xFF);
    EXPECT_EQ(record[2] & 0x80, 0);  // flown by a human: not free

    player->SendNetState(true, -1);
    player->SendSupplies();
    // Nothing is queued for later either: after the number is set, exactly one state and one
    // message are found.
    EXPECT_TRUE(network_.states.empty());
    EXPECT_TRUE(network_.messages.empty());
    player->SetNumber(12);
    player->SendNetState(true, -1);
    player->SendSupplies();
    ASSERT_EQ(network_.states.size(), 1u);
    EXPECT_TRUE(network_.states[0].urgent);
    EXPECT_EQ(network_.states[0].record.size(), 74u);
    ASSERT_EQ(network_.messages.size(), 1u);
    EXPECT_EQ(network_.messages[0][0], 73);
    // The plane's number follows the message id in bytes 1 and 2.
    EXPECT_EQ(CORE::LoadLE16(network_.messages[0].data() + 1), 12u);

    network_.stopped = true;
    player->SendNetState(false, 3);
    // Still the one state from before: a stopped network gets nothing, even from a plane that has
    // its number.
    EXPECT_EQ(network_.states.size(), 1u);
    std::unique_ptr<PLANE> computer = Make(false, false);
    // On the stopped network the call returns false and registers nothing, yet the plane counts as
    // announced. The return value and CreationSent therefore answer different questions.
    EXPECT_FALSE(computer->SendCreateMessage());
    EXPECT_TRUE(network_.registrations.size() == 1u && computer->CreationSent());
}

TEST_F(PlaneReplicationTest, ACopyEntersAtItsFirstStateAndRefusesHeightsAndJumps) {
    std::unique_ptr<PLANE> copy = Make(false, true);
    const BYTES first = StateAt(VECTOR3{1000, 2000, 800});
    // One byte short of a full record: the copy must stay untouched, not even marked as having
    // received a state.
    copy->ApplyNetState(first.data(), 73);
    EXPECT_FALSE(copy->StateReceived());
    copy->ApplyNetState(first.data(), static_cast<int>(first.size()));
    EXPECT_TRUE(copy->StateReceived());
    EXPECT_TRUE(copy->InWorld());
    // The first state uses up the fresh mark, so later states go through the checks that the first
    // one is spared.
    EXPECT_FALSE(copy->NetFresh());
    EXPECT_NEAR(copy->worldPosition[0], 1000.0, 0.05);
    // Index 2 holds the scene's y and index 1 the height, the same exchange StateAt makes.
    EXPECT_NEAR(copy->worldPosition[2], 2000.0, 0.05);
    EXPECT_NEAR(copy->worldPosition[1], 800.0, 0.05);
    EXPECT_NEAR(copy->GetPosition().y, 2000.0f, 0.05f);

    // The first place is half a unit above a height of 15000; the second lies 10001 along x from
    // where the copy stands. A refused state must leave the old position as it was.
    for (const VECTOR3 refused : {VECTOR3{1000, 2000, 15000.5f}, VECTOR3{11001, 2000, 800}}) {
        const BYTES bad = StateAt(refused);
        copy->ApplyNetState(bad.data(), static_cast<int>(bad.size()));
        EXPECT_NEAR(copy->worldPosition[0], 1000.0, 0.05) << refused.x;
        EXPECT_NEAR(copy->worldPosition[1], 800.0, 0.05) << refused.z;
    }
    // A refusal does not lock the copy: the next state, 500 away and 100 higher, is taken as
    // usual.
    const BYTES moved = StateAt(VECTOR3{1500, 2000, 900});
    copy->ApplyNetState(moved.data(), static_cast<int>(moved.size()));
    EXPECT_NEAR(copy->worldPosition[0], 1500.0, 0.05);
}

// A fresh copy has no received place to measure a jump from, so a distance that would be refused
// later is accepted here.
TEST_F(PlaneReplicationTest, TheFirstStateIsNeverRefusedForItsDistance) {
    std::unique_ptr<PLANE> copy = Make(false, true);
    const BYTES far = StateAt(VECTOR3{20000, 20000, 500});
    copy->ApplyNetState(far.data(), static_cast<int>(far.size()));
    EXPECT_NEAR(copy->worldPosition[0], 20000.0, 0.05);
}

TEST_F(PlaneReplicationTest, GearBitsOneAndTwoTogetherLowerTheGear) {
    std::unique_ptr<PLANE> copy = Make(false, true);
    BYTES state = StateAt(VECTOR3{0, 0, 600});
    copy->ApplyNetState(state.data(), static_cast<int>(state.size()));
    // Raises the gear by hand first, so that the later 1.0 can only come from the received state.
    copy->SetGearUp();
    ASSERT_FLOAT_EQ(copy->GetGearPosition(), 0.0f);
    PLANE_STATE_RECORD r = ReadState(state);
    r.gear = 3;
    BYTES both = WriteState(r);
    copy->ApplyNetState(both.data(), static_cast<int>(both.size()));
    EXPECT_FLOAT_EQ(copy->GetGearPosition(), 1.0f);
    // Bit 2 alone raises the gear. With both bits set, as in the 3 above, lowering wins.
    r.gear = 2;
    r.viewedGunner = copy->Guns().GunnerCount() + 1;  // past the gunner guns: none
    BYTES up = WriteState(r);
    copy->ApplyNetState(up.data(), static_cast<int>(up.size()));
    EXPECT_FLOAT_EQ(copy->GetGearPosition(), 0.0f);
    // A gunner number past the last gun is taken as 0 and not kept, so it cannot be used later as
    // an index.
    EXPECT_EQ(copy->ViewedGunner(), 0);
}

TEST_F(PlaneReplicationTest, SuppliesRefillACopyAndTheOwnedPlaneIgnoresReceivedRecords) {
    std::unique_ptr<PLANE> copy = Make(false, true);
    BYTES message(PLANES::kSuppliesMessageSize);
    message[0] = 73;
    const std::uint32_t fuel[4] = {200, 180, 160, 140};
    for (int i = 0; i < 4; ++i) CORE::StoreLE16(message.data() + 3 + 2 * i, fuel[i]);
    copy->ApplySupplies(message.data(), static_cast<int>(message.size()));
    // 10 + 9 + 8 + 7. The total does not show a mixed-up order, hence the checks of single groups
    // after it.
    EXPECT_FLOAT_EQ(copy->totalFuel, 34.0f);
    EXPECT_FLOAT_EQ(copy->fuelGroupContent[2], 8.0f);  // the model keeps the fourth group third
    // ReadSupplies exchanges the last two groups and the model exchanges them again, so the model
    // ends up in the order of the message: 160 third and 140 fourth.
    EXPECT_FLOAT_EQ(copy->fuelGroupContent[3], 7.0f);

    // The owner is the source of its own state, so neither supplies nor states from the network
    // may change it.
    std::unique_ptr<PLANE> owned = Make(false, false);
    const float before = owned->totalFuel;
    owned->ApplySupplies(message.data(), static_cast<int>(message.size()));
    EXPECT_FLOAT_EQ(owned->totalFuel, before);
    const BYTES state = StateAt(VECTOR3{0, 0, 600});
    owned->ApplyNetState(state.data(), static_cast<int>(state.size()));
    EXPECT_FALSE(owned->StateReceived());
}

// The flag depends on the plane's class as well as the distance: at 4000 a plane of class 0 is out
// of range and one of class 2 is in range.
TEST_F(PlaneReplicationTest, TheRangeFlagAndTheStepCounters) {
    std::unique_ptr<PLANE> copy = Make(false, true);
    copy->planeClass = 0;
    EXPECT_EQ(copy->UpdateNetRangeFlag(4000.0f), 0);
    copy->planeClass = 2;
    EXPECT_EQ(copy->UpdateNetRangeFlag(4000.0f), 1);
    EXPECT_TRUE(copy->NearCamera());
    // Set by hand so that the steps count as steps in the air.
    copy->flightState = 1;
    const int total = copy->CountNetSteps(50);
    EXPECT_EQ(total, static_cast<int>(copy->stepCount));
    EXPECT_EQ(copy->airSteps, 50u);
    // Flight time is worked out from the step count, so a correction to the count moves the time
    // with it.
    EXPECT_FLOAT_EQ(copy->flightTime, copy->stepCount * copy->stepLength);
    // 50 - 80 would be -30. The counter is unsigned and would wrap to a huge number, so it stops
    // at 0.
    copy->CountNetSteps(-80);
    EXPECT_EQ(copy->airSteps, 0u);
}

// A fresh copy takes its gear and doors over at once; a closed cargo door
// arrives closed, an open one open.
TEST_F(PlaneReplicationTest, AFreshCopyTakesGearAndDoorsAsSent) {
    for (const int door : {1, 0}) {
        for (const int gear : {1, 2}) {
            // A new copy for each pair, since taking gear and doors over at once belongs to the
            // first state a copy receives.
            std::unique_ptr<PLANE> copy = Make(false, true);
            PLANE_STATE_RECORD r = ReadState(StateAt(VECTOR3{0, 0, 700}));
            r.gear = gear;
            r.cargoDoor = door;
            r.canopy = door;
            BYTES first = WriteState(r);
            copy->ApplyNetState(first.data(), static_cast<int>(first.size()));
            EXPECT_FLOAT_EQ(copy->GetGearPosition(), gear == 1 ? 1.0f : 0.0f) << gear;
            EXPECT_EQ(copy->CargoDoor().state, door) << door;
            EXPECT_EQ(copy->Canopy().state, door) << door;
        }
    }
}

// An engine's fire follows the owner's: lit by a set bit, put out by a clear one.
TEST_F(PlaneReplicationTest, AnEnginesFireFollowsTheOwnersState) {
    std::unique_ptr<PLANE> copy = Make(false, true);
    ASSERT_GT(copy->engineCount, 0);
    ASSERT_NE(copy->engines[0], nullptr);
    PLANE_STATE_RECORD r = ReadState(StateAt(VECTOR3{0, 0, 600}));
    // Bit 0 stands for engine 0.
    r.burning = 1;
    BYTES lit = WriteState(r);
    copy->ApplyNetState(lit.data(), static_cast<int>(lit.size()));
    EXPECT_TRUE(copy->engines[0]->IsBurning());
    // A copy sends nothing of its own; an owned plane's fire goes in its state.
    copy->SetNumber(3);
    network_.states.clear();
    copy->SendNetState(false, -1);
    EXPECT_TRUE(network_.states.empty());
    std::unique_ptr<PLANE> owned = Make(false, false);
    owned->SetNumber(4);
    owned->engines[0]->SetBurning(true);
    owned->SendNetState(false, 2);
    ASSERT_EQ(network_.states.size(), 1u);
    EXPECT_EQ(network_.states[0].kind, 2);
    // The word at byte 66 holds the fire bits, with the engines in the lowest ones.
    EXPECT_EQ(CORE::LoadLE16(network_.states[0].record.data() + 66) & 1u, 1u);
    r.burning = 0;
    BYTES out = WriteState(r);
    copy->ApplyNetState(out.data(), static_cast<int>(out.size()));
    EXPECT_FALSE(copy->engines[0]->IsBurning());
}

// A copy between states moves by the blend factor toward its newest place.
TEST_F(PlaneReplicationTest, SmoothingBlendsTowardTheReceivedPosition) {
    std::unique_ptr<PLANE> copy = Make(false, true);
    BYTES a = StateAt(VECTOR3{0, 0, 600});
    copy->ApplyNetState(a.data(), static_cast<int>(a.size()));
    BYTES b = StateAt(VECTOR3{100, 0, 600});
    // The copy has two places now, 0 and 100 along x, and one smoothing call should carry it the
    // blend factor's share of the way: a factor of 0.25 would give 25.
    copy->ApplyNetState(b.data(), static_cast<int>(b.size()));
    copy->SmoothNetPosition();
    const double f = copy->BlendFactor();
    EXPECT_NEAR(copy->worldPosition[0], 100.0 * f, 0.1);
}

}  // namespace

namespace {

// The wing range is the little-endian float at byte 32 of the type's raw record. Cut codes are
// fractions of it in steps of 1/127, so both ends need the same plane type.
float WingRange(const PLANE& plane) {
    return std::bit_cast<float>(CORE::LoadLE32(plane.TypeInfo().bytes.data() + 32));
}

// A tank leaks or burns (a burning tank does not leak): each goes in the
// state by the tank's kind, and the copy's tank follows.
TEST_F(PlaneReplicationTest, AFuelTanksFireAndLeakFollowTheOwnersState) {
    std::unique_ptr<PLANE> owned = Make(false, false);
    ASSERT_GT(owned->fuelTankCount, 0);
    owned->SetNumber(4);
    PLN_FUEL* tank = owned->fuelTanks[0];
    // The id bits are tested in this order and the first match wins: an id with bits 0 and 1 both
    // set counts as 0x10. A tank with none of the three gets 0x20.
    const int kind = (tank->id & 1) != 0   ? 0x10
                     : (tank->id & 2) != 0 ? 0x80
                     : (tank->id & 0x800)  ? 0x40
                                           : 0x20;
    std::unique_ptr<PLANE> copy = Make(false, true);
    // The copy is of the same type as the owner, so its first tank answers to the same kind bit.
    PLN_FUEL* copied = copy->fuelTanks[0];
    struct CASE {
        bool burn, leak;
        int bits;
    };
    // A leak uses the kind's bit moved up by four, so kind 0x10 burns as 0x10 and leaks as 0x100.
    // The last case has neither and must clear both on the copy.
    for (const CASE& c : {CASE{false, true, kind << 4}, CASE{true, false, kind}, CASE{false, false, 0}}) {
        tank->SetBurning(c.burn);
        tank->SetLeaking(c.leak);
        network_.states.clear();
        owned->SendNetState(false, -1);
        ASSERT_EQ(network_.states.size(), 1u);
        const BYTES& record = network_.states[0].record;
        // The mask leaves out the four lowest bits, which belong to the engines, and keeps the
        // tanks' fire and leak bits.
        EXPECT_EQ(CORE::LoadLE16(record.data() + 66) & 0xFF0u, static_cast<unsigned>(c.bits));
        copy->ApplyNetState(record.data(), static_cast<int>(record.size()));
        EXPECT_EQ(copied->IsBurning(), c.burn) << c.bits;
        EXPECT_EQ(copied->IsLeaking(), c.leak) << c.bits;
    }
}

TEST_F(PlaneReplicationTest, ACutTravelsAsItsCodeAndACopyTakesOnlyCutsFurtherInboard) {
    std::unique_ptr<PLANE> owned = Make(false, false);
    const float range = WingRange(*owned);
    ASSERT_GT(range, 0.0f);
    // The owner's left wing was cut at -range / 2: code 64 (rounded from 63.5).
    owned->brokenSectionMask = 0x1;
    // Left-wing places are negative and right-wing places positive, but the code carries the size
    // alone; the section's index gives the sign back.
    owned->sectionValues[0] = -0.5f * range;
    PLANE_STATE_RECORD sent;
    owned->PackNetCuts(sent);
    EXPECT_EQ(sent.cutMask, 0x1);
    EXPECT_EQ(sent.cutCodes[0], 64);
    // Right-wing places outboard of the range are clamped to the field.
    owned->brokenSectionMask = 0x2;
    owned->sectionValues[1] = 2.0f * range;
    owned->PackNetCuts(sent);
    // 2 x 127 = 254 does not fit in seven bits. Without the clamp the extra bit would be lost and
    // the cut would land somewhere else on the wing.
    EXPECT_EQ(sent.cutCodes[1], 127);

    // Code 40 decodes to -40 x range / 127; a copy whose wing is cut
    // further out cuts it again, one cut within 0.02 does not.
    const float place = -40.0f * range / 127.0f;
    PLANE_STATE_RECORD received;
    received.cutMask = 0x1;
    received.cutCodes[0] = 40;
    struct CASE {
        float limit;
        std::uint16_t broken;
        bool cutAgain;
    };
    // More negative means further out on the left wing. The first case is 1.055 further out and is
    // cut again; the second is 0.01 off and left alone; the third has the same limit but an
    // unbroken wing, so it is cut.
    for (const CASE& c :
         {CASE{place - 1.055f, 0x1, true}, CASE{place - 0.01f, 0x1, false}, CASE{place - 0.01f, 0x0, true}}) {
        std::unique_ptr<PLANE> copy = Make(false, true);
        copy->brokenSectionMask = c.broken;
        copy->sectionValues[0] = c.limit;
        copy->ApplyNetCuts(received, false);
        // The decoded place is stored in all three cases. The mask bit alone says whether a cut is
        // to be made, so the value must not be read as a cut by itself.
        EXPECT_NEAR(copy->pendingSectionValues[0], place, 1e-5f);
        EXPECT_EQ((copy->pendingSectionMask & 1) != 0, c.cutAgain) << c.limit << " " << c.broken;
    }
    // A fresh copy takes the mask as sent.
    std::unique_ptr<PLANE> fresh = Make(false, true);
    received.cutMask = 0x180;
    fresh->ApplyNetCuts(received, true);
    EXPECT_EQ(fresh->pendingSectionMask & 0x80, 0x80);
}

TEST_F(PlaneReplicationTest, AWingCutByTheOwnerComesOffTheCopy) {
    std::unique_ptr<PLANE> copy = Make(false, true);
    // An ordinary state goes first, so the cut reaches a copy already in the world and not a fresh
    // one.
    const BYTES first = StateAt(VECTOR3{0, 0, 600});
    copy->ApplyNetState(first.data(), static_cast<int>(first.size()));
    ASSERT_EQ(copy->brokenSectionMask, 0);
    PLANE_STATE_RECORD r = ReadState(first);
    r.cutMask = 0x1;
    r.cutCodes[0] = 100;
    const BYTES cut = WriteState(r);
    copy->ApplyNetState(cut.data(), static_cast<int>(cut.size()));
    // ApplyNetState carries out the pending cuts before it returns, which empties the mask and
    // sets the broken bit. ApplyNetCuts alone, as in the test above, leaves them pending.
    EXPECT_EQ(copy->pendingSectionMask, 0) << "committed";
    EXPECT_EQ(copy->brokenSectionMask & 0x1, 0x1);
    EXPECT_NEAR(copy->sectionValues[0], -100.0f * WingRange(*copy) / 127.0f, 1e-4f);
}

}  // namespace

namespace {

// The cargo amount by kind: units on board, or the bulk mass in its
// compartments (the flight model's sorts: first 2, second 1, third 0).
TEST_F(PlaneReplicationTest, TheCargoAmountRebuildsTheCargoOfItsKind) {
    std::unique_ptr<PLANE> plane = Make(false, true);
    // The mass of one unit for kinds 7 and 9: 12 x 50 = 600, put in one compartment for kind 7 and
    // split into three times 200 for kind 9. Kind 1 does not use it: its 12 units weigh 240, or 20
    // apiece.
    plane->cargoValue = 50.0f;
    struct CASE {
        int kind;
        int units;
        float masses[3];
        int amount;
    };
    for (const CASE& c : {CASE{0, 0, {0, 0, 0}, 0}, CASE{1, 12, {0, 240, 0}, 12}, CASE{2, 0, {0, 0, 12}, 12},
                          CASE{3, 0, {12, 0, 0}, 12}, CASE{5, 0, {4, 4, 4}, 12}, CASE{7, 12, {600, 0, 0}, 12},
                          CASE{9, 12, {200, 200, 200}, 12}}) {
        // One plane runs through all the cases, so SetCargoAmount must also clear what the
        // previous kind left in the units and in the other compartments.
        plane->cargoKind = c.kind;
        plane->SetCargoAmount(12);
        EXPECT_EQ(plane->paratrooperCount, c.units) << c.kind;
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(plane->cargoMass[i], c.masses[i]) << c.kind << " " << i;
        // The amount reads back as the 12 that was set, whether it is held as units or as mass;
        // kind 0 carries nothing and gives 0.
        EXPECT_EQ(plane->GetCargoAmount(), c.amount) << c.kind;
    }
}

// Message 73 mounts the owner's racks on the copy (its own request kept),
// loads the ammunition when it differs by more than 0.5 and sets the cargo.
TEST_F(PlaneReplicationTest, SuppliesMountTheOwnersRacksAmmunitionAndCargo) {
    for (const char* path : {BOMB_TABLE_RECORD::kPath, ROCKET_TABLE_RECORD::kPath,
                             DROP_TANK_TABLE_RECORD::kPath, TORPEDO_TABLE_RECORD::kPath})
        table_.LoadWeaponTable(path);
    // Declared before the planes and so destroyed after them. The tables are released once no
    // plane uses them, even when an ASSERT leaves the test early.
    struct RELEASE {
        PLANES::PLANE_TYPE_TABLE& table;
        ~RELEASE() { table.ReleaseGameTables(); }
    } release{table_};
    std::unique_ptr<PLANE> owned = Make(false, false);
    ASSERT_TRUE(owned->ArmForTask(1, false, false, false));
    owned->SetNumber(5);
    owned->SendSupplies();
    ASSERT_EQ(network_.messages.size(), 1u);
    BYTES message = network_.messages[0];
    const float ammunition = owned->guns.ammoMass;

    std::unique_ptr<PLANE> copy = Make(false, true);
    // Emptied so that the difference from the owner's ammunition is large enough to be loaded.
    copy->SetAmmunition(0.0f, 0);
    // The test writes just an amount into the message, so the copy's kind decides what it means:
    // with kind 1 the 6 become units on board.
    copy->cargoKind = 1;
    CORE::StoreLE16(message.data() + 37, 6);
    // The load chosen on the copy itself, saved to show that mounting the owner's racks does not
    // overwrite it.
    const std::uint32_t before[3][2] = {{copy->chosenLoad[0][0], copy->chosenLoad[0][1]},
                                        {copy->chosenLoad[1][0], copy->chosenLoad[1][1]},
                                        {copy->chosenLoad[2][0], copy->chosenLoad[2][1]}};
    copy->ApplySupplies(message.data(), static_cast<int>(message.size()));
    EXPECT_EQ(copy->GetPayloadSummary(), owned->GetPayloadSummary());
    EXPECT_EQ(std::memcmp(before, copy->chosenLoad, sizeof before), 0) << "the request kept";
    EXPECT_NEAR(copy->guns.ammoMass, ammunition, 0.5f);
    EXPECT_NEAR(copy->StartAmmunitionMass(), ammunition, 0.5f);
    EXPECT_EQ(copy->paratrooperCount, 6);
}

// Between received states a copy's stick is smoothed every step: after four
// centred states two steps apart a full-roll state arrives, and the roll
// input slides from it toward the window's estimate (6 x neutral + newest +
// mean) / 8 = 0.15 by 0.3 x 0.02 a step. A plane flown here keeps its input.
TEST_F(PlaneReplicationTest, ACopysStickIsSmoothedBetweenStatesAndAnOwnedPlanesIsNot) {
    std::unique_ptr<PLANE> copy = Make(false, true);
    PLANE_STATE_RECORD r = ReadState(StateAt(VECTOR3{0, 0, 800}));
    // Changes the roll in the shared record and sends it whole, so the position and the other
    // fields stay the same from state to state.
    const auto receive = [&](float roll) {
        r.roll = roll;
        const BYTES bytes = WriteState(r);
        copy->ApplyNetState(bytes.data(), static_cast<int>(bytes.size()));
    };
    const auto step = [&] {
        // Allows the copy one network step for the Step that follows.
        copy->SetNetworkSteps(1);
        copy->Step();
    };
    for (int i = 0; i < 4; ++i) {
        receive(0.0f);
        step();
        step();
    }
    ASSERT_EQ(copy->flightState, 1);
    receive(1.0f);
    // The received value is taken in full at once; the smoothing starts with the next step.
    EXPECT_FLOAT_EQ(copy->rollInput, 1.0f);
    // Each step takes off 0.3 x 0.02 = 0.006: 1 - 0.006 = 0.994, then 0.988 and 0.982.
    for (const float expected : {0.994f, 0.988f, 0.982f}) {
        step();
        EXPECT_NEAR(copy->rollInput, expected, 1e-5f);
    }
    EXPECT_GT(copy->sampleInterval, 0);

    std::unique_ptr<PLANE> owned = Make(false, false);
    const VECTOR3 point{0, 0, 800}, heading{0, 1, 0};
    owned->PlaceForStart(false, &point, &heading);
    for (int i = 0; i < 5; ++i) {
        // Gives the owned plane the same kind of samples, four centred and one at full roll, so
        // the difference in behaviour does not come from an empty window.
        owned->PushRollSample(i == 4 ? 1.0f : 0.0f);
        owned->PushSampleTime();
        owned->Step();
    }
    const float held = owned->rollInput;
    owned->Step();
    EXPECT_FLOAT_EQ(owned->rollInput, held);
    // The interval stays 0 on a plane flown here although sample times were pushed, whereas the
    // copy's was above 0.
    EXPECT_EQ(owned->sampleInterval, 0);
}

}  // namespace
