// Replicated objects and clients: registration and confirmation, creation
// by distance, deletions both ways, the per-frame tick update and the state
// packer.

#include <gtest/gtest.h>

#include <cmath>

#include "base/packed_positions.h"
#include "net/tests/net_fixture.h"

namespace {

using namespace NET_TESTS;
using NET_TESTING::RECORDING_OBJECT;
using ObjectsTest = NetFixture;

// A type-5 message holds the object number at 1 and the registration number at 3. A negative
// object number is a refusal and travels as its 16-bit pattern: -5 becomes FB FF.
BYTES Confirmation(int number, int registration) {
    BYTES message{5, 0, 0, 0, 0};
    PutU16(message, 1, static_cast<std::uint32_t>(static_cast<std::uint16_t>(number)));
    PutU16(message, 3, static_cast<std::uint32_t>(registration));
    return message;
}

// The deletion message header: two zero scores.
BYTES Deletion(const std::vector<BYTES>& entries) {
    // Entries start at offset 9. One with a plain number names an object and goes on with an event
    // record; one with the top bit of the number set, such as 4, 0x80, names a client.
    BYTES message{3, 0, 0, 0, 0, 0, 0, 0, 0};
    for (const BYTES& entry : entries) message.insert(message.end(), entry.begin(), entry.end());
    return message;
}

// Registrations are numbered from 0 in the order they are made, and an answer is matched by that
// number rather than by the object. The three made here are therefore 0, 1 and 2.
TEST_F(ObjectsTest, RegistrationIsConfirmedRefusedOrAnsweredWithADelete) {
    NET::VNET& client = Client();
    client.AddClient(new NET::GAMER_CLIENT(3));
    std::vector<std::string> log;
    auto confirmed = std::make_unique<RECORDING_OBJECT>(5, &log);
    auto refused = std::make_unique<RECORDING_OBJECT>(5, &log);
    const BYTES state(10, 0xAB);
    client.RegisterObject(confirmed.get(), state.data());
    client.RegisterObject(refused.get(), state.data());
    client.Packer().Flush();
    // Two type-4 entries: registration number, full state, two reserved bytes.
    ASSERT_EQ(library.sent.size(), 1u);
    EXPECT_EQ(library.sent[0].bytes.size(), 1u + 2 * 14);
    EXPECT_EQ(library.sent[0].bytes[0], 4);
    // Offset 15 is the type byte plus one whole entry of 14 bytes, so it is the low byte of the
    // second entry's number.
    EXPECT_EQ(library.sent[0].bytes[15], 1);  // the second registration number

    Dispatch(Confirmation(17, 0));
    Dispatch(Confirmation(-5, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"confirmed 17", "refused -5"}));
    EXPECT_EQ(client.Object(17), confirmed.get());
    EXPECT_EQ(confirmed->Owner(), client.LocalClient());
    EXPECT_EQ(client.PendingRegistrations(), 0u);
    // A refused object is no longer the session's: its end outlives the session safely.
    EXPECT_EQ(refused->Session(), nullptr);

    // A registration its object's end removed: the server is told to drop it.
    auto gone = std::make_unique<RECORDING_OBJECT>(5);
    client.RegisterObject(gone.get(), state.data());
    // The object ends before its answer comes, yet its registration number 2 stays used. The
    // confirmation then finds no object to give number 40 to.
    gone.reset();
    library.sent.clear();
    Dispatch(Confirmation(40, 2));
    // This deletion goes out at once: no packer flush stands between the confirmation and the
    // check, unlike the report of an object's end further down.
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{3, 40, 0}}));

    // The confirmed object's end is reported with its number.
    client.Packer().Flush();
    // Whatever the packer still held has just been flushed and is dropped here, so that the next
    // check sees the deletion of 17 alone.
    library.sent.clear();
    confirmed.reset();
    client.Packer().Flush();
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{3, 17, 0}}));
    EXPECT_EQ(client.Object(17), nullptr);
}

TEST_F(ObjectsTest, ConfirmationsOutsideTheObjectTableAreDroppedNotStored) {
    NET::VNET& client = Client();
    std::vector<std::string> log;
    RECORDING_OBJECT object(5, &log);
    const BYTES state(10, 0);
    client.RegisterObject(&object, state.data());
    // Object numbers end at kMaxObjects - 1, so this is the smallest one too large. The session
    // treats it as a refusal and passes on -1, not the number received, so the object is still
    // told that its registration is over.
    Dispatch(Confirmation(NET::PROTO_SESSION::kMaxObjects, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"refused -1"}));
    EXPECT_EQ(object.Number(), -1);
}

// Distance is measured when a creation falls due, not when the record arrives. From the origin
// object 12 is nearest, at 1000; from (3000, 0, 0) the distances of 10, 11 and 12 are 0, 1000 and
// 2000, so 10 is made first and 11 next.
TEST_F(ObjectsTest, TheNearestQueuedObjectIsCreatedFirstAtEachInterval) {
    NET::VNET& client = Client();
    client.SetLocalPosition(0, 0, 0);
    Dispatch(
        Message(2, {CreationRecord(5, 10, 3000), CreationRecord(5, 11, 2000), CreationRecord(5, 12, 1000)}));
    EXPECT_EQ(client.CreateQueue().Count(), 3u);
    // Receiving a record only queues it; no maker is called until a frame is flushed.
    EXPECT_TRUE(hooks.makers.made.empty());
    // The player moves: the far one is nearest when the interval comes.
    client.SetLocalPosition(3000, 0, 0);
    clocks.frameTime = 2000;
    client.FlushFrame();
    EXPECT_EQ(hooks.makers.made, (std::vector<int>{10}));
    // The next creation is due 333 after the last one, at 2000 + 333 = 2333. At 2332 the flush
    // must still make nothing.
    clocks.frameTime = 2332;
    client.FlushFrame();
    EXPECT_EQ(hooks.makers.made.size(), 1u);
    clocks.frameTime = 2333;
    client.FlushFrame();
    EXPECT_EQ(hooks.makers.made, (std::vector<int>{10, 11}));
    // Each creation is acknowledged with a type-6 entry.
    client.Packer().Flush();
    // Acknowledgements are gathered from all type-6 messages, so the check holds whether the
    // packer sends them in one message or several.
    BYTES acknowledged;
    for (const BYTES& sent : Sent())
        if (sent[0] == 6)
            acknowledged.insert(acknowledged.end(), sent.begin() + 1, sent.end());
    EXPECT_EQ(acknowledged, (BYTES{10, 0, 11, 0}));
    ASSERT_NE(client.Object(11), nullptr);
    EXPECT_TRUE(client.Object(11)->Remote());
    EXPECT_STREQ(client.ObjectName(11), "Object");
}

TEST_F(ObjectsTest, AnObjectDeletedBeforeItsTurnIsNeverCreatedAndNothingIsSentForIt) {
    NET::VNET& client = Client();
    Dispatch(Message(2, {CreationRecord(5, 10, 100)}));
    BYTES entry{10, 0, 1};  // object 10, event record of kind 1: 3 bytes
    // The deletion takes the record out of the queue. As the object was never made, there is
    // neither a creation to acknowledge nor an end to report, which is why the library must stay
    // without any send.
    Dispatch(Deletion({entry}));
    EXPECT_EQ(client.CreateQueue().Count(), 0u);
    client.FlushFrame();
    client.Packer().Flush();
    EXPECT_TRUE(hooks.makers.made.empty());
    EXPECT_TRUE(library.sent.empty());
}

TEST_F(ObjectsTest, DeletionsAreSkippedByTheirLengthAndClientsTakeTheirObjects) {
    NET::VNET& client = Client();
    Dispatch(Message(2, {ClientRecord(1), ClientRecord(4, "Wing", 9)}));
    ASSERT_NE(client.GetGamerClient(4), nullptr);
    EXPECT_EQ(client.GetGamerClient(4)->name, "Wing");
    EXPECT_EQ(client.GetGamerClient(4)->squadron, 9);
    Dispatch(Message(2, {CreationRecord(5, 20, 10, 0, 0, 4), CreationRecord(5, 21, 20, 0, 0, 4),
                         CreationRecord(5, 22, 30, 0, 0, 1)}));
    // CreateNext() takes an object from the queue at once, without waiting for the interval that
    // FlushFrame() keeps.
    for (int i = 0; i < 3; ++i) client.CreateQueue().CreateNext();
    ASSERT_EQ(client.GetGamerClient(4)->Objects().size(), 2u);
    client.Packer().Flush();
    library.sent.clear();
    // An unknown object (kind 3: 12 bytes), then client 4 with its objects.
    BYTES unknown{99, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // This entry is found only if the one before it is stepped over by its full 12 bytes although
    // object 99 does not exist. A wrong length there would shift the reading and client 4 would
    // stay.
    BYTES leaving{4, 0x80};
    Dispatch(Deletion({unknown, leaving}));
    EXPECT_EQ(client.GetGamerClient(4), nullptr);
    EXPECT_EQ(hooks.makers.removed, (std::vector<int>{20, 21}));
    // Object 22 belongs to client 1, so the leaving of client 4 must not touch it.
    EXPECT_NE(client.Object(22), nullptr);
    // The server deleted them: nothing is reported back.
    client.Packer().Flush();
    EXPECT_TRUE(library.sent.empty());
}

// The game removes the server's copies (the stale sweep, message 80) as the
// session deletes objects, telling the server; its own objects stay.
TEST_F(ObjectsTest, OnlyTheServersCopiesAreRemovedAndTheServerIsTold) {
    NET::VNET& client = Client();
    client.AddClient(new NET::GAMER_CLIENT(3));
    RECORDING_OBJECT own(5);
    const BYTES state(10, 0);
    client.RegisterObject(&own, state.data());
    Dispatch(Confirmation(17, 0));
    Dispatch(Message(2, {ClientRecord(4), CreationRecord(5, 20, 10, 0, 0, 4)}));
    client.CreateQueue().CreateNext();
    ASSERT_NE(client.Object(20), nullptr);
    client.Packer().Flush();
    library.sent.clear();
    // The three refusals differ in their reason: 17 is the session's own object, 99 is a number no
    // object holds, and -1 is no valid number at all.
    EXPECT_FALSE(client.RemoveRemoteObject(17));
    EXPECT_FALSE(client.RemoveRemoteObject(99));
    EXPECT_FALSE(client.RemoveRemoteObject(-1));
    EXPECT_TRUE(client.RemoveRemoteObject(20));
    EXPECT_EQ(client.Object(17), &own);
    EXPECT_EQ(client.Object(20), nullptr);
    EXPECT_TRUE(client.GetGamerClient(4)->Objects().empty());
    EXPECT_EQ(hooks.makers.removed, (std::vector<int>{20}));
    client.Packer().Flush();
    // Here the removal started on this side, so the server gets a deletion entry. A removal that
    // the server itself ordered is not reported back.
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{3, 20, 0}}));
}

TEST_F(ObjectsTest, ATakenClientNumberIsRefusedAndTheHolderKept) {
    NET::VNET& client = Client();
    auto* first = new NET::GAMER_CLIENT(3);
    client.AddClient(first);
    // A refused client stays with its caller, hence the unique_ptr. The accepted one is handed
    // over as a plain pointer that the test does not delete.
    auto second = std::make_unique<NET::GAMER_CLIENT>(3);
    client.AddClient(second.get());
    EXPECT_EQ(second->Session(), nullptr);
    EXPECT_EQ(client.Client(3), first);
    EXPECT_EQ(first->Session(), &client);
}

TEST_F(ObjectsTest, MalformedEntriesEndTheMessage) {
    NET::VNET& client = Client();
    struct CASE {
        const char* what;
        BYTES message;
    };
    // One byte less cuts the packed position, the last field of the record, so everything before
    // it still reads as valid.
    BYTES truncatedCreation = Message(2, {CreationRecord(5, 30, 0)});
    truncatedCreation.pop_back();
    const CASE cases[] = {
        {"creation record cut short", truncatedCreation},
        {"creation record of an unknown kind", Message(2, {BYTES(40, 0x0C)})},
        {"client record cut short", Message(2, {BYTES(30, 0)})},
        {"deletion of a record kind without a length", Deletion({BYTES{50, 0, 6, 0}})},
        {"deletion header cut short", BYTES{3, 0, 0}},
        {"confirmation cut short", BYTES{5, 1, 0, 0}},
        {"coordinates of a missing object", BYTES{7, 1, 0, 60, 0, 1, 2}},
        {"object state cut short", BYTES{12, 1, 0}},
    };
    // The same client takes every case in turn, so anything a bad message left behind would also
    // show in the cases after it.
    for (const CASE& c : cases) {
        Dispatch(c.message);
        EXPECT_EQ(client.CreateQueue().Count(), 0u) << c.what;
        // Number 0 is asked for because the cut client record is all zeros: read as a whole record
        // it would have added client 0.
        EXPECT_EQ(client.GetGamerClient(0), nullptr) << c.what;
    }
}

// A remote object with a state of tick 98 while the session is at tick 100.
class TickTest : public ObjectsTest {
protected:
    NET::OBJECT& Remote(bool stepWise) {
        // The log is set before the object is made, so that the calls on the new object are
        // recorded in it.
        hooks.makers.log = &log;
        Dispatch(Message(2, {CreationRecord(5, 30, 0)}));
        Client().CreateQueue().CreateNext();
        NET::OBJECT* object = Client().Object(30);
        object->SetStepWise(stepWise);
        return *object;
    }
    // A received type-7 message holds the tick and then entries of object number and coordinates.
    // The tick is cut to 16 bits on the way in.
    void StateOfTick(int tick) {
        BYTES message{7};
        AppendU16(message, static_cast<std::uint32_t>(tick));
        AppendU16(message, 30);
        message.resize(message.size() + 22, 0);  // kind 5: 22 bytes
        Dispatch(message);
    }
    // The log outlives the client even though a derived class declares it, because TearDown()
    // resets the client before any member is destroyed.
    std::vector<std::string> log;
};

// The state is 100 - 98 = 2 ticks old. The frame's own tick covers one, which leaves one to catch
// up: a single step for a step-wise object, or one advance by 1 for the other sort.
TEST_F(TickTest, AStepWiseObjectCatchesUpTickByTickOtherwiseInOneAdvance) {
    const struct {
        bool stepWise;
        std::vector<std::string> calls;
    } cases[] = {
        {true, {"coords 22", "begin update", "step", "end steps 1", "end update", "blend", "near"}},
        {false, {"coords 22", "begin update", "advance 1", "end update", "blend", "near"}},
    };
    for (const auto& c : cases) {
        // A new client lets object 30 be created again with the other setting. The log is cleared
        // after the reset, so nothing recorded by the old object's end can count.
        client.reset();
        log.clear();
        NET::OBJECT& object = Remote(c.stepWise);
        StateOfTick(98);
        Client().UpdateRemoteObjects(1);
        EXPECT_EQ(log, c.calls) << c.stepWise;
        EXPECT_EQ(object.StateTime(), clocks.frameTime - 40);
    }
}

TEST_F(TickTest, FarTickDifferencesCountAsTheFramesOwnTicks) {
    Remote(true);
    // 100 - 2000 is -1900, which travels as 63636. Seen from tick 100 the state is 2000 ticks old,
    // too far to catch up; the difference is taken as the frame's single tick, so no step is
    // logged.
    StateOfTick(static_cast<std::uint16_t>(100 - 2000));
    Client().UpdateRemoteObjects(1);
    EXPECT_EQ(log, (std::vector<std::string>{"coords 22", "begin update", "end update", "blend", "near"}));
    // Without a state this frame the object starts an update and still
    // blends and answers its nearness.
    log.clear();
    // With the mark gone the object counts as having no state for this frame, and "end update" is
    // missing from the log.
    Client().ClearTickMarks();
    Client().UpdateRemoteObjects(1);
    EXPECT_EQ(log, (std::vector<std::string>{"begin update", "blend", "near"}));
}

TEST_F(TickTest, TheSessionKeepsEachFramesNearnessAnswer) {
    // The cast relies on the recording makers building objects of this class.
    auto& object = static_cast<RECORDING_OBJECT&>(Remote(true));
    EXPECT_TRUE(object.Near());
    // Near() gives the answer kept at the last update, not a fresh one, so a changed nearAnswer
    // shows only after UpdateRemoteObjects() has run. Before the first update it is true.
    object.nearAnswer = false;
    Client().UpdateRemoteObjects(1);
    EXPECT_FALSE(object.Near());
    object.nearAnswer = true;
    Client().UpdateRemoteObjects(1);
    EXPECT_TRUE(object.Near());
}

// The distance is static and thus shared by all objects and tests. The first check needs it
// untouched, and the last case puts 1000 back for whatever runs later. A negative value and a NaN
// both become 0.
TEST(NetNearDistance, IsAThousandUntilChangedAndNeverNegative) {
    EXPECT_EQ(NET::OBJECT::NearDistance(), 1000.0f);
    const struct {
        float set, expected;
    } cases[] = {{250.0f, 250.0f}, {-5.0f, 0.0f}, {std::nanf(""), 0.0f}, {1000.0f, 1000.0f}};
    for (const auto& c : cases) {
        NET::OBJECT::SetNearDistance(c.set);
        EXPECT_EQ(NET::OBJECT::NearDistance(), c.expected) << c.set;
    }
}

TEST_F(ObjectsTest, StatesArePackedIntoTheFramesMessages) {
    NET::VNET& client = Client();
    client.AddClient(new NET::GAMER_CLIENT(0));
    RECORDING_OBJECT first(5), second(5);
    const BYTES state(10, 0);
    client.RegisterObject(&first, state.data());
    client.RegisterObject(&second, state.data());
    Dispatch(Confirmation(1, 0));
    Dispatch(Confirmation(2, 1));
    library.sent.clear();
    const BYTES frame(22, 0x5A);
    // The full state opens the frame's special message, which SendState() of the other object then
    // joins as an ordinary entry.
    first.SendFullState(frame.data());
    second.SendState(frame.data());
    client.StatePacker().Flush();
    ASSERT_EQ(library.sent.size(), 1u);
    const BYTES& sent = library.sent[0].bytes;
    EXPECT_EQ(sent[0], 7);
    EXPECT_EQ(sent[1] | sent[2] << 8, clocks.tick);
    // The message is 1 type byte, 2 of tick, the first object's 22 bytes without a number, then
    // number and state of the second. That puts the second object's number at 3 + 22 = 25.
    EXPECT_EQ(sent.size(), 3u + 22 + 2 + 22);
    EXPECT_EQ(sent[25], 2);  // the entry's object number
    // Without a special message: plain entries of type 10, kinds in 11.
    library.sent.clear();
    second.SendState(frame.data());
    first.SendStateKind(4, frame.data());
    client.StatePacker().Flush();
    ASSERT_EQ(library.sent.size(), 2u);
    // The type-11 message leaves first although its state was handed over second: the packer's own
    // order decides, not the order of the calls.
    EXPECT_EQ(library.sent[0].bytes[0], 11);
    EXPECT_EQ(library.sent[0].bytes[3], 4);
    EXPECT_EQ(library.sent[1].bytes[0], 10);
    EXPECT_EQ(library.sent[1].bytes.size(), 3u + 24);
}

// Without a plane of the player's the frame's special message is type 9:
// the tick and the local position packed fine, then the frame's entries;
// it is sent once and the next frame has none.
TEST_F(ObjectsTest, TheNoPlaneStateCarriesTheTickAndTheLocalPosition) {
    NET::VNET& client = Client();
    client.AddClient(new NET::GAMER_CLIENT(0));
    RECORDING_OBJECT object(5);
    const BYTES state(10, 0);
    client.RegisterObject(&object, state.data());
    Dispatch(Confirmation(3, 0));
    library.sent.clear();
    client.SetLocalPosition(1250.5f, -3200.0f, 410.0f);
    client.StatePacker().OpenNoPlane();
    const BYTES frame(22, 0x5A);
    object.SendState(frame.data());
    client.StatePacker().Flush();
    ASSERT_EQ(library.sent.size(), 1u);
    const BYTES& sent = library.sent[0].bytes;
    // The 12 bytes are the type, 2 of tick and 9 of position; the object's number and its 22-byte
    // state follow.
    ASSERT_EQ(sent.size(), 12u + 2 + 22);
    EXPECT_EQ(sent[0], 9);
    EXPECT_EQ(sent[1] | sent[2] << 8, clocks.tick);
    const float at[3] = {1250.5f, -3200.0f, 410.0f};
    BYTES packed(9);
    // The expected bytes come from the same packing function, so this checks where the position is
    // put, not how it is packed.
    GAME::PackPositionFine(packed.data(), at);
    EXPECT_EQ(BYTES(sent.begin() + 3, sent.begin() + 12), packed);
    EXPECT_EQ(sent[12] | sent[13] << 8, 3);  // the entry's object number
    library.sent.clear();
    client.StatePacker().Flush();
    EXPECT_TRUE(library.sent.empty());
}

TEST_F(ObjectsTest, ObjectStateRecordsTravelAsTypeTwelve) {
    NET::VNET& client = Client();
    std::vector<std::string> log;
    hooks.makers.log = &log;
    Dispatch(Message(2, {CreationRecord(5, 7, 0)}));
    client.CreateQueue().CreateNext();
    // After the type come the record's kind, 3, and the object number, 7. No length is sent: the
    // data runs to the end of the message, and the log shows kind 3 with 3 bytes.
    Dispatch(BYTES{12, 3, 7, 0, 1, 2, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"state 3 3"}));
    library.sent.clear();
    const std::uint8_t data[2] = {8, 9};
    client.Object(7)->SendObjectState(4, data, 2);
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{12, 4, 7, 0, 8, 9}}));
}

}  // namespace
