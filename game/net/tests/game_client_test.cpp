// The game client: dispatch through the handler sets of both modes, the
// creator, the connection wait, a lost connection and server texts.

#include <gtest/gtest.h>

#include "base/events/game_clock.h"
#include "net/client/version_answer.h"
#include "net/tests/net_fixture.h"

namespace {

using namespace NET_TESTS;
using GameClientTest = NetFixture;

// Whether a message of the code reaches a handler (the receive time moves).
bool Handled(NET::VNET& client, std::uint8_t code) {
    // Forty bytes cover the 33 that a version answer (222) needs. Everything after the code is
    // zero, so each handler runs on zero values.
    const BYTES message(40, 0);
    BYTES coded = message;
    coded[0] = code;
    const std::uint32_t before = client.LastReceiveTime();
    // A clock that moves at every reading.
    GAME::GAME_TIME::SetSystemClock(
        []() -> std::uint32_t {
            // The static keeps counting from one call of Handled to the next. If it began again at
            // 5000, a second handled message could be stamped with the time of the first and would
            // look unhandled.
            static std::uint32_t now = 5000;
            return ++now;
        },
        nullptr);
    client.OnGameMessage(coded.data(), static_cast<int>(coded.size()));
    // The counting clock goes before the result is read, so it does not outlast this call.
    GAME::GAME_TIME::SetSystemClock(nullptr, nullptr);
    return client.LastReceiveTime() != before;
}

// The two rows mirror each other: what one mode drops, the other handles. Codes 22 and 222 are the
// exception and are handled in both modes.
TEST_F(GameClientTest, EachModeDropsTheCodesOfTheOther) {
    const struct {
        bool aiHost;
        std::vector<int> dropped;
        std::vector<int> handled;
    } cases[] = {
        {false, {59, 105, 106, 111, 112, 113, 115, 118, 119}, {40, 60, 107, 108, 114, 120, 22, 222}},
        {true, {40, 60, 107, 108, 114, 120}, {59, 105, 106, 111, 112, 113, 115, 118, 119, 22, 222}},
    };
    for (const auto& c : cases) {
        // The client of the previous case has to go first, or the handlers of one mode would still
        // be there when the other is tested.
        client.reset();
        NET::VNET& vnet = Client(c.aiHost);
        vnet.InstallModeHandlers();
        for (int code : c.dropped) EXPECT_FALSE(Handled(vnet, static_cast<std::uint8_t>(code))) << code;
        for (int code : c.handled) EXPECT_TRUE(Handled(vnet, static_cast<std::uint8_t>(code))) << code;
    }
}

// Handlers come in two sets. The first is there as soon as the client exists (40), the second
// arrives with InstallModeHandlers (22) and adds to the first without replacing it.
TEST_F(GameClientTest, ModeCodesWaitForTheModeHandlersAndClientOnlyCodesAreNeverHandled) {
    NET::VNET& vnet = Client();
    EXPECT_FALSE(Handled(vnet, 22));  // set with the mode handlers
    EXPECT_TRUE(Handled(vnet, 40));
    vnet.InstallModeHandlers();
    EXPECT_TRUE(Handled(vnet, 22));
    EXPECT_TRUE(Handled(vnet, 40));  // still there
    // Installing the mode handlers gives none of these codes a handler in this mode, so the
    // receive time stays put for each.
    for (int code : {24, 31, 46, 98, 100, 117, 200, 230, 255})
        EXPECT_FALSE(Handled(vnet, static_cast<std::uint8_t>(code))) << code;
    // A reset keeps only the first set.
    vnet.Reset();
    EXPECT_FALSE(Handled(vnet, 22));
}

// The buffer does hold a valid code, 222, but the length says there is no byte to read. The length
// has to be checked before the code is looked up.
TEST_F(GameClientTest, AMessageOfLengthZeroChangesNothing) {
    NET::VNET& vnet = Client();
    const std::uint8_t message[1] = {222};
    // The answer buffer is reached through a free function and not through the client, so a new
    // client does not clear it.
    NET::VersionAnswerBuffer().fill(0);
    vnet.OnGameMessage(message, 0);
    EXPECT_EQ(vnet.LastReceiveTime(), 0u);
    EXPECT_EQ(NET::VersionAnswerBuffer()[0], 0);
}

TEST_F(GameClientTest, TheVersionAnswerIsCopiedWholeAndAShortOneIsDropped) {
    NET::VNET& vnet = Client();
    NET::VersionAnswerBuffer().fill(0);
    // A whole answer is 33 bytes with the code at index 0. At 32 nothing is copied, not even the
    // part that arrived; at 33 the code byte is copied along with the rest.
    BYTES answer(33, 0);
    answer[0] = 222;
    answer[1] = 109;
    vnet.OnGameMessage(answer.data(), 32);
    EXPECT_EQ(NET::VersionAnswerBuffer()[1], 0);
    vnet.OnGameMessage(answer.data(), 33);
    EXPECT_EQ(NET::VersionAnswerBuffer()[0], 222);
    EXPECT_EQ(NET::VersionAnswerBuffer()[1], 109);
    // Leaves the shared buffer zeroed for the tests that run after this one.
    NET::VersionAnswerBuffer().fill(0);
}

// The last argument, 0x80, marks a player's plane, and the 7 before it names the client it belongs
// to. Without a known client 7 the record is taken from the queue and yields neither a maker call
// nor an object 5.
TEST_F(GameClientTest, APlayersPlaneForAnUnknownClientIsNotCreated) {
    NET::VNET& vnet = Client();
    Dispatch(Message(2, {CreationRecord(1, 5, 0, 0, 0, 7, 0x80)}));
    vnet.CreateQueue().CreateNext();
    EXPECT_TRUE(hooks.makers.made.empty());
    EXPECT_EQ(vnet.Object(5), nullptr);
    // With the client announced it is.
    Dispatch(Message(2, {ClientRecord(7)}));
    // The record is sent again because the announcement alone is not expected to bring back the
    // one refused above. The maker list then holds a single 5.
    Dispatch(Message(2, {CreationRecord(1, 5, 0, 0, 0, 7, 0x80)}));
    vnet.CreateQueue().CreateNext();
    EXPECT_EQ(hooks.makers.made, (std::vector<int>{5}));
    ASSERT_NE(vnet.GetGamerClient(7), nullptr);
    // Creation also enters the plane in its owner's object list, so both the client's table and
    // the owner know it.
    EXPECT_EQ(vnet.GetGamerClient(7)->Objects().size(), 1u);
}

// Kinds 3 and 7 use the surface makers and kind 2 does not. Object 22 is of kind 3 but carries the
// player bit 0x80, so no maker is called for it.
TEST_F(GameClientTest, SurfaceKindsGoToTheSurfaceMakersAndNeverAsAPlayers) {
    NET::VNET& vnet = Client();
    Dispatch(Message(2, {CreationRecord(3, 20, 0), CreationRecord(7, 21, 0),
                         CreationRecord(3, 22, 0, 0, 0, 0, 0x80), CreationRecord(2, 23, 0)}));
    // One pass for each of the four records sent, the refused one included.
    for (int i = 0; i < 4; ++i) vnet.CreateQueue().CreateNext();
    EXPECT_EQ(hooks.makers.surfaceKinds, (std::vector<int>{3, 7}));
    EXPECT_EQ(hooks.makers.madeKinds, (std::vector<int>{3, 7, 2}));
    ASSERT_NE(vnet.Object(20), nullptr);
    EXPECT_EQ(vnet.Object(22), nullptr);
}

// Only a number standing alone between parentheses is replaced, and the text after it stays: "P-40
// (12) lead" with 300 gives "P-40 (300) lead". A letter before the digits, a missing end or no
// parenthesis leaves the name as it was.
TEST_F(GameClientTest, AnAiPlaneTakesItsObjectNumberInItsName) {
    const struct {
        const char* name;
        int number;
        const char* expected;
    } cases[] = {
        {"Bf 109 (3)", 17, "Bf 109 (17)"},
        {"Spitfire (x3)", 17, "Spitfire (x3)"},
        {"Ju 87 (", 4, "Ju 87 ("},
        {"Hurricane", 4, "Hurricane"},
        {"P-40 (12) lead", 300, "P-40 (300) lead"},
    };
    for (const auto& c : cases) EXPECT_EQ(NET::RenumberAiName(c.name, c.number), c.expected) << c.name;
    // Through the creator: an AI plane (bit 7 clear).
    hooks.makers.name = "Bf 109 (3)";
    // Object 17 is announced while the maker's name says 3, so the 17 read back can only come from
    // the object number.
    Dispatch(Message(2, {CreationRecord(1, 17, 0)}));
    Client().CreateQueue().CreateNext();
    EXPECT_STREQ(Client().ObjectName(17), "Bf 109 (17)");
}

// Reason 3 is remembered: after {3, ""} the text of a later reason 4 is shown. A text gets a
// leading space, and without a usable one "#176" is shown. The 2000 character text is cut to 1022,
// which with the space makes 1023.
TEST_F(GameClientTest, ALostConnectionShowsTheServersTextOnlyAfterReasonThree) {
    const std::string longText(2000, 'w');
    const struct {
        const char* what;
        std::vector<std::pair<int, std::string>> losses;  // reason, text ("" none)
        std::string shown;
    } cases[] = {
        {"reason 3 with a text", {{3, "Server going down"}}, " Server going down"},
        {"reason 3 without a text", {{3, ""}}, "#176"},
        {"another reason with a text", {{2, "gone"}}, "#176"},
        {"after an earlier reason 3", {{3, ""}, {4, "timed out"}}, " timed out"},
        {"a text longer than the buffer", {{3, longText}}, " " + std::string(1022, 'w')},
    };
    for (const auto& c : cases) {
        client.reset();
        hooks.exit.exits.clear();
        NET::VNET& vnet = Client();
        for (const auto& [reason, text] : c.losses)
            vnet.OnConnectionLost(reason, reinterpret_cast<const std::uint8_t*>(text.data()),
                                  static_cast<int>(text.size()));
        ASSERT_FALSE(hooks.exit.exits.empty()) << c.what;
        // The last exit counts, since a case with two losses may have recorded one for each.
        EXPECT_EQ(hooks.exit.exits.back(), c.shown) << c.what;
        EXPECT_TRUE(vnet.StopSending()) << c.what;
    }
}

// The wait starts at 10000. At 11500 the box is not run yet; at 12500, past two seconds, the
// progress bar is deleted and the box gets its first pass. An answer of 1 means cancel.
TEST_F(GameClientTest, ClosingTheWaitBoxAfterTheFirstTwoSecondsCancelsTheConnect) {
    std::uint32_t now = 10000;
    // A lambda without captures cannot reach the local time, so it reads it through this static
    // pointer.
    static std::uint32_t* clock = nullptr;
    clock = &now;
    GAME::GAME_TIME::SetSystemClock([]() -> std::uint32_t { return *clock; }, nullptr);
    NET::VNET& vnet = Client();
    EXPECT_EQ(vnet.OnConnectionNotification(0), 0);
    now += 1500;
    EXPECT_EQ(vnet.OnConnectionNotification(1), 0);
    EXPECT_EQ(hooks.wait.waitBoxPasses, 0);  // the progress bar's time
    now += 1000;
    EXPECT_EQ(vnet.OnConnectionNotification(1), 0);
    EXPECT_EQ(hooks.wait.waitBoxPasses, 1);
    EXPECT_EQ(hooks.wait.progressBarsDeleted, 1);
    hooks.wait.dialogOpen = false;  // the user closed it
    EXPECT_EQ(vnet.OnConnectionNotification(1), 1);
    // Through the library's notification the answer cancels.
    hooks.wait.dialogOpen = false;
    EXPECT_FALSE(vnet.OnNetworkNotification(0x805B, nullptr, 0));
    // While the window is not active the box is not run.
    hooks.wait.windowActive = false;
    const int passes = hooks.wait.waitBoxPasses;
    // The dialog still counts as closed here, yet the answer is 0: with the window inactive the
    // closed box is not taken for a cancel.
    EXPECT_EQ(vnet.OnConnectionNotification(1), 0);
    EXPECT_EQ(hooks.wait.waitBoxPasses, passes);
    vnet.OnConnectionNotification(2);
    EXPECT_GE(hooks.wait.closes, 1);
    // The clock reads a local of this test through the pointer, so it has to be removed before the
    // test returns.
    GAME::GAME_TIME::SetSystemClock(nullptr, nullptr);
}

// The exception must not travel through the library that made the call. The answer 0 for code 90
// stands out against the 1 that code 91 gets.
TEST_F(GameClientTest, AnExceptionInANotificationIsCaughtAndTheCallbackAnswersZero) {
    NET::VNET& vnet = Client();
    ASSERT_TRUE(vnet.Start());
    vnet.SetHandler(90, [](NET::VNET&, const std::uint8_t*, int) { throw std::runtime_error("bad record"); });
    EXPECT_EQ(library.Notify(0, {90, 1}), 0);
    EXPECT_EQ(library.Notify(0, {91, 1}), 1);
}

}  // namespace
