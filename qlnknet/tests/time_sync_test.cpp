// The network clock: the rules of requests, samples and readings on
// TIME_SYNC with times given by the test, and the first synchronisation of
// a connect against the session server.

#include "qlnknet/channel/time_sync.h"
#include "qlnknet/log/log.h"
#include "qlnknet/system/clock.h"
#include "session_fixture.h"

namespace QLNK_TESTS {
namespace {

using namespace QLNK;

constexpr std::uint64_t kSecond = std::uint64_t{1} << 32;
constexpr std::uint64_t kMs = kSecond / 1000;

class TimeSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        sync.SetSender([this](std::uint16_t index) {
            sent.push_back(index);
            return 0;
        });
        sync.SetServerBase(3900000000u, 0);
    }
    // A reply to request `index`: the server stamped it `ms` after its base.
    static std::vector<std::uint8_t> Reply(std::uint16_t index, std::uint32_t ms,
                                           std::uint16_t status = 511) {
        std::vector<std::uint8_t> section(8);
        Store32(section.data(), ms & 0x3FFFFu);
        Store16(section.data() + 4, status);
        Store16(section.data() + 6, index);
        return section;
    }

    LOG log;
    TIME_SYNC sync{log};
    std::vector<std::uint16_t> sent;
    const std::uint64_t local = (std::uint64_t{3900000100u} << 32);  // 100 s ahead of the server's base
};

TEST_F(TimeSyncTest, LevelOneEndsWithOneValidSample) {
    ASSERT_EQ(sync.Begin(1, 0, local), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sync.State(), kTimeFirstSync);
    sync.OnReply(Reply(sent[0], 20).data(), 511, 40, local + 40 * kMs);
    EXPECT_EQ(sync.State(), kTimeSynchronised);
    // Offset: the server is 100 s behind, less the half round trip.
    EXPECT_NEAR(static_cast<double>(sync.BaseOffset()) / kSecond, -100.0, 0.05);
}

TEST_F(TimeSyncTest, ReplyOfAnotherStatusPeriodCountsButGivesNoSample) {
    ASSERT_EQ(sync.Begin(1, 0, local), 0);
    sync.OnReply(Reply(sent[0], 20, 3).data(), 511, 40, local + 40 * kMs);
    EXPECT_EQ(sync.Received(), 1);
    EXPECT_EQ(sync.ValidSamples(), 0);
    EXPECT_EQ(sync.State(), kTimeFirstSync);
    sync.OnReply(Reply(sent[0], 20).data(), 511, 40, local + 40 * kMs);  // already answered
    EXPECT_EQ(sync.Received(), 1);
}

TEST_F(TimeSyncTest, UnansweredRequestsSlowDownAfterEight) {
    ASSERT_EQ(sync.Begin(2, 0, local), 0);
    std::uint32_t now = 0;
    for (int n = 1; n < 8; ++n) {
        EXPECT_EQ(sync.NextRequestTime(), now + 600) << n;
        now += 700;
        ASSERT_EQ(sync.FirstSyncDeadline(now, local, nullptr), 0);
    }
    EXPECT_EQ(sync.Sent(), 8);
    EXPECT_EQ(sync.NextRequestTime(), now + 10000);
}

TEST_F(TimeSyncTest, SamplingWithoutAnyAnswerLosesTheConnection) {
    ASSERT_EQ(sync.Begin(2, 0, local), 0);
    sync.OnReply(Reply(sent[0], 1).data(), 511, 2, local + 2 * kMs);
    for (std::size_t n = 1; n < 4; ++n) {
        sync.FirstSyncDeadline(10 * static_cast<std::uint32_t>(n), local, nullptr);
        sync.OnReply(Reply(sent.back(), 1).data(), 511, 2, local + 2 * kMs);
    }
    ASSERT_EQ(sync.State(), kTimeSynchronised);
    // Nothing sent for 10 s: a resync, whose requests keep the connection alive.
    std::uint32_t now = 20000;
    EXPECT_EQ(sync.Tick(now, 0, now, local), 0);
    EXPECT_EQ(sync.State(), kTimeSampling);
    const std::size_t before = sent.size();
    int result = 0;
    for (int step = 0; step < 200 && result == 0; ++step) {
        now += 11000;
        result = sync.Tick(now, now, now, local);
    }
    EXPECT_GT(sent.size(), before);
    EXPECT_EQ(result, -109);
    EXPECT_EQ(sync.State(), kTimeNoAnswer);
}

TEST_F(TimeSyncTest, NetworkTimeNeverGoesBackEvenAfterANewBaseOffset) {
    ASSERT_EQ(sync.Begin(1, 0, local), 0);
    sync.OnReply(Reply(sent[0], 0).data(), 511, 0, local);
    const std::uint64_t first = sync.NetworkTime(local);
    // A new connection to a server 10 s behind: the new base would step back.
    sent.clear();
    sync.SetServerBase(3899999990u, 0);
    ASSERT_EQ(sync.Begin(1, 0, local), 0);
    sync.OnReply(Reply(sent[0], 0).data(), 511, 0, local);
    EXPECT_GE(sync.NetworkTime(local + kMs), first);
    EXPECT_EQ(sync.NetworkTime(local + kMs), first);
    EXPECT_GT(sync.NetworkTime(local + 11 * kSecond), first);
}

TEST_F(TimeSyncTest, MillisecondCountGoesOnAcrossItsWrap) {
    // Network times whose millisecond count is just before and after 2^32
    // (within the few milliseconds the 32.32 steps round away).
    const auto at = [](std::int64_t ms) {
        // seconds word of 2^31 or more: the fixed-point number is negative
        const std::int64_t value = -(std::int64_t{1} << 40) + ms * static_cast<std::int64_t>(kMs) + 1;
        return static_cast<std::uint64_t>(value);
    };
    const std::uint32_t before = sync.Milliseconds(at(0));
    const std::uint32_t later = sync.Milliseconds(at(static_cast<std::int64_t>(0xFFFFFFFFu - before) + 10));
    EXPECT_NEAR(static_cast<std::int32_t>(later - before),
                static_cast<std::int32_t>(0xFFFFFFFFu - before) + 10, 3);
    const std::uint32_t wrapped =
        sync.Milliseconds(at(static_cast<std::int64_t>(0xFFFFFFFFu - before) + 3000));
    EXPECT_LT(wrapped, 5000u);  // past the wrap, and still counting
    EXPECT_NEAR(static_cast<std::int32_t>(wrapped - later), 2990, 3);
    EXPECT_EQ(sync.Milliseconds(at(static_cast<std::int64_t>(0xFFFFFFFFu - before))),
              wrapped);  // no step back
}

using ConnectTimeTest = SESSION_FIXTURE;

TEST_F(ConnectTimeTest, LevelZeroIsSynchronisedAtOnce) {
    SetLevel(0);
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(qlnkGetTimeState(), 0);
    EXPECT_EQ(server.TimeRequests(), 0u);
    std::uint64_t network = 0;
    ASSERT_EQ(qlnkGetNetworkTime(&network), 0);
    const std::uint64_t local = LocalNtpValue();
    EXPECT_LT(local - network, kSecond);  // the local time
}

TEST_F(ConnectTimeTest, LevelOneTakesOneSampleFromTheServersClock) {
    SetLevel(1);
    server.SetClock([] { return 5000u; });
    ASSERT_EQ(Connect(), 0);
    EXPECT_EQ(qlnkGetTimeState(), 0);
    EXPECT_EQ(server.TimeRequests(), 1u);
    std::uint64_t network = 0;
    ASSERT_EQ(qlnkGetNetworkTime(&network), 0);
    EXPECT_NEAR(static_cast<double>(network >> 32), 3900000005.0, 2.0);
    const std::uint32_t a = qlnkGetTime();
    const std::uint32_t b = qlnkGetTime();
    EXPECT_GE(static_cast<std::int32_t>(b - a), 0);
}

TEST_F(ConnectTimeTest, NoClockBeforeConnecting) {
    std::uint64_t network = 1;
    EXPECT_EQ(qlnkGetNetworkTime(&network), -100);
    EXPECT_EQ(network, 0u);
    EXPECT_EQ(qlnkGetTimeState(), -100);
    EXPECT_EQ(qlnkGetTime(), 0u);
}

}  // namespace
}  // namespace QLNK_TESTS
