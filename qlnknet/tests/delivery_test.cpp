// The delivery classes: queues, acknowledgements, resending and ordered
// receive, against the session server.

#include "channel_fixture.h"
#include "qlnknet/library/library_state.h"
#include "qlnknet/qlnknet.h"

namespace QLNK_TESTS {
namespace {

using namespace QLNK;

using DeliveryTest = CHANNEL_FIXTURE;

// Two bytes of number, high byte first, and a fixed third: 257 gives 1, 1, 0xAB. Messages up to
// 65535 therefore differ, and their order can be checked.
std::vector<std::uint8_t> Message(int n) {
    return {static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n), 0xAB};
}

std::vector<std::uint8_t> Command(std::uint32_t command, const std::vector<std::uint8_t>& record) {
    std::vector<std::uint8_t> payload(4);
    Store32(payload.data(), command);
    payload.insert(payload.end(), record.begin(), record.end());
    return payload;
}

HEADER Data(std::uint16_t connection, int cls, std::uint16_t sequence) {
    HEADER h;
    h.connection = connection;
    h.flags = kFlagData;
    h.cls = static_cast<std::uint8_t>(cls);
    h.sequence = sequence;
    return h;
}

// acked is the packet being answered and nextExpected the first one the peer still misses:
// Ack(kReliable, 3, 1) says that 3 came while 1 is absent.
HEADER Ack(int cls, std::uint16_t acked, std::uint16_t nextExpected) {
    HEADER h;
    h.connection = 7;
    h.flags = kFlagAck;
    h.ackClass = static_cast<std::uint8_t>(cls);
    h.ackSequence = acked;
    h.nextExpected = nextExpected;
    return h;
}

TEST_F(DeliveryTest, FullReliableQueueRefusesTheNextSend) {
    // Without acknowledgements the packets stay queued and fill the 256 places.
    server.acknowledge = false;
    Attach();
    for (int n = 0; n < 256; ++n) ASSERT_EQ(SendMessage(kReliable, Message(n)), 0) << n;
    EXPECT_EQ(SendMessage(kReliable, Message(256)), -103);
    EXPECT_TRUE(Logged("Reliable Send Queue overflow!"));
    EXPECT_EQ(SendMessage(kUrgent, Message(257)), 0);  // another class still goes
    EXPECT_EQ(SendMessage(kStandard, Message(258)), 0);
    // 256 reliable packets and 1 urgent one keep their buffers; the refused one and the STANDARD
    // one, which waits for no acknowledgement, are back in the pool.
    EXPECT_EQ(channel.Pool().FreeCount(), kPoolBuffers - 257);
}

TEST_F(DeliveryTest, SendMessageExportGivesTheSameRefusal) {
    const QLNK_API_VERSION api{14, 0x20001};
    ASSERT_EQ(qlnkOpen(&api, nullptr, "/nonexistent/", nullptr), 0);
    server.acknowledge = false;
    ASSERT_EQ(Library().channel.AttachForTesting(server.Address(), 7, server.parameters), 0);
    Library().state = kSessionConnected;  // as a completed connect leaves it
    // The library has a channel of its own, so the fixture's ClientAddress would name the wrong
    // port. The port is read after attaching, and the rest of the address is the server's loopback
    // one.
    server.SetClient([&] {
        sockaddr_in client = server.Address();
        client.sin_port = htons(Library().channel.LocalPort());
        return client;
    }());
    for (int n = 0; n < 256; ++n) ASSERT_EQ(qlnkSendMessage(2, 40, "data", 4), 0) << n;
    EXPECT_EQ(qlnkSendMessage(2, 40, "data", 4), -103);
    EXPECT_EQ(qlnkGetConnectionStatus(nullptr), 0);
    ASSERT_TRUE(server.WaitFor([](const auto& p) { return p.size() >= 256; }));
    // The message word: length 4, kind APPSPACE, command 40.
    const auto first = server.Packets().front();
    EXPECT_EQ(first.header.cls, kReliable);
    // Put together the word is 0x00420028; it stands right behind the 8 bytes of packet header.
    EXPECT_EQ(Load32(first.bytes.data() + 8), (4u << 20) | (2u << 16) | 40u);
    Library().channel.DetachForTesting();
    qlnkClose();
}

TEST_F(DeliveryTest, UrgentAndControlPacketsGoOutTwice) {
    server.acknowledge = false;
    Attach();
    ASSERT_EQ(SendMessage(kUrgent, Message(1)), 0);
    ASSERT_EQ(SendMessage(kReliable, Message(2)), 0);
    // A SUSPEND and a RESUME to the same server make the client send CONTROL command 4.
    Receive(Data(7, kControl, 0), Command(2, server.SuspendRecord({})));
    Receive(Data(7, kControl, 1), Command(3, server.ResumeRecord(server.Address(), 8, {})));
    ASSERT_TRUE(server.WaitFor([](const auto& p) {
        return std::count_if(p.begin(), p.end(), [](const auto& x) {
                   // The size picks out command 4: 8 bytes of header, 4 of command and 28 of
                   // record make 40, which keeps answers of other sizes out of the count.
                   return IsFrom(x, kFlagData, kControl) && x.bytes.size() == 8 + 4 + 28;
               }) == 2;
    }));
    // Counted after the wait for the CONTROL copies, which were sent later, so the earlier packets
    // have had their time to arrive.
    EXPECT_EQ(server.Count([](const auto& p) { return IsFrom(p, kFlagData, kUrgent); }), 2u);
    EXPECT_EQ(server.Count([](const auto& p) { return IsFrom(p, kFlagData, kReliable); }), 1u);
}

TEST_F(DeliveryTest, DuplicateAcknowledgementRaisesTheFactor) {
    server.acknowledge = false;
    Attach();
    ASSERT_EQ(SendMessage(kReliable, Message(0)), 0);
    // Takes packet 0 off the queue and moves its base to 1; the same acknowledgement again then
    // names a packet below the base and counts as a duplicate.
    Receive(Ack(kReliable, 0, 1));
    const RTT_ESTIMATOR before = channel.Estimator();
    EXPECT_FALSE(Logged("Duplicate ACK"));
    Receive(Ack(kReliable, 0, 1));
    EXPECT_TRUE(Logged("Duplicate ACK 0 (nNextExpected 1 nQBase 1)"));
    // A duplicate hints that a packet was sent again too early, so the factor grows by parameter
    // 11 and lengthens the resend time.
    EXPECT_EQ(channel.Estimator().factor, before.factor + server.parameters[11]);
}

TEST_F(DeliveryTest, OnlyAPacketSentOnceGivesARoundTripSample) {
    server.acknowledge = false;
    Attach();
    ASSERT_EQ(SendMessage(kReliable, Message(0)), 0);
    ASSERT_EQ(SendMessage(kReliable, Message(1)), 0);
    // Packet 0 goes again after its resend time (the tick sees the moved clock).
    AdvanceClock(channel.Estimator().resendTime + 1);
    ASSERT_GT(channel.ResendTickForTesting(), 0);
    EXPECT_TRUE(Logged("[Input] Resend packet number 0"));
    const RTT_ESTIMATOR before = channel.Estimator();
    Receive(Ack(kReliable, 0, 1));
    // An acknowledgement of a packet sent twice may belong to either copy, so the time to it says
    // nothing certain about the round trip.
    EXPECT_FALSE(Logged("Actual Round Trip Time"));
    EXPECT_EQ(channel.Estimator().sum, before.sum);
    EXPECT_EQ(channel.Estimator().factor, before.factor);
}

TEST_F(DeliveryTest, FreshSampleLowersTheFactor) {
    server.acknowledge = false;
    Attach();
    const RTT_ESTIMATOR before = channel.Estimator();
    ASSERT_EQ(SendMessage(kReliable, Message(0)), 0);
    Receive(Ack(kReliable, 0, 1));
    EXPECT_TRUE(Logged("Actual Round Trip Time"));
    // Signed 64-bit arithmetic keeps a step larger than the factor from wrapping: 150 less 200 is
    // -50 and loses to the lower bound, parameter 10, while in unsigned 32 bits it would be huge
    // and win.
    const std::uint32_t expected =
        std::max<std::int64_t>(before.factor - std::int64_t{server.parameters[12]}, server.parameters[10]);
    EXPECT_EQ(channel.Estimator().factor, expected);
}

TEST_F(DeliveryTest, AckBeyondTheMissingPacketResendsItOnce) {
    server.acknowledge = false;
    Attach();
    for (int n = 0; n < 4; ++n) ASSERT_EQ(SendMessage(kReliable, Message(n)), 0);
    // With the four originals in, the resent packet is sure to be the one at index 4.
    ASSERT_TRUE(server.WaitFor([](const auto& p) { return p.size() == 4; }));
    // The peer holds 3 but misses 1 (it had 0): 1 goes again at once, only once.
    Receive(Ack(kReliable, 3, 1));
    // Names another packet but shows the same gap, while the copy just sent is still on its way.
    Receive(Ack(kReliable, 2, 1));
    ASSERT_TRUE(server.WaitFor([](const auto& p) { return p.size() >= 5; }));
    // Time for a sixth packet, an unwanted second copy, to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto packets = server.Packets();
    ASSERT_EQ(packets.size(), 5u);
    EXPECT_EQ(packets[4].header.sequence, 1);
    EXPECT_TRUE(packets[4].header.flags & kFlagResend);
    EXPECT_FALSE(packets[4].header.flags & kFlagAck);
}

TEST_F(DeliveryTest, AMissingPacketGoesAgainOnlyOnceItsCopyHadTimeToArrive) {
    server.acknowledge = false;
    Attach();
    for (int n = 0; n < 6; ++n) ASSERT_EQ(SendMessage(kReliable, Message(n)), 0);
    // The original is counted too, so 2 means one resend.
    auto copiesOf1 = [&] {
        return server.Count(
            [](const auto& p) { return IsFrom(p, kFlagData, kReliable) && p.header.sequence == 1; });
    };
    // (Acknowledged at once, so the round trips seen, and the guard, stay short.)
    Receive(Ack(kReliable, 3, 1));  // goes again at once
    Receive(Ack(kReliable, 4, 1));  // too soon for another
    // Six originals and one copy make seven; the second copy further down makes eight.
    ASSERT_TRUE(server.WaitFor([](const auto& p) { return p.size() >= 7; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // well past the guard
    EXPECT_EQ(copiesOf1(), 2u);
    Receive(Ack(kReliable, 5, 1));  // the gap still shows: the copy was lost too
    ASSERT_TRUE(server.WaitFor([](const auto& p) { return p.size() >= 8; }));
    EXPECT_EQ(copiesOf1(), 3u);
}

TEST_F(DeliveryTest, AnAcknowledgementNamingNoQueuedPacketMovesNothing) {
    server.acknowledge = false;
    Attach();
    for (int n = 0; n < 4; ++n) ASSERT_EQ(SendMessage(kReliable, Message(n)), 0);
    // The free buffers show what has left the queue, because a released packet returns its buffer.
    const int held = channel.Pool().FreeCount();
    // An old acknowledgement (of number 300 of an earlier lap) whose
    // next-expected number reads as ahead of the queue: 0 and 1 stay.
    Receive(Ack(kReliable, 300, 3));
    EXPECT_EQ(channel.Pool().FreeCount(), held);
    // One naming a queued packet moves the queue by its next-expected number.
    Receive(Ack(kReliable, 2, 2));
    EXPECT_EQ(channel.Pool().FreeCount(), held + 2);  // 0 by the number, 2 itself
}

TEST_F(DeliveryTest, EveryReliableMessageArrivesOnceInOrderDespiteLoss) {
    const std::vector<double> losses = {0.0, 0.05};
    Attach();
    channel.DetachForTesting();
    for (double loss : losses) {
        QLNK_TESTING::SESSION_SERVER lossy;
        lossy.SetFaults({loss, loss, loss, 42});
        std::vector<std::uint8_t> record(kConnectRecordBytes, 0);
        // The handshake itself may lose its SYN: the channel sends it again after 1.5 s.
        ASSERT_EQ(channel.Connect(lossy.Address(), record.data(), static_cast<int>(record.size()), nullptr),
                  0);
        // 600 is more than the 256 places of the queue and the 512 sequence numbers, so the queue
        // can fill and numbers come round again.
        const int kMessages = 600;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int n = 0; n < kMessages;) {
            const int result = SendMessage(kReliable, Message(n));
            // n stays as it is, so the refused message is tried again and none is skipped.
            if (result == -103) {  // the queue is full: wait for acknowledgements
                ASSERT_LT(std::chrono::steady_clock::now(), end) << "loss " << loss << " stuck at " << n;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            ASSERT_EQ(result, 0) << n;
            ++n;
        }
        ASSERT_TRUE(
            Poll([&] { return lossy.Delivered(kReliable).size() >= kMessages; }, std::chrono::seconds(60)))
            << "loss " << loss << ": " << lossy.Delivered(kReliable).size();
        const auto got = lossy.Delivered(kReliable);
        // The Poll accepts 600 or more; the exact count shows that no resent message was delivered
        // twice.
        ASSERT_EQ(got.size(), static_cast<std::size_t>(kMessages));
        for (int n = 0; n < kMessages; ++n)
            ASSERT_EQ(got[n], std::vector<std::uint8_t>(Message(n))) << "loss " << loss << " message " << n;
        EXPECT_EQ(channel.State(), kConnected);
        lossy.answerFin = true;
        // Closed inside the loop, while the server of this pass still exists, which also frees the
        // channel for the next connect.
        channel.Close(nullptr);
    }
}

TEST_F(DeliveryTest, ReceiveWindowDeliversInOrderAndAcknowledges) {
    Attach();
    // 0, then 2 and 3 held, then the duplicate 2, then 1 releases them.
    Receive(Data(7, kReliable, 0), {0});
    Receive(Data(7, kReliable, 2), {2});
    Receive(Data(7, kReliable, 3), {3});
    // Packet 2 is held but not yet delivered at this point, so the repeat has to be found among
    // the waiting packets.
    Receive(Data(7, kReliable, 2), {2});
    EXPECT_TRUE(Logged("[Input] Duplicate reliable packet!"));
    {
        std::lock_guard<std::mutex> guard(mutex);
        EXPECT_EQ(delivered.size(), 1u);
    }
    Receive(Data(7, kReliable, 1), {1});
    std::lock_guard<std::mutex> guard(mutex);
    ASSERT_EQ(delivered.size(), 4u);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(delivered[n], std::vector<std::uint8_t>{static_cast<std::uint8_t>(n)});
    EXPECT_EQ(channel.Pool().FreeCount(), kPoolBuffers);  // nothing left held
}

TEST_F(DeliveryTest, AcknowledgementsOfReceivedPackets) {
    Attach();
    Receive(Data(7, kUrgent, 0), {0});
    // The sender may be repeating because the first acknowledgement was lost; without a second
    // answer it would go on resending.
    Receive(Data(7, kUrgent, 0), {0});  // duplicate: answered with ACK and RESEND
    ASSERT_TRUE(server.WaitFor([](const auto& p) { return p.size() >= 2; }));
    const auto packets = server.Packets();
    EXPECT_EQ(packets[0].header.flags, kFlagAck);
    EXPECT_EQ(packets[0].header.ackClass, kUrgent);
    EXPECT_EQ(packets[0].header.ackSequence, 0);
    EXPECT_EQ(packets[1].header.flags, kFlagAck | kFlagResend);
}

TEST_F(DeliveryTest, PendingAcknowledgementRidesOnTheNextPacket) {
    Attach();
    server.acknowledge = false;
    // The window holds 1 (0 missing): the acknowledgement is sent at once all
    // the same, so a later message carries none.
    Receive(Data(7, kReliable, 1), {1});
    ASSERT_TRUE(server.WaitFor([](const auto& p) { return p.size() == 1; }));
    // The window still waits for 0, so nextExpected stays there although 1 has arrived.
    EXPECT_EQ(server.Packets()[0].header.nextExpected, 0);
    ASSERT_EQ(SendMessage(kStandard, Message(5)), 0);
    ASSERT_TRUE(server.WaitFor([](const auto& p) { return p.size() == 2; }));
    EXPECT_FALSE(server.Packets()[1].header.flags & kFlagAck);
}

TEST_F(DeliveryTest, StandardPacketsByTheOrderCheck) {
    Attach();
    // With 512 numbers, a distance under half of them counts as ahead: 200 after 0 is accepted,
    // 300 is not. In 0, 1, 5, 3 the last comes behind 5.
    const struct {
        bool orderCheck;
        std::vector<std::uint16_t> sequences;
        std::size_t delivered;
    } cases[] = {
        {false, {0, 1, 5, 3}, 4},  // a late packet is delivered
        {true, {0, 1, 5, 3}, 3},   // ... or rejected
        {true, {0, 200}, 2},       // a gap ahead is accepted
        {true, {0, 300}, 1},       // 211 behind (modulo 512): rejected
    };
    for (const auto& c : cases) {
        // A new attachment starts the sequences afresh, so the numbers of the previous case do not
        // make this one's 0 look late.
        channel.DetachForTesting();
        Attach();
        channel.SetOrderCheck(c.orderCheck);
        {
            std::lock_guard<std::mutex> guard(mutex);
            delivered.clear();
        }
        for (std::uint16_t s : c.sequences) Receive(Data(7, kStandard, s), {1});
        std::lock_guard<std::mutex> guard(mutex);
        EXPECT_EQ(delivered.size(), c.delivered) << c.orderCheck;
    }
}

TEST_F(DeliveryTest, ResendLimitLosesTheConnection) {
    server.acknowledge = false;
    // Set before Connect, because the channel gets its parameters from the server in the
    // handshake.
    server.parameters[5] = 3;  // two resends at most
    ASSERT_EQ(Connect(), 0);
    ASSERT_EQ(SendMessage(kReliable, Message(0)), 0);
    ASSERT_TRUE(WaitUntil([&] {
        AdvanceClock(100);
        return !notifications.empty();
    }));
    std::lock_guard<std::mutex> guard(mutex);
    // A lost connection is reported to the caller, unlike a FIN from the server, which closes the
    // channel without a notification.
    EXPECT_EQ(notifications[0], kFatalLostConnection);
    EXPECT_EQ(channel.State(), kClosed);
}

TEST(RttEstimator, SampleCountAndSampleWidthAreClamped) {
    // The count is held between 1 and 64: 0 becomes 1, because an average needs a sample, and 65
    // becomes 64.
    const struct {
        std::uint32_t count;
        int samples;
    } cases[] = {{0, 1}, {1, 1}, {64, 64}, {65, 64}, {0xFFFFFFFFu, 64}};
    for (const auto& c : cases) {
        std::uint32_t words[kSynParameters] = {};
        QLNK_TESTING::FastParameters(words);
        words[16] = c.count;
        RTT_ESTIMATOR rtt;
        rtt.Init(100, words);
        EXPECT_EQ(rtt.samples, c.samples) << c.count;
        EXPECT_EQ(rtt.average, 100u);
        // 200 samples overwrite even a ring of 64, so nothing of the starting 100 remains; 1000000
        // is cut to 65535, the largest 16-bit value.
        for (int n = 0; n < 200; ++n) rtt.AddSample(1000000);  // wider than a ring entry
        EXPECT_EQ(rtt.average, 65535u) << c.count;
        EXPECT_EQ(rtt.resendTime, words[8]);  // clamped to the longest
    }
}

TEST(RttEstimator, FactorStaysWithinItsBounds) {
    std::uint32_t words[kSynParameters] = {};
    QLNK_TESTING::FastParameters(words);
    RTT_ESTIMATOR rtt;
    rtt.Init(50, words);
    EXPECT_EQ(rtt.factor, words[10]);
    EXPECT_EQ(rtt.resendTime, 75u);  // 50 ms x 150 %
    // The increases run against the upper bound, words[9], and the resend time stops at its own,
    // words[8].
    for (int n = 0; n < 100; ++n) rtt.ChangeFactor(words[11]);
    EXPECT_EQ(rtt.factor, words[9]);
    EXPECT_EQ(rtt.resendTime, words[8]);
    // Counting words[13] timed-out resends must not push a factor that is already at its upper
    // bound beyond it.
    for (std::uint32_t n = 0; n < words[13]; ++n) rtt.CountTimedOutResend();
    EXPECT_EQ(rtt.factor, words[9]);
}

}  // namespace
}  // namespace QLNK_TESTS

namespace QLNK_TESTS {
namespace {

TEST(SendQueue, AnOldUnacknowledgedPacketKeepsItsSlot) {
    using namespace QLNK;
    PACKET_POOL pool;
    // 300 buffers are more than the queue's 256 places, so the queue fills before the pool runs
    // out.
    ASSERT_TRUE(pool.Make(300));
    SEND_QUEUE queue;
    for (int n = 0; n < 256; ++n) queue.Enqueue(pool.Take(), 0);
    EXPECT_TRUE(queue.Full());
    // Everything but the oldest acknowledged: the next packet would land on its slot.
    for (int n = 1; n < 256; ++n) ASSERT_TRUE(queue.Remove(n, pool));
    queue.AdvanceBase();
    // Full goes by the span from the base to the next number, not by the count: packet 0 alone
    // still blocks, because 256 would take its slot.
    EXPECT_EQ(queue.count, 1);
    EXPECT_TRUE(queue.Full());
    ASSERT_TRUE(queue.Remove(queue.SlotOf(0), pool));
    queue.AdvanceBase();
    EXPECT_FALSE(queue.Full());
    // With 0 gone the base passes the 255 slots already emptied in one step.
    EXPECT_EQ(queue.base, 256);
    queue.Clear(pool);
    EXPECT_EQ(pool.FreeCount(), 300);
}

}  // namespace
}  // namespace QLNK_TESTS

namespace QLNK_TESTS {
namespace {

TEST(SendQueue, ANumberWaitsUntilTheNumberHalfALapAwayIsQuiet) {
    using namespace QLNK;
    PACKET_POOL pool;
    ASSERT_TRUE(pool.Make(300));
    const std::int64_t sentUs = 5000000;
    // laterUs is the time since the number's last use and guardUs the wait required. Reaching the
    // guard is enough: 999 of 1000 is not ready, 1000 is.
    struct CASE {
        std::int64_t laterUs;
        std::int64_t guardUs;
        bool ready;
    } cases[] = {{0, 1000, false},
                 {999, 1000, false},
                 {1000, 1000, true},
                 {40000, 50000, false},
                 {50000, 50000, true}};
    for (const CASE& c : cases) {
        SEND_QUEUE queue;
        EXPECT_TRUE(queue.Ready(sentUs, c.guardUs));  // numbers never used are free
        // 0..255 sent and acknowledged: number 256 is next, 0 half a lap from it.
        for (int n = 0; n < 256; ++n) queue.Enqueue(pool.Take(), 0, sentUs);
        for (int n = 0; n < 256; ++n) ASSERT_TRUE(queue.Remove(n, pool));
        queue.AdvanceBase();
        ASSERT_EQ(queue.next, 256);
        // There is room again, so readiness alone decides whether number 256 may go out.
        EXPECT_FALSE(queue.Full());
        EXPECT_EQ(queue.Ready(sentUs + c.laterUs, c.guardUs), c.ready) << c.laterUs;
        // A resend of a number counts as its last use.
        queue.sentAtUs[0] = sentUs + c.laterUs;
        EXPECT_FALSE(queue.Ready(sentUs + c.laterUs, c.guardUs));
        // The pool serves all five passes, and each takes 256 of its 300 buffers; a pass that kept
        // its buffers would starve the next.
        queue.Clear(pool);
    }
    EXPECT_EQ(pool.FreeCount(), 300);
}

TEST(AckAge, GuardIsHalfAgainTheLongestRecentRoundTrip) {
    QLNK::ACK_AGE age;
    age.Reset(0);
    EXPECT_EQ(age.GuardUs(), QLNK::ACK_AGE::kLeastGuardUs);
    age.Sample(80000);
    EXPECT_EQ(age.GuardUs(), 120000);
    age.Sample(1000);  // a short one only lets the longest decay
    // A shorter sample takes a 64th off the peak: 80000 - 1250 = 78750.
    EXPECT_EQ(age.peakUs, 80000 - 80000 / 64);
    // Enough short samples wear the peak down until the guard rests on its lower bound again.
    for (int n = 0; n < 2000; ++n) age.Sample(100);
    EXPECT_EQ(age.GuardUs(), QLNK::ACK_AGE::kLeastGuardUs);
}

}  // namespace
}  // namespace QLNK_TESTS
