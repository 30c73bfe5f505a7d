// The channel: FIN handling, sender checks, address switches, suspension,
// STATUS replies and closing, against the session server.

#include <arpa/inet.h>

#include <cstring>

#include "channel_fixture.h"

namespace QLNK_TESTS {
namespace {

using namespace QLNK;

using ChannelTest = CHANNEL_FIXTURE;

// The tests pass command 2 with a SUSPEND record and command 3 with a RESUME record.
std::vector<std::uint8_t> Command(std::uint32_t command, const std::vector<std::uint8_t>& record) {
    std::vector<std::uint8_t> payload(4);
    Store32(payload.data(), command);
    payload.insert(payload.end(), record.begin(), record.end());
    return payload;
}

// Connection 7 is the number an attached channel has. Sequences are kept per class, so a CONTROL
// packet 0 may follow a STANDARD packet 0.
HEADER Data(int cls, std::uint16_t sequence, std::uint16_t flags = 0) {
    HEADER h;
    h.connection = 7;
    h.flags = static_cast<std::uint16_t>(kFlagData | flags);
    h.cls = static_cast<std::uint8_t>(cls);
    h.sequence = sequence;
    return h;
}

sockaddr_in Loopback(std::uint16_t port, const char* ip = "127.0.0.1") {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, ip, &address.sin_addr);
    return address;
}

// Port and address are already in network order and are copied as raw bytes; the family is stored
// as a number, and the rest stays zero.
std::vector<std::uint8_t> AddrSection(const sockaddr_in& address) {
    std::vector<std::uint8_t> section(kAddrBytes, 0);
    Store16(section.data(), AF_INET);
    std::memcpy(section.data() + 2, &address.sin_port, 2);
    std::memcpy(section.data() + 4, &address.sin_addr.s_addr, 4);
    return section;
}

TEST_F(ChannelTest, FinFromTheServerIsAnsweredTwiceAndCloses) {
    ASSERT_EQ(Connect(), 0);
    server.SendFin();
    ASSERT_TRUE(server.WaitFor([](const auto& p) {
        return std::count_if(p.begin(), p.end(), [](const auto& x) { return IsFrom(x, kFlagFin); }) == 2;
    }));
    ASSERT_TRUE(Poll([&] { return channel.State() == kClosed; }));
    PACKET_BUFFER* buffer = nullptr;
    EXPECT_EQ(channel.PrepareToSend(&buffer), -109);
    // The input thread logs the line just after it closes the channel.
    EXPECT_TRUE(Poll([&] { return Logged("[Input] Received unexpected FIN. Channel closed."); }));
    // Locked only now, because Logged takes the same mutex inside the Poll above.
    std::lock_guard<std::mutex> guard(mutex);
    EXPECT_TRUE(notifications.empty());  // the caller is not told
}

TEST_F(ChannelTest, AckNamingAClassWithoutQueueDropsThePacket) {
    Attach();
    // An acknowledgement for a class that keeps no send queue discards the whole packet, including
    // data that would be delivered under a valid ackClass.
    const struct {
        int ackClass;
        std::size_t delivered;
    } cases[] = {{kStandard, 0}, {kStatus, 0}, {6, 0}, {kReliable, 1}, {kLarge, 1}};
    for (const auto& c : cases) {
        // A fresh attachment per case makes sequence 0 new again, so a missing delivery comes from
        // the ackClass and not from a repeated number.
        channel.DetachForTesting();
        Attach();
        {
            // The lock ends before Receive, whose delivery callback takes the same mutex.
            std::lock_guard<std::mutex> guard(mutex);
            delivered.clear();
        }
        HEADER h = Data(kStandard, 0, kFlagAck);
        h.ackClass = static_cast<std::uint8_t>(c.ackClass);
        Receive(h, {9, 9});
        std::lock_guard<std::mutex> guard(mutex);
        EXPECT_EQ(delivered.size(), c.delivered) << c.ackClass;
    }
}

TEST_F(ChannelTest, PacketsPromisingMoreThanTheyHoldAreDropped) {
    Attach();
    // A TIME section needs more than 7 bytes and an ADDR section more than 15, so together at
    // least 24: the 20 bytes of the fourth case would satisfy either flag checked alone.
    const struct {
        std::uint16_t flags;
        int bytesAfterHeader;
    } cases[] = {
        {kFlagTime, 7},
        {kFlagAddr, 15},
        {kFlagSyn, 83},
        {kFlagTime | kFlagAddr, 20},
        {kFlagData | kFlagAddr, 0},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> datagram(kHeaderBytes + c.bytesAfterHeader, 0);
        HEADER h;
        h.connection = 7;
        h.flags = c.flags;
        WriteHeader(datagram.data(), h);
        channel.ReceiveDatagram(datagram.data(), static_cast<int>(datagram.size()), server.Address());
        EXPECT_EQ(channel.State(), kConnected);
    }
    // A short CONTROL or STATUS payload is not read past its end.
    Receive(Data(kControl, 0), {0, 0, 0, 2, 0, 0, 0, 9});  // SUSPEND promising 9 bytes of data
    Receive(Data(kStatus, 0), {0, 0, 0, 1});
    EXPECT_EQ(channel.State(), kConnected);
    // Dropped and refused packets must give their buffers back as well; one kept would leave the
    // count short.
    EXPECT_EQ(channel.Pool().FreeCount(), kPoolBuffers);
}

TEST_F(ChannelTest, PreviousAddressMayOnlyAskByControl) {
    channel.SetUniquePorts(false);
    Attach();
    const sockaddr_in old = server.Address();
    const sockaddr_in moved = server.AlternateAddress();
    HEADER addr;
    addr.connection = 7;
    addr.flags = kFlagAddr;
    // Moves the channel to the server's alternate port, which makes the other one the previous
    // address from here on.
    Receive(addr, AddrSection(moved));
    EXPECT_TRUE(Logged("[Input] ADDR switch   to '127.0.0.1:" + std::to_string(ntohs(moved.sin_port)) + "'"));
    // A STANDARD packet from the old address is dropped.
    Receive(Data(kStandard, 0), {1}, &old);
    {
        std::lock_guard<std::mutex> guard(mutex);
        EXPECT_TRUE(delivered.empty());
    }
    // A CONTROL command from there is answered there, under the old connection number.
    Receive(Data(kControl, 0), Command(2, {0, 0, 0, 0}), &old);
    ASSERT_TRUE(server.WaitFor([](const auto& p) {
        // toAlternate tells which of the server's two ports a packet reached, so its absence shows
        // that the answer went to the old address.
        return std::any_of(p.begin(), p.end(), [](const auto& x) {
            return !x.toAlternate && IsFrom(x, kFlagAck | kFlagData, kControl);
        });
    }));
    EXPECT_EQ(channel.State(), kSuspended);
    // With unique ports nothing from the old address is taken.
    channel.SetUniquePorts(true);
    // Sequence 1 is the next CONTROL number and the channel is suspended, so the RESUME itself is
    // in order; staying suspended shows that its sender was refused.
    Receive(Data(kControl, 1), Command(3, server.ResumeRecord(moved, 9, {})), &old);
    EXPECT_EQ(channel.State(), kSuspended);
}

TEST_F(ChannelTest, AddrSwitchesAreCheckedAndMoveTheLocalPort) {
    Attach();
    const std::uint16_t port = channel.LocalPort();
    HEADER addr;
    addr.connection = 7;
    addr.flags = kFlagAddr;
    // The case that moves has to come last: each one is compared with the port the channel started
    // on, so after a move the refused ones would fail.
    const struct {
        sockaddr_in to;
        bool moves;
    } cases[] = {
        {server.Address(), false},                   // the current port: nothing
        {Loopback(0), false},                        // port 0
        {Loopback(4000, "0.0.0.0"), false},          // not a peer
        {Loopback(4000, "224.0.0.1"), false},        // multicast
        {Loopback(4000, "255.255.255.255"), false},  // broadcast
        {server.AlternateAddress(), true},
    };
    for (const auto& c : cases) {
        Receive(addr, AddrSection(c.to));
        EXPECT_EQ(channel.LocalPort() != port, c.moves) << ntohs(c.to.sin_port);
    }
    EXPECT_TRUE(Logged("refused - not a unicast address and port"));
}

TEST(NextLocalPort, WrapsBackToTheBasePort) {
    // From base 50000 the last port is 50256; from there, or from a port beyond the range, the
    // next is the base.
    const struct {
        std::uint16_t current, next;
    } cases[] = {{50000, 50001}, {50255, 50256}, {50256, 50000}, {50300, 50000}};
    for (const auto& c : cases) EXPECT_EQ(NextLocalPort(c.current, 50000), c.next) << c.current;
}

TEST_F(ChannelTest, SuspensionEndsAfterTwentySecondsWithoutResume) {
    ASSERT_EQ(Connect(), 0);
    server.SendControl(0, 2, server.SuspendRecord({1, 2, 3}));
    ASSERT_TRUE(WaitUntil([&] { return !notifications.empty(); }));
    {
        std::lock_guard<std::mutex> guard(mutex);
        EXPECT_EQ(notifications[0], kNotifySuspend);
        EXPECT_EQ(notificationData[0], (std::vector<std::uint8_t>{1, 2, 3}));
    }
    EXPECT_EQ(channel.State(), kSuspended);
    PACKET_BUFFER* buffer = nullptr;
    EXPECT_EQ(channel.PrepareToSend(&buffer), -162);
    // Stops 5 s short of the limit. The pause lets the channel act on the moved clock, and its 300
    // ms stay well inside the time left.
    AdvanceClock(kSuspendLimitMs - 5000);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(channel.State(), kSuspended);
    // Together with the first step this is 1 ms past the limit, before any real time is added.
    AdvanceClock(5001);
    ASSERT_TRUE(WaitUntil([&] { return notifications.size() == 2; }));
    std::lock_guard<std::mutex> guard(mutex);
    EXPECT_EQ(notifications[1], kFatalLostConnection);
    EXPECT_EQ(channel.State(), kClosed);
}

TEST_F(ChannelTest, ResumeWithinTheLimitKeepsTheChannel) {
    channel.SetUniquePorts(false);
    ASSERT_EQ(Connect(), 0);
    ASSERT_EQ(SendMessage(kReliable, {1}), 0);
    // From here the server leaves packets unacknowledged, so message 2 is still queued when the
    // suspension comes.
    server.acknowledge = false;
    ASSERT_EQ(SendMessage(kReliable, {2}), 0);
    server.SendControl(0, 2, server.SuspendRecord({}));
    ASSERT_TRUE(Poll([&] { return channel.State() == kSuspended; }));
    AdvanceClock(kSuspendLimitMs - 10000);
    // CONTROL number 1 follows the 0 of the SUSPEND; 12 is the connection number the channel has
    // to take over.
    server.SendControl(1, 3, server.ResumeRecord(server.AlternateAddress(), 12, {4, 5}));
    ASSERT_TRUE(WaitUntil([&] { return notifications.size() == 2; }));
    {
        std::lock_guard<std::mutex> guard(mutex);
        EXPECT_EQ(notifications[1], kNotifyResume);
        EXPECT_EQ(notificationData[1], (std::vector<std::uint8_t>{4, 5}));
    }
    EXPECT_EQ(channel.State(), kConnected);
    EXPECT_EQ(channel.Connection(), 12);
    // The unacknowledged packet goes again to the new address under the new number.
    AdvanceClock(1000);
    ASSERT_TRUE(server.WaitFor([](const auto& p) {
        return std::any_of(p.begin(), p.end(), [](const auto& x) {
            return x.toAlternate && IsFrom(x, kFlagData, kReliable) && x.header.connection == 12;
        });
    }));
    EXPECT_EQ(channel.State(), kConnected);
}

TEST_F(ChannelTest, SuspendWhileSuspendedAndResumeWhileConnectedChangeNothing) {
    Attach();
    // A RESUME without a suspension leaves the state and the number 7 alone; had it been applied,
    // the number would be 9.
    Receive(Data(kControl, 0), Command(3, server.ResumeRecord(server.AlternateAddress(), 9, {})));
    EXPECT_EQ(channel.State(), kConnected);
    EXPECT_EQ(channel.Connection(), 7);
    Receive(Data(kControl, 1), Command(2, server.SuspendRecord({})));
    Receive(Data(kControl, 2), Command(2, server.SuspendRecord({})));
    EXPECT_EQ(channel.State(), kSuspended);
    // Each was answered.
    ASSERT_TRUE(server.WaitFor([](const auto& p) {
        // Commands without effect are answered too: three commands bring three answers, but one
        // notification, from the SUSPEND that took effect.
        return std::count_if(p.begin(), p.end(),
                             [](const auto& x) { return IsFrom(x, kFlagAck | kFlagData, kControl); }) == 3;
    }));
    std::lock_guard<std::mutex> guard(mutex);
    EXPECT_EQ(notifications.size(), 1u);
}

TEST_F(ChannelTest, RepeatedStatusRequestGetsTheSameReply) {
    Attach();
    // The payload reads as a 4-byte 1000, then 10 packets sent and 8 received by the server, then
    // 8 bytes to be echoed.
    Receive(Data(kStatus, 5), {0, 0, 0x03, 0xE8, 0, 10, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8});
    Receive(Data(kStatus, 5), {0, 0, 0x03, 0xE8, 0, 10, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(server.WaitFor([](const auto& p) { return p.size() == 2; }));
    const auto packets = server.Packets();
    // Equal bytes mean that the repeat got the first reply again: a new count would have to
    // include the repeated request.
    EXPECT_EQ(packets[0].bytes, packets[1].bytes);
    // 8 bytes of header, the 16 of the request and 12 of the client's counts.
    ASSERT_EQ(packets[0].bytes.size(), 36u);
    EXPECT_EQ(packets[0].header.cls, kStatus);
    EXPECT_EQ(packets[0].header.sequence, 5);
    EXPECT_EQ(packets[0].header.ackSequence, 5);
    // The request's 16 bytes come back, then the client's counts of the period.
    EXPECT_EQ(std::vector<std::uint8_t>(packets[0].bytes.begin() + 8, packets[0].bytes.begin() + 24),
              (std::vector<std::uint8_t>{0, 0, 0x03, 0xE8, 0, 10, 0, 8, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Load16(packets[0].bytes.data() + 26), 1);  // the request itself
    // 10 sent by the server, 8 received; the client sent 0 and got 1 of them.
    const CONNECTION_STATUS status = channel.Status();
    // Both directions are added: 10 + 0 sent and 8 + 1 received leave 1 of 10 lost. The unit is a
    // hundredth of a percent, so 10 % reads as 1000.
    EXPECT_EQ(status.periodLoss, (10 - 9) * 10000 / 10);
    // The totals equal the one period because the repeated request did not add a second one.
    EXPECT_EQ(status.totalLoss, status.periodLoss);
}

TEST_F(ChannelTest, ClosingAgainstASilentServerEnds) {
    server.answerFin = false;
    ASSERT_EQ(Connect(), 0);
    // Close returns 0 although nobody answers; it gives up after five FINs, the first and four
    // resends.
    EXPECT_EQ(channel.Close(nullptr), 0);
    EXPECT_EQ(channel.State(), kClosed);
    ASSERT_TRUE(server.WaitFor([](const auto& p) {
        return std::count_if(p.begin(), p.end(), [](const auto& x) { return IsFrom(x, kFlagFin); }) == 5;
    }));
    EXPECT_TRUE(Logged("\tResend FIN packet."));
}

TEST_F(ChannelTest, ClosingEndsWhenTheServerAnswers) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(channel.Close(nullptr), 0);
    EXPECT_TRUE(Logged("\tNetwork connection closed!"));
    EXPECT_EQ(channel.State(), kClosed);
}

TEST_F(ChannelTest, ClosingGivesUpAfterTenSeconds) {
    server.answerFin = false;
    ASSERT_EQ(Connect(), 0);
    // A wait hook that asks for more time: no round counts, the 10 s still do.
    int calls = 0;
    // Each hook call moves the clock 3 s: 3, 6, 9, and the fourth, at 12, is past the 10 s. The
    // accepted range of 3 to 5 leaves room for where the limit is checked.
    EXPECT_EQ(channel.Close([&] {
        ++calls;
        AdvanceClock(3000);
        return 1;
    }),
              0);
    EXPECT_GE(calls, 3);
    EXPECT_LE(calls, 5);
    ASSERT_TRUE(server.WaitFor([](const auto& p) {
        return std::count_if(p.begin(), p.end(), [](const auto& x) { return IsFrom(x, kFlagFin); }) == 1;
    }));
    // Gives a late FIN time to arrive, so that the count below would include it. A round that does
    // not count sends no further FIN.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Count([](const auto& x) { return IsFrom(x, kFlagFin); }), 1u);
}

}  // namespace
}  // namespace QLNK_TESTS
