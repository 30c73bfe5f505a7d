// Large messages and files both ways, against the session server: blocks,
// the one-at-a-time rule, refused names, blocks out of order and past the
// total, the size cap and suspension.

#include <algorithm>
#include <filesystem>

#include "qlnknet/channel/large_transfer.h"
#include "session_fixture.h"

namespace QLNK_TESTS {
namespace {

using namespace QLNK;
using LargeTest = SESSION_FIXTURE;
using Bytes = std::vector<std::uint8_t>;

Bytes Begin(std::uint16_t number, std::uint32_t total, const std::string* name) {
    Bytes p(16, 0);
    Store16(p.data(), kLargeBegin);
    Store16(p.data() + 2, number);
    Store16(p.data() + 4, 0x0102);  // the server's reference
    Store16(p.data() + 6, name ? kLargeFileFlag : 0);
    Store32(p.data() + 8, total);
    if (name) {
        Store32(p.data() + 12, static_cast<std::uint32_t>(name->size() + 1));
        p.insert(p.end(), name->begin(), name->end());
        p.push_back(0);
    }
    return p;
}

Bytes Data(std::uint32_t offset, const Bytes& bytes) {
    Bytes p(12, 0);
    Store16(p.data(), kLargeData);
    Store16(p.data() + 2, 1);
    Store32(p.data() + 4, offset);
    Store32(p.data() + 8, static_cast<std::uint32_t>(bytes.size()));
    p.insert(p.end(), bytes.begin(), bytes.end());
    return p;
}

int ErrorOf(const RECEIVED& r) {
    std::int32_t error = 0;
    std::memcpy(&error, r.data.data() + 4, 4);
    return error;
}

// LARGE DATA blocks the client sent, by length.
std::vector<std::uint32_t> BlockLengths(const QLNK_TESTING::SESSION_SERVER& server) {
    std::vector<std::uint32_t> lengths;
    for (const Bytes& p : server.Delivered(kLarge))
        if (p.size() >= 12 && Load16(p.data()) == kLargeData)
            lengths.push_back(Load32(p.data() + 8));
    return lengths;
}

TEST_F(LargeTest, FileGoesInBlocksOf1440AndTheRest) {
    ASSERT_EQ(Connect(), 0);
    std::string content(1441, '\0');
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
    folder.Put("outgoing.bin", content);
    ASSERT_EQ(qlnkSendFile(0, 5, (folder.Path() + "/outgoing.bin").c_str()), 0);
    EXPECT_EQ(qlnkSendLargeMessage(0, 6, "x", 1), -111);  // one at a time
    ASSERT_TRUE(PumpUntil([&] { return Got(kNoteOutComplete); }));
    ASSERT_TRUE(Poll([&] { return server.LargeComplete(); }));  // the last block sent may still travel
    EXPECT_TRUE(Got(kNoteOutAccepted));
    EXPECT_EQ(BlockLengths(server), (std::vector<std::uint32_t>{1440, 1}));
    const Bytes got = server.LargeReceived();
    EXPECT_EQ(std::string(got.begin(), got.end()), content);
    EXPECT_EQ(server.LargeName(), "outgoing.bin");  // the name only, no folders
    EXPECT_EQ(qlnkSendFile(0, 7, (folder.Path() + "/missing.bin").c_str()), -151);
}

TEST_F(LargeTest, MemoryGoesAndTheNextMayFollow) {
    ASSERT_EQ(Connect(), 0);
    Bytes message(5000);
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<std::uint8_t>(i);
    ASSERT_EQ(qlnkSendLargeMessage(0, 1, message.data(), static_cast<std::uint32_t>(message.size())), 0);
    ASSERT_TRUE(PumpUntil([&] { return Got(kNoteOutComplete); }));
    ASSERT_TRUE(Poll([&] { return server.LargeComplete(); }));
    EXPECT_EQ(server.LargeReceived(), message);
    // The next one may go; its data must stay until it is complete.
    ASSERT_EQ(qlnkSendLargeMessage(0, 2, message.data(), 10), 0);
    ASSERT_TRUE(PumpUntil([&] {
        return std::count_if(received.begin(), received.end(),
                             [](const RECEIVED& r) { return r.command == kNoteOutComplete; }) == 2;
    }));
}

TEST_F(LargeTest, IncomingNamesMustBePlain) {
    ASSERT_EQ(Connect(), 0);
    const struct {
        std::string name;
        bool taken;
    } cases[] = {
        {"../escape.txt", false}, {"sub/file.txt", false},        {".hidden", false},      {"..", false},
        {"back\\slash", false},   {std::string(256, 'n'), false}, {"map_01-v2.dat", true},
    };
    std::uint16_t number = 10;
    for (const auto& c : cases) {
        received.clear();
        server.SendLarge(Begin(number, 3, &c.name));
        server.SendLarge(Data(0, {'a', 'b', 'c'}));
        const int done = c.taken ? kNoteInComplete : kNoteInFailed;
        ASSERT_TRUE(PumpUntil([&] { return Got(done); })) << c.name;
        EXPECT_EQ(Got(kNoteInBegin), c.taken) << c.name;
        if (!c.taken) {
            EXPECT_EQ(ErrorOf(*First(kNoteInFailed)), -158) << c.name;
        }
        ++number;
    }
    // Only the plain name was created, and only in the download folder.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file() && entry.path().extension() != ".log")
            names.push_back(std::filesystem::relative(entry.path(), folder.Path()).string());
    EXPECT_EQ(names, (std::vector<std::string>{"Downloads/map_01-v2.dat"}));
    EXPECT_EQ(folder.Get("Downloads/map_01-v2.dat"), "abc");
    EXPECT_EQ(
        std::filesystem::status(folder.Path() + "/Downloads").permissions() & std::filesystem::perms::all,
        std::filesystem::perms::owner_all);
}

TEST_F(LargeTest, BlocksOutOfOrderLandAtTheirOffsets) {
    ASSERT_EQ(Connect(), 0);
    for (const bool file : {true, false}) {
        received.clear();
        const std::string name = "ordered.bin";
        server.SendLarge(Begin(3, 10, file ? &name : nullptr));
        ASSERT_TRUE(PumpUntil([&] { return Got(kNoteInBegin); }));
        server.SendLarge(Data(6, {6, 7, 8, 9}));
        ASSERT_TRUE(PumpUntil([&] { return Got(kNoteInProgress); }));
        if (file) {
            EXPECT_EQ(folder.Get("Downloads/.qlnk-" + std::to_string(::getpid()) + "-3.part"),
                      std::string("\0\0\0\0\0\0\6\7\x08\x09", 10));  // the gap reads as zeros
        }
        server.SendLarge(Data(0, {0, 1, 2, 3, 4, 5}));
        ASSERT_TRUE(PumpUntil([&] { return Got(kNoteInComplete); }));
        const RECEIVED& done = *First(kNoteInComplete);
        const Bytes expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        if (file) {
            EXPECT_EQ(folder.Get("Downloads/ordered.bin"), std::string(expected.begin(), expected.end()));
            EXPECT_STREQ(reinterpret_cast<const char*>(done.data.data() + 16),
                         (folder.Path() + "/Downloads/ordered.bin").c_str());
        } else {
            void* buffer = nullptr;
            std::memcpy(&buffer, done.data.data() + 12, sizeof buffer);
            ASSERT_NE(buffer, nullptr);
            EXPECT_EQ(std::memcmp(buffer, expected.data(), expected.size()), 0);
            EXPECT_EQ(qlnkFreeLargeMessageBuffer(buffer), 0);
        }
    }
}

TEST_F(LargeTest, OutgoingTransferIsCompleteOnlyAtTheReceiversEnd) {
    ASSERT_EQ(Connect(), 0);
    server.answerLargeEnd = false;
    const Bytes message(3000, 0x42);
    ASSERT_EQ(qlnkSendLargeMessage(0, 9, message.data(), static_cast<std::uint32_t>(message.size())), 0);
    ASSERT_TRUE(Poll([&] { return server.LargeComplete(); }));
    // Every block sent and acknowledged, no END yet: not complete.
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(Got(kNoteOutComplete));
    EXPECT_EQ(qlnkSendLargeMessage(0, 10, message.data(), 10), -111);  // still the active one
    server.SendLarge({0, 3, 0, 0});
    ASSERT_TRUE(PumpUntil([&] { return Got(kNoteOutComplete); }));
}

// (The leak this guards against shows in the sanitizer build.)
TEST_F(LargeTest, AnUndeliveredMessageBufferIsReleasedAtDisconnect) {
    ASSERT_EQ(Connect(), 0);
    server.SendLarge(Begin(8, 4, nullptr));
    server.SendLarge(Data(0, {1, 2, 3, 4}));
    // Nothing is delivered: the completion and its buffer wait in the queue.
    ASSERT_TRUE(Poll([&] { return QueuedCount() >= 2; }));
    EXPECT_EQ(qlnkDisconnect(), 0);
    EXPECT_FALSE(Got(kNoteInComplete));
}

TEST_F(LargeTest, BlockPastTheTotalAbortsTheTransfer) {
    ASSERT_EQ(Connect(), 0);
    const std::string name = "short.bin";
    server.SendLarge(Begin(4, 8, &name));
    server.SendLarge(Data(6, {1, 2, 3}));
    ASSERT_TRUE(PumpUntil([&] { return Got(kNoteInFailed); }));
    ASSERT_TRUE(Poll([&] {
        for (const Bytes& p : server.Delivered(kLarge))
            if (p.size() >= 2 && Load16(p.data()) == kLargeAbort)
                return true;
        return false;
    }));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/Downloads/short.bin"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path() + "/Downloads"));  // the temporary file is gone
}

TEST_F(LargeTest, TotalsAboveTheCapAreRefusedFirst) {
    ASSERT_EQ(Connect(), 0);
    const std::string name = "huge.bin";
    server.SendLarge(Begin(8, 0xFFFFFFF0u, nullptr));
    ASSERT_TRUE(PumpUntil([&] { return Got(kNoteInFailed); }));
    EXPECT_EQ(ErrorOf(*First(kNoteInFailed)), -144);
    EXPECT_FALSE(Got(kNoteInBegin));
    received.clear();
    server.SendLarge(Begin(9, (64u << 20) + 1, &name));
    ASSERT_TRUE(PumpUntil([&] { return Got(kNoteInFailed); }));
    EXPECT_EQ(ErrorOf(*First(kNoteInFailed)), -155);
    EXPECT_FALSE(Got(kNoteInBegin));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/Downloads/huge.bin"));
}

TEST_F(LargeTest, SuspensionEndsBothTransfers) {
    ASSERT_EQ(Connect(), 0);
    server.acknowledge = false;  // the outgoing transfer stays open
    server.acceptLarge = true;
    Bytes message(100000, 9);
    ASSERT_EQ(qlnkSendLargeMessage(0, 1, message.data(), static_cast<std::uint32_t>(message.size())), 0);
    ASSERT_TRUE(PumpUntil([&] { return Got(kNoteOutAccepted); }));
    server.SendLarge(Begin(2, 1000, nullptr));
    ASSERT_TRUE(PumpUntil([&] { return Got(kNoteInBegin); }));
    server.SendControl(0, 2, server.SuspendRecord({}));
    ASSERT_TRUE(PumpUntil([&] { return Got(kNoteOutFailed) && Got(kNoteInFailed); }));
    EXPECT_EQ(ErrorOf(*First(kNoteOutFailed)), -162);
    EXPECT_EQ(ErrorOf(*First(kNoteInFailed)), -162);
}

}  // namespace
}  // namespace QLNK_TESTS
