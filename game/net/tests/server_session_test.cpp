// The game client over the real network library against the test session
// server: the login with a ticket the game wrote, game messages both ways,
// messages stored while the service suspends the channel or the library's
// queue is full, and a clean end.

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "net/client/version_answer.h"
#include "net/tests/net_fixture.h"
#include "qlnknet/testing/session_server.h"
#include "testing/scratch_folder.h"

namespace {

using namespace NET_TESTS;

// Each test starts with a client already logged in to the session server and ends with StopClient,
// which runs before the members are destroyed. The members go in reverse order, so the library is
// gone before the server it talks to.
class ServerSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string server = "127.0.0.1:" + std::to_string(ntohs(session.Address().sin_port));
        // The ticket goes into the same folder that the options name below, and it must be there
        // before StartClient, which logs in with it.
        ASSERT_TRUE(NET::WriteLoginTicket(folder.Path() + "/", server, "pilot7", "/Net"));
        NET::VNET::OPTIONS options;
        options.libraryFolder = folder.Path() + "/";
        client = NET::VNET::StartClient(library, options);
        ASSERT_NE(client, nullptr);
    }
    void TearDown() override { NET::VNET::StopClient(); }

    // Delivers until the condition holds; false after the bound.
    template <typename CONDITION>
    bool PumpUntil(CONDITION condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            // The library is updated before the condition is tested, so even a condition that
            // already holds costs one delivery round.
            library.Update(0);
            if (condition())
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Waits for what the server recorded (its own lock is not held meanwhile); bounded.
    template <typename CONDITION>
    static bool Poll(CONDITION condition) {
        // Unlike PumpUntil this never updates the library, so it suits only what the server
        // records by itself. A wait for something the client must receive would run out here.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    std::vector<BYTES> GameMessagesOf(std::uint8_t code) const {
        std::vector<BYTES> out;
        // The first byte is the message code. Order of arrival is kept, which the order checks
        // below rely on.
        for (const BYTES& message : session.Applications())
            if (!message.empty() && message[0] == code)
                out.push_back(message);
        return out;
    }

    TESTING::SCRATCH_FOLDER folder{"net-session"};
    QLNK_TESTING::SESSION_SERVER session;
    NET::QLNK_LIBRARY library;
    NET_TESTING::FAKE_HOOKS hooks;
    NET::VNET* client = nullptr;
};

TEST_F(ServerSessionTest, TheTicketLogsInAndGameMessagesTravelBothWays) {
    // The login has used up the ticket file by the time SetUp returns.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/ticket.tiv"));
    EXPECT_TRUE(client->Entered());
    session.SetApplicationHook([this](std::uint16_t, const std::vector<std::uint8_t>& data) {
        if (!data.empty() && data[0] == 222) {
            BYTES answer(33, 0);
            answer[0] = 222;
            answer[1] = 109;
            session.SendApplication(0, answer);
        }
    });
    // The buffer is shared beyond this test. A 109 left from earlier would end the wait below at
    // once, so it is cleared before the question and again afterwards.
    NET::VersionAnswerBuffer().fill(0);
    BYTES version(33, 0);
    version[0] = 222;
    client->SendGame(version.data(), 33);
    ASSERT_TRUE(PumpUntil([] { return NET::VersionAnswerBuffer()[1] == 109; }));
    NET::VersionAnswerBuffer().fill(0);
    // A long message arrives joined.
    BYTES chat(2899, 'c');
    chat[0] = 20;
    client->SendGame(chat.data(), static_cast<int>(chat.size()));
    // Three messages are the version question and two fragments: after the code byte, 2898 bytes
    // remain, exactly 2 x 1449.
    ASSERT_TRUE(Poll([&] { return session.Applications().size() >= 3; }));
    const std::vector<BYTES> fragments = GameMessagesOf(1);
    ASSERT_EQ(fragments.size(), 2u);
    // The third byte of a fragment counts those still to come, so the last carries 0.
    EXPECT_EQ(fragments[0][2], 1);
    EXPECT_EQ(fragments[1][2], 0);
}

TEST_F(ServerSessionTest, WhileSuspendedMessagesAreStoredAndSentInOrderAfterResume) {
    session.SendControl(0, 2, session.SuspendRecord({}));
    // The suspension takes effect only when the library delivers it. Messages sent before that
    // would go straight out and leave fewer than five stored.
    ASSERT_TRUE(PumpUntil([&] { return client->Suspended(); }));
    for (std::uint8_t i = 0; i < 5; ++i) {
        const BYTES message{66, i, 0};
        client->SendGame(message.data(), 3);
    }
    EXPECT_EQ(client->StoredCount(), 5u);
    session.SendControl(1, 3, session.ResumeRecord(session.Address(), session.connection, {}));
    ASSERT_TRUE(PumpUntil([&] { return !client->Suspended(); }));
    client->FlushStoredMessages();
    EXPECT_EQ(client->StoredCount(), 0u);
    ASSERT_TRUE(Poll([&] { return GameMessagesOf(66).size() == 5; }));
    const std::vector<BYTES> arrived = GameMessagesOf(66);
    for (std::uint8_t i = 0; i < 5; ++i) EXPECT_EQ(arrived[i][1], i);
}

TEST_F(ServerSessionTest, WithTheQueueFullNewMessagesWaitBehindTheStoredOnesAndNothingIsLost) {
    // Without acknowledgements the library's queue cannot empty, so part of the 300 messages ends
    // up stored in the client.
    session.acknowledge = false;
    constexpr int kCount = 300;
    for (int i = 0; i < kCount; ++i) {
        // The index needs two bytes, low one first: 299 travels as 43 and 1, and 43 | 1 << 8 gives
        // 299 again.
        const BYTES message{66, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)};
        client->SendGame(message.data(), 3);
    }
    EXPECT_GT(client->StoredCount(), 0u);
    session.acknowledge = true;
    ASSERT_TRUE(PumpUntil([&] {
        // One flush may not be enough: each update can free room in the queue, and the next flush
        // moves more stored messages into it.
        client->FlushStoredMessages();
        return client->StoredCount() == 0;
    }));
    ASSERT_TRUE(Poll([&] { return GameMessagesOf(66).size() >= kCount; }));
    const std::vector<BYTES> arrived = GameMessagesOf(66);
    // The wait accepts 300 or more, so this exact count is what catches a message sent twice.
    ASSERT_EQ(arrived.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(arrived[static_cast<std::size_t>(i)][1] | arrived[static_cast<std::size_t>(i)][2] << 8, i);
}

}  // namespace
