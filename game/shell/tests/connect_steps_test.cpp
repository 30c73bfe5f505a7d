/*
 * Drives the connection steps one call at a time against fakes and checks which step currentStep
 * names next, which bytes went out and in what order the program was called. The fixture's lambdas
 * work on its members, so a case steers a fake by changing a member such as synchronised or
 * present, and reads the outcome from sent and calls. The steps also keep state outside the
 * fixture (the version answer, the last AI game, the client's data version), which SetUp and
 * TearDown put back to known values.
 */
#include "shell/steps/connect_steps.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "prefs/start_options.h"
#include "shell/steps/game_steps.h"
#include "shell/tests/app_test_support.h"

namespace {

// Stores the value low byte first whatever the host's byte order: 1000 at offset 9 becomes E8 03
// 00 00 in bytes 9 to 12. The cast to unsigned comes before the shift so that a negative value
// gives its plain bit pattern.
void PutAnswer(VERSION_RECORD& answer, int offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i)
        answer[static_cast<std::size_t>(offset + i)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
}

// The arguments run low before high, but the record holds the high protocol and high data at 5 and
// 9 and the low ones at 17 and 21. Answer(109, 150, 157, 0, 1000) thus has 157 at byte 5 and 150
// at byte 17. Bytes 13 to 16 and those after 24 stay zero.
VERSION_RECORD Answer(std::int32_t client, std::int32_t lowProtocol, std::int32_t highProtocol,
                      std::int32_t lowData, std::int32_t highData) {
    VERSION_RECORD answer{};
    answer[0] = 222;
    PutAnswer(answer, 1, client);
    PutAnswer(answer, 5, highProtocol);
    PutAnswer(answer, 9, highData);
    PutAnswer(answer, 17, lowProtocol);
    PutAnswer(answer, 21, lowData);
    return answer;
}

// The network client, dialogs and game definitions as fakes noting what they get.
class ConnectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A windowed run's notices: an earlier case may leave the state headless.
        AppState().headless = false;
        AppState().scriptedInput = false;
        GAME_TESTING::FAKE_NETWORK_CLIENT& n = APP_TEST::Network();
        n.startNetwork = [this] { return networkStarts; };
        // The bytes are copied out at once, so sent does not depend on how long the sender keeps
        // its buffer.
        n.send = [this](const std::uint8_t* bytes, int length) { sent.emplace_back(bytes, bytes + length); };
        n.timeSynchronised = [this] { return synchronised; };
        n.setGameAccepted = [this](std::int32_t v) { accepted = v; };
        n.gameAccepted = [this] { return accepted; };
        APP_TEST::Screens().openBadVersionDialog = [this](int client, int protocol, int data,
                                                          const UI::SERVER_VERSION& server) {
            lastServer = server;
            calls.push_back("bad version " + std::to_string(client) + " " + std::to_string(protocol) + " " +
                            std::to_string(data));
        };
        GAME_TESTING::FAKE_GAME_DEFINITIONS& d = APP_TEST::Definitions();
        d.readGameDefinition = [this](const char* path) {
            calls.push_back(std::string("read ") + path);
            return true;
        };
        // Read through the fixture at call time, so a case may change packed after SetUp has run.
        d.packGameDefinition = [this] { return packed; };
        d.gameDefinitionTerrain = [] { return 12; };
        APP_TEST::Terrains().loadWorld = [this](int terrain) {
            calls.push_back("world " + std::to_string(terrain));
        };
        APP_TEST::FAKE_START_SERVICES& s = APP_TEST::Services();
        s.canOpen = [this](const char* path) { return present.count(path) != 0; };
        s.report = [this](const char* m) { calls.push_back(std::string("report ") + m); };
        APP_TEST::Mission().leaveMission = [this] { calls.push_back("leave"); };
        APP_TEST::Dialogs().openSimpleCancelDialog = [this](const char*, const char*, std::uint32_t) {
            calls.push_back("failure");
        };
        // The clock stands still at 0, so no time passes between two steps of a case.
        GAME::GAME_TIME::SetSystemClock([] { return 0u; }, nullptr);
        LastAiGame().clear();
        // Equals the highest data version in the answers used below, so the client matches unless
        // a case raises it.
        ClientDataVersion() = 1000;
    }
    void TearDown() override {
        APP_TEST::ResetGameState();
        LastAiGame().clear();
        VersionAnswer().fill(0);
    }
    // Offers the next game of the AI host; answers its name or "leave".
    std::string Offer() {
        // Only the calls are cleared; sent keeps growing over several offers unless the case
        // empties it.
        calls.clear();
        // Emptied first, so a step left by an earlier offer cannot be taken for this one's
        // success.
        currentStep = nullptr;
        StepLoadGameDefinitions();
        // Success is judged by the next step alone. Anything else gives "leave", so cases that
        // care about the reason also look at calls.
        if (currentStep != &StepWaitGameAccepted)
            return "leave";
        return LastAiGame();
    }

    bool networkStarts = true;
    bool synchronised = false;
    // Both the game's answer and the place where the offer resets it: -1 is still waiting, 0
    // refused, and a positive number accepted.
    std::int32_t accepted = 7;
    // The paths canOpen says yes to; they must match the step's spelling exactly, folder and
    // backslash included.
    std::set<std::string> present;
    // The definition's bytes, which the offer sends behind its one type byte.
    std::vector<std::uint8_t> packed{1, 2, 3};
    std::vector<std::vector<std::uint8_t>> sent;
    std::vector<std::string> calls;
    UI::SERVER_VERSION lastServer;
};

// The data version 1000 lands at byte 9 as E8 03 00 00 and the second argument 0x01020304 at byte
// 13 as 4 3 2 1. The third argument follows at 17, and the last eight bytes are zero.
TEST(VersionMessage, IsThirtyThreeLittleEndianBytes) {
    const VERSION_RECORD m = BuildVersionMessage(1000, 0x01020304u, 1);
    const VERSION_RECORD expected = {222, 109, 0, 0, 0, 157, 0, 0, 0, 0xE8, 3, 0, 0, 4, 3, 2, 1,
                                     1,   0,   0, 0, 2, 0,   0, 0, 0, 0,    0, 0, 0, 0, 0, 0};
    EXPECT_EQ(m, expected);
}

// Both ends of a range belong to it: data 1000 and 0 fit 0 to 1000, while 1001 lies above and 4
// lies below 5 to 1000. The client number must be equal (110 fails), and protocol 157 must lie in
// the server's range, so 158 to 160 and 150 to 156 both fail.
TEST(VersionMessage, AnswerRangesDecide) {
    const struct {
        VERSION_RECORD answer;
        std::int32_t data;
        bool match;
    } table[] = {
        {Answer(109, 150, 157, 0, 1000), 1000, true},  {Answer(109, 150, 157, 0, 1000), 1001, false},
        {Answer(109, 150, 157, 0, 1000), 0, true},     {Answer(109, 150, 157, 5, 1000), 4, false},
        {Answer(110, 150, 157, 0, 1000), 1000, false}, {Answer(109, 158, 160, 0, 1000), 1000, false},
        {Answer(109, 150, 156, 0, 1000), 1000, false},
    };
    for (const auto& row : table) EXPECT_EQ(VersionsMatch(row.answer, row.data), row.match) << row.data;
}

TEST_F(ConnectTest, ConnectSendsTheVersionMessageAndWaitsForTimeSync) {
    // Filled with ones beforehand, so the zero read after StepConnect proves that the step cleared
    // an old answer. Otherwise an answer from an earlier attempt could be taken for the new
    // server's.
    VersionAnswer() = Answer(1, 1, 1, 1, 1);
    StepConnect();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 33u);
    EXPECT_EQ(sent[0][0], 222);
    EXPECT_EQ(sent[0][1], 109);
    EXPECT_EQ(sent[0][5], 157);
    EXPECT_EQ(AnswerField(VersionAnswer(), 1), 0);  // cleared before sending
    EXPECT_EQ(currentStep, &StepCheckServerVersion);

    StepCheckServerVersion();  // no answer yet
    EXPECT_EQ(currentStep, &StepCheckServerVersion);
    VersionAnswer() = Answer(109, 150, 157, 0, 1000);
    StepCheckServerVersion();  // answer, but the time is not synchronised
    EXPECT_EQ(currentStep, &StepCheckServerVersion);
    synchronised = true;
    StepCheckServerVersion();
    EXPECT_EQ(currentStep, &StepLoadGameDefinitions);

    StepLoadGameDefinitions();  // a player goes on to the game
    EXPECT_EQ(currentStep, &StepEnterGame);
}

TEST_F(ConnectTest, AMismatchShowsTheNoticeThenQuits) {
    // One above the server's highest data version of 1000, so only the data range fails.
    ClientDataVersion() = 1001;
    VersionAnswer() = Answer(109, 150, 157, 0, 1000);
    synchronised = true;
    currentStep = &StepCheckServerVersion;
    StepCheckServerVersion();
    // These are the client's own numbers; the server's ranges travel separately in lastServer.
    EXPECT_EQ(calls, std::vector<std::string>{"bad version 109 157 1001"});
    // The notice gets the server's own ranges to name.
    EXPECT_EQ(lastServer.product, 109);
    EXPECT_EQ(lastServer.lowestProtocol, 150);
    EXPECT_EQ(lastServer.highestProtocol, 157);
    EXPECT_EQ(lastServer.lowestBuild, 0);
    EXPECT_EQ(lastServer.highestBuild, 1000);
    EXPECT_EQ(currentStep, &StepNoticeThenQuit);
}

TEST_F(ConnectTest, NoConnectionShowsTheFailureNoticeAndStopSendingSendsNothing) {
    networkStarts = false;
    StepConnect();
    EXPECT_EQ(calls, std::vector<std::string>{"failure"});
    EXPECT_EQ(currentStep, &StepNoticeThenQuit);

    networkStarts = true;
    // With sending stopped the step still goes on to wait for the version answer; only the message
    // is left out.
    APP_TEST::Network().stopSending = [] { return true; };
    StepConnect();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(currentStep, &StepCheckServerVersion);
}

TEST_F(ConnectTest, TheAiHostSkipsAMissingFileAndWrapsItsList) {
    StartOptions().aiHost = 1;
    StartOptions().aiGameList = "Arena1,Arena2";
    present = {"GameDefsAI\\Arena2.cfg"};
    // The search starts behind the last game offered and wraps. With Arena1 missing, the second
    // offer passes it and comes back to Arena2 itself; once Arena1 is present, the two take turns.
    EXPECT_EQ(Offer(), "Arena2");
    EXPECT_EQ(Offer(), "Arena2");
    present.insert("GameDefsAI\\Arena1.cfg");
    EXPECT_EQ(Offer(), "Arena1");
    EXPECT_EQ(Offer(), "Arena2");
    EXPECT_EQ(Offer(), "Arena1");

    // The quotes are not part of the name: the file looked up is Arena10.cfg without them.
    StartOptions().aiGameList = "\"Arena10\",Arena1";
    LastAiGame() = "Arena1";
    present = {"GameDefsAI\\Arena10.cfg"};
    EXPECT_EQ(Offer(), "Arena10");  // whole names: Arena1 is not found inside Arena10
}

TEST_F(ConnectTest, TheOfferIsMessage214AndWaitsForAcceptance) {
    StartOptions().aiHost = 1;
    StartOptions().aiGameList = "Arena1";
    present = {"GameDefsAI\\Arena1.cfg"};
    // An old acceptance, which the offer must replace by -1; left at 5, the wait step would enter
    // the game before the server had answered.
    accepted = 5;
    ASSERT_EQ(Offer(), "Arena1");
    EXPECT_EQ(accepted, -1);
    EXPECT_EQ(calls, (std::vector<std::string>{"read GameDefsAI\\Arena1.cfg", "world 12"}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<std::uint8_t>{214, 1, 2, 3}));

    StepWaitGameAccepted();  // waiting
    EXPECT_EQ(currentStep, &StepWaitGameAccepted);
    accepted = 3;
    StepWaitGameAccepted();
    EXPECT_EQ(currentStep, &StepEnterGame);
    // A refusal: the step is called directly again, and this time it leaves the mission.
    accepted = 0;
    calls.clear();
    StepWaitGameAccepted();
    EXPECT_EQ(calls, std::vector<std::string>{"leave"});
}

TEST_F(ConnectTest, EmptyOrUnopenableListsAndOversizedDefinitionsEndTheProgram) {
    StartOptions().aiHost = 1;
    StartOptions().aiGameList = "";
    EXPECT_EQ(Offer(), "leave");
    EXPECT_EQ(calls, std::vector<std::string>{"leave"});

    // No file is present, so the search has to give up after going round the list instead of
    // looping.
    StartOptions().aiGameList = "A,B";
    EXPECT_EQ(Offer(), "leave");

    present = {"GameDefsAI\\A.cfg"};
    // The largest definition that fits: 2031 bytes and the type byte make 2032. One byte more is
    // reported and nothing is sent.
    packed.assign(2031, 9);
    EXPECT_EQ(Offer(), "A");
    EXPECT_EQ(sent.back().size(), 2032u);
    packed.assign(2032, 9);
    sent.clear();
    EXPECT_EQ(Offer(), "leave");
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(calls.size(), 4u);
    // The report comes before the leaving, behind the two calls that read the definition and load
    // its world.
    EXPECT_EQ(calls[2].rfind("report ", 0), 0u);
    EXPECT_EQ(calls[3], "leave");
}

}  // namespace
