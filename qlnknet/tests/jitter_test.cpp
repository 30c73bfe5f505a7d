// Delivery over a link that delays every datagram by a random 0-50 ms (so
// datagrams overtake one another by far more than the numbers a burst
// uses), drops and duplicates some: bursts of RELIABLE messages arrive
// exactly once and in order, and large transfers arrive whole and are
// reported complete only once the server has them.

#include <memory>

#include "qlnknet/channel/large_transfer.h"
#include "qlnknet/testing/delay_relay.h"
#include "session_fixture.h"

namespace QLNK_TESTS {
namespace {

using namespace QLNK;
using Bytes = std::vector<std::uint8_t>;

struct LINK {
    const char* name;
    double loss;
    double duplication;
};

class JitterTest : public SESSION_FIXTURE, public ::testing::WithParamInterface<LINK> {
protected:
    void SetUp() override {
        SESSION_FIXTURE::SetUp();
        QLNK_TESTING::RELAY_FAULTS faults;
        faults.mostDelayUs = 50000;
        faults.loss = GetParam().loss;
        faults.duplication = GetParam().duplication;
        faults.seed = 112;
        server.resendUnacknowledged = true;  // its OK and END may be lost too
        relay = std::make_unique<QLNK_TESTING::DELAY_RELAY>(server.Address(), faults);
        const std::string through = "127.0.0.1:" + std::to_string(ntohs(relay->Address().sin_port));
        ASSERT_EQ(qlnkLocalConnect(through.c_str(), "pilot", 3, &Watch), 0);
    }
    void TearDown() override {
        SESSION_FIXTURE::TearDown();
        relay.reset();
    }
    // Records as the fixture does, and notes whether the server held the
    // whole transfer when the library reported it complete.
    static int Watch(int command, void* data, int32_t length) {
        auto* self = static_cast<JitterTest*>(Self());
        if (self && command == kNoteOutComplete)
            self->serverHadItAll.push_back(self->server.LargeComplete());
        return Record(command, data, length);
    }
    int Count(int command) const {
        int n = 0;
        for (const RECEIVED& r : received) n += r.command == command;
        return n;
    }
    // Sends one message, retrying while the library's queue is full (until the deadline).
    void SendNumbered(std::uint32_t number, std::chrono::steady_clock::time_point deadline) {
        std::uint8_t data[40] = {};
        std::memcpy(data, &number, 4);
        while (std::chrono::steady_clock::now() < deadline) {
            const int result = qlnkSendMessage(2, 0x0101, data, sizeof data);
            if (result == 0)
                return;
            ASSERT_EQ(result, -103);
            qlnkUpdate(0);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        FAIL() << "message " << number << " never went";
    }

    std::unique_ptr<QLNK_TESTING::DELAY_RELAY> relay;
    std::vector<bool> serverHadItAll;
};

// Six bursts of 500, each message a packet of its own: the packets' 9-bit
// sequence numbers go round some six times while datagrams overtake one
// another.
TEST_P(JitterTest, BurstsOfReliableMessagesArriveOnceAndInOrder) {
    constexpr std::uint32_t kMessages = 3000;
    constexpr std::uint32_t kBurst = 500;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (std::uint32_t number = 0; number < kMessages; ++number) {
        ASSERT_NO_FATAL_FAILURE(SendNumbered(number, deadline));
        if (number % kBurst == kBurst - 1)
            PumpUntil([] { return false; }, std::chrono::milliseconds(20));  // a pause between bursts
    }
    ASSERT_TRUE(Poll([&] { return server.Applications().size() >= kMessages; }, std::chrono::seconds(60)))
        << server.Applications().size();
    // Late copies still travelling must not show up as messages.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<Bytes> got = server.Applications();
    ASSERT_EQ(got.size(), kMessages);
    for (std::uint32_t n = 0; n < kMessages; ++n) {
        std::uint32_t number = 0;
        ASSERT_EQ(got[n].size(), 40u);
        std::memcpy(&number, got[n].data(), 4);
        ASSERT_EQ(number, n) << "at " << n;
    }
    EXPECT_EQ(qlnkGetConnectionStatus(nullptr), 0);
}

TEST_P(JitterTest, LargeMessageAndFileArriveWholeBeforeTheyAreReportedComplete) {
    Bytes message(4u << 20);
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<std::uint8_t>(i * 131 >> 7);
    ASSERT_EQ(qlnkSendLargeMessage(0, 1, message.data(), static_cast<std::uint32_t>(message.size())), 0);
    ASSERT_TRUE(
        PumpUntil([&] { return Got(kNoteOutComplete) || Got(kNoteOutFailed); }, std::chrono::seconds(60)));
    ASSERT_TRUE(Got(kNoteOutComplete));
    EXPECT_EQ(server.LargeReceived(), message);

    std::string file(2000000, '\0');
    for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<char>(i % 251);
    folder.Put("jitter.bin", file);
    // The first transfer's last packets may still fill the large queue: a
    // full queue (-103) is the library's "try again".
    const std::string path = folder.Path() + "/jitter.bin";
    int sent = qlnkSendFile(0, 2, path.c_str());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (sent == -103 && std::chrono::steady_clock::now() < deadline) {
        PumpUntil([] { return false; }, std::chrono::milliseconds(5));
        sent = qlnkSendFile(0, 2, path.c_str());
    }
    ASSERT_EQ(sent, 0);
    ASSERT_TRUE(PumpUntil([&] { return Count(kNoteOutComplete) + Count(kNoteOutFailed) >= 2; },
                          std::chrono::seconds(60)));
    EXPECT_EQ(Count(kNoteOutComplete), 2);
    EXPECT_EQ(server.LargeName(), "jitter.bin");
    const Bytes got = server.LargeReceived();
    EXPECT_EQ(std::string(got.begin(), got.end()), file);
    EXPECT_EQ(serverHadItAll, (std::vector<bool>{true, true}));
}

INSTANTIATE_TEST_SUITE_P(Links, JitterTest,
                         ::testing::Values(LINK{"SomeLossAndDuplicates", 0.01, 0.05},
                                           LINK{"FivePercentLoss", 0.05, 0.05}),
                         [](const ::testing::TestParamInfo<LINK>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace QLNK_TESTS
