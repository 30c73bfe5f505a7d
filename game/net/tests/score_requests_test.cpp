// Score updates: the queued score messages shown, the plane's score words
// stored, and the one statistics request they schedule, dropped when the
// own statistics arrive first.

#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "base/events/game_clock.h"
#include "base/events/time_events.h"
#include "net/tests/arena_fixture.h"

namespace {

using namespace NET_TESTS;

class ScoreRequestsTest : public ArenaFixture {
protected:
    // The client joined as client 900 with arena index 4, flying in camp 1.
    NET::VNET& Joined() {
        NET::VNET& vnet = Arena();
        vnet.Arena().pilotName = "Me";
        BYTES answer{201};
        AppendU32(answer, 4);
        AppendU32(answer, 900);
        Receive(answer);
        hooks.screens.planeCamp = 1;
        hooks.screens.missionRunning = true;
        TakeSent();
        return vnet;
    }
    // Runs the time events as late as a request can be due.
    void PassRequestTime() { GAME::TIME_EVENTS::Dispatch(GAME::GAME_TIME::GetFrameTime() + 5000); }
    static BYTES Statistics(std::uint32_t clientId) {
        BYTES message{25};
        AppendU32(message, clientId);
        message.resize(46, 0);
        return message;
    }
    static BYTES Request() { return BYTES{25, 0x84, 0x03, 0, 0, 4, 0}; }
};

TEST_F(ScoreRequestsTest, AnUpdateShowsTheQueueStoresTheScoresAndAsksOnce) {
    NET::VNET& vnet = Joined();
    hooks.screens.queuedScores = 3;
    vnet.OnScoreUpdateBegin(1.5f, -2.0f);
    vnet.OnScoreUpdateEnd(1.5f, -2.0f);
    vnet.OnScoreUpdateEnd(3.0f, 4.0f);  // already scheduled: no second request
    EXPECT_EQ(hooks.screens.calls, (std::vector<std::string>{"score update", "show scores 3", "show scores 2",
                                                             "show scores 1", "show scores 0"}));
    const NET::GAMER_CLIENT* own = vnet.OwnGamerClient();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->statistics[10], std::bit_cast<std::int32_t>(3.0f));
    EXPECT_EQ(own->statistics[11], std::bit_cast<std::int32_t>(4.0f));
    EXPECT_TRUE(vnet.ScoreRequests().Scheduled());
    EXPECT_TRUE(TakeSent().empty()) << "the request waits a few seconds";
    PassRequestTime();
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{Request()}));
    EXPECT_FALSE(vnet.ScoreRequests().Scheduled());
    PassRequestTime();
    EXPECT_TRUE(TakeSent().empty()) << "one request per update";
    vnet.OnScoreUpdateEnd(0.5f, 0.5f);
    PassRequestTime();
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{Request()})) << "a later update asks again";
}

TEST_F(ScoreRequestsTest, StatisticsArrivingFirstDropTheRequest) {
    NET::VNET& vnet = Joined();
    vnet.OnScoreUpdateEnd(1.0f, 1.0f);
    Receive(Statistics(77));  // another player's: the request stands
    Receive(Statistics(900));
    hooks.screens.calls.clear();
    PassRequestTime();
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_FALSE(vnet.ScoreRequests().Scheduled());
    vnet.OnScoreUpdateEnd(1.0f, 1.0f);
    PassRequestTime();
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{Request()})) << "the arrived mark was spent";
}

TEST_F(ScoreRequestsTest, WithoutAPlaneTheScoreWordsStay) {
    NET::VNET& vnet = Joined();
    hooks.screens.planeCamp = -1;
    vnet.OnScoreUpdateEnd(2.0f, 2.0f);
    EXPECT_EQ(vnet.OwnGamerClient()->statistics[10], 0);
}

}  // namespace
