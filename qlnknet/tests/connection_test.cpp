// The login ticket, the connect record, the request and reply protocol and
// the application space, against the session server.

#include <filesystem>

#include "qlnknet/session/message_word.h"
#include "session_fixture.h"

namespace QLNK_TESTS {
namespace {

using namespace QLNK;
using ConnectionTest = SESSION_FIXTURE;

// The string is 2172 bytes long whatever the arguments say, so a test can state a false size or
// false offsets. In a good ticket the auth block runs from 16 to 863 and the launcher block starts
// at 864, left zero here. The server string has to fit the 256 bytes from 80 to 335.
std::string Ticket(std::uint32_t total, std::uint32_t auth, std::uint32_t launcher,
                   const std::string& server) {
    std::string t(2172, '\0');
    auto put = [&](int at, std::uint32_t v) { Store32(reinterpret_cast<std::uint8_t*>(t.data()) + at, v); };
    put(0, total);
    put(4, auth);
    put(8, launcher);
    put(12, 2172);
    // The blocks hold different patterns, so a copy taken from the wrong offset does not compare
    // equal.
    for (int i = 16; i < 48; ++i) t[i] = static_cast<char>('L' + i % 3);  // login data
    std::memcpy(t.data() + 48, "pilot7", 6);
    std::memcpy(t.data() + 80, server.data(), server.size());
    for (int i = 336; i < 592; ++i) t[i] = static_cast<char>('a' + i % 26);  // game arguments
    for (int i = 592; i < 864; ++i) t[i] = static_cast<char>(i);
    return t;
}

bool TicketExists(const TESTING::SCRATCH_FOLDER& folder) {
    return std::filesystem::exists(folder.Path() + "/ticket.tiv");
}

TEST_F(ConnectionTest, BadTicketsFailAndAreDeleted) {
    const std::string address = ServerString();
    // Ten bytes cannot hold the header; then the auth offset lies behind the launcher's, the
    // launcher offset 5000 lies beyond 2172 bytes, and the stated total 2000 differs from the real
    // size.
    const struct {
        const char* what;
        std::string content;
        int result;
    } cases[] = {
        {"ten bytes", std::string(10, 'x'), -145},
        {"inverted block offsets", Ticket(2172, 864, 16, address), -145},
        {"launcher block past the end", Ticket(2172, 16, 5000, address), -145},
        {"wrong total size", Ticket(2000, 16, 864, address), -145},
    };
    for (const auto& c : cases) {
        folder.Put("ticket.tiv", c.content);
        EXPECT_EQ(qlnkConnect(3, &Record), c.result) << c.what;
        // A ticket is used up even when it is refused, which is why each case writes a new one and
        // the connect after the loop ends with -146.
        EXPECT_FALSE(TicketExists(folder)) << c.what;
        EXPECT_EQ(qlnkGetConnectionStatus(nullptr), -110) << c.what;
    }
    EXPECT_EQ(qlnkConnect(3, &Record), -146);  // none left
    EXPECT_TRUE(server.Packets().empty());
}

TEST_F(ConnectionTest, TicketFillsTheConnectRecordAndIsReadOnce) {
    folder.Put("ticket.tiv", Ticket(2172, 16, 864, ServerString()));
    ASSERT_EQ(qlnkConnect(3, &Record), 0);
    EXPECT_FALSE(TicketExists(folder));
    const auto packets = server.Packets();
    ASSERT_FALSE(packets.empty());
    const std::vector<std::uint8_t>& syn = packets.front().bytes;
    ASSERT_EQ(syn.size(), static_cast<std::size_t>(kHeaderBytes + kSynBytes + 872));
    const std::uint8_t* record = syn.data() + kHeaderBytes + kSynBytes;
    // Behind these 24 bytes the ticket follows without its 16-byte head, so its fields sit 8 bytes
    // further on: the user name moves from 48 to 56, the server from 80 to 88, the game arguments
    // from 336 to 344. The ticket's 864 bytes before the launcher block thus become the 872
    // checked above.
    const std::uint8_t start[24] = {0x36, 0x40, 0, 1,    0, 0, 0,    0x0C, 0, 2, 0, 0x20,
                                    0,    0,    0, 0x0A, 0, 2, 0x0C, 0x80, 0, 0, 0, 3};
    EXPECT_EQ(std::memcmp(record, start, sizeof start), 0);
    const std::string ticket = Ticket(2172, 16, 864, ServerString());
    EXPECT_EQ(std::memcmp(record + 24, ticket.data() + 16, 32), 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(record + 56), "pilot7");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + 88)), ServerString());
    EXPECT_EQ(std::memcmp(record + 344, ticket.data() + 336, 256), 0);
    EXPECT_EQ(std::memcmp(record + 600, ticket.data() + 592, 16), 0);
    EXPECT_EQ(std::memcmp(record + 616, ticket.data() + 608, 256), 0);
    char name[8];
    EXPECT_EQ(qlnkGetUserName(name, sizeof name), 0);
    EXPECT_STREQ(name, "pilot7");

    // The second connect uses the record it has: a ticket put back stays.
    ASSERT_EQ(qlnkDisconnect(), 0);
    // If it were read, this content would end the connect with -145, so a result of 0 shows that
    // it was left alone.
    folder.Put("ticket.tiv", "not a ticket");
    EXPECT_EQ(qlnkConnect(3, &Record), 0);
    EXPECT_TRUE(TicketExists(folder));
}

TEST_F(ConnectionTest, ConnectEndsByTheServersReply) {
    server.connectReply = 101;
    // The server's refusal code reaches the caller unchanged, and a failed connect leaves the
    // library able to try again.
    server.connectRefusal = -65;
    EXPECT_EQ(Connect(), -65);
    EXPECT_EQ(qlnkGetConnectionStatus(nullptr), -110);
    server.connectReply = 150;  // not a reply a connect takes
    EXPECT_EQ(Connect(), -102);
    server.connectReply = 102;
    EXPECT_EQ(Connect(), 0);
    EXPECT_EQ(qlnkGetConnectionStatus(nullptr), 0);
}

int CancelOnUpdate(int command, void*, int32_t) {
    // Returns 0 for the progress update and 1 for other notifications, so a cancelled connect can
    // be traced to the update.
    return command == kNoteCmdUpdate ? 0 : 1;
}

TEST_F(ConnectionTest, FalseToProgressCancelsTheConnect) {
    server.connectReply = 0;  // never answered
    qlnkEnableNotification(1);
    EXPECT_EQ(qlnkLocalConnect(ServerString().c_str(), "pilot", 3, &CancelOnUpdate), -1);
    EXPECT_EQ(qlnkGetConnectionStatus(nullptr), -110);
    EXPECT_EQ(qlnkIsNetworkOperationInProgress(), 0);
}

TEST_F(ConnectionTest, WaitsEndAtTheNetworkTimeOutWithoutNotifications) {
    ASSERT_EQ(Connect(), 0);
    server.answerRequests = false;
    // Set after the connect, so the handshake is not bound by the 100 ms.
    qlnkSetNetworkTimeOut(100);
    EXPECT_EQ(qlnkEnterAppSpace(4, "arena", nullptr, nullptr, nullptr, 0), -140);
    EXPECT_EQ(qlnkIsInAppSpace(), 0);
}

TEST_F(ConnectionTest, AppSpaceStatesAndTheirAnswers) {
    // The ID query tells four states apart: -110 without a connection, -35 with ID 0xFFFF before
    // the first enter, 0 inside, and -31 after an exit.
    std::uint16_t id = 0;
    EXPECT_EQ(qlnkGetAppSpaceID(&id), -110);
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(qlnkGetAppSpaceID(&id), -35);
    EXPECT_EQ(id, 0xFFFF);
    const std::size_t before = server.Requests().size();
    EXPECT_EQ(qlnkExitAppSpace(0), -110);  // not in one: nothing is sent
    EXPECT_EQ(server.Requests().size(), before);

    const std::uint32_t value[2] = {0x01020304u, 0x05060708u};
    const char extra[3] = {'x', 'y', 'z'};
    ASSERT_EQ(qlnkEnterAppSpace(9, "arena", value, nullptr, extra, 3), 0);
    EXPECT_EQ(qlnkIsInAppSpace(), 1);
    EXPECT_EQ(qlnkGetAppSpaceID(&id), 0);
    EXPECT_EQ(id, 9);
    const std::vector<std::uint8_t> enter = server.Requests().back();
    // 4 bytes of message word, 76 of record and 3 of extra data. The length in the word, 79,
    // leaves out the word itself, and the extra data starts at 4 + 76 = 80.
    ASSERT_EQ(enter.size(), 4u + 76u + 3u);
    EXPECT_EQ(Load32(enter.data()), MessageWord(kKindSystem, 4, 79));
    EXPECT_EQ(Load16(enter.data() + 4), 9);
    EXPECT_STREQ(reinterpret_cast<const char*>(enter.data() + 8), "arena");
    EXPECT_EQ(Load32(enter.data() + 40), 0x01020304u);
    EXPECT_STREQ(reinterpret_cast<const char*>(enter.data() + 48), "pilot");  // the login user name
    EXPECT_EQ(enter[80], 'x');

    ASSERT_EQ(qlnkExitAppSpace(7), 0);
    EXPECT_EQ(qlnkGetAppSpaceID(&id), -31);
    EXPECT_EQ(Load32(server.Requests().back().data() + 4), 7u);
    EXPECT_EQ(qlnkDisconnect(), 0);
    EXPECT_EQ(qlnkDisconnect(), -102);
}

TEST_F(ConnectionTest, RefusalsCarryTheServersCode) {
    ASSERT_EQ(Connect(), 0);
    // Returning true holds back the server's own reply. The hook sends its own: 101 refuses an
    // enter, command 4, and other requests get 100.
    server.SetRequestHook([this](std::uint32_t word, const std::vector<std::uint8_t>&) {
        std::vector<std::uint8_t> code(4);
        Store32(code.data(), static_cast<std::uint32_t>(-54));
        server.SendMessage(kKindSystem, WordCommand(word) == 4 ? 101 : 100, code);
        return true;
    });
    EXPECT_EQ(qlnkEnterAppSpace(1, "a", nullptr, "other", nullptr, 0), -54);
    EXPECT_EQ(qlnkIsInAppSpace(), 0);
    EXPECT_EQ(qlnkSendDriverMessage(12, "abc", 3), 0);
    EXPECT_EQ(WordKind(Load32(server.Requests().back().data())), kKindDriver);
}

TEST_F(ConnectionTest, InformationRequestWhilePendingIsRefused) {
    ASSERT_EQ(Connect(), 0);
    // Command 3 is swallowed unanswered, so the first request is still pending when the second one
    // is made.
    server.SetRequestHook(
        [](std::uint32_t word, const std::vector<std::uint8_t>&) { return WordCommand(word) == 3; });
    EXPECT_EQ(qlnkRequestAppSpaceInfo(), 0);
    EXPECT_EQ(qlnkRequestAppSpaceInfo(), -111);
    // The end record clears the mark; the records are delivered converted.
    std::vector<std::uint8_t> end = {0, 0, 0, 2};
    server.SendMessage(kKindSystem, kRecordEndInfo, end);
    ASSERT_TRUE(PumpUntil([&] { return Got(kNoteEndInfo); }));
    // The value has to be in host order: the bytes 0 0 0 2 copied unconverted would read as
    // 33554432 on a little-endian machine.
    std::uint32_t host = 0;
    std::memcpy(&host, First(kNoteEndInfo)->data.data(), 4);
    EXPECT_EQ(host, 2u);
    EXPECT_EQ(qlnkRequestAppSpaceInfo(), 0);
}

TEST_F(ConnectionTest, StrayReplyNeverAnswersALaterRequest) {
    ASSERT_EQ(Connect(), 0);
    server.answerRequests = false;
    // The data carries 4, the same ID that is asked for below, so a reply kept for later could
    // pass for the answer. The time-out at the end shows that it was thrown away.
    server.SendMessage(kKindSystem, 100, {0, 4});  // nobody asked
    // Once the client acknowledges it (after the connect reply), it has passed the dispatch.
    ASSERT_TRUE(server.WaitFor([](const auto& packets) {
        for (const auto& p : packets)
            if ((p.header.flags & kFlagAck) && p.header.ackClass == kReliable && p.header.ackSequence == 1)
                return true;
        return false;
    }));
    qlnkSetNetworkTimeOut(150);
    EXPECT_EQ(qlnkEnterAppSpace(4, "arena", nullptr, nullptr, nullptr, 0), -140);
}

}  // namespace
}  // namespace QLNK_TESTS
