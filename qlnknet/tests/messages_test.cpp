// Application messages, message lists and delivery through qlnkUpdate,
// against the session server.

#include "qlnknet/session/message_word.h"
#include "session_fixture.h"

namespace QLNK_TESTS {
namespace {

using namespace QLNK;
using MessagesTest = SESSION_FIXTURE;

// Reliable payloads the server put in order, application ones only.
std::vector<std::vector<std::uint8_t>> AppMessages(const QLNK_TESTING::SESSION_SERVER& server, int cls) {
    std::vector<std::vector<std::uint8_t>> out;
    for (auto& p : server.Delivered(cls))
        if (p.size() >= 4 && WordKind(Load32(p.data())) != kKindSystem)
            out.push_back(p);
    return out;
}

TEST_F(MessagesTest, PriorityChoosesTheClass) {
    ASSERT_EQ(Connect(), 0);
    const struct {
        int priority;
        int cls;
    } cases[] = {{1, kUrgent}, {2, kReliable}, {0, kStandard}, {3, kStandard}, {-1, kStandard}};
    for (const auto& c : cases) {
        const auto command = static_cast<std::uint16_t>(500 + c.priority);
        ASSERT_EQ(qlnkSendMessage(c.priority, command, "ab", 2), 0) << c.priority;
        EXPECT_TRUE(server.WaitFor(
            [&](const auto& packets) {
                for (const auto& p : packets)
                    if ((p.header.flags & kFlagData) && p.header.cls == c.cls && p.bytes.size() >= 12 &&
                        Load32(p.bytes.data() + 8) == MessageWord(kKindAppSpace, command, 2))
                        return true;
                return false;
            },
            std::chrono::seconds(5)))
            << c.priority;
    }
}

TEST_F(MessagesTest, TooLongDataIsRefusedBeforeAnythingIsWritten) {
    ASSERT_EQ(Connect(), 0);
    std::vector<std::uint8_t> data(1500, 7);
    EXPECT_EQ(qlnkSendMessage(2, 1, data.data(), 1453), -3);
    EXPECT_EQ(qlnkSendMessage(2, 1, data.data(), 1452), 0);
    void* buffer = nullptr;
    ASSERT_EQ(qlnkGetMessageBuffer(&buffer), 0);
    EXPECT_EQ(qlnkSendMessageBuffer(2, 1, buffer, 1453), -3);
    ASSERT_EQ(qlnkGetMessageBuffer(&buffer), 0);
    std::memcpy(buffer, "buffered", 8);
    EXPECT_EQ(qlnkSendMessageBuffer(2, 77, buffer, 8), 0);
    char stranger[16] = {};
    EXPECT_EQ(qlnkSendMessageBuffer(2, 77, stranger + 8, 8), -3);  // not one the library gave

    QLNK_MESSAGE_LIST list = nullptr;
    ASSERT_EQ(qlnkBeginMessageList(2, &list), 0);
    EXPECT_EQ(qlnkAddMessageToList(list, 1, data.data(), 1485), -3);  // no list holds it
    EXPECT_EQ(qlnkSendMessageList(list), 0);
    ASSERT_TRUE(Poll([&] { return AppMessages(server, kReliable).size() >= 2; }));
    const auto sent = AppMessages(server, kReliable);
    EXPECT_EQ(sent[1].size(), 12u);
    EXPECT_EQ(Load32(sent[1].data()), MessageWord(kKindAppSpace, 77, 8));
    EXPECT_EQ(std::string(sent[1].begin() + 4, sent[1].end()), "buffered");
}

TEST_F(MessagesTest, ListsPackEntriesAndSendWhenFull) {
    ASSERT_EQ(Connect(), 0);
    QLNK_MESSAGE_LIST list = nullptr;
    ASSERT_EQ(qlnkBeginMessageList(2, &list), 0);
    QLNK_MESSAGE_LIST second = nullptr;
    EXPECT_EQ(qlnkBeginMessageList(2, &second), -3);  // in use
    // An empty list sends nothing.
    EXPECT_EQ(qlnkSendMessageList(list), 0);
    ASSERT_EQ(qlnkBeginMessageList(2, &list), 0);
    // One entry that fills the list exactly goes at once; a fresh list is open.
    std::vector<std::uint8_t> data(1484, 3);
    ASSERT_EQ(qlnkAddMessageToList(list, 9, data.data(), 1484), 0);
    ASSERT_TRUE(Poll([&] { return server.Delivered(kReliable).size() >= 1; }));
    ASSERT_EQ(qlnkAddMessageToList(list, 10, "abcde", 5), 0);
    ASSERT_EQ(qlnkAddMessageToList(list, 11, nullptr, 0), 0);
    ASSERT_EQ(qlnkSendMessageList(list), 0);
    ASSERT_TRUE(Poll([&] { return server.Delivered(kReliable).size() >= 2; }));
    const auto lists = server.Delivered(kReliable);
    const auto& full = lists[0];
    EXPECT_EQ(Load32(full.data()), MessageWord(kKindSystem, kRecordMessageList, 1488));
    EXPECT_EQ(Load16(full.data() + 4), 9);
    EXPECT_EQ(Load16(full.data() + 6), 1484);
    const auto& small = lists[1];
    ASSERT_EQ(small.size(), 4u + 12u + 4u);
    EXPECT_EQ(Load32(small.data()), MessageWord(kKindSystem, kRecordMessageList, 16));
    EXPECT_EQ(Load16(small.data() + 4), 10);
    EXPECT_EQ(Load16(small.data() + 6), 5);
    EXPECT_EQ(small[13], 0);  // padding
    EXPECT_EQ(Load16(small.data() + 16), 11);
    EXPECT_EQ(qlnkAddMessageToList(list, 1, "x", 1), -3);  // the list has ended
}

TEST_F(MessagesTest, UpdateDeliversUpToItsCountInOrder) {
    ASSERT_EQ(Connect(), 0);
    constexpr int kSent = 254;
    // In steps the socket buffers hold (the server does not resend).
    for (int n = 0; n < kSent; ++n) {
        server.SendMessage(kKindAppSpace, static_cast<std::uint16_t>(1000 + n), {1});
        if (n % 20 == 19) {
            ASSERT_TRUE(Poll([&] { return QueuedCount() == n + 1; })) << n;
        }
    }
    ASSERT_TRUE(Poll([&] { return QueuedCount() == kSent; }));
    EXPECT_EQ(qlnkUpdate(3), 0);
    EXPECT_EQ(received.size(), 3u);
    EXPECT_EQ(qlnkUpdate(0), 0);
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kSent));
    for (int n = 0; n < kSent; ++n) EXPECT_EQ(received[n].command, 1000 + n);
    EXPECT_EQ(qlnkUpdate(0), 0);  // nothing left
}

TEST_F(MessagesTest, FatalNotificationEndsTheConnectionAndTheCall) {
    ASSERT_EQ(Connect(), 0);
    LIBRARY& lib = Library();
    QueueNotification(lib, 600, nullptr, 0);
    QueueNotification(lib, kNoteFatalLostConnection, nullptr, 0);
    QueueNotification(lib, 601, nullptr, 0);
    EXPECT_EQ(qlnkUpdate(0), 0);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].command, kNoteFatalLostConnection);
    EXPECT_FALSE(received[1].hadData);
    EXPECT_EQ(QueuedCount(), 1);
    EXPECT_EQ(qlnkGetConnectionStatus(nullptr), -109);
    EXPECT_EQ(lib.channel.State(), kClosed);
}

int Filter(int, void*, int32_t) {
    return 0;
}

TEST_F(MessagesTest, FiltersTakeDeliveriesAndFalseAnswersAreReported) {
    ASSERT_EQ(Connect(), 0);
    LIBRARY& lib = Library();
    ASSERT_EQ(qlnkSystem(9020, reinterpret_cast<void*>(&Filter), sizeof(void*)), 0);
    QueueNotification(lib, 700, nullptr, 0);
    EXPECT_EQ(qlnkUpdate(0), 0);
    EXPECT_TRUE(received.empty());
    ASSERT_EQ(qlnkSystem(9021, reinterpret_cast<void*>(&Filter), sizeof(void*)), 0);

    answer = 0;
    QueueNotification(lib, 701, nullptr, 0);
    QueueNotification(lib, 702, nullptr, 0);
    EXPECT_EQ(qlnkUpdate(0), -1);
    EXPECT_EQ(received.size(), 2u);  // the rest still delivered
}

TEST_F(MessagesTest, RecordsAreCheckedAndConvertedBeforeDelivery) {
    ASSERT_EQ(Connect(), 0);
    const struct {
        std::uint16_t record;
        std::uint16_t note;
        int least;
    } cases[] = {{103, 0x8050, 36}, {106, 0x8053, 4}, {207, 0x806C, 48}, {209, 0x806D, 12}, {211, 0x806E, 8}};
    for (const auto& c : cases) {
        received.clear();
        std::vector<std::uint8_t> shorter(static_cast<std::size_t>(c.least - 1), 0x11);
        std::vector<std::uint8_t> whole(static_cast<std::size_t>(c.least), 0);
        whole[c.least - 4] = 0x01;  // the last converted word reads 0x01000000 big-endian
        server.SendMessage(kKindSystem, c.record, shorter);
        server.SendMessage(kKindSystem, c.record, whole);
        ASSERT_TRUE(PumpUntil([&] { return Got(c.note); })) << c.record;
        ASSERT_EQ(received.size(), 1u) << c.record;  // the short one was dropped
        std::uint32_t last = 0;
        std::memcpy(&last, received[0].data.data() + c.least - 4, 4);
        if (c.record != 103) {
            EXPECT_EQ(last, 0x01000000u) << c.record;  // a u32 in host order
        } else {
            EXPECT_EQ(last & 0xFFFFu, 0x0100u);  // the u16 at 32 in host order
        }
    }
}

TEST_F(MessagesTest, MessageWordsAndListEntriesAreCheckedAgainstThePacket) {
    ASSERT_EQ(Connect(), 0);
    // A word promising more than the packet holds.
    std::vector<std::uint8_t> liar =
        QLNK_TESTING::SESSION_SERVER::MessagePayload(kKindAppSpace, 801, {1, 2, 3});
    Store32(liar.data(), MessageWord(kKindAppSpace, 801, 400));
    server.SendReliable(liar);
    // A list whose second entry runs past the list.
    std::vector<std::uint8_t> entries = {0, 90, 0, 2, 'h', 'i', 0, 0, 0, 91, 0, 50, 'x'};
    server.SendMessage(kKindSystem, kRecordMessageList, entries);
    server.SendMessage(kKindAppSpace, 802, {});
    ASSERT_TRUE(PumpUntil([&] { return Got(802); }));
    EXPECT_FALSE(Got(801));
    EXPECT_TRUE(Got(90));
    EXPECT_FALSE(Got(91));
    EXPECT_FALSE(First(802)->hadData);
}

}  // namespace
}  // namespace QLNK_TESTS
