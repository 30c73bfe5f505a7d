// The keep-alive, the time probe's answer, joining an arena and the lobby
// record: what leaves and when.

#include <gtest/gtest.h>

#include <string>

#include "base/events/game_clock.h"
#include "net/tests/net_fixture.h"

namespace {

using namespace NET_TESTS;

// At namespace scope so that the clock lambda, which captures nothing, can read it. Tests move
// time by assigning to it and never wait.
std::uint32_t g_now = 0;

// Holds the game clock still at 50000 at the start of each test, so a due time can be checked to
// the millisecond: arming at the start gives 51000.
class KeepAliveTest : public NetFixture {
protected:
    void SetUp() override {
        // The base is set up first and the clock replaced after it. TearDown goes the other way
        // round, so the base is taken down with the usual clock back in place.
        NetFixture::SetUp();
        g_now = 50000;
        GAME::GAME_TIME::SetSystemClock([]() -> std::uint32_t { return g_now; }, nullptr);
    }
    void TearDown() override {
        GAME::GAME_TIME::SetSystemClock(nullptr, nullptr);
        NetFixture::TearDown();
    }
    // Sends since the last call.
    std::vector<BYTES> TakeSent() {
        std::vector<BYTES> sent = Sent();
        // The library's record grows with every send. Emptying it here is what lets a later check
        // compare only with what was sent since.
        library.sent.clear();
        return sent;
    }
};

// Arming at 50000 makes 51000 the due time, and the limit itself counts: 50999 sends nothing,
// 51000 sends code 67 and moves the due time on by 1000.
TEST_F(KeepAliveTest, PollSendsOneKeepAliveASecondOnlyWhileArmed) {
    NET::VNET& vnet = Client();
    vnet.PollKeepAlive();
    EXPECT_TRUE(TakeSent().empty()) << "off at start";

    vnet.ArmKeepAlive();
    EXPECT_EQ(vnet.KeepAliveDue(), 51000u);
    g_now = 50999;
    vnet.PollKeepAlive();
    EXPECT_TRUE(TakeSent().empty());
    g_now = 51000;
    vnet.PollKeepAlive();
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{67}}));
    EXPECT_EQ(vnet.KeepAliveDue(), 52000u);
    vnet.PollKeepAlive();
    EXPECT_TRUE(TakeSent().empty()) << "once per due time";

    // A late poll re-arms from the time it ran.
    g_now = 60000;
    vnet.PollKeepAlive();
    // The poll at 60000 comes 8000 ms after the due time of 52000 but sends one message, not one
    // for each second missed.
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{67}}));
    EXPECT_EQ(vnet.KeepAliveDue(), 61000u);
}

TEST_F(KeepAliveTest, ArmedAcrossTheClocksWrapAndNeverAtZero) {
    NET::VNET& vnet = Client();
    g_now = 0xFFFFFC18u;  // 1000 ms before the wrap: due would be 0, which means off
    vnet.ArmKeepAlive();
    EXPECT_NE(vnet.KeepAliveDue(), 0u);
    // 256 ms before the wrap, so the due time becomes 0x2E8 (1000 - 256 = 744). The poll at
    // 0xFFFFFFF0 is the larger number but still too early, so due and now must be compared by
    // their difference. At 0x300 the due time is 24 ms past.
    g_now = 0xFFFFFF00u;
    vnet.ArmKeepAlive();
    g_now = 0xFFFFFFF0u;
    vnet.PollKeepAlive();
    EXPECT_TRUE(TakeSent().empty());
    g_now = 0x300u;  // past the wrap, past the due time
    vnet.PollKeepAlive();
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{67}}));
}

// Entering an arena or the lobby stops the keep-alive, and a refused join arms it. A message too
// short for its values must leave the state alone.
TEST_F(KeepAliveTest, MessagesThatArmOrStopTheKeepAlive) {
    const BYTES joined = {201, 3, 0, 0, 0, 9, 0, 0, 0};
    // The first value is -3, low byte first (FD FF FF FF). A negative value is a refusal, where
    // the 3 above is the index given to the player.
    const BYTES refused = {201, 0xFD, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0};
    const BYTES lobby = {218, 1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0};
    const struct {
        const char* what;
        bool armedBefore;
        BYTES message;
        bool armedAfter;
    } cases[] = {
        {"joined", true, joined, false},
        {"refused", false, refused, true},
        {"lobby record", true, lobby, false},
        {"short lobby record", true, BYTES{218, 1, 0, 0, 0}, true},
        {"short join answer", true, BYTES{201, 3, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        client.reset();
        NET::VNET& vnet = Client();
        if (c.armedBefore)
            vnet.ArmKeepAlive();
        Dispatch(c.message);
        // A due time of 0 means off, which is why arming must never produce 0.
        EXPECT_EQ(vnet.KeepAliveDue() != 0, c.armedAfter) << c.what;
    }
}

// The whole message goes back at its own length, whether it is the bare code or carries bytes
// after it.
TEST_F(KeepAliveTest, KeepAliveProbesAreEchoedUnchanged) {
    Client();
    for (const BYTES& probe : {BYTES{67}, BYTES{67, 1, 2, 3, 250}}) {
        Dispatch(probe);
        EXPECT_EQ(TakeSent(), std::vector<BYTES>{probe});
    }
}

// The answer repeats the probe's four bytes and adds the library's time, low byte first:
// 0x0A0B0C0D leaves as 0D 0C 0B 0A. With three bytes after the code nothing is sent.
TEST_F(KeepAliveTest, TimeProbesAreAnsweredWithTheLibrarysClock) {
    Client();
    library.time = 0x0A0B0C0Du;
    Dispatch(BYTES{89, 0x11, 0x22, 0x33, 0x44});
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{89, 0x11, 0x22, 0x33, 0x44, 0x0D, 0x0C, 0x0B, 0x0A}}));
    Dispatch(BYTES{89, 0x11, 0x22, 0x33});  // too short to hold its value
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(KeepAliveTest, LeavingTheArenaTellsTheLobbyAndArmsTheKeepAlive) {
    NET::VNET& vnet = Client();
    vnet.SendCode64();
    EXPECT_EQ(TakeSent(), (std::vector<BYTES>{{64}}));
    EXPECT_EQ(vnet.KeepAliveDue(), 51000u);
}

// The request is always 40 bytes: code, game number in 1 to 4, a zero in 5, the third argument in
// 6 and 7, the name from 8. The 40 character name is cut to 31 so that byte 39 can end it.
TEST_F(KeepAliveTest, JoinRequestCutsTheNameAndNegatesTheGameForTheAiHost) {
    const std::string name(40, 'N');
    for (bool aiHost : {false, true}) {
        client.reset();
        library.sent.clear();
        NET::VNET& vnet = Client(aiHost);
        vnet.SendCode200(name.c_str(), 7, 0x1234);
        // -2 stands for no index yet; it stays until an answer accepts the join.
        EXPECT_EQ(vnet.ArenaPlayerIndex(), -2);
        EXPECT_EQ(vnet.KeepAliveDue(), 51000u);
        const std::vector<BYTES> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        const BYTES& m = sent[0];
        ASSERT_EQ(m.size(), 40u);
        EXPECT_EQ(m[0], 200);
        // Put together as a signed number, since the AI host sends game 7 as -7 (F9 FF FF FF).
        const std::int32_t game = static_cast<std::int32_t>(m[1] | m[2] << 8 | m[3] << 16 | m[4] << 24);
        EXPECT_EQ(game, aiHost ? -7 : 7);
        EXPECT_EQ(m[5], 0);
        EXPECT_EQ(m[6], 0x34);
        EXPECT_EQ(m[7], 0x12);
        EXPECT_EQ(std::string(m.begin() + 8, m.begin() + 39), std::string(31, 'N'));
        EXPECT_EQ(m[39], 0);
        // The mode handlers are in place: a mode code reaches its handler.
        EXPECT_NE(vnet.Handler(22), nullptr);
    }
}

// An accepted join stores the index and then asks with code 65, or 96 for the AI host. A refused
// one leaves the index at -2 and sends the keep-alive code 67.
TEST_F(KeepAliveTest, JoinAnswerSetsTheArenaIndexAndAsksByMode) {
    const struct {
        bool aiHost;
        BYTES answer;
        int arenaIndex;
        std::vector<BYTES> sent;
    } cases[] = {
        {false, {201, 3, 0, 0, 0, 9, 0, 0, 0}, 3, {{65}}},
        {true, {201, 3, 0, 0, 0, 9, 0, 0, 0}, 3, {{96}}},
        {false, {201, 0xFD, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0}, -2, {{67}}},
    };
    for (const auto& c : cases) {
        client.reset();
        library.sent.clear();
        NET::VNET& vnet = Client(c.aiHost);
        vnet.SendCode200("Pilot", 1, 0);
        // Throws away the join request itself, so that the check below sees only what the answer
        // caused.
        TakeSent();
        vnet.OnGameMessage(c.answer.data(), static_cast<int>(c.answer.size()));
        EXPECT_EQ(vnet.ArenaPlayerIndex(), c.arenaIndex);
        EXPECT_EQ(TakeSent(), c.sent);
    }
}

// The same 21 bytes are given twice with different lengths. At 17 the fourth value is there but
// the fifth is not, so neither notice time is taken and the first stays 0. At 21 both are, as -1
// and 8.
TEST_F(KeepAliveTest, LobbyRecordKeepsThreeValuesOrFive) {
    NET::VNET& vnet = Client();
    BYTES record = {218, 5, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 8, 0, 0, 0};
    vnet.OnGameMessage(record.data(), 17);
    EXPECT_EQ(vnet.LobbyPlayerIndex(), 5);
    EXPECT_EQ(vnet.Lobby().valueB, 6);
    EXPECT_TRUE(vnet.Lobby().privileged);
    EXPECT_EQ(vnet.Lobby().noticeSeconds[0], 0);
    vnet.OnGameMessage(record.data(), 21);
    EXPECT_EQ(vnet.Lobby().noticeSeconds[0], -1);
    EXPECT_EQ(vnet.Lobby().noticeSeconds[1], 8);

    // Code 214 carries one value, low byte first: 0x2A is 42.
    Dispatch(BYTES{214, 0x2A, 0, 0, 0});
    EXPECT_EQ(vnet.PlayerIdSlot(), 42);
}

// Message 214 answers the AI host's game definition: its value is the player
// id slot and the acceptance the start-up waits for; a short one changes
// neither.
TEST_F(KeepAliveTest, TheGameDefinitionsAnswerSetsTheSlotAndTheAcceptance) {
    struct CASE {
        BYTES answer;
        std::int32_t accepted;
    };
    // Zero and negative values are stored as they come. The last answer has four bytes where five
    // are needed and leaves both fields at -1.
    const CASE cases[] = {
        {{214, 0x2A, 0, 0, 0}, 42},
        {{214, 0, 0, 0, 0}, 0},
        {{214, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{214, 1, 0, 0}, -1},
    };
    for (const CASE& c : cases) {
        client.reset();
        NET::VNET& vnet = Client(true);
        // Sets a known start value, so that a short answer can be seen to leave it untouched.
        vnet.SetGameAccepted(-1);
        vnet.OnGameMessage(c.answer.data(), static_cast<int>(c.answer.size()));
        EXPECT_EQ(vnet.GameAccepted(), c.accepted) << c.answer.size();
        EXPECT_EQ(vnet.PlayerIdSlot(), c.answer.size() < 5 ? -1 : c.accepted);
    }
}

}  // namespace
