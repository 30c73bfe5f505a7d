// The SYN handshake against the session server.

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "channel_fixture.h"

namespace QLNK_TESTS {
namespace {

using namespace QLNK;

using HandshakeTest = CHANNEL_FIXTURE;

TEST_F(HandshakeTest, SynCarriesItsSectionAndRecordAndConnects) {
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(channel.State(), kConnected);
    EXPECT_EQ(channel.Connection(), server.connection.load());
    const auto packets = server.Packets();
    ASSERT_FALSE(packets.empty());
    const auto& syn = packets.front();
    ASSERT_EQ(syn.bytes.size(), 912u);
    EXPECT_EQ(syn.header.connection, 0);
    EXPECT_EQ(syn.header.flags, kFlagSyn);
    EXPECT_EQ(syn.header.cls, 0);
    EXPECT_EQ(syn.header.sequence, 0);
    const std::vector<std::uint8_t> section(syn.bytes.begin() + 8, syn.bytes.begin() + 40);
    std::vector<std::uint8_t> expected(32, 0);
    Store16(expected.data() + 2, channel.LocalPort());
    expected[7] = 0x0B;
    expected[9] = 0x05;
    EXPECT_EQ(section, expected);
    EXPECT_TRUE(Logged("Connection complete."));
}

TEST_F(HandshakeTest, SynGoesAgainAfter1500MsWithoutReply) {
    server.answerSyn = false;
    std::atomic<bool> give_up{false};
    std::atomic<int> result{1};
    std::thread connecting([&] { result = Connect([&] { return give_up ? -2 : 0; }); });
    ASSERT_TRUE(server.WaitFor([](const auto& p) { return p.size() == 1; }));
    AdvanceClock(700);
    // Not yet due: still one SYN after a while of real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(server.Packets().size(), 1u);
    AdvanceClock(900);
    EXPECT_TRUE(server.WaitFor([](const auto& p) { return p.size() == 2; }));
    EXPECT_TRUE(IsFrom(server.Packets()[1], kFlagSyn));
    give_up = true;
    connecting.join();
    EXPECT_EQ(result, -2);  // the wait hook's answer ends the handshake
    EXPECT_EQ(channel.State(), kClosed);
    EXPECT_TRUE(Logged("Resending SYN packet"));
}

TEST_F(HandshakeTest, RefusedProtocolFailsWithStateClosed) {
    server.refuseProtocol = true;
    EXPECT_EQ(Connect(), -43);
    EXPECT_EQ(channel.State(), kClosed);
    EXPECT_TRUE(Logged("Connection failed - wrong protocol version"));
    PACKET_BUFFER* buffer = nullptr;
    EXPECT_EQ(channel.PrepareToSend(&buffer), -109);
}

TEST_F(HandshakeTest, PortChoicePassesOverAPortInUse) {
    // Hold the first free port from the base on: the channel takes a later one.
    int held = -1;
    std::uint16_t heldPort = 0;
    for (std::uint16_t port = kBasePort; port < kBasePort + 1000 && held < 0; ++port) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(port);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0) {
            held = fd;
            heldPort = port;
        } else {
            ::close(fd);
        }
    }
    ASSERT_GE(held, 0);
    ASSERT_EQ(Connect(), 0);
    EXPECT_NE(channel.LocalPort(), heldPort);
    EXPECT_GT(channel.LocalPort(), heldPort);
    ::close(held);
}

TEST_F(HandshakeTest, SynReplyWhileConnectedChangesNothing) {
    ASSERT_EQ(Connect(), 0);
    const std::uint16_t connection = channel.Connection();
    std::vector<std::uint8_t> section(kSynReplyBytes, 0);
    Store16(section.data() + 10, 99);
    Store32(section.data() + 12, 1);
    HEADER h;
    h.flags = kFlagSyn;
    server.Send(h, section);
    // A STATUS request behind it shows the SYN reply was passed over.
    server.SendStatusRequest(3, 0, 0, 0);
    ASSERT_TRUE(server.WaitFor([](const auto& p) {
        return std::any_of(p.begin(), p.end(), [](const auto& x) { return IsFrom(x, kFlagData, kStatus); });
    }));
    EXPECT_EQ(channel.Connection(), connection);
    EXPECT_EQ(channel.State(), kConnected);
}

}  // namespace
}  // namespace QLNK_TESTS
