// The session over the recording library: connecting and closing, splitting
// and joining, stored messages, the packers and the frame bundle, the
// library's notifications.

#include <gtest/gtest.h>

#include "base/events/named_events.h"
#include "net/session/connection_status.h"
#include "net/tests/net_fixture.h"

namespace {

using namespace NET_TESTS;
using SessionTest = NetFixture;

// The values repeat only every 256 bytes, and 1449 is no multiple of that, so fragments joined in
// the wrong order give different bytes. The length must be at least 1 for the code.
BYTES Pattern(int length, std::uint8_t code) {
    BYTES bytes(static_cast<std::size_t>(length));
    bytes[0] = code;
    for (int i = 1; i < length; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

TEST_F(SessionTest, ConnectOpensConnectsAndEntersThenCloseUndoesItInReverse) {
    NET::VNET& client = Client();
    // The folder is set before Start because opening the library, its first step, passes it on.
    client.SetLibraryFolder("/run/here/");
    ASSERT_TRUE(client.Start());
    EXPECT_TRUE(client.Opened() && client.Connected() && client.Entered());
    EXPECT_EQ(library.folder, "/run/here/");
    EXPECT_EQ(client.UserName(), "pilot");
    client.Close();
    EXPECT_EQ(library.calls, (std::vector<std::string>{"open", "connect 3", "enter 1 als", "exit 1",
                                                       "disconnect", "close"}));
    EXPECT_FALSE(client.Opened() || client.Connected() || client.Entered());
}

// The status is read once a second of frame time: the loss in percent, the
// round trip in hundredths of a second and the time connected in seconds; a
// failed read and no session read zeros.
TEST_F(SessionTest, TheConnectionStatusIsReadAtMostOnceASecond) {
    // The raw values are in finer units and are cut, not rounded: 1250 / 100 gives 12, 234 / 10
    // gives 23 and 3723999 / 1000 gives 3723.
    library.connectionStatus = NET::CONNECTION_STATUS{1250, 0, 234, 0, 3723999};
    NET::CONNECTION_STATUS_CACHE cache;
    NET::CONNECTION_VALUES values = cache.GetConnectionStatus(&Client(), 5000);
    EXPECT_EQ(values.link, 12);
    EXPECT_EQ(values.roundTrip, 23);
    EXPECT_EQ(values.connectedSeconds, 3723);
    library.connectionStatus.roundTrip = 990;
    int roundTrip = 0, link = 0;
    // 5999 is 999 ms after the first read, so the new 990 is not seen yet. At 6000 the full second
    // has passed and the status is read again.
    cache.GetConnectionQuality(&Client(), 5999, roundTrip, link);
    EXPECT_EQ(roundTrip, 23) << "kept within the second";
    EXPECT_EQ(library.statusReads, 1);
    cache.GetConnectionQuality(&Client(), 6000, roundTrip, link);
    EXPECT_EQ(roundTrip, 99);
    // The failed read must not leave the earlier 99 standing.
    library.connectionStatusResult = -109;
    values = cache.GetConnectionStatus(&Client(), 7000);
    EXPECT_EQ(values.roundTrip, 0);
    EXPECT_EQ(values.connectedSeconds, 0);
    NET::CONNECTION_STATUS_CACHE offline;
    values = offline.GetConnectionStatus(nullptr, 0);
    EXPECT_EQ(values.link + values.roundTrip + values.sent + values.received, 0);
}

TEST_F(SessionTest, AFailedStepStopsTheConnectAndCloseUndoesOnlyWhatWasDone) {
    library.connectResult = -146;
    NET::VNET& client = Client();
    EXPECT_FALSE(client.Start());
    // Start does not undo the open when the connect fails. The caller still has to call Close,
    // which then skips exit and disconnect.
    EXPECT_TRUE(client.Opened());
    EXPECT_FALSE(client.Connected());
    client.Close();
    EXPECT_EQ(library.calls, (std::vector<std::string>{"open", "connect 3", "close"}));
}

TEST_F(SessionTest, LongMessagesAreCutIntoFragmentsOf1449Bytes) {
    struct CASE {
        int length;
        std::vector<int> fragments;  // sizes sent, in order
    };
    // Up to 1452 bytes go out whole. Beyond that the bytes after the code are cut by 1449 and each
    // piece gets a 3-byte header: 1453 leaves 1452 = 1449 + 3, sent as 1452 and 6 bytes.
    const CASE cases[] = {
        {1452, {1452}},
        {1453, {1452, 6}},
        {2899, {1452, 1452}},
        {2900, {1452, 1452, 4}},
    };
    for (const CASE& c : cases) {
        library.sent.clear();
        const BYTES message = Pattern(c.length, 77);
        Client().Send(message.data(), c.length);
        ASSERT_EQ(library.sent.size(), c.fragments.size()) << c.length;
        // The code travels in each fragment's header and not in its data, so the joined message
        // has to begin with it.
        BYTES joined{77};
        for (std::size_t i = 0; i < c.fragments.size(); ++i) {
            const BYTES& sent = library.sent[i].bytes;
            EXPECT_EQ(static_cast<int>(sent.size()), c.fragments[i]) << c.length;
            EXPECT_EQ(library.sent[i].priority, 2);
            if (c.fragments.size() == 1) {
                joined = sent;
                continue;
            }
            EXPECT_EQ(sent[0], 1);
            EXPECT_EQ(sent[1], 77);
            // The count runs down to 0: three fragments carry 2, 1 and 0.
            EXPECT_EQ(sent[2], c.fragments.size() - 1 - i) << c.length;
            joined.insert(joined.end(), sent.begin() + 3, sent.end());
        }
        EXPECT_EQ(joined, message) << c.length;
    }
}

// What the session hands to the game client, recorded.
class JoinTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The handler captures nothing and records into a static list, which outlives a single
        // test and is therefore cleared here.
        Client().SetHandler(77, [](NET::VNET&, const std::uint8_t* message, int length) {
            Received().push_back(BYTES(message, message + length));
        });
        Received().clear();
    }
    static std::vector<BYTES>& Received() {
        static std::vector<BYTES> received;
        return received;
    }
    // The fragments the session itself makes of the message.
    std::vector<BYTES> Fragments(const BYTES& message) {
        // Clearing first keeps the fragments of an earlier call out of the result.
        library.sent.clear();
        Client().Send(message.data(), static_cast<int>(message.size()));
        return Sent();
    }
};

TEST_F(JoinTest, FragmentsAreJoinedAlsoInsideABundle) {
    const BYTES message = Pattern(3000, 77);
    const std::vector<BYTES> fragments = Fragments(message);
    // The 2999 bytes after the code make 1449 + 1449 + 101.
    ASSERT_EQ(fragments.size(), 3u);
    Dispatch(fragments[0]);
    // The second fragment arrives in a bundle with a plain message.
    BYTES bundle{13};
    // A bundle entry is a 16-bit length followed by a complete message, here a fragment with its
    // own header.
    AppendU16(bundle, static_cast<std::uint32_t>(fragments[1].size()));
    bundle.insert(bundle.end(), fragments[1].begin(), fragments[1].end());
    AppendU16(bundle, 2);
    bundle.push_back(77);
    bundle.push_back(5);
    Dispatch(bundle);
    Dispatch(fragments[2]);
    ASSERT_EQ(Received().size(), 2u);
    // The plain message comes first although its bundle arrived in mid-join: it is handed on at
    // once, while the long one waits for its last fragment.
    EXPECT_EQ(Received()[0], (BYTES{77, 5}));
    EXPECT_EQ(Received()[1], message);
    EXPECT_FALSE(Client().JoinOpen());
}

TEST_F(JoinTest, ANewFirstFragmentDropsTheOpenJoin) {
    const BYTES first = Pattern(3000, 77);
    const BYTES second = Pattern(5000, 77);
    const std::vector<BYTES> a = Fragments(first);
    const std::vector<BYTES> b = Fragments(second);
    ASSERT_EQ(b.size(), 4u);
    Dispatch(a[0]);
    Dispatch(a[1]);
    // After a's counts 2 and 1 the join expects 0. The 3 of b's first fragment starts a new join,
    // and nothing of a is handed on.
    for (const BYTES& fragment : b) Dispatch(fragment);  // b's first does not continue a's count
    ASSERT_EQ(Received().size(), 1u);
    EXPECT_EQ(Received()[0], second);
}

TEST_F(JoinTest, BundleEntriesAreTakenOnlyWhileWholeInsideTheMessage) {
    BYTES bundle{13};
    AppendU16(bundle, 2);
    bundle.insert(bundle.end(), {77, 1});
    // The entry claims 40 bytes but only 3 follow. It is dropped, while the whole entry before it
    // has been delivered.
    AppendU16(bundle, 40);  // runs past the end
    bundle.insert(bundle.end(), {77, 2, 3});
    Dispatch(bundle);
    EXPECT_EQ(Received(), (std::vector<BYTES>{{77, 1}}));
}

TEST_F(SessionTest, WhileSuspendedEverythingIsStoredAndTheFirstFlushAfterResumeSendsItInOrder) {
    NET::VNET& client = Client();
    ASSERT_TRUE(client.Start());
    // 0x8046 suspends the client and 0x8047 below resumes it.
    library.Notify(0x8046, {});
    for (std::uint8_t i = 0; i < 3; ++i) {
        const BYTES message{static_cast<std::uint8_t>(40 + i), i};
        client.Send(message.data(), 2);
    }
    // A flush during the suspension must neither send nor lose anything.
    client.FlushStoredMessages();
    EXPECT_TRUE(library.sent.empty());
    EXPECT_EQ(client.StoredCount(), 3u);
    library.Notify(0x8047, {});
    client.FlushStoredMessages();
    EXPECT_EQ(Sent(), (std::vector<BYTES>{{40, 0}, {41, 1}, {42, 2}}));
    EXPECT_EQ(client.StoredCount(), 0u);
}

TEST_F(SessionTest, WithTheLibrarysQueueFullANewMessageWaitsBehindTheStoredOnes) {
    NET::VNET& client = Client();
    const BYTES a{40, 1}, b{40, 2}, c{40, 3};
    // Each scripted result answers one send, and sends after the list is used up succeed. A
    // refused send is not recorded, so only what the library accepted shows in Sent.
    library.sendResults = {NET::kQueueFull};
    client.Send(a.data(), 2);  // queue full: stored
    library.sendResults = {NET::kQueueFull};
    client.Send(b.data(), 2);  // a still cannot go: b stored behind it
    EXPECT_EQ(client.StoredCount(), 2u);
    client.Send(c.data(), 2);  // a and b first, then c
    EXPECT_EQ(Sent(), (std::vector<BYTES>{a, b, c}));
    EXPECT_EQ(client.StoredCount(), 0u);
}

TEST_F(SessionTest, ALostConnectionOnSendReportsReasonTwoAndDropsTheMessage) {
    NET::VNET& client = Client();
    library.sendResults = {NET::kConnectionLost};
    const BYTES message{40, 1};
    client.Send(message.data(), 2);
    EXPECT_TRUE(client.ConnectionLost());
    EXPECT_TRUE(client.StopSending());
    // Unlike a full queue, a lost connection does not store the message for later.
    EXPECT_EQ(client.StoredCount(), 0u);
    EXPECT_EQ(hooks.exit.exits, (std::vector<std::string>{"#176"}));
    // From then on the game's senders send nothing.
    client.SendGame(message.data(), 2);
    // No scripted failure is left, so the library would have accepted this second message. It is
    // the client that holds it back.
    EXPECT_TRUE(library.sent.empty());
}

TEST_F(SessionTest, PackerBatchesEntriesOfOneTypeAndFlushesOnAChangeOrWhenFull) {
    NET::PACKER& packer = Client().Packer();
    const std::uint8_t entry[2] = {1, 2};
    packer.Append(6, entry, 2);
    packer.Append(6, entry, 2);
    EXPECT_TRUE(library.sent.empty());
    packer.Append(3, entry, 2);  // another type: the 6s go first
    // Entries of one type share a single type byte: two 2-byte entries give 5 bytes.
    ASSERT_EQ(Sent(), (std::vector<BYTES>{{6, 1, 2, 1, 2}}));
    const BYTES big(1450, 9);
    packer.Append(3, big.data(), 1450);  // 2 + 1450 > 1451: flushed first
    EXPECT_EQ(library.sent.size(), 2u);
    // The held 2-byte entry went out as the second message, and the large one now waits alone.
    // Used leaves out the type byte, which makes the flushed message 1451 bytes.
    EXPECT_EQ(packer.Used(), 1450);
    packer.Flush();
    EXPECT_EQ(library.sent.back().bytes.size(), 1451u);
}

TEST_F(SessionTest, PackerFlushesWhenItsIntervalIsDue) {
    NET::PACKER& packer = Client().Packer();
    packer.Rearm();  // due at 1250
    const std::uint8_t entry[2] = {1, 2};
    packer.Append(6, entry, 2);
    // The due time itself counts: nothing goes at 1249, and 1250 flushes.
    packer.FlushIfDue(1249);
    EXPECT_TRUE(library.sent.empty());
    packer.FlushIfDue(1250);
    EXPECT_EQ(library.sent.size(), 1u);
}

TEST_F(SessionTest, NetworkSyncTimeRestartsThePackersFlushTime) {
    NET::PACKER& packer = Client().Packer();
    const std::uint8_t entry[2] = {1, 2};
    packer.Append(6, entry, 2);
    clocks.now = 50000;
    // The event sets the flush time to 250 ms after the current clock, 50250. With the old due
    // time the entry would already have gone at 50249.
    GAME::EVENTS::Dispatch("NetworkSyncTime", 0);
    packer.FlushIfDue(50249);
    EXPECT_TRUE(library.sent.empty());
    packer.FlushIfDue(50250);
    EXPECT_EQ(library.sent.size(), 1u);
}

TEST_F(SessionTest, TheFrameBundleCarriesSmallCoordinateMessagesAndLargeOnesBypassIt) {
    NET::VNET& client = Client();
    client.BeginFrame();
    const BYTES small(100, 10), large(1352, 11), justBelow(1351, 12);
    client.SendCoordinates(small.data(), 100);
    // The large message overtakes the small one, which stays held, so order is not kept between
    // bundled and direct messages.
    client.SendCoordinates(large.data(), 1352);  // 1352 or more: at once
    ASSERT_EQ(library.sent.size(), 1u);
    EXPECT_EQ(library.sent[0].bytes, large);
    EXPECT_EQ(library.sent[0].priority, 8);
    // A bundle is the code 15 and a 16-bit length before each message. The first message makes it
    // 103 bytes, and this one would bring it to 1456.
    client.SendCoordinates(justBelow.data(), 1351);  // does not fit behind the first: bundle sent first
    ASSERT_EQ(library.sent.size(), 2u);
    EXPECT_EQ(library.sent[1].bytes.size(), 1u + 2 + 100);
    EXPECT_EQ(library.sent[1].bytes[0], 15);
    client.EndFrame();
    ASSERT_EQ(library.sent.size(), 3u);
    EXPECT_EQ(library.sent[2].bytes.size(), 1u + 2 + 1351);
    client.EndFrame();  // nothing more held
    EXPECT_EQ(library.sent.size(), 3u);
}

TEST_F(SessionTest, NotificationsReachTheClientAndProgressCanCancel) {
    NET::VNET& client = Client();
    ASSERT_TRUE(client.Start());
    // The closing zero is not part of the logged text. The next text has none, so its end comes
    // from the length given.
    library.Notify(0x8032, {'H', 'i', 0});
    EXPECT_EQ(hooks.log.lines, (std::vector<std::string>{"Hi"}));
    EXPECT_EQ(hooks.log.colours, (std::vector<int>{14}));
    // A server text with a percent sign stays text.
    library.Notify(0x8032, {'%', 's', '%', 'n'});
    EXPECT_EQ(hooks.log.lines.back(), "%s%n");
    EXPECT_EQ(library.Notify(0x1234, {}), 1);
    library.Notify(0x8046, {});
    EXPECT_TRUE(client.Suspended());
    library.Notify(0x8047, {});
    EXPECT_FALSE(client.Suspended());
}

TEST_F(SessionTest, GameMessagesAreCountedWithTheirOverhead) {
    NET::VNET& client = Client();
    ASSERT_TRUE(client.Start());
    library.Notify(0, {222, 0, 0});
    // The 3-byte message counts as 43, with 40 bytes of overhead, averaged over 16 seconds: 43000
    // / 16000 is cut to 2.
    EXPECT_EQ(client.Received().ByteRate(clocks.now), 43u * 1000 / 16000);
    EXPECT_EQ(client.Received().MessageRate(clocks.now), 0u);  // 1 x 10000 / 16000
    // One millisecond past the 16 seconds the message no longer counts.
    EXPECT_EQ(client.Received().ByteRate(clocks.now + 16001), 0u);
}

TEST_F(SessionTest, TheNetworkClockFollowsTheLibraryAndGoesOnLocallyAfterAJump) {
    NET::VNET& client = Client();
    library.time = 5000;
    EXPECT_EQ(client.NetworkClockMs(), 5000u);
    library.time = 5100;
    EXPECT_EQ(client.NetworkClockMs(), 5100u);
    // The step is measured from the last value, and 300001 ms is too far to follow.
    library.time = 5100 + 300001;  // a jump: the last value is answered
    EXPECT_EQ(client.NetworkClockMs(), 5100u);
    // Then local time goes on from there.
    const std::uint32_t next = client.NetworkClockMs();
    EXPECT_GE(next, 5100u);
    EXPECT_LT(next, 5100u + 1000);
}

TEST_F(SessionTest, SyncTickIsTheSessionsOnlyWhileConnected) {
    NET::VNET& client = Client();
    // Seconds sit in the upper 32 bits and the fraction in the lower. 100.5 s is 100500 ms, and at
    // 20 ms a tick that is tick 5025, starting exactly at 100500.
    library.networkTime = (std::uint64_t{100} << 32) | 0x80000000u;  // 100.5 s
    std::uint32_t tick = 0, start = 0;
    EXPECT_EQ(NET::SESSION::SyncTick(20, &tick, &start), 0);
    ASSERT_TRUE(client.Start());
    ASSERT_EQ(NET::SESSION::SyncTick(20, &tick, &start), 1);
    EXPECT_EQ(tick, 100500u / 20);
    EXPECT_EQ(start, 100500u);
    client.Close();
    // The library still holds a valid time here. The closed connection alone makes the answer 0.
    EXPECT_EQ(NET::SESSION::SyncTick(20, &tick, &start), 0);
}

}  // namespace
