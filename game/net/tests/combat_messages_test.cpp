// The server's combat and object messages: what reaches the game objects,
// in which order, and what is skipped for being short, negative or past
// the ground object table.

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "base/packed_positions.h"
#include "net/client/object_events.h"
#include "net/tests/arena_fixture.h"

namespace {

using namespace NET_TESTS;
using STRINGS = std::vector<std::string>;

// Feeds server messages to a client and reads back what reached the game objects as lines of text
// in hooks.combat.calls, so one comparison covers both the values and their order.
class CombatMessagesTest : public ArenaFixture {
protected:
    STRINGS& Calls() { return hooks.combat.calls; }
    // The client joined as client 900 with arena index 4.
    NET::VNET& Joined() {
        // Message 201 carries the arena index before the client number, each in four bytes.
        // Whatever the client sends on joining is thrown away, so a test's first TakeSent holds
        // only its own messages.
        NET::VNET& vnet = Arena();
        BYTES answer{201};
        AppendU32(answer, 4);
        AppendU32(answer, 900);
        Receive(answer);
        TakeSent();
        return vnet;
    }
    // Header of a hit group: target, shooter, then the number of entries that should follow. A
    // count higher than the entries appended makes a cut message.
    static BYTES Group(int first, int second, int count) {
        BYTES bytes;
        AppendU16(bytes, static_cast<std::uint32_t>(first));
        AppendU16(bytes, static_cast<std::uint32_t>(second));
        bytes.push_back(static_cast<std::uint8_t>(count));
        return bytes;
    }
    static void Append(BYTES& to, const BYTES& bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }
};

// The client a message came from reaches the hit and supply handlers while
// the message is dispatched: named by the transport or unnamed, and unnamed
// again once the message is done.
TEST_F(CombatMessagesTest, HitsAndSuppliesNameTheirSender) {
    NET::VNET& vnet = Arena();
    BYTES hits{28};
    Append(hits, Group(3, 9, 1));
    Append(hits, {1, 3, 2, 10, 0, 0, 0, 0, 0});
    const BYTES supplies{73, 6, 0, 1, 2, 3};
    // The list needs one pointer type for both elements. hits isn't const, so as_const makes its
    // address match that of supplies.
    for (const BYTES* message : {&std::as_const(hits), &supplies}) {
        vnet.Dispatch(message->data(), static_cast<int>(message->size()), 5);
        // The sender has to be cleared after each message, or the unnamed dispatch below would
        // still be credited to client 5.
        EXPECT_EQ(vnet.MessageSender(), -1);
        vnet.Dispatch(message->data(), static_cast<int>(message->size()));
    }
    EXPECT_EQ(Calls(),
              (STRINGS{"hit 3 by 9 from 5", "hit 3 by 9", "plane state 6 3 from 5", "plane state 6 3"}));
}

TEST_F(CombatMessagesTest, HitGroupsReachTheTargetsEntryByEntry) {
    BYTES message{28};
    Append(message, Group(3, 9, 2));
    // A, C, B, damage 300, the point 1 unit left, 2 up, 0.4 ahead.
    Append(message, {1, 3, 2, 0x2C, 0x01});
    // The arguments are y, x, z with 50, 100 and 25 steps to the unit: y 100 gives offset[1] 2.0,
    // x 200 gives offset[0] 2.0 and z 10 gives offset[2] 0.4.
    AppendU32(message, GAME::PackHitPoint(100, 200, 10));
    Append(message, {4, 6, 5, 7, 0});
    AppendU32(message, 0);
    Append(message, Group(8, 9, 0));       // a group without entries
    // 0xFFFF reads as -1. The group is skipped, but its 9 entry bytes must still be stepped over,
    // or the group for target 5 would be read from the wrong place.
    Append(message, Group(0xFFFF, 9, 1));  // a negative target
    Append(message, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    Append(message, Group(5, 9, 2));  // its second entry is cut
    // Nine bytes make the first entry whole, and the lone 2 is all there is of the second. The
    // whole entry still counts.
    Append(message, {1, 1, 1, 1, 0, 0, 0, 0, 0, 2});
    Receive(message);
    EXPECT_EQ(Calls(), (STRINGS{"hit 3 by 9", "hit 3 by 9", "hit 5 by 9"}));
    const COMBAT_MESSAGES::HIT& first = hooks.combat.hits[0];
    EXPECT_EQ(first.a, 1);
    EXPECT_EQ(first.b, 2);
    EXPECT_EQ(first.c, 3);
    EXPECT_FLOAT_EQ(first.damage, 300.0f);
    EXPECT_FLOAT_EQ(first.offset[0], 2.0f);
    EXPECT_FLOAT_EQ(first.offset[1], 2.0f);
    EXPECT_FLOAT_EQ(first.offset[2], 0.4f);
    EXPECT_FLOAT_EQ(hooks.combat.hits[1].offset[0], 0.0f);
}

// What the game client's own hit batch sends arrives unchanged.
TEST_F(CombatMessagesTest, TheHitBatchReadsBackAsItWasQueued) {
    NET::VNET& vnet = Arena();
    const float offset[3] = {-3.0f, 1.5f, 0.2f};
    vnet.Batches().QueueHitReport(12, 34, 7, 8, 9, 55.9f, offset);
    vnet.Batches().FlushHitReports();
    const std::vector<BYTES> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    Receive(sent[0]);
    ASSERT_EQ(Calls(), (STRINGS{"hit 12 by 34"}));
    const COMBAT_MESSAGES::HIT& hit = hooks.combat.hits[0];
    EXPECT_EQ(hit.a, 7);
    EXPECT_EQ(hit.b, 8);
    EXPECT_EQ(hit.c, 9);
    EXPECT_FLOAT_EQ(hit.damage, 55.0f);
    // The coarsest axis has 25 steps to the unit, or 0.04 each, so a tolerance of 0.05 allows for
    // the rounding of packing on all three.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(hit.offset[axis], offset[axis], 0.05f) << axis;
}

TEST_F(CombatMessagesTest, ShipHitsCarryTheirOffsetInWholeUnits) {
    BYTES message{75};
    Append(message, Group(6, 2, 1));
    message.push_back(3);
    AppendU16(message, 1000);
    // Unlike the packed point of message 28, these are three signed 16-bit numbers used as they
    // are: 0xFFF6 is -10.
    for (std::uint32_t value : {10u, 0xFFF6u, 0u}) AppendU16(message, value);
    message.push_back(4);  // a partial group header
    Receive(message);
    EXPECT_EQ(Calls(), (STRINGS{"ship hit 6 by 2 3 1000 10 -10 0"}));
}

TEST_F(CombatMessagesTest, GroundObjectStatesDestroyWithTheirAgeAndRepair) {
    hooks.combat.groundObjects = 10;
    BYTES message{30};
    // The top bit marks a destroyed object and the rest is its index, so 0x8005 is object 5. Only
    // then does an age word follow, counted in steps of 1024: 16 gives 16384. 0x0007 is a repair
    // and has no age. The last word would repair object 1, but it is never reached.
    for (std::uint32_t word : {0x8005u, 0x0010u, 0x0007u, 0x000Au, 0x0001u}) AppendU16(message, word);
    Receive(message);
    EXPECT_EQ(Calls(), (STRINGS{"ground destroyed 5 16384", "ground repaired 7 0"}))
        << "index 10 lies past the table and ends the message";
    Calls().clear();
    Receive(BYTES{30, 0x02, 0x80, 0x01});  // destroyed without its whole age
    // Message 72 is a single state without an age word, so its object is destroyed with age 0.
    Receive(BYTES{72, 0x03, 0x80});
    Receive(BYTES{72, 0x0A, 0x00});
    EXPECT_EQ(Calls(), (STRINGS{"ground destroyed 3 0"}));
}

// Each row: a message and what reaches the objects (nothing for short
// messages and negative numbers).
TEST_F(CombatMessagesTest, SingleObjectMessagesDecodeTheirFields) {
    struct CASE {
        BYTES message;
        STRINGS calls;
    };
    // Numbers are signed 16-bit with the low byte first, so 0xFF, 0xFF is -1. In message 29 the
    // second record has a negative victim and is passed over alone. In message 51 the first word
    // is split: 0x0C05 is unit 5 with 3 in the bits from the tenth up. In message 80 only group 0
    // removes objects, and an odd last byte is ignored.
    const CASE cases[] = {
        {{22, 0, 0, 4, 0, 9, 0}, {"destroyed 4 by 9"}},
        {{22, 0, 0, 4, 0, 0xFF, 0xFF}, {}},
        {{22, 0, 0, 4, 0, 9}, {}},
        {{29, 1, 0, 2, 0, 3, 4, 0x10, 0x27, 0xFF, 0xFF, 2, 0, 0, 0, 1, 0}, {"damaged 1 by 2 3 4 10000"}},
        {{51, 0x05, 0x0C, 0xFF, 0xFF, 7, 0, 0x05, 0x04, 2}, {"unit 5 -1 3 7"}},
        {{51, 1}, {}},
        {{55, 6, 0, 0, 1}, {"start 6 1"}},
        {{55, 6, 0, 0}, {}},
        {{73, 6, 0, 1, 2, 3}, {"plane state 6 3"}},
        {{80, 0, 1, 0, 2, 0, 3}, {"remove 1", "remove 2"}},
        {{80, 1, 1, 0, 2, 0}, {}},
        {{94, 2, 0, 7, 0, 8, 0}, {"renumber 2 7 8"}},
        {{94, 2, 0, 7, 0, 8}, {}},
    };
    for (const CASE& c : cases) {
        // Emptied for each row, so a row that expects no calls isn't judged by those of the row
        // before.
        Calls().clear();
        Receive(c.message);
        EXPECT_EQ(Calls(), c.calls) << "message " << int(c.message[0]) << " of " << c.message.size();
    }
}

TEST_F(CombatMessagesTest, StartSlotAnswersGoToTheQueuedPlanesInOrder) {
    NET::VNET& vnet = Arena();
    int first = 0;
    int second = 0;
    vnet.Batches().RequestStartSlot(&first, 1, 2, 3);
    vnet.Batches().RequestStartSlot(&second, 1, 2, -1);
    // Each record is three bytes with the slot last, and 255 becomes -1. Answers are matched to
    // planes by their place in the queue, so the third record finds no plane waiting and is
    // dropped.
    Receive(BYTES{93, 1, 2, 7, 1, 2, 255, 1, 2, 4});
    EXPECT_EQ(Calls(), (STRINGS{"slot 7", "slot -1"})) << "two planes take two of the three records";
    EXPECT_EQ(hooks.combat.slotPlanes, (std::vector<const void*>{&first, &second}));
}

TEST_F(CombatMessagesTest, ObjectEventRecordsDecodeByKind) {
    struct CASE {
        BYTES record;
        int length;
    };
    // The low four bits of the third byte are the kind and the high four the reason: 0x71 is kind
    // 1, reason 7. The result is the record's length, which depends on the kind; 0 means an
    // unknown kind or a cut record.
    const CASE cases[] = {
        {{5, 0, 0x71}, 3},          {{5, 0, 0x02, 9}, 4}, {{5, 0, 0x0C, 9}, 4},
        {{5, 0, 0x0E, 1, 2, 3}, 6}, {{5, 0, 0x06}, 0},    {{5, 0, 0x0F}, 0},
        {{5, 0, 0x0E, 1}, 0},       {{5, 0}, 0},          {{5, 0, 0x03, 0}, 0},
    };
    for (const CASE& c : cases) {
        NET::OBJECT_EVENT event;
        EXPECT_EQ(NET::DecodeObjectEvent(c.record.data(), static_cast<int>(c.record.size()), event), c.length)
            << "kind byte " << int(c.record.size() > 2 ? c.record[2] : -1);
    }
    // Kind 13: the killer and the further data.
    BYTES record{5, 0, 0x4D, 9, 0, 0xFF, 0xFF};
    AppendU32(record, 900);
    // Camp and cause share this byte: the camp in the top three bits, the cause in the low five.
    record.push_back(static_cast<std::uint8_t>(2 << 5 | 6));
    AppendU32(record, 0xABCD);
    NET::OBJECT_EVENT event;
    ASSERT_EQ(NET::DecodeObjectEvent(record.data(), static_cast<int>(record.size()), event), 16);
    EXPECT_EQ(event.object, 5);
    EXPECT_EQ(event.kind, 13);
    EXPECT_EQ(event.reason, 4);
    EXPECT_EQ(event.killer.object, 9);
    EXPECT_EQ(event.killer.playerIndex, -1);
    EXPECT_EQ(event.killer.clientId, 900u);
    EXPECT_EQ(event.killer.cause, 6);
    EXPECT_EQ(event.killer.camp, 2);
    EXPECT_EQ(event.data, 0xABCDu);
    // Byte 11 is the shared camp and cause byte, after 3 bytes of head, 4 of numbers and 4 of
    // client number. The event is reused, so decoding has to overwrite the earlier cause 6.
    record[11] = 31;
    NET::DecodeObjectEvent(record.data(), static_cast<int>(record.size()), event);
    EXPECT_EQ(event.killer.cause, -1) << "cause 31 is none";
}

// A loss the player caused asks for the own statistics; one by others, of
// kind 1, without a cause or of an unknown object does not.
TEST_F(CombatMessagesTest, ALossThePlayerCausedRefreshesTheStatistics) {
    Joined();
    hooks.combat.playerClientId = 900;
    hooks.combat.missingObject = 6;
    // Builds a whole loss with reason 4, killer object 9 and player index 4. The last byte is the
    // cause alone, which leaves the camp at 0.
    auto loss = [](int object, int kind, std::uint32_t killerClient, int cause) {
        BYTES message{33};
        AppendU16(message, static_cast<std::uint32_t>(object));
        message.push_back(static_cast<std::uint8_t>(4 << 4 | kind));
        Append(message, {9, 0, 4, 0});
        AppendU32(message, killerClient);
        message.push_back(static_cast<std::uint8_t>(cause));
        return message;
    };
    Receive(loss(5, 3, 900, 2));
    // The request carries the client's own number in four bytes, 900 being 0x0384, and then its
    // arena index 4 in two.
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{25, 0x84, 0x03, 0, 0, 4, 0}}));
    // One condition is broken in each: another client's number, no cause, an object that isn't
    // there.
    for (const BYTES& message : {loss(5, 3, 901, 2), loss(5, 3, 900, 31), loss(6, 3, 900, 2)})
        Receive(message);
    Receive(BYTES{33, 5, 0, 0x11});
    Receive(BYTES{33, 5, 0, 0x03, 9});  // cut
    EXPECT_TRUE(TakeSent().empty());
    // Six messages were received and only the cut one is missing here: losses that ask for no
    // statistics are still handed on.
    EXPECT_EQ(hooks.combat.lost.size(), 5u);
}

TEST_F(CombatMessagesTest, ScoredGroundObjectsLogTheirLinesAndStoreTheScore) {
    NET::VNET& vnet = Joined();
    hooks.combat.playerPlane = true;
    hooks.combat.playerClientId = 900;
    hooks.combat.groundObjects = 10;
    hooks.combat.scoreWord = 11;
    hooks.combat.collapsingObject = 3;
    hooks.combat.missingObject = 4;
    BYTES message{36};
    // A record is 7 bytes: index, camp, and the score as the bits of a float.
    auto record = [&message](int index, int camp, float score) {
        AppendU16(message, static_cast<std::uint32_t>(index));
        message.push_back(static_cast<std::uint8_t>(camp));
        AppendU32(message, std::bit_cast<std::uint32_t>(score));
    };
    record(2, 1, 25.0f);
    record(7, 255, 0.0f);
    record(3, 1, 5.0f);   // collapses: no line
    record(4, 1, 5.0f);   // not there
    record(10, 1, 5.0f);  // past the table
    // A single byte left over can't start a record and is ignored.
    message.push_back(1);
    Receive(message);
    // Several records were scored, but the statistics are asked for once for the whole message.
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{25, 0x84, 0x03, 0, 0, 4, 0}}));
    // Burning comes before the checks for a log line, so objects 3 and 4 are in this list and
    // missing from the next. Object 10 lies past the table and is in neither.
    EXPECT_EQ(Calls(), (STRINGS{"ground burned 2", "ground burned 7", "ground burned 3", "ground burned 4"}));
    // Camp 1 gives number 129 with a camp and object name; camp 255 gives 203 with an empty name.
    // The scores are shown once, after the last record.
    EXPECT_EQ(hooks.screens.calls, (STRINGS{"log 129 Camp1|Hangar 32", "score 129 Camp1|Hangar 978",
                                            "log 203  32", "score 203  978", "show scores 0"}));
    const NET::GAMER_CLIENT* own = vnet.OwnGamerClient();
    ASSERT_NE(own, nullptr);
    // The statistics are stored as integers, so the score is compared by its float bits. Its place
    // is the scoreWord set above.
    EXPECT_EQ(own->statistics[11], std::bit_cast<std::int32_t>(25.0f));
    EXPECT_EQ(own->statistics[20], 1);
}

TEST_F(CombatMessagesTest, ScoresNeedAPlaneAndGroundObjects) {
    Joined();
    hooks.combat.playerClientId = 900;
    hooks.combat.groundObjects = 10;
    BYTES message{36, 2, 0, 1, 0, 0, 0, 0};
    // The table has room for object 2 but there is no plane; the second try has the plane but an
    // empty table. Each lack alone must stop the message.
    Receive(message);
    hooks.combat.playerPlane = true;
    hooks.combat.groundObjects = 0;
    Receive(message);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CombatMessagesTest, AConfirmedKillAsksForTheStatistics) {
    Joined();
    Receive(BYTES{76, 0, 0, 5, 0});
    // The message is dropped before the kill is handed on, unlike the one for a missing object
    // below, which is handed on but asks for nothing.
    EXPECT_TRUE(Calls().empty()) << "a plane without a client record";
    hooks.combat.playerClientId = 900;
    hooks.combat.missingObject = 6;
    Receive(BYTES{76, 0, 0, 6, 0});
    EXPECT_TRUE(TakeSent().empty());
    Receive(BYTES{76, 0, 0, 5, 0});
    EXPECT_EQ(Calls(), (STRINGS{"kill 6", "kill 5"}));
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{25, 0x84, 0x03, 0, 0, 4, 0}}));
}

// The other clients' objects leave when not updated for 25 s (looked at
// every 5 s) or, with a position, when beyond the information range; the
// client's own objects stay.
TEST_F(CombatMessagesTest, StaleRemoteObjectsAreDroppedByAgeOrDistance) {
    NET::VNET& vnet = Joined();
    // The last argument tells whose object it is: 20 and 21 belong to client 1, while 22 carries
    // 4, the arena index given by Joined, and so is this client's own.
    Dispatch(Message(2, {ClientRecord(1), CreationRecord(5, 20, 10, 0, 0, 1),
                         CreationRecord(5, 21, 20, 0, 0, 1), CreationRecord(5, 22, 30, 0, 0, 4)}));
    // The message only queues the objects. They exist once the queue has been worked through, so
    // the checks below depend on this loop.
    while (vnet.CreateQueue().CreateNext()) {
    }
    ASSERT_NE(vnet.GetObject(22), nullptr);
    hooks.combat.farObject = 21;
    const float position[3] = {0, 0, 0};
    // At this time no object is old, so 21 can only go because of its distance.
    vnet.DropStaleRemoteObjects(position);
    EXPECT_EQ(Calls(), (STRINGS{"stale 21"}));
    Calls().clear();
    clocks.frameTime = 20000;
    vnet.DropStaleRemoteObjects(nullptr);
    // Only 4999 ms after the look at 20000, so the objects aren't looked at.
    clocks.frameTime = 24999;
    vnet.DropStaleRemoteObjects(nullptr);
    EXPECT_TRUE(Calls().empty()) << "updated recently, then not yet due";
    // 6000 ms after the last look and 25000 ms after the objects were made, so both limits are
    // passed.
    clocks.frameTime = 26000;
    vnet.DropStaleRemoteObjects(nullptr);
    EXPECT_EQ(Calls(), (STRINGS{"stale 20", "stale 21"})) << "made at 1000";
}

// A copy's age counts from its making, then from each state it hears
// (coordinates or a type-12 record); this client's own registered object
// never hears from the server and never goes.
TEST_F(CombatMessagesTest, ACopysAgeCountsFromItsMakingAndEachStateItHears) {
    NET::VNET& vnet = Joined();
    const BYTES state(10, 0);
    NET_TESTING::RECORDING_OBJECT own(5);
    vnet.RegisterObject(&own, state.data());
    // The server's answer gives the registered object its number, 30. From here on it hears
    // nothing more, which makes it the oldest object in each check below.
    Dispatch(BYTES{5, 30, 0, 0, 0});
    ASSERT_EQ(vnet.GetObject(30), &own);
    clocks.frameTime = 40000;
    Dispatch(Message(2, {ClientRecord(1), CreationRecord(5, 20, 10, 0, 0, 1),
                         CreationRecord(5, 21, 20, 0, 0, 1), CreationRecord(5, 22, 30, 0, 0, 1)}));
    while (vnet.CreateQueue().CreateNext()) {
    }
    // The copies were made at 40000 and have age 0, while object 30 was registered before the
    // clock moved and still isn't named.
    vnet.DropStaleRemoteObjects(nullptr);
    EXPECT_TRUE(Calls().empty()) << "just made";
    clocks.frameTime = 60000;
    BYTES coordinates{7};
    AppendU16(coordinates, clocks.tick);
    AppendU16(coordinates, 20);
    // Filled up to the full state length of type 5, so the coordinates aren't taken as cut short.
    coordinates.resize(coordinates.size() + static_cast<std::size_t>(NET::kFrameStateLength[5]), 0);
    Dispatch(coordinates);
    // Objects 20 and 21 each hear a state at 60000, by different messages; 22 hears nothing and
    // keeps its age from 40000.
    Dispatch(BYTES{12, 3, 21, 0, 1, 2});
    clocks.frameTime = 64999;
    vnet.DropStaleRemoteObjects(nullptr);
    EXPECT_TRUE(Calls().empty()) << "not yet more than 24999 ms old";
    // At least 5000 ms after the look at 64999, so a new one is due. Object 22 is now 30001 ms
    // old, 20 and 21 only 10001.
    clocks.frameTime = 70001;
    vnet.DropStaleRemoteObjects(nullptr);
    EXPECT_EQ(Calls(), (STRINGS{"stale 22"}));
    Calls().clear();
    clocks.frameTime = 90000;
    vnet.DropStaleRemoteObjects(nullptr);
    EXPECT_EQ(Calls(), (STRINGS{"stale 20", "stale 21", "stale 22"})) << "the fake keeps them";
}

}  // namespace
