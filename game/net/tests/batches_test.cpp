// The batched traffic: grouping and merging, flushing when full, by key and
// by time, and what a lost connection does to a flush.

#include <gtest/gtest.h>

#include <cmath>

#include "base/events/game_clock.h"
#include "base/events/named_events.h"
#include "base/packed_positions.h"
#include "net/client/message_bytes.h"
#include "net/tests/arena_fixture.h"

namespace {

using namespace NET_TESTS;

// Milliseconds returned by the system clock the fixture installs. It stands outside the class
// because the clock's lambda captures nothing.
std::uint32_t g_now = 0;

// Runs the batches against two clocks: the fixture's clocks, which the timed flushes follow, and
// the system clock below, which limits the mission group requests.
class BatchesTest : public ArenaFixture {
protected:
    void SetUp() override {
        ArenaFixture::SetUp();
        // Set anew for each test, so steps made by an earlier test don't carry over.
        g_now = 100000;
        GAME::GAME_TIME::SetSystemClock([]() -> std::uint32_t { return g_now; }, nullptr);
    }
    void TearDown() override {
        // The system clock is static and outlives the test, so the lambda is taken out again here.
        GAME::GAME_TIME::SetSystemClock(nullptr, nullptr);
        ArenaFixture::TearDown();
    }
    // The first call builds the client; later calls return the same one and ignore aiHost until
    // client is reset.
    NET::GAME_BATCHES& Batches(bool aiHost = false) { return Arena(aiHost).Batches(); }
};

TEST_F(BatchesTest, HitsOfOnePairWithinTheIntervalShareOneGroup) {
    NET::GAME_BATCHES& batches = Batches();
    clocks.frameTime = 5000;
    // Flushing the empty batch at 5000 sends nothing but sets the start of the interval, which
    // makes the batch due at 5500.
    batches.FlushHitReports();  // the interval starts
    const float offset[3] = {1.0f, 2.0f, -1.0f};
    batches.QueueHitReport(10, 20, 1, 2, 3, 40.7f, offset);
    clocks.frameTime = 5200;
    batches.QueueHitReport(10, 20, 4, 5, 6, 70000.0f, nullptr);
    batches.FlushTimedBatches();
    EXPECT_TRUE(TakeSent().empty()) << "not due before 500 ms";
    clocks.frameTime = 5500;
    batches.FlushTimedBatches();
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    const BYTES& message = sent[0];
    ASSERT_EQ(message.size(), 1u + 5u + 18u);
    // One group: target 10, shooter 20, count 2, then two entries of 9 bytes. The second and third
    // values change places, so 1, 2, 3 is written as 1, 3, 2. Damage 40.7 becomes 40 and 70000 is
    // held at 0xFFFF. Bytes 11 to 14 are compared with themselves here, since the packed point is
    // checked below.
    EXPECT_EQ(message,
              (BYTES{28,          10,          0,           20, 0, 2, 1,    3,    2, 40, 0, message[11],
                     message[12], message[13], message[14], 4,  6, 5, 0xFF, 0xFF, 0, 0,  0, 0}));
    int y = 0;
    int x = 0;
    int z = 0;
    // The axes have different scales: offset 1 times 100 gives x 100, offset 2 times 50 gives y
    // 100, and offset -1 times 25 gives z -25.
    GAME::UnpackHitPoint(NET::U32(message.data() + 11), &y, &x, &z);
    EXPECT_EQ(y, 100);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(z, -25);
    // Another pair starts a new group.
    batches.QueueHitReport(10, 20, 0, 0, 0, 1, nullptr);
    batches.QueueHitReport(11, 20, 0, 0, 0, 1, nullptr);
    batches.FlushHitReports();
    // Sharing the shooter isn't enough to share a group: two headers of 5 bytes and two entries of
    // 9 make 29 bytes with the code.
    EXPECT_EQ(TakeSent()[0].size(), 1u + 2 * (5u + 9u));
}

// The damage batch's flush time restarts from the game time when the
// network clock changes, not from the time before the change.
TEST_F(BatchesTest, NetworkSyncTimeRestartsTheDamageBatchsFlushTime) {
    NET::GAME_BATCHES& batches = Batches();
    batches.QueueDamageRecord(1, 2, 3, 4, 5.0f);
    TakeSent();
    // The time must be set before the event is dispatched, because the new flush time is counted
    // from it: 50000 + 500 makes the batch due at 50500 and not at 50499.
    clocks.now = 50000;
    GAME::EVENTS::Dispatch("NetworkSyncTime", 0);
    clocks.frameTime = 50499;
    batches.FlushTimedBatches();
    EXPECT_TRUE(TakeSent().empty());
    clocks.frameTime = 50500;
    batches.FlushTimedBatches();
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 29);
}

// Damage records go out whole after the code: [victim][shooter][a][b]
// [amount], the amount truncated and held within its 16 bits.
TEST_F(BatchesTest, DamageRecordsKeepEveryByteAfterTheCode) {
    NET::GAME_BATCHES& batches = Batches();
    // The first victim, 0x0120, shows the low byte going first, and 10.9 is cut to 10. In the next
    // records 70000 is held at 65535 and -5 at 0. Three records of 8 bytes follow the code, 25
    // bytes in all.
    batches.QueueDamageRecord(0x0120, 9, 7, 31, 10.9f);
    batches.QueueDamageRecord(20, 9, 1, 2, 70000.0f);
    batches.QueueDamageRecord(21, 9, 1, 2, -5.0f);
    batches.FlushAllBatches();
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (BYTES{29, 0x20, 1,    9,    0,  7, 31, 10, 0, 20, 0, 9, 0,
                              1,  2,    0xFF, 0xFF, 21, 0, 9,  0,  1, 2,  0, 0}));
}

TEST_F(BatchesTest, AFullHitBatchIsSentBeforeTheEntryThatWouldNotFit) {
    NET::GAME_BATCHES& batches = Batches();
    // Each target differs, so each hit needs a group of 14 bytes. The 200 groups take 2800 bytes,
    // more than one message may hold, so some must leave without a flush call.
    for (int i = 0; i < 200; ++i) batches.QueueHitReport(i, 1, 0, 0, 0, 1, nullptr);
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_FALSE(sent.empty());
    for (const BYTES& message : sent) EXPECT_LE(message.size(), 1452u);
}

// Ground-object damage: summed per key while the sum fits 16 bits, into
// the current record or the first with room; else a new record.
TEST_F(BatchesTest, MergedDamageStartsANewRecordPastSixteenBits) {
    NET::GAME_BATCHES& batches = Batches();
    batches.QueueGroundObjectDamage(3, 7, 60000);
    batches.QueueGroundObjectDamage(3, 7, 5000);  // 65000: merged
    batches.QueueGroundObjectDamage(3, 7, 1000);  // past 65535: a new record, now current
    batches.QueueGroundObjectDamage(4, 7, 10);    // another key
    // The current record belongs to key 4, 7 by now, so the search goes back to the first record
    // of 3, 7, where 65000 + 500 still fits.
    batches.QueueGroundObjectDamage(3, 7, 500);   // the first record of the key with room
    batches.FlushObjectAmounts();
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    // 65000 + 500 = 65500 (0xFFDC) lands in the first record.
    EXPECT_EQ(sent[0], (BYTES{31, 3, 0, 7, 0, 0xDC, 0xFF, 3, 0, 7, 0, 0xE8, 0x03, 4, 0, 7, 0, 10, 0}));
}

// Nothing is flushed here, so only messages that left because they were full are counted and the
// remainders stay queued.
TEST_F(BatchesTest, AmountBatchesAreSentWhenFullInsteadOfOverflowing) {
    NET::GAME_BATCHES& batches = Batches();
    for (int i = 0; i < 1000; ++i) {
        batches.QueueGroundObjectDamage(i, 1, 1);
        batches.QueueUnitDamage(i, 1, 1);
    }
    for (int i = 0; i < 3000; ++i) batches.QueueGroupValue(0, i);
    std::vector<BYTES> sent = TakeSent();
    int amounts = 0;
    int groups = 0;
    for (const BYTES& message : sent) {
        // TakeSent has joined the fragments, so these limits hold for whole messages. A record of
        // 6 bytes makes 1 + 242 * 6 = 1453 bytes, while group values take 2 bytes each after a
        // header of 2.
        EXPECT_LE(message.size(), message[0] == 80 ? 2052u : 1456u);
        amounts += message[0] == 31 || message[0] == 51;
        groups += message[0] == 80;
    }
    // 1000 records fill four messages of 242 and leave 32 waiting; with two kinds that makes 8.
    EXPECT_EQ(amounts, 8);  // 242 records a message, both kinds
    EXPECT_EQ(groups, 2);
}

TEST_F(BatchesTest, StartSlotsLeaveAtOnceOrAtAHundredForTheAiHost) {
    struct CASE {
        bool aiHost;
        std::size_t messages;
        std::size_t lastSize;
    };
    // A client that isn't the host sends each record alone, 1 + 3 bytes, a hundred times. The host
    // gathers a hundred into one message of 1 + 100 * 3 = 301 bytes.
    for (const CASE& c : {CASE{false, 100, 4}, CASE{true, 1, 301}}) {
        // Without the reset the second case would get the first case's client, and its aiHost
        // would have no effect.
        client.reset();
        NET::GAME_BATCHES& batches = Batches(c.aiHost);
        int plane = 0;
        for (int i = 0; i < 100; ++i) batches.QueueCode23Record(&plane, 2, 1);
        const std::vector<BYTES> sent = TakeSent();
        ASSERT_EQ(sent.size(), c.messages) << c.aiHost;
        EXPECT_EQ(sent.back().size(), c.lastSize);
        EXPECT_EQ(sent.back()[0], 23);
        // The call gives the record two values; its third byte is then 255.
        EXPECT_EQ(sent.back()[3], 255);
    }
}

TEST_F(BatchesTest, FlushAfterTheConnectionIsLostOnlyEmptiesTheBatch) {
    NET::VNET& vnet = Arena();
    const float position[3] = {100, 200, 0};
    vnet.Batches().QueueCargoPoint(position, 1, 2, 3);
    // The point is queued before the loss, so the flush that follows has something to drop.
    vnet.OnConnectionLost(1, nullptr, 0);
    vnet.Batches().FlushCargoPoints();
    EXPECT_TRUE(TakeSent().empty());
    // Nothing left to send later either.
    clocks.frameTime += 10000;
    vnet.Batches().FlushTimedBatches();
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(BatchesTest, SpentCargoOfAnotherCampSendsThePendingCountFirst) {
    NET::GAME_BATCHES& batches = Batches();
    batches.QueueCargoSpent(1);
    // The batch holds one camp at a time: the pending count of camp 1 leaves as code, camp, count
    // before camp 2 starts its own.
    batches.QueueCargoSpent(2);
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{115, 1, 1}}));
    batches.QueueCargoSpent(2);
    clocks.frameTime += 750;
    batches.FlushTimedBatches();
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{115, 2, 2}}));
    // After a flush the batch belongs to camp 255, meaning none, so another flush has nothing to
    // send.
    batches.FlushCargoSpent();
    EXPECT_TRUE(TakeSent().empty()) << "camp 255: nothing";
}

TEST_F(BatchesTest, TheMissionsEndSendsEveryQueuedCombatAndCargoBatch) {
    NET::GAME_BATCHES& batches = Batches();
    const float position[3] = {100, 200, 0};
    batches.QueueHitReport(10, 20, 0, 0, 0, 1, nullptr);
    batches.QueueDamageRecord(1, 2, 3, 4, 5.0f);
    batches.QueueGroundObjectDamage(3, 7, 10);
    batches.QueueUnitDamage(3, 8, 10);
    batches.QueueShipHit(3, 9, 1, 2.0f, nullptr);
    batches.QueueCargoPoint(position, 1, 2, 3);
    batches.QueueLegionPoint(position, 4);
    batches.QueueCargoSpent(1);
    batches.QueueSceneObject(5, 6, 7);
    EXPECT_TRUE(TakeSent().empty()) << "nothing is due yet";
    // The mission's end: the combat batches, then the cargo batches.
    batches.FlushAllBatches();
    // Must follow the flush above to give the order checked below: 28 to 75 are the combat
    // batches, 105, 112 and 115 the cargo batches.
    batches.ClearInGameState();
    std::vector<int> codes;
    for (const BYTES& message : TakeSent()) codes.push_back(message[0]);
    EXPECT_EQ(codes, (std::vector<int>{28, 29, 31, 51, 75, 105, 112, 115}));
    // Scene objects are not part of the mission's end; they wait for their time.
    clocks.frameTime += 10000;
    batches.FlushTimedBatches();
    codes.clear();
    for (const BYTES& message : TakeSent()) codes.push_back(message[0]);
    EXPECT_EQ(codes, (std::vector<int>{117}));
}

TEST_F(BatchesTest, MissionGroupsAreAskedForAtMostEveryThirtySeconds) {
    NET::GAME_BATCHES& batches = Batches();
    batches.RequestMissionGroups(false);
    g_now += 29999;
    batches.RequestMissionGroups(false);
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{26}}));
    // Passing true asks at once although only 29999 ms have gone by, which gives the first of the
    // two messages below.
    batches.RequestMissionGroups(true);
    g_now += 30000;
    batches.RequestMissionGroups(false);
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{26}, {26}}));
}

// The packed groups leave as message 26 and come back to the map's list
// as the server's message would bring them.
TEST_F(BatchesTest, PackedMissionGroupsAreSentAndBecomeTheMapsList) {
    NET::GAME_BATCHES& batches = Batches();
    NET::GAME_BATCHES::MISSION_GROUP_RECORD group;
    group.members = 7;
    group.kind = 4;
    group.subKind = 2;
    group.values[0] = 5;
    // 9 is binary 1001; its low three bits leave 1, the last term of the packed word below.
    group.values[1] = 9;  // only three bits are kept
    group.type = 12;
    group.second = 3;
    group.points[0][0] = 2048.0f;
    group.points[0][1] = -10.24f;
    group.points[1][0] = 0.0f;
    group.points[1][1] = 30.0f;
    group.number = 0x1234;
    batches.PackMissionGroup(group);
    // The same record is changed and packed again, so its values have to be taken at the call: the
    // first group must still read back with 7 members' size.
    group.members = 30;
    batches.PackMissionGroup(group);
    batches.FlushMissionGroups();
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 29u);
    // The top four bits hold the size code, followed by four fields of three bits. 7 members give
    // code 3, which reads back as size class 6.
    EXPECT_EQ(NET::U16(sent[0].data() + 1), 3 << 12 | 4 << 9 | 2 << 6 | 5 << 3 | 1);
    // A group takes 14 bytes, so the second starts at 1 + 14 = 15. Code 15 reads back as size
    // class -1.
    EXPECT_EQ(NET::U16(sent[0].data() + 15) >> 12, 15) << "30 members or more";
    ASSERT_EQ(hooks.world.groups.size(), 2u);
    const WORLD_MESSAGES::MISSION_GROUP& back = hooks.world.groups[0];
    EXPECT_EQ(back.sizeClass, 6);
    EXPECT_EQ(back.type, 12);
    EXPECT_EQ(back.second, 3);
    EXPECT_FLOAT_EQ(back.points[0][0], 2048.0f);
    EXPECT_FLOAT_EQ(back.points[0][1], -10.24f);
    // 30 / 10.24 is about 2.9 and is cut to 2 whole units, hence 20.48; 2048 is exactly 200 units
    // and comes back unchanged.
    EXPECT_FLOAT_EQ(back.points[1][1], 20.48f) << "units of 10.24";
    EXPECT_EQ(back.group, 0x1234);
    EXPECT_EQ(hooks.world.groups[1].sizeClass, -1);
    // Nothing packed: nothing sent and the map's list emptied.
    batches.FlushMissionGroups();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(hooks.world.groups.empty());
}

TEST_F(BatchesTest, MissionGroupsPastThreeHundredWaitForTheNextFlush) {
    NET::GAME_BATCHES& batches = Batches();
    NET::GAME_BATCHES::MISSION_GROUP_RECORD group;
    for (int i = 0; i < 301; ++i) {
        group.number = i;
        batches.PackMissionGroup(group);
    }
    batches.FlushMissionGroups();
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size(), 1u + 300u * 14u);
    // Numbers 0 to 299 fill the message, so the group numbered 300 is the one left waiting.
    EXPECT_EQ(hooks.world.groups.back().group, 299);
}

TEST_F(BatchesTest, GroupValuesOfAnotherGroupSendTheBatchFirst) {
    NET::GAME_BATCHES& batches = Batches();
    batches.QueueGroupValue(0, 5);
    batches.QueueGroupValue(0, 6);
    batches.QueueGroupValue(1, 7);
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{80, 0, 5, 0, 6, 0}}));
    // The clock hasn't moved, yet the batch leaves: this flush needs no further waiting time for
    // group values.
    batches.FlushTimedBatches();
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{80, 1, 7, 0}}));
}

TEST_F(BatchesTest, SceneRequestsCarryTheirHeaders) {
    NET::VNET& vnet = Arena();
    vnet.Batches().FlushCode71(5, 6);
    EXPECT_TRUE(TakeSent().empty()) << "nothing when empty";
    vnet.Batches().QueueCode71Value(300);
    // The first argument goes out as four bytes and the second as two, low byte first, then each
    // queued value as two: 300 is 0x2C, 0x01.
    vnet.Batches().FlushCode71(0x01020304, 6);
    vnet.Batches().SendCode32(2, 50000.0f, 0xFF);
    vnet.Batches().SendCode32(2, -5.0f, 1);
    // NaN compares false with everything, so a test for less than 0 alone would let it through.
    vnet.Batches().SendCode32(2, std::nanf(""), 1);
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0], (BYTES{71, 4, 3, 2, 1, 6, 0, 0x2C, 0x01}));
    // The chat distance as given (50000: 0x47435000), three option bits;
    // a negative or not finite one is 0.
    EXPECT_EQ(sent[1], (BYTES{32, 2, 0x00, 0x50, 0x43, 0x47, 7}));
    EXPECT_EQ(sent[2], (BYTES{32, 2, 0, 0, 0, 0, 1}));
    EXPECT_EQ(sent[3], (BYTES{32, 2, 0, 0, 0, 0, 1}));
}

}  // namespace
